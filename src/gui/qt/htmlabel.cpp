#include "gui/qt/htmlabel.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtMath>

#include "gui/qt/controls.h"

namespace tw {

namespace {

// Bullets sit in a narrow margin so that list items keep most of the width.
// Given in the markup, so that any document lays the text out alike: the
// label's own, which draws it and its selection, and one that measures it.
constexpr int kListIndent = 22;

// Two spaces after a sentence stay two spaces wide, the first a no-break
// space; a line may still break at the last space of a run.
QString Spaced(const std::string& text) {
  QString spaced = QString::fromStdString(text);
  for (qsizetype i = 0; i + 1 < spaced.size(); ++i)
    if (spaced[i] == QLatin1Char(' ') && spaced[i + 1] == QLatin1Char(' ')) spaced[i] = QChar::Nbsp;
  return spaced;
}

// The text in rich text, as it shows.
QString Escaped(const std::string& text) {
  return Spaced(text).toHtmlEscaped().replace(QChar::Nbsp, QStringLiteral("&nbsp;"));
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
  // QLabel keeps the rich text as its text and shows nothing of its own
  // until the text becomes selectable.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextInteractionFlags(Qt::NoTextInteraction);
  // Tab passes by; QLabel would lay the text out for a focus policy at once.
  setFocusPolicy(Qt::NoFocus);
}

THtmLabel::~THtmLabel() = default;

void THtmLabel::setHTMLText(const std::string& markup) {
  markup_ = markup;
  const MarkupText text = ParseMarkup(markup);
  setText(RichText(text));
  // What screen readers read: the words of each paragraph and list item, a
  // line each, as they would read them out of the rich text.
  QString spoken;
  for (const MarkupParagraph& paragraph : text) {
    if (&paragraph != &text.front()) spoken += u'\n';
    for (const MarkupRun& run : paragraph.runs) spoken += Q(run.text);
  }
  setAccessibleName(spoken);
  shown_.reset();
}

// The mouse selects and the context menu and Ctrl+C copy, say the address to
// give the workstations: QLabel's own rich text does that, from the first
// click, key or menu on the text on.
void THtmLabel::BecomeSelectable() {
  if (selectable_) return;
  selectable_ = true;
  shown_.reset();
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A click gives the focus that Ctrl+C needs; Tab still passes by.
  setFocusPolicy(Qt::ClickFocus);
}

bool THtmLabel::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!selectable_) {
        BecomeSelectable();
        // The focus this first click would have given had the text taken it by clicks already.
        setFocus(Qt::MouseFocusReason);
      }
      break;
    case QEvent::FocusIn:
    case QEvent::ContextMenu: BecomeSelectable(); break;
    default: break;
  }
  return QLabel::event(event);
}

// Laid out as the label lays out its rich text, the document made straight
// from the parsed text: reading the HTML back would cost start-up time and
// memory for nothing.
void THtmLabel::Layout(QTextDocument& document, int width) const {
  document.setDocumentMargin(0);
  document.setDefaultFont(font());
  FillDocument(document, ParseMarkup(markup_));
  document.setTextWidth(width);
}

int THtmLabel::heightForWidth(int width) const {
  QTextDocument document;
  Layout(document, width);
  return qCeil(document.size().height());
}

void THtmLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) shown_.reset();
  QLabel::changeEvent(event);
}

void THtmLabel::paintEvent(QPaintEvent* event) {
  if (selectable_) {
    QLabel::paintEvent(event);
    return;
  }
  if (!shown_) {
    shown_ = std::make_unique<QTextDocument>();
    Layout(*shown_, width());
  } else if (shown_->textWidth() != width()) {
    shown_->setTextWidth(width());
  }
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  context.palette.setColor(QPalette::Text,
                           palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  context.clip = QRectF(rect());
  QPainter painter(this);
  painter.setClipRect(rect());
  shown_->documentLayout()->draw(&painter, context);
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

void FillDocument(QTextDocument& document, const MarkupText& text) {
  document.clear();
  QTextCursor cursor(&document);
  const QTextBlockFormat plainBlock = cursor.blockFormat();
  const QTextCharFormat plainChars = cursor.charFormat();
  QTextBlockFormat itemBlock = plainBlock;
  itemBlock.setLeftMargin(kListIndent);
  QTextListFormat bullets;
  bullets.setStyle(QTextListFormat::ListDisc);
  bullets.setIndent(0);
  QTextList* list = nullptr;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const MarkupParagraph& paragraph = text[i];
    if (paragraph.bullet) {
      // Each item a block of the one list.
      if (i > 0) cursor.insertBlock(itemBlock, plainChars);
      cursor.setBlockFormat(itemBlock);
      if (list == nullptr)
        list = cursor.createList(bullets);
      else
        list->add(cursor.block());
    } else if (list != nullptr) {
      cursor.insertBlock(plainBlock, plainChars);
      list = nullptr;
    } else if (i > 0) {
      // A line break, as <br> gives, within the block.
      cursor.insertText(QString(QChar::LineSeparator), plainChars);
    }
    for (const MarkupRun& run : paragraph.runs) {
      QTextCharFormat chars = plainChars;
      if (run.bold) chars.setFontWeight(QFont::Bold);
      if (run.colour) chars.setForeground(QColor::fromRgb(QRgb(*run.colour)));
      cursor.insertText(Spaced(run.text), chars);
    }
  }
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
