// The page texts as THtmLabel renders their parsed markup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QtMath>

#include "gui/qt/controls.h"
#include "gui/qt/htmlabel.h"
#include "qt/window_fixture.h"
#include "wizard/markup.h"
#include "wizard/pages.h"

namespace tw::test {
namespace {

struct Span {
  QString text;
  bool bold;
  QColor colour;  // invalid: the document's default
};

struct MarkupCase {
  const char* name;
  std::string markup;
  QString shown;                 // the rendered text; line breaks and paragraphs as "\n"
  std::vector<Span> spans = {};  // runs of the rendered text and how they look
  int listItems = 0;
};

void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, RendersAsTheMarkupSays) {
  const MarkupCase& c = GetParam();
  const QString html = RichText(ParseMarkup(c.markup));
  QTextDocument document;
  document.setHtml(html);
  EXPECT_EQ(document.toPlainText(), c.shown) << html.toStdString();

  for (const Span& span : c.spans) {
    const QTextCursor found = document.find(span.text);
    ASSERT_FALSE(found.isNull()) << span.text.toStdString();
    // The format of the span's last character.
    const QTextCharFormat format = found.charFormat();
    EXPECT_EQ(format.fontWeight() >= QFont::Bold, span.bold) << span.text.toStdString();
    if (span.colour.isValid()) {
      EXPECT_EQ(format.foreground().color(), span.colour) << span.text.toStdString();
    } else {
      EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush)) << span.text.toStdString();
    }
  }

  int items = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (block.textList() != nullptr) ++items;
  EXPECT_EQ(items, c.listItems);
}

// What a document draws at a width in the base font, and its lines.
QImage Drawing(QTextDocument& document, int width) {
  document.setDocumentMargin(0);
  document.setDefaultFont(FontOf(FontRole::Base));
  document.setTextWidth(width);
  QImage image(width, qCeil(document.size().height()) + 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  document.drawContents(&painter);
  return image;
}

// The label draws a document made from the parsed text, not its rich text
// read back: both must look the same, to the pixel.
void ExpectDrawnAsItsRichText(const std::string& markup, int width) {
  const MarkupText text = ParseMarkup(markup);
  QTextDocument made;
  FillDocument(made, text);
  QTextDocument read;
  read.setHtml(RichText(text));
  EXPECT_EQ(made.toPlainText(), read.toPlainText()) << markup;
  EXPECT_EQ(made.blockCount(), read.blockCount()) << markup;
  EXPECT_EQ(Drawing(made, width), Drawing(read, width)) << markup;
}

TEST_P(Markup, IsDrawnAsItsRichText) { ExpectDrawnAsItsRichText(GetParam().markup, 300); }

const QColor kBlue(0x00, 0x00, 0xff);

INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"bold",
                   "Click <b>Next</b> to continue.",
                   QStringLiteral("Click Next to continue."),
                   {{QStringLiteral("Next"), true, {}},
                    {QStringLiteral("Click"), false, {}},
                    {QStringLiteral("continue"), false, {}}}},
        MarkupCase{"lineBreaks", "One.<br>Two.<br><br>Three.", QStringLiteral("One.\nTwo.\n\nThree.")},
        MarkupCase{"doubleSpacesKept", "One.  Two.   Three.", QStringLiteral("One.  Two.   Three.")},
        // A list starts on the line after the break before it, and the two
        // breaks after it leave one empty line.
        MarkupCase{"list",
                   "Steps:<br><ul><li>first<li>second</ul><br><br>Done.",
                   QStringLiteral("Steps:\nfirst\nsecond\n\nDone."),
                   {{QStringLiteral("second"), false, {}}},
                   2},
        MarkupCase{"listClosedItems", "<UL><LI>a</LI><LI>b</LI><LI>c</LI></UL>", QStringLiteral("a\nb\nc"), {}, 3},
        MarkupCase{"blueFontAsWritten",
                   "at <FONT color=clBlue>blue</font> end",
                   QStringLiteral("at blue end"),
                   {{QStringLiteral("blue"), false, kBlue}, {QStringLiteral("end"), false, {}}}},
        MarkupCase{"blueFontAnyCase",
                   "at <font COLOR=CLBLUE>blue</FONT> end",
                   QStringLiteral("at blue end"),
                   {{QStringLiteral("blue"), false, kBlue}}},
        MarkupCase{"otherColourNames",
                   "<font color=clRed>red</font> <font color=\"clNavy\">navy</font> "
                   "<font color=clGreen>green</font> <font color=clGray>gray</font>",
                   QStringLiteral("red navy green gray"),
                   {{QStringLiteral("red"), false, QColor(0xff, 0, 0)},
                    {QStringLiteral("navy"), false, QColor(0, 0, 0x80)},
                    {QStringLiteral("green"), false, QColor(0, 0x80, 0)},
                    {QStringLiteral("gray"), false, QColor(0x80, 0x80, 0x80)}}},
        // Characters Qt's rich text would take as markup show as typed.
        MarkupCase{"escapedCharacters",
                   "a &lt;b&gt; &amp; &quot;c&quot; <b>&lt;x&gt;</b>",
                   QStringLiteral("a <b> & \"c\" <x>"),
                   {{QStringLiteral("<x>"), true, {}}}},
        MarkupCase{
            "filledInAddress",
            "address: <b><FONT color=clBlue>\\\\RECEPTION\\TellwickData</font></b>.",
            QStringLiteral("address: \\\\RECEPTION\\TellwickData."),
            {{QStringLiteral("\\\\RECEPTION\\TellwickData"), true, kBlue}, {QStringLiteral("address"), false, {}}}}),
    [](const auto& info) { return info.param.name; });

