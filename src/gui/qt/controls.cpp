/*
 * Builds Qt widgets from tables of control rows and serves the form interface by control name.
 * Make turns one row into a widget by its kind; Build hangs it on the given parent or on a panel
 * the row names, records it in widgets_, wires its signals through Connect to Fire and onEvent,
 * and then links buddies. BuildLater only queues a table, and Built builds a queued table the
 * first time any of its controls is asked for. Checked and Text answer from a queued table's row,
 * so asking them builds nothing.
 */
#include "gui/qt/controls.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolTip>
#include <stdexcept>

#include "gui/qt/arrow_line.h"
#include "gui/qt/flat_look.h"
#include "gui/qt/htmlabel.h"
#include "gui/qt/pictures.h"
#include "wizard/pages.h"

namespace tw {

namespace {

// Copies the table's left, top, width and height into a QRect in the same order.
QRect Box(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// A box in the tooltip colour with a thin grey border, that explains or hints.
class TPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase));
    p.setPen(QColor(0x99, 0x99, 0x99));
    // The rectangle is shrunk by one pixel because a one-pixel pen around rect() itself would fall
    // one pixel past the right and bottom edges.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// A picture drawn from its file when it is first painted or handed out, so
// that one on a hidden panel costs nothing until it shows.
class TPicture : public QLabel {
 public:
  TPicture(std::string_view name, QSize size, QWidget* parent) : QLabel(parent), name_(name), size_(size) {}

  // drawn_ makes the file load once, whichever of paintEvent or WidgetForm::Widget calls first.
  void Draw() {
    if (drawn_) return;
    drawn_ = true;
    setPixmap(art::PictureNamed(name_, size_));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Loaded before the base class paints, so the first paint already shows the picture.
    Draw();
    QLabel::paintEvent(event);
  }

 private:
  std::string name_;
  QSize size_;
  bool drawn_ = false;
};

// The text is fixed, the font may not be: a check box gets the room its text
// needs where nothing lies to its right.
void FitWidth(QWidget* widget) {
  // Only widens, never narrows, and keeps the height: a box 100 wide whose hint is 130 becomes 130
  // wide.
  if (widget->sizeHint().width() > widget->width()) widget->resize(widget->sizeHint().width(), widget->height());
}

void Colour(QWidget* widget, std::uint32_t rgb) {
  // kDefaultColour leaves the palette alone, so the widget keeps the text colour it inherits.
  if (rgb == kDefaultColour) return;
  QPalette palette = widget->palette();
  // QColor::fromRgb ignores the alpha byte, so 0x336699 gives red 0x33, green 0x66 and blue 0x99.
  palette.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(rgb)));
  widget->setPalette(palette);
}

}  // namespace

