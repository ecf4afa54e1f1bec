#pragma once

#include <QLabel>
#include <QString>
#include <memory>
#include <string>

#include "wizard/markup.h"

class QTextDocument;

namespace tw {

// A label showing the page texts' small markup (<b>, <br>, <ul>/<li>,
// <FONT color=clBlue>). HTMLText() is the markup as stored, text() the rich
// text it is shown as; the label shows it word-wrapped from the top left,
// without growing its box, and lets the mouse select it for copying.
class THtmLabel : public QLabel {
  Q_OBJECT
 public:
  explicit THtmLabel(QWidget* parent = nullptr);
  ~THtmLabel() override;
  const std::string& HTMLText() const { return markup_; }
  void setHTMLText(const std::string& markup);

  // The height the rendered text needs at the given width; the label itself
  // keeps its size and clips what does not fit.
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Layout(QTextDocument& document, int width) const;
  void BecomeSelectable();

  std::string markup_;
  // Until the user first reaches for the text, the label draws it from a
  // document of its own, laid out when first drawn; QLabel's own rich text,
  // which selects and copies, is made only then.
  bool selectable_ = false;
  std::unique_ptr<QTextDocument> shown_;
};

// The parsed markup in a form Qt's rich text understands.
QString RichText(const MarkupText& text);

// The parsed markup made into a document that lays out and draws exactly as
// its rich text read back by Qt would.
void FillDocument(QTextDocument& document, const MarkupText& text);

}  // namespace tw
