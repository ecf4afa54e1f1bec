#pragma once

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>
#include <oleacc.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/form.h"
#include "wizard/markup.h"

namespace tw {

// The fonts of the four roles at one dpi, with Windows' own faces.
class Fonts {
 public:
  explicit Fonts(UINT dpi);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  HFONT Of(FontRole role) const { return fonts_[static_cast<int>(role)]; }

 private:
  HFONT fonts_[4] = {};
};

class Win32Form;

// A control of a window built from a table, or a pane that holds controls
// (a page, the window itself).
struct Win32Control {
  Win32Form* form = nullptr;
  const ControlDef* def = nullptr;  // nothing for a pane
  HWND hwnd = nullptr;
  HWND parent = nullptr;
  HWND frame = nullptr;   // a field's frame, which holds its edit (and browse button)
  HWND browse = nullptr;  // a folder field's browse button
  Rect rect;              // at 96 dpi, within the parent
  COLORREF background = 0;
  MarkupText text;                   // a page text, parsed
  std::string markup;                // a page text as set
  bool checked = false;              // a radio button's or check box's state last reported
  std::vector<Win32Control*> group;  // a radio button's group, itself included
  HIMAGELIST glyphs = nullptr;
};

// A window's controls built from a table with the system's control classes
// (BUTTON, EDIT, STATIC) and a class of our own for what they do not draw
// (page texts, pictures, arrow lines, panels), found by name, and worked
// through the form interface. Events go to `onEvent`.
class Win32Form : public Form {
 public:
  Win32Form();
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  std::function<void(std::string_view control, FormEvent event)> onEvent;

  // The window class of the panes and drawn controls; registered once.
  static const wchar_t* ControlClass();

  // Builds the table's controls on `parent` (or on the panels they name),
  // which is `background` coloured.
  void Build(HWND parent, std::span<const ControlDef> controls, COLORREF background);
  // The same, when one of the controls is first asked for: a page's controls
  // cost nothing until the page is shown or worked on.
  void BuildLater(HWND parent, std::span<const ControlDef> controls, COLORREF background);
  // A plain window that holds controls: a page.
  HWND CreatePane(HWND parent, const Rect& rect, COLORREF background, std::string_view name);
  // Tells the form of its top-level window, for the pane of the window itself.
  void SetRoot(HWND root, COLORREF background);

  HWND Handle(std::string_view control) const;
  HWND BrowseButton(std::string_view field) const;
  // The name of a control's (or browse button's) window; empty for others.
  std::string NameOf(HWND window) const;

  // The name given to a control's window for screen readers (empty: the
  // system's own, from its text): what the system answers where it keeps
  // such names, and the only record of it under Wine, which does not.
  std::wstring AccessibleName(HWND window) const;

  // Places every control and sets its font for the window's dpi.
  void Layout(UINT dpi);
  UINT Dpi() const { return dpi_; }
  const Fonts& CurrentFonts() const { return *fonts_; }

  // While blocked, events of the controls are dropped: the window is out of
  // use while a program runs.
  void BlockInput(bool blocked) { blocked_ = blocked; }

  // What a window holding controls gets from them: commands, colours, owner
  // drawing, keyboard moves. True when handled, with the result.
  bool HandleParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  void SetEnabled(std::string_view control, bool enabled) override;
  void SetVisible(std::string_view control, bool visible) override;
  bool Checked(std::string_view control) const override;
  void SetChecked(std::string_view control, bool checked) override;
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, const std::string& text) override;
  void SetFocus(std::string_view control) override;

 protected:
  Win32Control& At(std::string_view control) const;
  // Called once a table given to BuildLater has been built.
  virtual void Built(HWND /*parent*/) {}
  // Where a control stands now, in pixels of its parent.
  RECT Placement(const Win32Control& control) const;
  // How wide a text is in a font role, in pixels.
  int TextWidth(const std::wstring& text, FontRole role) const;
  HWND pendingFocus_ = nullptr;  // asked for before the window showed
  HWND root_ = nullptr;

 private:
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Adopt(HWND window, COLORREF background);
  void Make(Win32Control& control);
  void NameForScreenReaders(const Win32Control& control, std::span<const ControlDef> table);
  void Position(Win32Control& control);
  void MoveFocusOff(HWND window);
  void Paint(const Win32Control& control, HDC dc, const RECT& client) const;
  void PaintFrame(const Win32Control& field, HDC dc, const RECT& client) const;
  void DrawBrowseButton(const DRAWITEMSTRUCT& item) const;
  void DrawEngraved(const Win32Control& control, const DRAWITEMSTRUCT& item) const;
  void SetGlyph(Win32Control& control);
  void OnCommand(Win32Control& control, HWND from, WORD code);
  void UpdateTabStops(const Win32Control& radio);
  void Fire(std::string_view control, FormEvent event);
  Win32Control* Find(HWND window) const;
  HBRUSH Brush(COLORREF colour);
  COLORREF BackgroundOf(const ControlDef& def, HWND parent, std::span<const ControlDef> table) const;

  struct Later {
    HWND parent;
    std::span<const ControlDef> controls;
    COLORREF background;
  };
  std::vector<Later> later_;
  std::vector<std::unique_ptr<Win32Control>> controls_;
  std::map<std::string, Win32Control*, std::less<>> byName_;
  std::map<HWND, Win32Control*> byWindow_;
  std::map<COLORREF, HBRUSH> brushes_;
  std::unique_ptr<Fonts> fonts_;
  UINT dpi_ = 96;
  int nextId_ = 100;
  bool blocked_ = false;
  IAccPropServices* accessibility_ = nullptr;
  bool triedAccessibility_ = false;
  std::map<HWND, std::wstring> accessibleNames_;
};

// A colour of the system's scheme, kept by its index so that it follows a
// change of scheme; any other COLORREF is a fixed colour of the tables.
constexpr COLORREF SystemColour(int index) { return 0x80000000u | static_cast<COLORREF>(index); }
// A colour of the tables, 0xRRGGBB, as GDI takes it.
constexpr COLORREF FromRgb(std::uint32_t rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }
// Whether the user chose a high-contrast scheme.
bool HighContrast();
// Makes HighContrast answer this instead of the system (nothing: the system
// again); for tests under Wine, which keeps no high-contrast setting.
void AnswerHighContrast(std::optional<bool> answer);
// The colour to paint a background in: a system colour as the scheme has it
// now; a fixed one, while high contrast is on, as the system's window colour.
COLORREF Shown(COLORREF background);
// The text colour of a control on that background: its own colour from the
// tables, but the system's text colour for that background where the tables
// fix none, and always while high contrast is on.
COLORREF TextColour(const ControlDef& def, COLORREF background);

std::wstring WideText(std::string_view text);
std::wstring WindowText(HWND window);

// The control a window of a form stands for, or nothing; usable from any
// thread of the program.
const ControlDef* ControlOf(HWND window);
// The window of the named control among the descendants of `root`.
HWND FindControlWindow(HWND root, std::string_view name);

}  // namespace tw