// The address stands in blue bold in the first of the page's bullets.
TEST(PageTexts, HostFinishedPageShowsTheAddressInBlueBoldInItsFirstBullet) {
  WindowFixture f;
  WalkTo(f, Page::tabP2PHostFinished);
  QTextDocument document;
  document.setHtml(f.Get<THtmLabel>("htmWorkstationInfo")->text());
  const QTextCursor address = document.find(QStringLiteral("\\\\RECEPTION\\TellwickData"));
  ASSERT_FALSE(address.isNull()) << document.toPlainText().toStdString();
  EXPECT_EQ(address.charFormat().foreground().color(), kBlue);
  EXPECT_GE(address.charFormat().fontWeight(), QFont::Bold);
  const QTextList* list = address.block().textList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->itemNumber(address.block()), 0);
  EXPECT_EQ(list->count(), 4);
}

TEST(PageTexts, EveryPageTextIsDrawnAsItsRichText) {
  for (const PageDef& page : kPages)
    for (const ControlDef& control : page.controls)
      if (control.kind == ControlKind::PageText)
        ExpectDrawnAsItsRichText(std::string(control.text), control.rect.width);
  // The host's final page with its address filled in.
  WindowFixture f({.computerName = "WORKSTATION-015"});
  WalkTo(f, Page::tabP2PHostFinished);
  for (const THtmLabel* label : f.window->PageWidget(Page::tabP2PHostFinished)->findChildren<THtmLabel*>())
    ExpectDrawnAsItsRichText(label->HTMLText(), label->width());
}

// Screen readers read each page text as its rich text reads: the same words
// and the same lines.
TEST(PageTexts, AccessibleNameIsThePlainTextOfTheRichText) {
  WindowFixture f({.computerName = "WORKSTATION-015"});
  for (const PageDef& page : kPages) {
    if (page.controls.empty()) continue;
    f.window->ShowPage(page.page);
    for (THtmLabel* label : f.window->PageWidget(page.page)->findChildren<THtmLabel*>()) {
      QTextDocument document;
      document.setHtml(label->text());
      EXPECT_EQ(label->accessibleName(), document.toPlainText()) << label->objectName().toStdString();
    }
  }
}

// A page text that does not fit is cut off at the bottom of its box. The
// longest computer name makes the longest address.
TEST(PageTexts, EveryTextFitsItsBox) {
  WindowFixture f({.computerName = "WORKSTATION-015"});
  WalkTo(f, Page::tabP2PHostFinished);
  const QList<THtmLabel*> labels = f.window->findChildren<THtmLabel*>();
  ASSERT_FALSE(labels.isEmpty());
  for (const THtmLabel* label : labels)
    EXPECT_LE(label->heightForWidth(label->width()), label->height())
        << label->objectName().toStdString() << " in " << label->width() << " x " << label->height();
}

