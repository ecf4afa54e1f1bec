#include "gui/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "gui/win32/dpi.h"
#include "gui/win32/markup_text.h"
#include "platform/win32/wide.h"

namespace tw {

namespace {

constexpr wchar_t kWindowClass[] = L"TellwickEasySetupWizard";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
// The program's icon resource.
constexpr int kIconId = 1;
// Counts the time a program has run, while the window is busy.
constexpr UINT_PTR kElapsedTimer = 1;

}  // namespace

Win32MainWindow::Win32MainWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  static const ATOM registered = [instance] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass);
  }();
  if (!registered) throw std::runtime_error("Cannot register the main window's class");
  // Made where the system puts a new window, so that its dpi is known
  // before anything is measured; placed and shown later.
  hwnd_ = CreateWindowExW(kExStyle, kWindowClass, WideText(kWindowCaption).c_str(), kStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("Cannot create the main window");
  SetRoot(hwnd_, SystemColour(COLOR_BTNFACE));
  SetWindowTextW(hwnd_, WideText(kWindowCaption).c_str());

  // The bar's buttons come first, so that the tab order runs About, Previous,
  // Next, Cancel, Finish and then the active page's controls.
  Build(hwnd_, kFrameControls, SystemColour(COLOR_BTNFACE));
  for (const PageDef& info : kPages) {
    const COLORREF background =
        info.background == kDefaultColour ? SystemColour(COLOR_WINDOW) : FromRgb(info.background);
    const HWND page = CreatePane(hwnd_, kPageArea, background, info.sheet);
    pages_[static_cast<std::size_t>(info.page)] = page;
    BuildLater(page, info.controls, background);
  }
}

void Win32MainWindow::Built(HWND page) {
  for (const PageDef& info : kPages)
    if (page == PageWindow(info.page) && !info.beside.control.empty()) PlaceBeside(info);
}

Win32MainWindow::~Win32MainWindow() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// A control that stands beside the sentence naming it: where the face runs
// the sentence under it, it moves right.
void Win32MainWindow::PlaceBeside(const PageDef& page) {
  const MarkupText sentence = ParseMarkup(SentenceBeside(page));
  const HDC dc = GetDC(hwnd_);
  const int width =
      MarkupWidth(dc, sentence.front(), {CurrentFonts().Of(FontRole::Base), CurrentFonts().Of(FontRole::Bold)});
  ReleaseDC(hwnd_, dc);
  Win32Control& control = At(page.beside.control);
  const int left = LeftBeside(page, MulDiv(width, 96, static_cast<int>(Dpi())));
  if (left != control.rect.left) {
    control.rect.left = left;
    Layout(Dpi());
  }
}

void Win32MainWindow::Show(int showCommand) {
  const UINT dpi = Dpi();
  const SIZE size = WindowSizeFor(Scale(kClientWidth, dpi), Scale(kClientHeight, dpi), kStyle, kExStyle, dpi);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  // Centred; on a screen too small for it, its title bar and left edge stay on the screen.
  SetWindowPos(hwnd_, nullptr, std::max(work.left, work.left + (work.right - work.left - size.cx) / 2),
               std::max(work.top, work.top + (work.bottom - work.top - size.cy) / 2), size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
  if (pendingFocus_) {
    ::SetFocus(pendingFocus_);
    pendingFocus_ = nullptr;
  }
}

int Win32MainWindow::Run() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0)
    if (!PreTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  return static_cast<int>(message.wParam);
}

