#include "gui/qt/htmlabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

namespace tw {

namespace {

// Bullets sit in a narrow margin so that list items keep most of the width.
constexpr qreal kListIndent = 22;

QString Escaped(const std::string& text) {
  // Two spaces after a sentence stay two spaces wide; a line may still break
  // at the last space of a run.
  const QString escaped = QString::fromStdString(text).toHtmlEscaped();
  QString html;
  html.reserve(escaped.size());
  for (qsizetype i = 0; i < escaped.size(); ++i) {
    const bool spaceFollows = i + 1 < escaped.size() && escaped[i + 1] == QLatin1Char(' ');
    if (escaped[i] == QLatin1Char(' ') && spaceFollows)
      html += QStringLiteral("&nbsp;");
    else
      html += escaped[i];
  }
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
  // The label draws the rich text itself: QLabel only keeps it as its text,
  // so that it never lays the text out a second time in a document of its own.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextInteractionFlags(Qt::NoTextInteraction);
}

THtmLabel::~THtmLabel() = default;

void THtmLabel::setHTMLText(const std::string& markup) {
  markup_ = markup;
  const MarkupText parsed = ParseMarkup(markup);
  setText(RichText(parsed));
  // What QLabel would have read out of its rich text.
  setAccessibleName(QString::fromStdString(PlainText(parsed)));
  shown_.reset();
}

// Laid out by a document of our own so that lists take little room.
void THtmLabel::Layout(QTextDocument& document, int width) const {
  document.setDocumentMargin(0);
  document.setIndentWidth(kListIndent);
  document.setDefaultFont(font());
  document.setHtml(text());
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

void THtmLabel::paintEvent(QPaintEvent*) {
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

QString RichText(const MarkupText& text) {
  QString html;
  bool inList = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const MarkupParagraph& paragraph = text[i];
    if (paragraph.bullet && !inList) html += QStringLiteral("<ul style=\"margin-top:0px; margin-bottom:0px;\">");
    if (!paragraph.bullet && inList) html += QStringLiteral("</ul>");
    inList = paragraph.bullet;
    if (paragraph.bullet) {
      html += QStringLiteral("<li>") + Runs(paragraph) + QStringLiteral("</li>");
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
