/*
 * Builds and runs a Win32 form from tables of ControlDef entries. Build creates one Win32Control
 * per entry, resolves its parent by name, picks its background and radio group, and creates its
 * window; a field's edit sits inside a painted frame window, and a folder field also gets a browse
 * button. Position and Placement turn table units into DPI-scaled pixels, and Layout reruns them
 * after a DPI change. The shared ControlProc paints frames, bands, pictures and page texts.
 * HandleParentMessage turns child notifications into colours, owner drawing and FormEvents passed
 * to onEvent. Getters and setters find controls by name through At, which builds deferred tables
 * on first use.
 */
#include "gui/win32/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "gui/win32/dpi.h"
#include "gui/win32/markup_text.h"
#include "gui/win32/pictures.h"
#include "platform/win32/wide.h"
#include "wizard/pages.h"

namespace tw {

namespace {

constexpr wchar_t kControlClass[] = L"TellwickControl";
// The one flat frame of the licence text and the edit fields, and the border
// of the panels; blue around the field that has the focus.
constexpr COLORREF kFrameGrey = RGB(0x99, 0x99, 0x99);
constexpr COLORREF kFocusBlue = RGB(0x2F, 0x6F, 0xB5);
// Fill of the browse button while it is pressed.
constexpr COLORREF kPressedTint = RGB(0xCC, 0xE4, 0xF7);
constexpr int kGlyphSize = 16;

// Kinds that get a frame window around their edit control, plus a browse button for FolderField.
bool IsField(ControlKind kind) {
  return kind == ControlKind::FolderField || kind == ControlKind::TextBox || kind == ControlKind::Memo;
}

// Drawn by us and see-through to clicks: the page's own controls get them.
bool IsDecoration(ControlKind kind) {
  return kind == ControlKind::PageText || kind == ControlKind::Picture || kind == ControlKind::ArrowLine ||
         kind == ControlKind::Band || kind == ControlKind::Groove;
}

// ExtTextOut with ETO_OPAQUE and no text fills the box in the background colour without creating a
// brush; the DC's background colour stays set afterwards.
void FillRect(HDC dc, const RECT& box, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
}

// This FrameRect takes a colour and makes a short-lived brush; the :: call reaches the system
// function of the same name.
void FrameRect(HDC dc, const RECT& box, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  ::FrameRect(dc, &box, brush);
  DeleteObject(brush);
}

// The parts of a field's box: the edit inside a one-pixel frame, text
// centred in its height, and a folder field's square browse button at the right.
struct FieldParts {
  RECT edit;
  RECT button;
};

// Works in the frame's client coordinates. A memo fills the area inside the border. Other fields
// get an edit one line tall, centred vertically and slightly indented: with a frame height of 24
// and a line height of 14, the inner height is 22, the top is 1 + (22 - 14) / 2 = 5, and the edit
// spans 5 to 19. A folder field first gives the rightmost inner-height pixels to a square button.
FieldParts PartsOf(ControlKind kind, const RECT& frame, int lineHeight, UINT dpi) {
  FieldParts parts{};
  RECT inner = {frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
  if (kind == ControlKind::Memo) {
    parts.edit = inner;
    return parts;
  }
  if (kind == ControlKind::FolderField) {
    const int side = inner.bottom - inner.top;
    parts.button = {inner.right - side, inner.top, inner.right, inner.bottom};
    inner.right -= side;
  }
  // If the line is taller than the inner box, the offset clamps to 0 and the bottom below is
  // clipped to inner.bottom.
  const int top = inner.top + std::max(0, static_cast<int>(inner.bottom - inner.top - lineHeight) / 2);
  parts.edit = {inner.left + Scale(2, dpi), top, inner.right,
                std::min(top + lineHeight, static_cast<int>(inner.bottom))};
  return parts;
}

// A multi-line EDIT control breaks lines at CR LF, so a CR is inserted before each LF.
std::wstring WithCarriageReturns(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

// Undoes WithCarriageReturns for text read back from a memo by dropping every CR.
std::wstring WithoutCarriageReturns(std::wstring text) {
  std::erase(text, L'\r');
  return text;
}

}  // namespace

namespace {
// When set through AnswerHighContrast, this value replaces the system setting in HighContrast.
std::optional<bool> highContrastAnswer;
}  // namespace

// A field sits alone in its frame, where no label precedes it as the system's
// accessibility looks for one; a picture's window text is its file's name. So
// each is given its name from the tables as a property of its window.
void Win32Form::NameForScreenReaders(const Win32Control& c, std::span<const ControlDef> table) {
  const ControlDef& def = *c.def;
  std::string_view name = def.accessibleName;
  // A field without a name of its own takes the text of the label whose buddy it is; if several
  // labels name it, the last one wins.
  if (IsField(def.kind) && name.empty())
    for (const ControlDef& label : table)
      if (label.kind == ControlKind::Label && label.buddy == def.name) name = label.text;
  // Only fields and pictures are named, and only when a name was found.
  if (name.empty() || (!IsField(def.kind) && def.kind != ControlKind::Picture && def.kind != ControlKind::Memo)) return;
  const std::wstring text = WideText(CaptionWithoutAccessKey(name));
  if (def.kind == ControlKind::Picture) SetWindowTextW(c.hwnd, text.c_str());
  // The property service is created once, at the first named control; if creation fails,
  // triedAccessibility_ stops further attempts, and names are still recorded in accessibleNames_.
  if (!accessibility_ && !triedAccessibility_) {
    triedAccessibility_ = true;
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     reinterpret_cast<void**>(&accessibility_));
  }
  if (accessibility_)
    accessibility_->SetHwndPropStr(c.hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                   text.c_str());
  // Kept so that AccessibleName can report the name and the destructor can clear the property.
  accessibleNames_[c.hwnd] = text;
}

// Empty for a window that was never named.
std::wstring Win32Form::AccessibleName(HWND window) const {
  const auto found = accessibleNames_.find(window);
  return found == accessibleNames_.end() ? std::wstring() : found->second;
}

void AnswerHighContrast(std::optional<bool> answer) { highContrastAnswer = answer; }

// Asked of the system on every call, so a theme switch applies at the next paint; a failed query
// counts as off.
bool HighContrast() {
  if (highContrastAnswer) return *highContrastAnswer;
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// A colour with the high bit set is read as a system colour index held in its low byte; any other
// colour gives way to the window colour in high contrast.
COLORREF Shown(COLORREF background) {
  if (background & 0x80000000u) return GetSysColor(static_cast<int>(background & 0xFF));
  return HighContrast() ? GetSysColor(COLOR_WINDOW) : background;
}

// A table colour applies only outside high contrast. Otherwise the text colour pairs with the
// background: button text on the button face, info text on the info background, window text on
// other system colours or in high contrast, and black on fixed table colours.
COLORREF TextColour(const ControlDef& def, COLORREF background) {
  const bool contrast = HighContrast();
  if (def.colour != kDefaultColour && !contrast) return FromRgb(def.colour);
  if (background == SystemColour(COLOR_BTNFACE)) return GetSysColor(COLOR_BTNTEXT);
  if (background == SystemColour(COLOR_INFOBK)) return GetSysColor(COLOR_INFOTEXT);
  if (background & 0x80000000u || contrast) return GetSysColor(COLOR_WINDOWTEXT);
  return RGB(0, 0, 0);  // on a fixed colour of the tables
}

std::wstring WideText(std::string_view text) { return Widen(std::string(text)); }

// The buffer holds the length plus the terminator; resize then trims it to the count actually
// copied, which can be less than the reported length.
std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Accepts the user-data pointer only when its control's hwnd is this very window, so a frame or a
// browse button, which share their field's Win32Control, yields null.
const ControlDef* ControlOf(HWND window) {
  const auto* control = reinterpret_cast<const Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return control && control->hwnd == window ? control->def : nullptr;
}

// EnumChildWindows walks all descendants of root, not just its direct children, and stops at the
// first whose control has the name.
HWND FindControlWindow(HWND root, std::string_view name) {
  struct Search {
    std::string_view name;
    HWND found;
  } search{name, nullptr};
  EnumChildWindows(
      root,
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        const ControlDef* def = ControlOf(window);
        if (def && def->name == s.name) {
          s.found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// ---------------------------------------------------------------------------

Fonts::Fonts(UINT dpi) {
  struct Face {
    const wchar_t* name;
    int points;
    int weight;
  };
  // MS Sans Serif is a bitmap face that cannot scale; Tahoma is its outline
  // successor of the same metrics. A missing Arial Black falls back to the
  // heaviest face there is.
  static constexpr Face kFaces[] = {
      {L"Tahoma", 8, FW_NORMAL},
      {L"Tahoma", 8, FW_BOLD},
      {L"Arial", 10, FW_BOLD},
      {L"Arial Black", 24, FW_BLACK},
  };
  for (int i = 0; i < 4; ++i) {
    LOGFONTW font{};
    // A negative height asks for the character height: 8 pt at 96 dpi is -MulDiv(8, 96, 72), which
    // rounds to -11 pixels.
    font.lfHeight = -MulDiv(kFaces[i].points, static_cast<int>(dpi), 72);
    font.lfWeight = kFaces[i].weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed LOGFONT supplies the terminator.
    wcsncpy(font.lfFaceName, kFaces[i].name, LF_FACESIZE - 1);
    fonts_[i] = CreateFontIndirectW(&font);
  }
}

Fonts::~Fonts() {
  for (HFONT font : fonts_) DeleteObject(font);
}

// ---------------------------------------------------------------------------

Win32Form::Win32Form() = default;

Win32Form::~Win32Form() {
  // The windows go with their top-level window; what they use goes here.
  for (const auto& control : controls_) {
    // Clearing the user data makes ControlProc and ControlOf ignore windows that outlive this form
    // instead of following its freed controls.
    if (control->hwnd && IsWindow(control->hwnd)) SetWindowLongPtrW(control->hwnd, GWLP_USERDATA, 0);
    if (control->browse && IsWindow(control->browse)) SetWindowLongPtrW(control->browse, GWLP_USERDATA, 0);
    if (control->frame && IsWindow(control->frame)) SetWindowLongPtrW(control->frame, GWLP_USERDATA, 0);
    if (control->glyphs) ImageList_Destroy(control->glyphs);
    if (accessibility_ && control->hwnd && IsWindow(control->hwnd) && accessibleNames_.contains(control->hwnd)) {
      MSAAPROPID name = PROPID_ACC_NAME;
      // Removes the name property set in NameForScreenReaders from windows that still exist.
      accessibility_->ClearHwndProps(control->hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
    }
  }
  for (const auto& [colour, brush] : brushes_) DeleteObject(brush);
  if (accessibility_) accessibility_->Release();
}

// Registered once per process, on first use, through the function-local static; if registration
// fails, every call returns null.
const wchar_t* Win32Form::ControlClass() {
  static const ATOM registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ControlProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kControlClass;
    return RegisterClassExW(&windowClass);
  }();
  return registered ? kControlClass : nullptr;
}

// Must come before Build, because it sets the DPI and creates the fonts that Position uses.
void Win32Form::SetRoot(HWND root, COLORREF background) {
  root_ = root;
  dpi_ = DpiOf(root);
  fonts_ = std::make_unique<Fonts>(dpi_);
  Adopt(root, background);
}

// A window we did not make that holds controls: known by its colour only.
void Win32Form::Adopt(HWND window, COLORREF background) {
  auto pane = std::make_unique<Win32Control>();
  pane->form = this;
  pane->hwnd = window;
  pane->background = background;
  byWindow_[window] = pane.get();
  controls_.push_back(std::move(pane));
}

// The new control goes in as the create parameter, so ControlProc finds it from WM_NCCREATE.
// Having no def, the pane is placed by its scaled rect as it stands, and Paint draws nothing
// beyond its background.
HWND Win32Form::CreatePane(HWND parent, const Rect& rect, COLORREF background, std::string_view name) {
  auto pane = std::make_unique<Win32Control>();
  pane->form = this;
  pane->parent = parent;
  pane->rect = rect;
  pane->background = background;
  pane->hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, ControlClass(), WideText(name).c_str(),
                               WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                               GetModuleHandleW(nullptr), pane.get());
  Position(*pane);
  byWindow_[pane->hwnd] = pane.get();
  const HWND window = pane->hwnd;
  controls_.push_back(std::move(pane));
  return window;
}

// Inside a panel a control stands on the info colour, and inside any other named parent on that
// parent's background. Outside, one lying within a band (left, top and bottom edges checked, not
// the right) is white; otherwise it takes the parent window's background, or the button face if
// the parent is unknown.
COLORREF Win32Form::BackgroundOf(const ControlDef& def, HWND parent, std::span<const ControlDef> table) const {
  if (!def.parent.empty()) {
    const Win32Control& holder = At(def.parent);
    return holder.def && holder.def->kind == ControlKind::Panel ? SystemColour(COLOR_INFOBK) : holder.background;
  }
  // The heading band's labels and picture stand on its white.
  for (const ControlDef& band : table)
    if (band.kind == ControlKind::Band && &band != &def && def.rect.left >= band.rect.left &&
        def.rect.top >= band.rect.top && def.rect.top + def.rect.height <= band.rect.top + band.rect.height)
      return RGB(255, 255, 255);
  const auto found = byWindow_.find(parent);
  return found == byWindow_.end() ? SystemColour(COLOR_BTNFACE) : found->second->background;
}

void Win32Form::Build(HWND parent, std::span<const ControlDef> controls, COLORREF background) {
  if (!byWindow_.contains(parent)) Adopt(parent, background);
  std::vector<Win32Control*> lowered;
  const ControlDef* previous = nullptr;
  for (const ControlDef& def : controls) {
    auto control = std::make_unique<Win32Control>();
    Win32Control& c = *control;
    c.form = this;
    c.def = &def;
    c.rect = def.rect;
    // A named parent must come earlier in this table or in one already built; At builds a deferred
    // table that holds it, and throws if none does.
    c.parent = def.parent.empty() ? parent : At(def.parent).hwnd;
    c.background = def.kind == ControlKind::Band ? RGB(255, 255, 255) : BackgroundOf(def, c.parent, controls);
    if (def.kind == ControlKind::Radio) {
      // The radio buttons of one parent that follow each other form a group.
      if (previous && previous->kind == ControlKind::Radio && previous->parent == def.parent)
        c.group = At(previous->name).group;
      c.group.push_back(&c);
      for (Win32Control* member : c.group) member->group = c.group;
    }
    // controls_ owns each Win32Control; the raw pointers in byName_, byWindow_ and the window user
    // data stay valid because the object behind the unique_ptr never moves.
    byName_[std::string(def.name)] = &c;
    controls_.push_back(std::move(control));
    Make(c);
    NameForScreenReaders(c, controls);
    if (def.kind == ControlKind::Band || def.kind == ControlKind::PageText || def.kind == ControlKind::Picture)
      lowered.push_back(&c);
    previous = &def;
  }
  // Behind everything else, so that fields and buttons over a text box or a
  // picture stay on top; they are no tab stops, so the tab order keeps.
  std::stable_partition(lowered.begin(), lowered.end(),
                        [](const Win32Control* c) { return c->def->kind != ControlKind::Band; });
  for (Win32Control* c : lowered)  // the band last, so lowest: its labels and picture stand on it
    SetWindowPos(c->hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Radio tab stops are set only once the whole table is built and every group is complete.
  for (const ControlDef& def : controls)
    if (def.kind == ControlKind::Radio) UpdateTabStops(At(def.name));
}

void Win32Form::Make(Win32Control& c) {
  const ControlDef& def = *c.def;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (def.hidden ? 0 : WS_VISIBLE);
  DWORD exStyle = 0;
  const wchar_t* windowClass = ControlClass();
  std::wstring text = WideText(def.text);
  // Each control ends the arrow keys' group of the one before, except a
  // radio button that follows another.
  if (def.kind != ControlKind::Radio || c.group.front() == &c) style |= WS_GROUP;
  switch (def.kind) {
    case ControlKind::Label:
      windowClass = L"STATIC";
      style |= SS_NOPREFIX;
      // The product name is owner-drawn and engraved by DrawEngraved on WM_DRAWITEM; other labels
      // wrap only when taller than 20 table units.
      if (def.font == FontRole::ProductName)
        style |= SS_OWNERDRAW;
      else
        style |= def.centred ? SS_CENTER : (def.rect.height > 20 ? SS_LEFT : SS_LEFTNOWORDWRAP);
      break;
    case ControlKind::Button:
      windowClass = L"BUTTON";
      style |= BS_PUSHBUTTON | WS_TABSTOP;
      text = Widen(CaptionWithAccessKey(def.name, def.text));
      break;
    case ControlKind::Radio:
      windowClass = L"BUTTON";
      // No WS_TABSTOP here: UpdateTabStops decides which radio in a group Tab reaches.
      style |= BS_AUTORADIOBUTTON;
      break;
    case ControlKind::CheckBox:
      windowClass = L"BUTTON";
      style |= BS_AUTOCHECKBOX | WS_TABSTOP;
      break;
    case ControlKind::FolderField:
    case ControlKind::TextBox:
      windowClass = L"EDIT";
      style |= ES_AUTOHSCROLL | WS_TABSTOP;
      // A field's table text is not put in the edit; any hint comes from def.cue.
      text.clear();
      break;
    case ControlKind::Memo:
      windowClass = L"EDIT";
      style |= ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;
      text = WithCarriageReturns(text);
      break;
    case ControlKind::Panel:
    case ControlKind::Box:
      style |= WS_CLIPCHILDREN;
      exStyle |= WS_EX_CONTROLPARENT;
      break;
    case ControlKind::PageText:
      c.markup = std::string(def.text);
      // The window text is the plain text, for screen readers; painting uses the parsed c.text.
      c.text = ParseMarkup(c.markup);
      text = Widen(PlainText(c.text));
      break;
    default: break;
  }
  HWND holder = c.parent;
  if (IsField(def.kind)) {
    // The frame drawn around the field stands over anything behind it (a
    // page text's box may reach under it) and holds the edit.
    c.frame = CreateWindowExW(WS_EX_CONTROLPARENT, ControlClass(), L"",
                              WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_GROUP | (style & WS_VISIBLE), 0, 0, 0,
                              0, c.parent, nullptr, GetModuleHandleW(nullptr), &c);
    holder = c.frame;
    // The edit itself is always visible; a field is hidden and shown through its frame, as
    // SetVisible does.
    style |= WS_VISIBLE;
  }
  // Each window gets a distinct child id, counting up from nextId_ across every table of the form.
  const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId_++));
  c.hwnd =
      CreateWindowExW(exStyle, windowClass, text.c_str(), style, 0, 0, 0, 0, holder, id, GetModuleHandleW(nullptr), &c);
  if (!c.hwnd) throw std::runtime_error("Cannot create the control " + std::string(def.name));
  // Needed for the system classes (STATIC, BUTTON, EDIT), which never store the create parameter;
  // for this form's own class, ControlProc already stored it at WM_NCCREATE.
  SetWindowLongPtrW(c.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
  byWindow_[c.hwnd] = &c;
  if (def.kind == ControlKind::FolderField) {
    const auto browseId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId_++));
    c.browse =
        CreateWindowExW(0, L"BUTTON", L"Browse",
                        WS_VISIBLE | WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_GROUP | BS_OWNERDRAW | BS_NOTIFY, 0,
                        0, 0, 0, c.frame, browseId, GetModuleHandleW(nullptr), nullptr);
    // The browse button shares the field's Win32Control, so Find resolves its notifications to the
    // field.
    SetWindowLongPtrW(c.browse, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
    byWindow_[c.browse] = &c;
  }
  // Shown also while the field has the focus, as it has on arrival.
  if (!def.cue.empty())
    SendMessageW(c.hwnd, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(Widen(std::string(def.cue)).c_str()));
  if (def.kind == ControlKind::Radio || def.kind == ControlKind::CheckBox) {
    SendMessageW(c.hwnd, BM_SETCHECK, def.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    c.checked = def.checked;
  }
  Position(c);
}

// Measures with the role's font, already sized for dpi_, on a screen DC, so the widths compare
// with scaled rects.
int Win32Form::TextWidth(const std::wstring& text, FontRole role) const {
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, fonts_->Of(role));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

RECT Win32Form::Placement(const Win32Control& c) const {
  int left = Scale(c.rect.left, dpi_), top = Scale(c.rect.top, dpi_);
  int width = Scale(c.rect.width, dpi_);
  const int height = Scale(c.rect.height, dpi_);
  if (!c.def) return {left, top, left + width, top + height};
  const ControlDef& def = *c.def;
  // The room a radio button or check box needs: its mark, a gap, its text.
  const auto choiceWidth = [this](const ControlDef& choice) {
    // The 18 scaled units cover the check mark and the gap before the text.
    return Scale(18, dpi_) + TextWidth(WideText(choice.text), choice.font);
  };
  switch (def.kind) {
    case ControlKind::Label:
      // A width of zero in the table means: fit the current window text plus a 2-unit margin;
      // SetText recomputes it when the text changes.
      if (def.rect.width == 0) width = TextWidth(WindowText(c.hwnd), def.font) + Scale(2, dpi_);
      break;
    case ControlKind::Radio:
    case ControlKind::CheckBox:
      // The text is fixed, the face may not be: nothing lies to their right.
      width = std::max(width, choiceWidth(def));
      break;
    case ControlKind::ArrowLine:
      // It starts after its option's text, so that it never crosses it.
      if (!def.buddy.empty()) {
        const Win32Control& option = At(def.buddy);
        const int textEnd = Scale(option.rect.left, dpi_) + choiceWidth(*option.def) + Scale(2, dpi_);
        if (textEnd > left) {
          width -= textEnd - left;
          left = textEnd;
        }
      }
      break;
    default: break;
  }
  return {left, top, left + width, top + height};
}

void Win32Form::Position(Win32Control& c) {
  const RECT box = Placement(c);
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  // The font is set without redrawing; the InvalidateRect at the end repaints.
  if (c.def) SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Of(c.def->font)), FALSE);
  if (c.def && IsField(c.def->kind)) {
    // The line height comes from the real font metrics at the current DPI; PartsOf uses it to
    // centre the edit.
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(c.hwnd);
    const HGDIOBJ old = SelectObject(dc, fonts_->Of(c.def->font));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(c.hwnd, dc);
    SetWindowPos(c.frame, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top, flags);
    // PartsOf gets the frame's client box starting at 0,0, because the edit and the button are
    // children of the frame.
    const FieldParts parts =
        PartsOf(c.def->kind, {0, 0, box.right - box.left, box.bottom - box.top}, metrics.tmHeight, dpi_);
    SetWindowPos(c.hwnd, nullptr, parts.edit.left, parts.edit.top, parts.edit.right - parts.edit.left,
                 parts.edit.bottom - parts.edit.top, flags);
    if (c.browse)
      SetWindowPos(c.browse, nullptr, parts.button.left, parts.button.top, parts.button.right - parts.button.left,
                   parts.button.bottom - parts.button.top, flags);
    InvalidateRect(c.frame, nullptr, TRUE);
  } else if (c.hwnd != root_) {
    SetWindowPos(c.hwnd, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top, flags);
  }
  if (c.def && c.def->kind == ControlKind::Button) SetGlyph(c);
  InvalidateRect(c.hwnd, nullptr, TRUE);
}

// Recreates the fonts for the new DPI and repositions each control that has a def or a parent,
// which leaves out the root and windows brought in by Adopt.
void Win32Form::Layout(UINT dpi) {
  dpi_ = dpi;
  fonts_ = std::make_unique<Fonts>(dpi);
  for (const auto& control : controls_)
    if (control->hwnd != root_ && (control->def || control->parent)) Position(*control);
  if (root_) InvalidateRect(root_, nullptr, TRUE);
}

// The glyph left of the caption: the same picture in every state but
// disabled, where it is grey.
void Win32Form::SetGlyph(Win32Control& c) {
  if (c.def->glyph.empty()) return;
  // Both bitmaps come from the picture named glyph-<glyph>; if either is missing, the button keeps
  // its current image list.
  const std::string picture = "glyph-" + std::string(c.def->glyph);
  const int size = Scale(kGlyphSize, dpi_);
  const HBITMAP normal = PictureBitmap(picture, kGlyphSize, size, size);
  const HBITMAP greyed = GreyedPictureBitmap(picture, kGlyphSize, size, size);
  if (!normal || !greyed) return;
  // A repeated call, such as one from Layout after a DPI change, replaces the old list at the new
  // size.
  if (c.glyphs) ImageList_Destroy(c.glyphs);
  c.glyphs = ImageList_Create(size, size, ILC_COLOR32, 6, 0);
  // normal, hot, pressed, disabled, default, stylus hot
  for (int state = 0; state < 6; ++state) ImageList_Add(c.glyphs, state == 3 ? greyed : normal, nullptr);
  BUTTON_IMAGELIST list{};
  list.himl = c.glyphs;
  list.margin = {Scale(4, dpi_), 0, 0, 0};
  list.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
  SendMessageW(c.hwnd, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
}

// Keeps one solid brush per colour for the WM_CTLCOLOR replies, which must outlive the message;
// the destructor deletes them all.
HBRUSH Win32Form::Brush(COLORREF colour) {
  HBRUSH& brush = brushes_[colour];
  if (!brush) brush = CreateSolidBrush(colour);
  return brush;
}

Win32Control* Win32Form::Find(HWND window) const {
  const auto found = byWindow_.find(window);
  return found == byWindow_.end() ? nullptr : found->second;
}

void Win32Form::BuildLater(HWND parent, std::span<const ControlDef> controls, COLORREF background) {
  later_.push_back({parent, controls, background});
}

// Looks the name up. A name not yet built is searched for in the tables queued by BuildLater; the
// first table that has it is built now, with Built called for its parent, and the lookup is
// retried. An unknown name throws logic_error.
Win32Control& Win32Form::At(std::string_view control) const {
  auto found = byName_.find(control);
  if (found == byName_.end()) {
    const auto later = std::find_if(later_.begin(), later_.end(),
                                    [&](const Later& l) { return FindControl(l.controls, control) != nullptr; });
    if (later != later_.end()) {
      // Copied and erased before Build, so a lookup during that Build cannot find and build the
      // same table again.
      const Later now = *later;
      auto* self = const_cast<Win32Form*>(this);
      self->later_.erase(self->later_.begin() + (later - later_.begin()));
      self->Build(now.parent, now.controls, now.background);
      self->Built(now.parent);
      found = byName_.find(control);
    }
  }
  if (found == byName_.end()) throw std::logic_error("no control named " + std::string(control));
  return *found->second;
}

HWND Win32Form::Handle(std::string_view control) const { return At(control).hwnd; }
// Null for any control that is not a folder field.
HWND Win32Form::BrowseButton(std::string_view field) const { return At(field).browse; }

std::string Win32Form::NameOf(HWND window) const {
  const Win32Control* c = Find(window);
  return c && c->def ? std::string(c->def->name) : std::string();
}

// ---------------------------------------------------------------------------
// Painting

void Win32Form::Paint(const Win32Control& c, HDC dc, const RECT& client) const {
  if (!c.def) return;
  const ControlDef& def = *c.def;
  switch (def.kind) {
    case ControlKind::Band: {
      RECT groove = client;
      // The band's etched line runs along its bottom two pixels; a Groove draws the same edge at
      // its top.
      groove.top = groove.bottom - 2;
      DrawEdge(dc, &groove, EDGE_ETCHED, BF_TOP);
      break;
    }
    case ControlKind::Groove: {
      RECT groove = client;
      DrawEdge(dc, &groove, EDGE_ETCHED, BF_TOP);
      break;
    }
    case ControlKind::PageText: {
      // A page text whose role is Bold uses the bold font throughout; any other role falls back to
      // the base font, and bold spans always use Bold.
      const HFONT regular = fonts_->Of(def.font == FontRole::Bold ? FontRole::Bold : FontRole::Base);
      DrawMarkup(dc, c.text, client, {regular, fonts_->Of(FontRole::Bold)}, TextColour(def, c.background), dpi_,
                 !HighContrast());
      break;
    }
    case ControlKind::Picture: DrawPicture(dc, def.text, def.rect.width, client); break;
    case ControlKind::Panel:
      FillRect(dc, client, GetSysColor(COLOR_INFOBK));
      FrameRect(dc, client, kFrameGrey);
      break;
    case ControlKind::Box: FrameRect(dc, client, GetSysColor(COLOR_BTNSHADOW)); break;
    case ControlKind::ArrowLine: {
      // The arrow points right along the vertical centre: a shaft ending head pixels before the
      // right edge, then a filled triangle head wide and head tall.
      const int y = (client.bottom - client.top) / 2;
      const int head = Scale(8, dpi_);
      const int tip = client.right - 1;
      const HPEN pen = CreatePen(PS_SOLID, 1, kFrameGrey);
      const HBRUSH brush = CreateSolidBrush(kFrameGrey);
      const HGDIOBJ oldPen = SelectObject(dc, pen);
      const HGDIOBJ oldBrush = SelectObject(dc, brush);
      MoveToEx(dc, client.left, y, nullptr);
      LineTo(dc, tip - head, y);
      const POINT arrow[] = {{tip, y}, {tip - head, y - head / 2}, {tip - head, y + head / 2}};
      Polygon(dc, arrow, 3);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(pen);
      DeleteObject(brush);
      break;
    }
    default: break;
  }
}

// The frame turns blue while its edit or browse button has the focus; the focus notifications in
// OnCommand invalidate it so it redraws.
void Win32Form::PaintFrame(const Win32Control& field, HDC dc, const RECT& client) const {
  const HWND focus = GetFocus();
  const bool focused = focus && (focus == field.hwnd || focus == field.browse);
  FrameRect(dc, client, focused ? kFocusBlue : kFrameGrey);
}

// Centres the folder glyph, shifted one pixel down and right while pressed, and alpha-blends it
// over the fill; the focus rectangle appears only when the system asks for focus cues.
void Win32Form::DrawBrowseButton(const DRAWITEMSTRUCT& item) const {
  const bool pressed = item.itemState & ODS_SELECTED;
  FillRect(item.hDC, item.rcItem, pressed ? kPressedTint : GetSysColor(COLOR_WINDOW));
  const int size = Scale(kGlyphSize, dpi_);
  const int left = (item.rcItem.right - item.rcItem.left - size) / 2 + (pressed ? 1 : 0);
  const int top = (item.rcItem.bottom - item.rcItem.top - size) / 2 + (pressed ? 1 : 0);
  const HBITMAP glyph = (item.itemState & ODS_DISABLED) ? GreyedPictureBitmap("glyph-folder", kGlyphSize, size, size)
                                                        : PictureBitmap("glyph-folder", kGlyphSize, size, size);
  if (glyph) {
    const HDC source = CreateCompatibleDC(item.hDC);
    const HGDIOBJ old = SelectObject(source, glyph);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(item.hDC, left, top, size, size, source, 0, 0, size, size, blend);
    SelectObject(source, old);
    DeleteDC(source);
  }
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -2, -2);
    DrawFocusRect(item.hDC, &focus);
  }
}

// A light copy one pixel down and right makes the text look cut into the face.
void Win32Form::DrawEngraved(const Win32Control& c, const DRAWITEMSTRUCT& item) const {
  FillRect(item.hDC, item.rcItem, Shown(c.background));
  const HGDIOBJ old = SelectObject(item.hDC, fonts_->Of(c.def->font));
  SetBkMode(item.hDC, TRANSPARENT);
  const std::wstring text = WindowText(item.hwndItem);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  RECT shadow = item.rcItem;
  OffsetRect(&shadow, 1, 1);
  SetTextColor(item.hDC, RGB(255, 255, 255));
  // In high contrast the white shadow is skipped, leaving plain text in the system colours.
  if (!HighContrast()) DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &shadow, format);
  RECT face = item.rcItem;
  SetTextColor(item.hDC, TextColour(*c.def, c.background));
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &face, format);
  SelectObject(item.hDC, old);
}