// Base and Bold share an 8-point face; Heading is 10-point bold Arial and ProductName 24-point
// Arial Black.
QFont FontOf(FontRole role) {
  switch (role) {
    case FontRole::Base:
    case FontRole::Bold: {
      // Where the classic face is missing, a narrow face of about its width
      // keeps the texts inside their boxes.
      QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                 {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
      QFont font(QStringLiteral("MS Sans Serif"), 8);
      // The hint lets Qt fall back on some sans-serif face when neither the face nor its
      // substitutes are installed.
      font.setStyleHint(QFont::SansSerif);
      font.setBold(role == FontRole::Bold);
      return font;
    }
    case FontRole::Heading: {
      QFont font(QStringLiteral("Arial"), 10, QFont::Bold);
      font.setStyleHint(QFont::SansSerif);
      return font;
    }
    case FontRole::ProductName: return QFont(QStringLiteral("Arial Black"), 24);
  }
  // Reached only for a role value outside the listed cases.
  return {};
}

// Creates the widget for one row on parent; it returns nullptr only for a kind outside the listed
// cases.
QWidget* WidgetForm::Make(const ControlDef& c, QWidget* parent) {
  switch (c.kind) {
    case ControlKind::Band: {
      // White, with a grooved line along its bottom edge.
      auto* band = new QWidget(parent);
      // The band stops 2 pixels short so that the groove fills the row's last 2 pixels: a row at
      // top 0, 60 high, gives a band on rows 0–57 and a groove on 58–59. The groove is not
      // returned, so it gets no name.
      band->setGeometry(c.rect.left, c.rect.top, c.rect.width, c.rect.height - 2);
      QPalette white = band->palette();
      white.setColor(QPalette::Window, Qt::white);
      band->setPalette(white);
      // A plain QWidget paints its Window colour only with auto-fill on.
      band->setAutoFillBackground(true);
      auto* groove = new QFrame(parent);
      groove->setFrameShape(QFrame::HLine);
      groove->setFrameShadow(QFrame::Sunken);
      groove->setGeometry(c.rect.left, c.rect.top + c.rect.height - 2, c.rect.width, 2);
      return band;
    }
    case ControlKind::Groove: {
      auto* line = new QFrame(parent);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      line->setGeometry(Box(c.rect));
      return line;
    }
    case ControlKind::Label: {
      auto* label = new QLabel(Q(c.text), parent);
      // Plain text, so that angle brackets in the table show as written.
      label->setTextFormat(Qt::PlainText);
      label->setFont(FontOf(c.font));
      label->setGeometry(Box(c.rect));
      // A width of 0 in the table lets the label size itself to its text, measured in the font
      // just set.
      if (c.rect.width == 0) label->adjustSize();
      label->setAlignment(c.centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
      // Only boxes taller than 20 pixels wrap: a row 13 high stays on one line, one 40 high wraps.
      label->setWordWrap(c.rect.height > 20);
      Colour(label, c.colour);
      if (c.font == FontRole::ProductName) {
        // A light copy one pixel down and right makes the text look cut into the face.
        auto* engraved = new QGraphicsDropShadowEffect(label);
        // No blur keeps the copy as sharp as the text.
        engraved->setBlurRadius(0);
        engraved->setOffset(1, 1);
        engraved->setColor(Qt::white);
        label->setGraphicsEffect(engraved);
      }
      return label;
    }
    case ControlKind::PageText: {
      auto* text = new THtmLabel(parent);
      text->setFont(FontOf(c.font));
      text->setGeometry(Box(c.rect));
      text->setHTMLText(std::string(c.text));
      // The text box may reach over a page's fields; below them, it leaves
      // their clicks to them.
      text->lower();
      return text;
    }
    case ControlKind::Picture: {
      // The row's text names the picture, which is drawn at the row's own size.
      auto* picture = new TPicture(c.text, QSize(c.rect.width, c.rect.height), parent);
      picture->setGeometry(Box(c.rect));
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      // Lowered beneath the other widgets on the same parent.
      picture->lower();
      return picture;
    }
    case ControlKind::Button: {
      // The caption carries an access key chosen from the control's name; Text strips it again.
      auto* button = new QPushButton(QString::fromStdString(CaptionWithAccessKey(c.name, c.text)), parent);
      button->setGeometry(Box(c.rect));
      if (!c.glyph.empty()) {
        button->setIcon(c.glyph == "ok" ? button->style()->standardIcon(QStyle::SP_DialogOkButton)
                                        : art::GlyphNamed(c.glyph));
        button->setIconSize(QSize(16, 16));
      }
      // Outside a dialog, auto-default only lets Enter press the focused
      // button; no button answers Enter or Escape for the whole window.
      button->setAutoDefault(true);
      button->setDefault(false);
      // The "ok" button keeps the platform's style to match its standard icon.
      if (c.glyph != "ok") UseFlatLook(button);
      return button;
    }
    case ControlKind::Radio:
    case ControlKind::CheckBox: {
      // The cast gives both branches of the conditional the same type.
      QAbstractButton* choice = c.kind == ControlKind::Radio ? static_cast<QAbstractButton*>(new QRadioButton(parent))
                                                             : new QCheckBox(parent);
      choice->setText(Q(c.text));
      choice->setGeometry(Box(c.rect));
      choice->setChecked(c.checked);
      // Run after the text, font and geometry are set, so the size hint measures the real caption.
      FitWidth(choice);
      return choice;
    }
    case ControlKind::FolderField:
    case ControlKind::TextBox: {
      auto* field = new QLineEdit(parent);
      field->setGeometry(Box(c.rect));
      // The cue shows only while the field is empty.
      field->setPlaceholderText(Q(c.cue));
      UseFlatLook(field);
      if (c.kind == ControlKind::FolderField) {
        QAction* browse = field->addAction(art::GlyphNamed("folder"), QLineEdit::TrailingPosition);
        // The action is named after its field plus "Button", so "target" gives "targetButton".
        browse->setObjectName(Q(c.name) + QStringLiteral("Button"));
        // Its text is the button's name for screen readers; it shows the icon only.
        browse->setText(QStringLiteral("Browse for a folder"));
        browse->setToolTip(QStringLiteral("Browse for a folder (F4)"));
        // The button takes no focus, so that Tab stays in the table's order;
        // the field opens it with F4 or Alt+Down, as a drop-down list opens.
        browse->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)});
        // Widget context keeps F4 and Alt+Down to the focused field, so each folder field opens
        // only its own button.
        browse->setShortcutContext(Qt::WidgetShortcut);
        // Recorded here because Connect, which runs right after Make in Build, looks the action up
        // through BrowseButton.
        browseButtons_[std::string(c.name)] = browse;
      }
      return field;
    }
    case ControlKind::Memo: {
      auto* memo = new QTextEdit(parent);
      memo->setGeometry(Box(c.rect));
      memo->setReadOnly(true);
      memo->setAcceptRichText(false);
      memo->setPlainText(Q(c.text));
      // With the horizontal bar off, long lines wrap at the widget's width.
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      UseFlatLook(memo);
      return memo;
    }
    case ControlKind::Panel: {
      auto* panel = new TPanel(parent);
      panel->setGeometry(Box(c.rect));
      return panel;
    }
    case ControlKind::Box: {
      auto* box = new QFrame(parent);
      box->setGeometry(Box(c.rect));
      // A flat one-line frame with no shading.
      box->setFrameStyle(QFrame::Box | QFrame::Plain);
      return box;
    }
    case ControlKind::ArrowLine: {
      auto* line = new TArrowLine(parent);
      line->setGeometry(Box(c.rect));
      return line;
    }
  }
  return nullptr;
}