// The label draws just what the document that measures it lays out: no
// margin or indent of its own, so that what fits is what shows.
TEST(PageTexts, ShowWhatTheirMeasuredLayoutDraws) {
  WindowFixture f;
  WalkTo(f, Page::tabP2PHostFinished);
  for (const Page page : {Page::tabIntro, Page::tabNetworkType, Page::tabP2PHostFinished}) {
    f.window->ShowPage(page);
    for (THtmLabel* label : f.window->PageWidget(page)->findChildren<THtmLabel*>()) {
      if (!label->isVisible()) continue;
      SCOPED_TRACE(label->objectName().toStdString());
      QTextDocument document;
      document.setDocumentMargin(0);
      document.setDefaultFont(label->font());
      document.setHtml(label->text());
      document.setTextWidth(label->width());
      QImage expected(label->size(), QImage::Format_ARGB32_Premultiplied);
      expected.fill(label->parentWidget()->palette().color(QPalette::Window));
      QPainter painter(&expected);
      QAbstractTextDocumentLayout::PaintContext context;
      context.palette = label->palette();
      context.palette.setColor(QPalette::Text, label->palette().color(QPalette::WindowText));
      document.documentLayout()->draw(&painter, context);
      painter.end();
      const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      EXPECT_TRUE(shown == expected);
    }
  }
}

// The bullets take a narrow margin, whatever the document's own list indent.
TEST(PageTexts, ListItemsStartANarrowMarginFromTheLeft) {
  WindowFixture f;
  WalkTo(f, Page::tabP2PHostFinished);
  QTextDocument document;
  document.setIndentWidth(80);
  document.setDocumentMargin(0);
  document.setHtml(f.Get<THtmLabel>("htmWorkstationInfo")->text());
  document.setTextWidth(601);
  const QTextBlock item = document.find(QStringLiteral("Make a note")).block();
  ASSERT_NE(item.textList(), nullptr);
  const qreal left = document.documentLayout()->blockBoundingRect(item).x() + item.layout()->lineAt(0).x();
  EXPECT_EQ(left, 22);
}

const QString kAddress = QStringLiteral("\\\\RECEPTION\\TellwickData");

// Drags the mouse over the whole of a text, as a user selects it.
void SelectWithTheMouse(QtMainWindow& window, const QWidget* text) {
  QWindow* screen = window.windowHandle();
  const QPoint from = text->mapTo(&window, QPoint(0, 0));
  const QPoint to = text->mapTo(&window, QPoint(text->width() - 1, text->height() - 1));
  QTest::mousePress(screen, Qt::LeftButton, {}, from);
  QTest::mouseMove(screen, (from + to) / 2);
  QTest::mouseMove(screen, to);
  QTest::mouseRelease(screen, Qt::LeftButton, {}, to);
}

// Picks an item of the context menu the text opens where the user clicked.
void FromContextMenu(QWidget* text, const QString& item) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), text->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(text, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "no context menu";
  QAction* found = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == item) found = action;
  ASSERT_NE(found, nullptr) << item.toStdString() << " is not in the context menu";
  EXPECT_TRUE(found->isEnabled()) << item.toStdString();
  found->trigger();
  menu->close();
}

TEST(PageTexts, TheAddressIsSelectedWithTheMouseAndCopiedWithCtrlC) {
  WindowFixture f;
  WalkTo(f, Page::tabP2PHostFinished);
  THtmLabel* text = f.Get<THtmLabel>("htmWorkstationInfo");
  QApplication::clipboard()->clear();

  SelectWithTheMouse(*f.window, text);
  EXPECT_EQ(QApplication::focusWidget(), text);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);

  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(kAddress)) << copied.toStdString();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("Tellwick has been successfully installed"))) << copied.toStdString();
  EXPECT_EQ(f.ActivePage(), Page::tabP2PHostFinished);
}

TEST(PageTexts, TheContextMenuSelectsAllAndCopies) {
  WindowFixture f;
  WalkTo(f, Page::tabP2PHostFinished);
  THtmLabel* text = f.Get<THtmLabel>("htmWorkstationInfo");
  QApplication::clipboard()->clear();

  FromContextMenu(text, QStringLiteral("Select All"));
  FromContextMenu(text, QStringLiteral("Copy"));

  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(kAddress)) << copied.toStdString();
  EXPECT_TRUE(copied.endsWith(QStringLiteral("close this wizard."))) << copied.toStdString();
}

}  // namespace
}  // namespace tw::test