LRESULT CALLBACK Win32Form::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The create parameter is the Win32Control, stored at WM_NCCREATE so later messages find it; for
  // a frame it is the field's control, so window == c->frame tells the two apart.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* c = reinterpret_cast<Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Windows without a control, such as those whose pointer the form's destructor cleared, get
  // default handling.
  if (!c || !c->form) return DefWindowProcW(window, message, wParam, lParam);
  try {
    LRESULT result = 0;
    // Controls send their notifications to their parent window; when that parent is a pane or
    // frame of this class, the form handles them here.
    if (c->form->HandleParentMessage(message, wParam, lParam, result)) return result;
    switch (message) {
      case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), client,
                 window == c->frame ? GetSysColor(COLOR_WINDOW) : Shown(c->background));
        return 1;
      }
      case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        if (window == c->frame)
          c->form->PaintFrame(*c, dc, client);
        else
          c->form->Paint(*c, dc, client);
        EndPaint(window, &paint);
        return 0;
      }
      case WM_NCHITTEST:
        if (c->def && IsDecoration(c->def->kind)) return HTTRANSPARENT;
        break;
      case WM_LBUTTONDOWN:
        // A click in a field's frame, beside its text, goes into the field.
        if (window == c->frame && IsWindowEnabled(c->hwnd)) ::SetFocus(c->hwnd);
        // Returns 0 for every window of this class, so clicks on panes never reach DefWindowProc.
        return 0;
      default: break;
    }
  } catch (...) {
    // Nothing leaves a window procedure; a handler reports its own errors.
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// What the controls tell their parent

bool Win32Form::HandleParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      const auto from = reinterpret_cast<HWND>(lParam);
      // Only notifications from this form's controls that have a def go to OnCommand; panes and
      // unknown senders fall through.
      if (Win32Control* c = from ? Find(from) : nullptr; c && c->def) {
        OnCommand(*c, from, HIWORD(wParam));
        result = 0;
        return true;
      }
      if (!from && LOWORD(wParam) == IDOK) {
        // Enter: the focused button is pressed; there is no default button.
        const HWND focus = GetFocus();
        const Win32Control* c = Find(focus);
        // Enter presses a focused push button or browse button, but only when it is enabled; in
        // every other case the Enter is swallowed.
        if (c && c->def && (c->def->kind == ControlKind::Button || focus == c->browse) && IsWindowEnabled(focus))
          SendMessageW(focus, BM_CLICK, 0, 0);
        result = 0;
        return true;
      }
      if (!from && LOWORD(wParam) == IDCANCEL) {  // Escape does nothing
        result = 0;
        return true;
      }
      return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
      const Win32Control* c = Find(reinterpret_cast<HWND>(lParam));
      const auto dc = reinterpret_cast<HDC>(wParam);
      if (!c) {
        // A window of the system's on one of our panes (the time a program
        // has run) stands on the pane's colour, in the system's text colour.
        const Win32Control* pane = Find(GetParent(reinterpret_cast<HWND>(lParam)));
        // Only plain panes (those without a def) colour foreign children; other unknown windows
        // keep the default colours.
        if (!pane || pane->def) return false;
        SetBkColor(dc, Shown(pane->background));
        SetTextColor(dc, TextColour(ControlDef{}, pane->background));
        // The returned brush matches SetBkColor, so the text background and the rest of the
        // control agree.
        result = reinterpret_cast<LRESULT>(Brush(Shown(pane->background)));
        return true;
      }
      if (!c->def) return false;
      // Fields always use the window colours; other controls use their control's background and
      // text colour, greyed when disabled.
      const COLORREF background = IsField(c->def->kind) ? GetSysColor(COLOR_WINDOW) : Shown(c->background);
      SetBkColor(dc, background);
      SetTextColor(dc, IsField(c->def->kind) ? GetSysColor(COLOR_WINDOWTEXT) : TextColour(*c->def, c->background));
      if (!IsWindowEnabled(c->hwnd) && !IsField(c->def->kind)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      result = reinterpret_cast<LRESULT>(Brush(background));
      return true;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const Win32Control* c = Find(item.hwndItem);
      if (!c || !c->def) return false;
      // The only owner-drawn windows Make creates are browse buttons and product-name labels, so
      // anything other than the browse button is drawn engraved.
      if (item.hwndItem == c->browse)
        DrawBrowseButton(item);
      else
        DrawEngraved(*c, item);
      result = TRUE;
      return true;
    }
    case WM_NEXTDLGCTL: {
      // A multi-line field passes Tab on to its parent, as in a dialog.
      if (LOWORD(lParam)) {
        ::SetFocus(reinterpret_cast<HWND>(wParam));
      } else if (root_) {
        const HWND next = GetNextDlgTabItem(root_, GetFocus(), wParam != 0);
        if (next) ::SetFocus(next);
      }
      result = 0;
      return true;
    }
    default: return false;
  }
}