// Only the span is kept, not the rows, so the table must outlive the form until it is built.
void WidgetForm::BuildLater(QWidget* parent, std::span<const ControlDef> controls) {
  later_.push_back({parent, controls});
}

const WidgetForm::Later* WidgetForm::LaterOf(std::string_view control) const {
  // The first queued table holding the name wins.
  for (const Later& later : later_)
    if (FindControl(later.controls, control)) return &later;
  return nullptr;
}

// The table row of a control not built yet, whose state is still the table's.
const ControlDef* WidgetForm::Unbuilt(std::string_view control) const {
  const Later* later = LaterOf(control);
  // Null both when the control is already built and when no table names it.
  return later ? FindControl(later->controls, control) : nullptr;
}

void WidgetForm::Build(QWidget* parent, std::span<const ControlDef> controls) {
  for (const ControlDef& c : controls) {
    // A named panel must already be built or sit in a queued table; one placed later in the same
    // table is not yet in widgets_, and Built throws.
    QWidget* widget = Make(c, c.parent.empty() ? parent : Built(c.parent));
    widget->setObjectName(Q(c.name));
    if (!c.accessibleName.empty()) widget->setAccessibleName(Q(c.accessibleName));
    widget->setVisible(!c.hidden);
    // A repeated name replaces the earlier widget in the map.
    widgets_[std::string(c.name)] = widget;
    Connect(c, widget);
  }
  // Buddies come after the controls they name.
  for (const ControlDef& c : controls) {
    if (c.buddy.empty()) continue;
    // The label's mnemonic then moves focus to the buddy.
    if (auto* label = qobject_cast<QLabel*>(Built(c.name))) label->setBuddy(Built(c.buddy));
    if (c.kind == ControlKind::ArrowLine) {
      // An arrow line starts after its option's text, so that it never crosses it.
      QWidget* line = Built(c.name);
      const QWidget* option = Built(c.buddy);
      // With the option at x 20 and a text hint 150 wide, the text ends at 172; a line from 100 to
      // 300 becomes x 172, width 129, keeping its right edge. A line that already starts past the
      // text is left alone.
      const int textEnd = option->x() + option->sizeHint().width() + 2;
      if (textEnd > line->x())
        line->setGeometry(textEnd, line->y(), line->geometry().right() + 1 - textEnd, line->height());
    }
  }
}

// Only radios, push buttons and line edits raise events. Each widget is the connection's context,
// so its handlers go when it is destroyed.
void WidgetForm::Connect(const ControlDef& c, QWidget* widget) {
  const std::string name(c.name);
  if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    // The option handlers run whenever their button becomes checked, by mouse or by keyboard.
    QObject::connect(radio, &QRadioButton::toggled, radio, [this, name](bool checked) {
      // The radio that loses its check raises nothing.
      if (checked) Fire(name, FormEvent::Click);
    });
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QObject::connect(button, &QPushButton::clicked, button, [this, name] { Fire(name, FormEvent::Click); });
  } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
    // textChanged also fires when SetText changes the field, not only on typing.
    QObject::connect(field, &QLineEdit::textChanged, field, [this, name] { Fire(name, FormEvent::Change); });
    if (QAction* browse = BrowseButton(name))
      QObject::connect(browse, &QAction::triggered, field, [this, name] { Fire(name, FormEvent::ButtonClick); });
  }
}

