#include "gui/qt/htmlabel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtMath>

namespace tw {

namespace {

// Bullets sit in a narrow margin so that list items keep most of the width.
// Given in the markup, so that any document lays the text out alike: the
// label's own, which draws it and its selection, and one that measures it.
constexpr int kListIndent = 22;

QString Escaped(const std::string& text) {
  // Two spaces after a sentence stay two spaces wide; a line may still break
  // at the last space of a run.
  QString html = QString::fromStdString(text).toHtmlEscaped();
  static const QRegularExpression spaceInRun(QStringLiteral(" (?= )"));
  html.replace(spaceInRun, QStringLiteral("&nbsp;"));
  return html;
}

QString Runs(const MarkupParagraph& paragraph) {
  QString html;
  for (const MarkupRun& run : paragraph.runs) {
    QString part = Escaped(run.text);
    if (run.colour)
      part = QStringLiteral("<font color=\"#%1\">%2</font>").arg(*run.colour, 6, 16, QLatin1Char('0')).arg(part);
    if (run.bold) part = QStringLiteral("<b>") + part + QStringLiteral("</b>");
    html += part;
  }
  return html;
}

}  // namespace

THtmLabel::THtmLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The mouse selects and the context menu and Ctrl+C copy, say the address
  // to give the workstations; a click gives the focus that Ctrl+C needs,
  // Tab passes by.
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFocusPolicy(Qt::ClickFocus);
}

void THtmLabel::setHTMLText(const std::string& markup) {
  markup_ = markup;
  setText(RichText(ParseMarkup(markup)));
}

// Laid out as the label lays it out.
void THtmLabel::Layout(QTextDocument& document, int width) const {
  document.setDocumentMargin(0);
  document.setDefaultFont(font());
  document.setHtml(text());
  document.setTextWidth(width);
}

int THtmLabel::heightForWidth(int width) const {
  QTextDocument document;
  Layout(document, width);
  return qCeil(document.size().height());
}

// A label has a menu on links only; a text offers to copy.
void THtmLabel::contextMenuEvent(QContextMenuEvent* event) {
  // The label's own keys do the work, as Ctrl+C and Ctrl+A do.
  const auto press = [this](QKeySequence::StandardKey key) {
    const QKeyCombination keys = QKeySequence(key)[0];
    QKeyEvent keyEvent(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
    keyPressEvent(&keyEvent);
  };
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(QStringLiteral("&Copy"), this, [press] { press(QKeySequence::Copy); });
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(hasSelectedText());
  QAction* all = menu->addAction(QStringLiteral("Select &All"), this, [press] { press(QKeySequence::SelectAll); });
  all->setShortcut(QKeySequence::SelectAll);
  menu->popup(event->globalPos());
  event->accept();
}

QString RichText(const MarkupText& text) {
  QString html;
  bool inList = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const MarkupParagraph& paragraph = text[i];
    if (paragraph.bullet && !inList)
      html += QStringLiteral("<ul style=\"margin-top:0px; margin-bottom:0px; -qt-list-indent:0;\">");
    if (!paragraph.bullet && inList) html += QStringLiteral("</ul>");
    inList = paragraph.bullet;
    if (paragraph.bullet) {
      html += QStringLiteral("<li style=\"margin-left:%1px;\">").arg(kListIndent) + Runs(paragraph) +
              QStringLiteral("</li>");
    } else {
      html += Runs(paragraph);
      // A list starts its own line; a paragraph before it needs no break.
      if (i + 1 < text.size() && !text[i + 1].bullet) html += QStringLiteral("<br>");
    }
  }
  if (inList) html += QStringLiteral("</ul>");
  return html;
}

}  // namespace tw
