/*
 * Checks that a form built from a ControlDef table matches that table, for the window tests.
 * ExpectBuiltAsTable walks the rows, finds each widget by name and checks its name, class and
 * parent. It then passes it to ExpectPlace for geometry, ExpectCaptionAndState for text and state,
 * and ExpectFontAndColour for font and colour. SCOPED_TRACE tags every failure with the control's
 * name.
 */
#include "qt/built_controls.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <string>

#include "gui/qt/arrow_line.h"
#include "gui/qt/htmlabel.h"
#include "wizard/markup.h"
#include "wizard/pages.h"

namespace tw::test {

namespace {

// The table's rectangle gives left, top, width and height, the order QRect's four-int constructor
// takes.
QRect Box(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

std::string Std(const QString& text) { return text.toStdString(); }

// The class each kind of control must be built as.
bool IsBuiltAs(ControlKind kind, const QWidget* widget) {
  switch (kind) {
    // An exact meta-object match, so only a plain QWidget passes; any subclass, a QFrame included,
    // fails.
    case ControlKind::Band: return widget->metaObject() == &QWidget::staticMetaObject;
    case ControlKind::Groove:
      return qobject_cast<const QFrame*>(widget) && static_cast<const QFrame*>(widget)->frameShape() == QFrame::HLine;
    case ControlKind::Label:
    // A THtmLabel is refused, so a page-text widget cannot pass for a Label or Picture row.
    case ControlKind::Picture: return qobject_cast<const QLabel*>(widget) && !qobject_cast<const THtmLabel*>(widget);
    case ControlKind::PageText: return qobject_cast<const THtmLabel*>(widget) != nullptr;
    case ControlKind::Button: return qobject_cast<const QPushButton*>(widget) != nullptr;
    case ControlKind::Radio: return qobject_cast<const QRadioButton*>(widget) != nullptr;
    case ControlKind::CheckBox: return qobject_cast<const QCheckBox*>(widget) != nullptr;
    case ControlKind::FolderField:
    case ControlKind::TextBox: return qobject_cast<const QLineEdit*>(widget) != nullptr;
    case ControlKind::Memo: return qobject_cast<const QTextEdit*>(widget) != nullptr;
    case ControlKind::Panel: return qobject_cast<const QFrame*>(widget) != nullptr;
    case ControlKind::Box:
      return qobject_cast<const QFrame*>(widget) && static_cast<const QFrame*>(widget)->frameShape() == QFrame::Box;
    case ControlKind::ArrowLine: return qobject_cast<const TArrowLine*>(widget) != nullptr;
  }
  // Reached only by a kind value outside the listed enumerators, which then counts as the wrong
  // class.
  return false;
}

void ExpectPlace(const WidgetForm& form, const ControlDef& c, const QWidget* widget) {
  const QRect table = Box(c.rect);
  const QRect built = widget->geometry();
  switch (c.kind) {
    case ControlKind::Band:
      // The last two rows are its grooved line.
      EXPECT_EQ(built, table.adjusted(0, 0, 0, -2));
      return;
    case ControlKind::Radio:
    case ControlKind::CheckBox:
      EXPECT_EQ(built.topLeft(), table.topLeft());
      EXPECT_EQ(built.height(), table.height());
      // The width is the table's unless the text needs more: a table width of 80 with a size hint
      // of 95 expects 95, and a hint of 60 still expects 80.
      EXPECT_EQ(built.width(), std::max(table.width(), widget->sizeHint().width())) << "cut off or widened for nothing";
      return;
    case ControlKind::ArrowLine: {
      // The line starts after its option's text. With the option at x 20 and a hint 100 wide,
      // textEnd is 120. The left edge must then lie between max(table left, 120) and max(table
      // left, 128), and the right edge stays at the table's.
      const QWidget* option = form.Widget(c.buddy);
      const int textEnd = option->x() + option->sizeHint().width();
      EXPECT_EQ(built.top(), table.top());
      EXPECT_EQ(built.height(), table.height());
      EXPECT_EQ(built.right(), table.right()) << "the arrowhead left its panel";
      EXPECT_GE(built.left(), std::max(table.left(), textEnd)) << "the line crosses " << c.buddy << "'s text";
      EXPECT_LE(built.left(), std::max(table.left(), textEnd + 8)) << "the line starts far from " << c.buddy;
      return;
    }
    case ControlKind::Label:
      // A zero table width means a label sized to its text: only the corner is fixed, and the
      // width must at least hold the size hint.
      if (c.rect.width == 0) {
        EXPECT_EQ(built.topLeft(), table.topLeft());
        EXPECT_GE(built.width(), widget->sizeHint().width()) << "cut off";
        return;
      }
      break;
    default: break;
  }
  // Only kinds that broke out of the switch get here, so a Band, Radio, CheckBox, ArrowLine or
  // zero-width Label never does.
  if (c.name == "btnPrint") {
    // Moved right where a wider face runs its sentence under it; checked
    // against the rendered sentence by the page tests.
    EXPECT_EQ(built.size(), table.size());
    EXPECT_EQ(built.top(), table.top());
    EXPECT_GE(built.left(), table.left());
    return;
  }
  EXPECT_EQ(built, table);
}

void ExpectCaptionAndState(const WidgetForm& form, const ControlDef& c, const QWidget* widget) {
  EXPECT_EQ(widget->isHidden(), c.hidden);
  const std::string text(c.text);
  switch (c.kind) {
    case ControlKind::Label: {
      const auto* label = static_cast<const QLabel*>(widget);
      // An empty table text skips only the caption check; plain-text format, centring and buddy
      // are still compared.
      if (!text.empty()) {
        EXPECT_EQ(Std(label->text()), text);
      }
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
      EXPECT_EQ(bool(label->alignment() & Qt::AlignHCenter), c.centred);
      if (!c.buddy.empty()) {
        EXPECT_EQ(label->buddy(), form.Widget(c.buddy));
      }
      break;
    }
    case ControlKind::PageText: {
      const auto* label = static_cast<const THtmLabel*>(widget);
      EXPECT_EQ(label->HTMLText(), text);
      // The markup is kept as given in HTMLText and shown converted through ParseMarkup and
      // RichText, so both forms are compared.
      EXPECT_EQ(label->text(), RichText(ParseMarkup(text)));
      break;
    }
    case ControlKind::Picture:
      EXPECT_FALSE(static_cast<const QLabel*>(widget)->pixmap().isNull()) << "no picture named " << text;
      break;
    case ControlKind::Button: {
      const auto* button = static_cast<const QPushButton*>(widget);
      // Its words, with the mark of its access key, if it has one.
      EXPECT_EQ(CaptionWithoutAccessKey(Std(button->text())), text);
      EXPECT_EQ(Std(button->text()), CaptionWithAccessKey(c.name, text));
      // An icon is expected exactly when the row names a glyph.
      EXPECT_EQ(button->icon().isNull(), c.glyph.empty());
      break;
    }
    case ControlKind::Radio:
    case ControlKind::CheckBox: {
      const auto* choice = static_cast<const QAbstractButton*>(widget);
      EXPECT_EQ(Std(choice->text()), text);
      EXPECT_EQ(choice->isChecked(), c.checked);
      break;
    }
    case ControlKind::FolderField:
    case ControlKind::TextBox: {
      const QAction* browse = form.BrowseButton(c.name);
      // Only a FolderField has a browse action, and it must carry an icon; a TextBox must have
      // none.
      EXPECT_EQ(browse != nullptr, c.kind == ControlKind::FolderField);
      if (browse) {
        EXPECT_FALSE(browse->icon().isNull());
      }
      break;
    }
    case ControlKind::Memo: {
      const auto* memo = static_cast<const QTextEdit*>(widget);
      EXPECT_EQ(Std(memo->toPlainText()), text);
      EXPECT_TRUE(memo->isReadOnly());
      EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      break;
    }
    default: break;
  }
}

void ExpectFontAndColour(const ControlDef& c, const QWidget* widget) {
  const QFont wanted = FontOf(c.font);
  EXPECT_EQ(widget->font().family(), wanted.family());
  EXPECT_EQ(widget->font().pointSize(), wanted.pointSize());
  EXPECT_EQ(widget->font().bold(), wanted.bold());
  // Colour is compared only when the row sets one; kDefaultColour leaves the palette unchecked.
  if (c.colour != kDefaultColour) {
    EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor::fromRgb(QRgb(c.colour)));
  }
}

}  // namespace

void ExpectBuiltAsTable(const WidgetForm& form, const QWidget* parent, std::span<const ControlDef> controls) {
  for (const ControlDef& c : controls) {
    SCOPED_TRACE(std::string(c.name));
    const QWidget* widget = nullptr;
    // A failed lookup returns from the whole function, so later rows go unchecked rather than
    // using a null widget.
    ASSERT_NO_THROW(widget = form.Widget(c.name));
    EXPECT_EQ(Std(widget->objectName()), c.name);
    EXPECT_TRUE(IsBuiltAs(c.kind, widget)) << "built as " << widget->metaObject()->className();
    // A row without a parent name must sit directly on the parent passed in, and otherwise on the
    // widget its parent row names.
    EXPECT_EQ(widget->parentWidget(), c.parent.empty() ? parent : form.Widget(c.parent));
    ExpectPlace(form, c, widget);
    ExpectCaptionAndState(form, c, widget);
    ExpectFontAndColour(c, widget);
  }
}

}  // namespace tw::test
