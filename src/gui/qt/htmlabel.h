#pragma once

#include <QLabel>
#include <QString>
#include <string>

#include "wizard/markup.h"

class QTextDocument;

namespace tw {

// A label showing the page texts' small markup (<b>, <br>, <ul>/<li>,
// <FONT color=clBlue>). HTMLText() is the markup as stored; the label shows
// it rendered, word-wrapped from the top left, without growing its box, and
// lets the mouse select it for copying.
class THtmLabel : public QLabel {
  Q_OBJECT
 public:
  explicit THtmLabel(QWidget* parent = nullptr);
  const std::string& HTMLText() const { return markup_; }
  void setHTMLText(const std::string& markup);

  // The height the rendered text needs at the given width; the label itself
  // keeps its size and clips what does not fit.
  int heightForWidth(int width) const override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Layout(QTextDocument& document, int width) const;

  std::string markup_;
};

// The parsed markup in a form Qt's rich text understands.
QString RichText(const MarkupText& text);

}  // namespace tw