void WidgetForm::Fire(std::string_view control, FormEvent event) {
  // With no handler set, events are dropped.
  if (onEvent) onEvent(control, event);
}

QWidget* WidgetForm::Built(std::string_view control) const {
  if (const Later* later = LaterOf(control)) {
    // Copied because erase_if invalidates pointers into later_.
    const Later now = *later;
    auto* self = const_cast<WidgetForm*>(this);
    // The table leaves the queue before Build runs, so that Built calls made inside Build, for
    // panels and buddies, find it gone and do not build it twice. The span's data pointer
    // identifies the table.
    std::erase_if(self->later_, [&](const Later& l) { return l.controls.data() == now.controls.data(); });
    self->Build(now.parent, now.controls);
  }
  const auto found = widgets_.find(control);
  // An unknown name throws, naming the control.
  if (found == widgets_.end()) throw std::logic_error("no control named " + std::string(control));
  return found->second;
}

QWidget* WidgetForm::Widget(std::string_view control) const {
  QWidget* widget = Built(control);
  // dynamic_cast, because TPicture declares no Q_OBJECT for qobject_cast to use.
  if (auto* picture = dynamic_cast<TPicture*>(widget)) picture->Draw();
  return widget;
}

QAction* WidgetForm::BrowseButton(std::string_view field) const {
  // Called for its side effect: it builds a queued table, so its browse actions are in
  // browseButtons_. A field that is not a folder field gives nullptr.
  Built(field);
  const auto found = browseButtons_.find(field);
  return found == browseButtons_.end() ? nullptr : found->second;
}

void WidgetForm::SetEnabled(std::string_view control, bool enabled) { Built(control)->setEnabled(enabled); }
void WidgetForm::SetVisible(std::string_view control, bool visible) { Built(control)->setVisible(visible); }

bool WidgetForm::Checked(std::string_view control) const {
  // A queued control answers from its row, so reading it builds nothing.
  if (const ControlDef* unbuilt = Unbuilt(control)) return unbuilt->checked;
  const auto* button = qobject_cast<QAbstractButton*>(Built(control));
  // A widget that is not a button reads as unchecked.
  return button && button->isChecked();
}

void WidgetForm::SetChecked(std::string_view control, bool checked) {
  // On a radio, checking it here fires the same Click event as the mouse.
  if (auto* button = qobject_cast<QAbstractButton*>(Built(control))) button->setChecked(checked);
}

std::string WidgetForm::Text(std::string_view control) const {
  if (const ControlDef* unbuilt = Unbuilt(control))
    return unbuilt->kind == ControlKind::FolderField || unbuilt->kind == ControlKind::TextBox
               ? std::string()
               : std::string(unbuilt->text);
  QWidget* widget = Built(control);
  if (const auto* text = qobject_cast<THtmLabel*>(widget)) return text->HTMLText();
  if (const auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  if (const auto* field = qobject_cast<QLineEdit*>(widget)) return field->text().toStdString();
  if (const auto* memo = qobject_cast<QTextEdit*>(widget)) return memo->toPlainText().toStdString();
  if (const auto* button = qobject_cast<QAbstractButton*>(widget))
    return CaptionWithoutAccessKey(button->text().toStdString());
  return {};
}

void WidgetForm::SetText(std::string_view control, const std::string& text) {
  QWidget* widget = Built(control);
  if (auto* html = qobject_cast<THtmLabel*>(widget))
    html->setHTMLText(text);
  else if (auto* label = qobject_cast<QLabel*>(widget))
    label->setText(QString::fromStdString(text));
  else if (auto* field = qobject_cast<QLineEdit*>(widget))
    field->setText(QString::fromStdString(text));
  else if (auto* memo = qobject_cast<QTextEdit*>(widget))
    memo->setPlainText(QString::fromStdString(text));
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    button->setText(QString::fromStdString(CaptionWithAccessKey(control, text)));
}

void WidgetForm::SetFocus(std::string_view control) { Built(control)->setFocus(); }

}  // namespace tw
