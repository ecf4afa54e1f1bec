#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tw {

enum class Page;

// What a control is; each toolkit draws each kind its own way.
enum class ControlKind {
  Band,         // the white heading band with a grooved line along its bottom
  Groove,       // a grooved line
  Label,        // one line of plain text, sized to it when no width is given
  PageText,     // word-wrapped markup (see markup.h)
  Picture,      // a picture asset, named by the text
  Button,       // a push button with a caption (and a glyph, named by `glyph`)
  Radio,        // a radio button; the radios of one parent form a group
  CheckBox,     // a check box
  FolderField,  // an edit field with a browse button inside it
  TextBox,      // a plain edit field
  Memo,         // read-only multi-line plain text with a vertical scroll bar
  Panel,        // a flat box in the tooltip colour with a grey border
  Box,          // a flat box in the window's colour with a plain border
  ArrowLine,    // a horizontal line with an arrowhead at its right end
};

enum class FontRole {
  Base,         // "MS Sans Serif" 8 point, the window's own font
  Bold,         // the base font, bold
  Heading,      // "Arial" 10 point bold
  ProductName,  // "Arial Black" 24 point, engraved
};

// Pixels at 96 dots per inch, within the control's parent.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;  // 0: as wide as its text
  int height = 0;
};

inline constexpr std::uint32_t kDefaultColour = 0xFF000000;
inline constexpr std::uint32_t kNavy = 0x000080;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// One control of a window. A window's controls are listed parent first, and
// the focusable controls of one parent in their tab order.
struct ControlDef {
  ControlKind kind = ControlKind::Label;
  std::string_view name = {};
  std::string_view parent = {};  // empty: the page or the window itself; else the panel it sits on
  Rect rect = {};
  std::string_view text = {};  // caption, markup, plain text or picture name
  FontRole font = FontRole::Base;
  std::uint32_t colour = kDefaultColour;  // text colour, or a background colour for a page
  bool checked = false;
  bool hidden = false;
  // A label's field, or an arrow line's option (the line starts after its text).
  std::string_view buddy = {};
  std::string_view glyph = {};  // a button's picture
  bool centred = false;         // text centred in its box
  // What a screen reader calls a control that shows no text of its own (a
  // picture, the licence text); empty: its text or its label's names it.
  std::string_view accessibleName = {};
  // An edit field's cue: the expected form, shown greyed while it is empty.
  std::string_view cue = {};
};

// The events a toolkit reports, by the control they happened to.
enum class FormEvent {
  Click,        // a button pressed; a radio button or check box became checked
  Change,       // an edit field's text changed
  ButtonClick,  // a folder field's browse button pressed
};

// A window as the behaviour sees it: its controls addressed by their names in
// the tables. Each toolkit implements it over its own widgets.
class Form {
 public:
  virtual ~Form() = default;

  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  virtual void SetVisible(std::string_view control, bool visible) = 0;
  virtual bool Checked(std::string_view control) const = 0;
  virtual void SetChecked(std::string_view control, bool checked) = 0;
  // Edit fields: the plain text. Page texts: the markup. Labels: the caption.
  virtual std::string Text(std::string_view control) const = 0;
  virtual void SetText(std::string_view control, const std::string& text) = 0;
  virtual void SetFocus(std::string_view control) = 0;
  // Makes a page of the page area the active one; the others are not shown.
  virtual void ShowPage(Page page) = 0;
  // Sets the status line and draws it at once, before any long work starts.
  virtual void SetStatus(const std::string& text) = 0;
  // Closes the window, which ends the application.
  virtual void Close() = 0;
  // Marks a button whose work will ask for an administrator's permission
  // (the system's shield); a toolkit without such prompts ignores it.
  virtual void SetShield(std::string_view, bool) {}
};

// How long a program has run, as the window shows it while it waits: "m:ss",
// the minutes growing past 59.
inline std::string ElapsedText(long long seconds) {
  const long long rest = seconds % 60;
  return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

// The control of that name in a table, or nothing.
const ControlDef* FindControl(std::span<const ControlDef> controls, std::string_view name);

}  // namespace tw