void Win32MainWindow::ProcessMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (!PreTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

bool Win32MainWindow::PreTranslate(MSG& message) {
  if (!hwnd_) return false;
  if (message.message == WM_SYSCHAR && (message.hwnd == hwnd_ || IsChild(hwnd_, message.hwnd)) &&
      PressAccessKey(message.wParam))
    return true;
  return IsDialogMessageW(hwnd_, &message);
}

// Alt with a letter presses the bar's or the shown page's button of that
// access key; the hidden pages' buttons, which share letters, do not count.
bool Win32MainWindow::PressAccessKey(WPARAM character) {
  const wchar_t letter =
      static_cast<wchar_t>(character >= L'a' && character <= L'z' ? character - L'a' + L'A' : character);
  for (const AccessKey& key : kAccessKeys) {
    if (static_cast<wchar_t>(key.key) != letter) continue;
    if (!FindControl(kFrameControls, key.control) && !FindControl(PageOf(active_).controls, key.control)) continue;
    const HWND button = Handle(key.control);
    if (!IsWindowVisible(button) || !IsWindowEnabled(button)) continue;
    SendMessageW(button, BM_CLICK, 0, 0);
    return true;
  }
  return false;
}

void Win32MainWindow::SetBusy(bool busy) {
  if (busy == busy_ || !hwnd_) return;
  if (busy) {
    busy_ = true;
    busyFocus_ = GetFocus();
    BlockInput(true);
    // A disabled top-level window still draws its controls as usable: each
    // button and field is disabled itself, so the window looks out of use.
    EnumChildWindows(
        hwnd_,
        [](HWND child, LPARAM self) -> BOOL {
          wchar_t name[16] = {};
          GetClassNameW(child, name, 16);
          if (IsWindowEnabled(child) && (lstrcmpiW(name, L"BUTTON") == 0 || lstrcmpiW(name, L"EDIT") == 0)) {
            EnableWindow(child, FALSE);
            reinterpret_cast<Win32MainWindow*>(self)->busyDisabled_.push_back(child);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
    EnableWindow(hwnd_, FALSE);
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    ShowProgress();
    return;
  }
  // Clicks and keys given during the work would act on a later page.
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
  }
  HideProgress();
  for (const HWND child : busyDisabled_)
    if (IsWindow(child)) EnableWindow(child, TRUE);
  busyDisabled_.clear();
  EnableWindow(hwnd_, TRUE);
  BlockInput(false);
  busy_ = false;
  POINT cursor{};
  if (GetCursorPos(&cursor) && WindowFromPoint(cursor) &&
      (WindowFromPoint(cursor) == hwnd_ || IsChild(hwnd_, WindowFromPoint(cursor))))
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  // When the started program's window went with it and left nothing in
  // front, the wizard comes back there, for the keyboard too; a window the
  // user went to meanwhile stays in front.
  const HWND front = GetForegroundWindow();
  if (!front || !IsWindowVisible(front)) SetForegroundWindow(hwnd_);
  if (busyFocus_ && IsWindow(busyFocus_) && IsWindowEnabled(busyFocus_) && IsWindowVisible(busyFocus_))
    ::SetFocus(busyFocus_);
  busyFocus_ = nullptr;
}

// The progress bar moves on its own; the time beside it counts whole seconds.
void Win32MainWindow::ShowProgress() {
  const std::string_view outcome = PageOf(active_).outcome;
  if (outcome.empty()) return;
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&classes);
  const Win32Control& line = At(outcome);
  const RECT place = Placement(line);
  const int height = place.bottom - place.top;
  const int barWidth = Scale(200, Dpi());
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  progress_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_MARQUEE, place.left, place.top, barWidth, height,
                              line.parent, nullptr, instance, nullptr);
  elapsed_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                             place.left + barWidth + Scale(8, Dpi()), place.top, Scale(120, Dpi()), height, line.parent,
                             nullptr, instance, nullptr);
  if (!progress_ || !elapsed_) {
    HideProgress();
    return;
  }
  SendMessageW(elapsed_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFonts().Of(FontRole::Base)), FALSE);
  SendMessageW(progress_, PBM_SETMARQUEE, TRUE, 30);
  // The empty outcome line would paint over them.
  if (IsWindowVisible(line.hwnd)) {
    hiddenOutcome_ = line.hwnd;
    ShowWindow(line.hwnd, SW_HIDE);
  }
  busySince_ = GetTickCount64();
  ShowElapsed();
  ShowWindow(progress_, SW_SHOWNA);
  ShowWindow(elapsed_, SW_SHOWNA);
  SetTimer(hwnd_, kElapsedTimer, 250, nullptr);
}

void Win32MainWindow::ShowElapsed() {
  if (!elapsed_) return;
  const std::wstring text = Widen(ElapsedText(static_cast<long long>((GetTickCount64() - busySince_) / 1000)));
  if (WindowText(elapsed_) != text) SetWindowTextW(elapsed_, text.c_str());
}

void Win32MainWindow::HideProgress() {
  KillTimer(hwnd_, kElapsedTimer);
  if (progress_) DestroyWindow(progress_);
  if (elapsed_) DestroyWindow(elapsed_);
  progress_ = elapsed_ = nullptr;
  if (hiddenOutcome_ && IsWindow(hiddenOutcome_)) ShowWindow(hiddenOutcome_, SW_SHOWNA);
  hiddenOutcome_ = nullptr;
}

void Win32MainWindow::ShowPage(Page page) {
  const PageDef& info = PageOf(page);
  if (!info.controls.empty()) At(info.controls.front().name);
  const HWND next = PageWindow(page);
  const HWND previous = PageWindow(active_);
  const HWND focus = GetFocus();
  const bool focusLeaves = focus && previous != next && IsChild(previous, focus);
  ShowWindow(next, SW_SHOWNA);
  if (previous != next) ShowWindow(previous, SW_HIDE);
  active_ = page;
  if (focusLeaves) {
    const HWND first = GetNextDlgTabItem(next, nullptr, FALSE);
    ::SetFocus(first && IsChild(next, first) ? first : Handle("btnAbout"));
  }
}

void Win32MainWindow::SetStatus(const std::string& text) {
  const HWND status = Handle("lblStatus");
  SetWindowTextW(status, Widen(text).c_str());
  // Drawn now: the long work that follows keeps the window from painting.
  RedrawWindow(status, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void Win32MainWindow::SetShield(std::string_view button, bool shown) {
  SendMessageW(Handle(button), BCM_SETSHIELD, 0, shown ? TRUE : FALSE);
}

void Win32MainWindow::Close() {
  if (hwnd_) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK Win32MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self || !self->hwnd_) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->OnMessage(message, wParam, lParam);
  } catch (...) {
    // Nothing leaves a window procedure; a handler reports its own errors.
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT Win32MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleParentMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_SETCURSOR:
      if (busy_) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // A new scheme, or high contrast turned on or off: everything is drawn anew in it.
      RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      break;
    case WM_TIMER:
      if (wParam == kElapsedTimer) {
        ShowElapsed();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE && busy_) return 0;
      break;
    case WM_CLOSE:
      // Closing while a program runs would end the wizard half way through.
      if (!busy_) DestroyWindow(hwnd_);
      return 0;
    case WM_ACTIVATE:
      // The focus returns to the control that had it, after a message box too.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
      } else if (savedFocus_ && IsWindow(savedFocus_) && IsWindowVisible(savedFocus_) && IsWindowEnabled(savedFocus_)) {
        ::SetFocus(savedFocus_);
        return 0;
      }
      break;
    case WM_DPICHANGED: {
      Layout(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      if (endApplicationOnClose) PostQuitMessage(0);
      break;
    case WM_NCDESTROY: {
      const HWND window = hwnd_;
      hwnd_ = nullptr;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    }
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace tw