void Win32Form::OnCommand(Win32Control& c, HWND from, WORD code) {
  const ControlDef& def = *c.def;
  // The browse button is checked first: it shares the field's control, so its notifications must
  // not be taken as the field's.
  if (from == c.browse) {
    if (code == BN_CLICKED) Fire(def.name, FormEvent::ButtonClick);
    if (code == BN_SETFOCUS || code == BN_KILLFOCUS) InvalidateRect(c.frame, nullptr, TRUE);
    return;
  }
  switch (def.kind) {
    case ControlKind::Button:
      if (code == BN_CLICKED) Fire(def.name, FormEvent::Click);
      break;
    case ControlKind::Radio:
    case ControlKind::CheckBox: {
      if (code != BN_CLICKED) break;
      const bool was = c.checked;
      // Auto radio buttons uncheck their siblings themselves, so the cached flags of the whole
      // group are read back from the windows.
      c.checked = SendMessageW(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
      for (Win32Control* member : c.group)
        member->checked = SendMessageW(member->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
      if (def.kind == ControlKind::Radio) UpdateTabStops(c);
      // Reported when it becomes checked, by mouse or by keyboard.
      if (c.checked && !was) Fire(def.name, FormEvent::Click);
      break;
    }
    case ControlKind::FolderField:
    case ControlKind::TextBox:
      // Also sent when SetText changes an edit's text, unless blocked_ is set.
      if (code == EN_CHANGE) Fire(def.name, FormEvent::Change);
      if (code == EN_SETFOCUS || code == EN_KILLFOCUS) InvalidateRect(c.frame, nullptr, TRUE);
      break;
    default: break;
  }
}

// Tab reaches a group of radio buttons at its checked one: reaching an
// unchecked one would check it.
void Win32Form::UpdateTabStops(const Win32Control& radio) {
  const bool anyChecked =
      std::any_of(radio.group.begin(), radio.group.end(), [](const Win32Control* member) { return member->checked; });
  for (const Win32Control* member : radio.group) {
    // With group {a, b, c} and b checked, only b is a tab stop; with none checked, only a is.
    const bool stop = anyChecked ? member->checked : member == radio.group.front();
    const LONG_PTR style = GetWindowLongPtrW(member->hwnd, GWL_STYLE);
    SetWindowLongPtrW(member->hwnd, GWL_STYLE, stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
  }
}

void Win32Form::Fire(std::string_view control, FormEvent event) {
  // blocked_ or a missing handler drops the event; a std::exception from the handler is shown in a
  // message box, while other exceptions pass to the caller.
  if (blocked_ || !onEvent) return;
  try {
    onEvent(control, event);
  } catch (const std::exception& error) {
    MessageBoxW(root_, Widen(error.what()).c_str(), L"Tellwick Easy Setup", MB_ICONERROR | MB_OK);
  }
}

// ---------------------------------------------------------------------------
// The form interface

void Win32Form::MoveFocusOff(HWND window) {
  // Acts only when the focus is on window or inside it, moving it to the next tab item after
  // window, or to the root if there is none, so a disabled or hidden window never keeps the focus.
  const HWND focus = GetFocus();
  if (!focus || !root_ || (focus != window && !IsChild(window, focus))) return;
  const HWND next = GetNextDlgTabItem(root_, window, FALSE);
  ::SetFocus(next && next != window ? next : root_);
}

void Win32Form::SetEnabled(std::string_view control, bool enabled) {
  const Win32Control& c = At(control);
  if (!enabled) {
    MoveFocusOff(c.hwnd);
    if (c.browse) MoveFocusOff(c.browse);
  }
  EnableWindow(c.hwnd, enabled);
  if (c.browse) EnableWindow(c.browse, enabled);
  if (c.frame) InvalidateRect(c.frame, nullptr, TRUE);
}

void Win32Form::SetVisible(std::string_view control, bool visible) {
  const Win32Control& c = At(control);
  if (!visible) MoveFocusOff(c.frame ? c.frame : c.hwnd);
  // SW_SHOWNA shows without activating; a field is hidden and shown through its frame, which holds
  // the edit and the button.
  ShowWindow(c.frame ? c.frame : c.hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool Win32Form::Checked(std::string_view control) const {
  const Win32Control& c = At(control);
  // Reads the window, not the cached flag; any other kind returns false.
  return (c.def->kind == ControlKind::Radio || c.def->kind == ControlKind::CheckBox) &&
         SendMessageW(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Form::SetChecked(std::string_view control, bool checked) {
  Win32Control& c = At(control);
  if (c.def->kind != ControlKind::Radio && c.def->kind != ControlKind::CheckBox) return;
  const bool was = c.checked;
  // Checking a radio first unchecks every group member, because BM_SETCHECK, unlike a click,
  // leaves siblings as they were.
  if (checked && c.def->kind == ControlKind::Radio)
    for (Win32Control* member : c.group) {
      SendMessageW(member->hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
      member->checked = false;
    }
  SendMessageW(c.hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  c.checked = checked;
  if (c.def->kind == ControlKind::Radio) UpdateTabStops(c);
  // As with a click, this fires only on a change to checked; unchecking, or checking again, is
  // silent.
  if (checked && !was) Fire(c.def->name, FormEvent::Click);
}

std::string Win32Form::Text(std::string_view control) const {
  const Win32Control& c = At(control);
  // A page text returns the markup last set, not the plain window text.
  if (c.def->kind == ControlKind::PageText) return c.markup;
  if (c.def->kind == ControlKind::Memo) return Narrow(WithoutCarriageReturns(WindowText(c.hwnd)));
  // Buttons return their caption without the access-key marker that CaptionWithAccessKey added.
  if (c.def->kind == ControlKind::Button) return CaptionWithoutAccessKey(Narrow(WindowText(c.hwnd)));
  return Narrow(WindowText(c.hwnd));
}

void Win32Form::SetText(std::string_view control, const std::string& text) {
  Win32Control& c = At(control);
  switch (c.def->kind) {
    case ControlKind::PageText:
      c.markup = text;
      c.text = ParseMarkup(text);
      // The plain text is the window's own, for screen readers.
      SetWindowTextW(c.hwnd, Widen(PlainText(c.text)).c_str());
      InvalidateRect(c.hwnd, nullptr, TRUE);
      break;
    case ControlKind::Memo: SetWindowTextW(c.hwnd, WithCarriageReturns(Widen(text)).c_str()); break;
    case ControlKind::Button: SetWindowTextW(c.hwnd, Widen(CaptionWithAccessKey(c.def->name, text)).c_str()); break;
    default:
      SetWindowTextW(c.hwnd, Widen(text).c_str());
      // A label sized to its text is repositioned, so its width follows the new text.
      if (c.def->kind == ControlKind::Label && c.def->rect.width == 0) Position(c);
      break;
  }
}

void Win32Form::SetFocus(std::string_view control) {
  const HWND window = At(control).hwnd;
  // Until the root is visible, the window is kept in pendingFocus_ instead of being focused.
  if (root_ && IsWindowVisible(root_))
    ::SetFocus(window);
  else
    pendingFocus_ = window;
}

}  // namespace tw
