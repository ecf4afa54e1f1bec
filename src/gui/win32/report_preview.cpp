/*
 * Shows the prepared pages in a modal dialog built from a template with no controls.
 * ShowPreparedReport passes a stack PreviewWindow to PreviewProc, which keeps its pointer in
 * DWLP_USER; Create then makes the buttons and the label, sizes the window to the owner's monitor
 * and maximises it. Commands change the zoom index or the page index and call Update, which resets
 * the scroll ranges, the label and the buttons' enabled states, then invalidates. Paint draws the
 * paper off screen at the zoom's dots per mm and copies it below the button row; scrolling only
 * moves the scroll positions, which Paint reads back.
 */
#include "gui/win32/report_preview.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <string>

#include "gui/win32/dpi.h"
#include "gui/win32/report_page.h"

namespace tw {

namespace {

constexpr DWORD kStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN;
// Indexed by zoom_; kActualSize is the index of 100.
constexpr int kZooms[] = {25, 50, 75, 100, 150, 200, 300, 400};  // per cent
constexpr int kActualSize = 3;
// At 96 dpi: the button row, and the grey around the paper.
constexpr int kBarHeight = 41;
constexpr int kGap = 16;
// Kept apart from the PreviewButton ids and IDCANCEL so that WM_COMMAND never mistakes the label
// for a button.
constexpr int kLabelId = 110;

struct Button {
  int id;
  const wchar_t* text;
  int width;
};
// Laid out left to right in this order, each 6 units after the last shown one.
constexpr Button kButtons[] = {
    {kPreviewPrint, L"&Print...", 75},     {kPreviewZoomIn, L"Zoom &In", 75},
    {kPreviewZoomOut, L"Zoom &Out", 75},   {kPreviewPreviousPage, L"P&revious Page", 95},
    {kPreviewNextPage, L"&Next Page", 95}, {IDCANCEL, L"&Close", 75},
};

class PreviewWindow {
 public:
  PreviewWindow(TReport& report, MessageBoxes& messages, Printers& printers)
      : report_(report), messages_(messages), printers_(printers) {}
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;
  ~PreviewWindow() {
    if (font_) DeleteObject(font_);
  }

  void Create(HWND dialog) {
    dialog_ = dialog;
    SetWindowTextW(dialog, kPreviewCaption);
    const UINT dpi = DpiOf(dialog);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // lfMessageFont comes at the system's dpi and is rescaled to the dialog's: a height of -12 at
    // 96 with the dialog at 144 becomes -18.
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(GetDpiForSystemOr96()));
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    int x = Scale(8, dpi);
    // With a single page the page buttons are still created, only hidden, so GetDlgItem in Update
    // finds them; x advances only past shown buttons, so hidden ones leave no gap.
    const bool turning = report_.PreparedPages().size() > 1;
    for (const Button& button : kButtons) {
      const bool shown = turning || (button.id != kPreviewPreviousPage && button.id != kPreviewNextPage);
      const HWND made =
          CreateWindowExW(0, L"BUTTON", button.text, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (shown ? WS_VISIBLE : 0),
                          x, Scale(8, dpi), Scale(button.width, dpi), Scale(25, dpi), dialog,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), nullptr, nullptr);
      SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
      if (shown) x += Scale(button.width + 6, dpi);
    }
    const HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, x + Scale(10, dpi),
                                       Scale(14, dpi), Scale(200, dpi), Scale(16, dpi), dialog,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelId)), nullptr, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // Fills the label now; SetWindowPos and maximising send WM_SIZE, which runs Update again at
    // the final size.
    Update();
    // The work area's size first: where maximising fails, the preview is
    // still usable, and it is the size it comes back to when restored.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The owner's monitor is used, so the preview opens on the same screen as the window it
    // covers.
    const HWND owner = GetWindow(dialog, GW_OWNER);
    if (GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
      const RECT& work = monitor.rcWork;
      SetWindowPos(dialog, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(dialog, SW_SHOWMAXIMIZED);
    SetFocus(GetDlgItem(dialog, kPreviewPrint));
  }

  void Command(int id) {
    switch (id) {
      case kPreviewPrint: Print(); break;
      // Clamped to the table's indices, 0 to 7.
      case kPreviewZoomIn: zoom_ = std::min<int>(zoom_ + 1, static_cast<int>(std::size(kZooms)) - 1); break;
      case kPreviewZoomOut: zoom_ = std::max(zoom_ - 1, 0); break;
      // page_ is unsigned, so it only steps back when above zero.
      case kPreviewPreviousPage: page_ = page_ > 0 ? page_ - 1 : 0; break;
      case kPreviewNextPage: page_ = std::min(page_ + 1, report_.PreparedPages().size() - 1); break;
      // Returns at once so that Update never runs on a dialog that is ending.
      case IDCANCEL: EndDialog(dialog_, IDCANCEL); return;
      default: return;
    }
    Update();
  }

  void Scroll(int bar, int request, int wheel = 0) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(dialog_, bar, &info);
    int position = info.nPos;
    // One line step is 40 pixels at 96 dpi, scaled to the window's dpi.
    const int line = Scale(40, DpiOf(dialog_));
    switch (request) {
      case SB_LINEUP: position -= line; break;
      case SB_LINEDOWN: position += line; break;
      case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
      case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
      case SB_THUMBTRACK: position = info.nTrackPos; break;
      case SB_TOP: position = info.nMin; break;
      case SB_BOTTOM: position = info.nMax; break;
      // The wheel arrives as request -1: one notch up (wheel 120, one WHEEL_DELTA) moves the
      // position one line up. Other requests carry wheel 0 and leave the position unchanged.
      default: position -= wheel * line / WHEEL_DELTA; break;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    // SetScrollInfo clamps the position to the range less the page, and Paint reads the clamped
    // value back with GetScrollPos.
    SetScrollInfo(dialog_, bar, &info, TRUE);
    InvalidateRect(dialog_, nullptr, FALSE);
  }

  // The paper and the page on it, under the button row.
  void Paint(HDC target) {
    RECT client{};
    GetClientRect(dialog_, &client);
    const int bar = Scale(kBarHeight, DpiOf(dialog_));
    // A window no taller than the button row, or with no width, has nothing to draw in, and no
    // empty bitmap gets made.
    if (client.bottom <= bar || client.right <= 0) return;
    const int width = client.right;
    const int height = client.bottom - bar;
    // Drawn into a memory bitmap and copied in one BitBlt; with WM_ERASEBKGND skipped, the paper
    // does not flicker.
    const HDC dc = CreateCompatibleDC(target);
    const HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const RECT area{0, 0, width, height};
    FillRect(dc, &area, GetSysColorBrush(COLOR_APPWORKSPACE));

    const SIZE paper = PaperSize();
    const int gap = Scale(kGap, DpiOf(dialog_));
    // Centred when the paper fits, otherwise kept a gap from the edge: a 1000 px wide area and a
    // 794 px paper give (1000-794)/2 = 103; scrolling shifts it left.
    const int left = std::max(gap, static_cast<int>(width - paper.cx) / 2) - GetScrollPos(dialog_, SB_HORZ);
    const int top = gap - GetScrollPos(dialog_, SB_VERT);
    // The shadow's 4 px offset is not scaled with dpi.
    const RECT shadow{left + 4, top + 4, left + paper.cx + 4, top + paper.cy + 4};
    FillRect(dc, &shadow, GetSysColorBrush(COLOR_3DDKSHADOW));
    const RECT sheet{left, top, left + paper.cx, top + paper.cy};
    FillRect(dc, &sheet, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const std::vector<PreparedPage>& pages = report_.PreparedPages();
    if (page_ < pages.size()) {
      const double dotsPerMm = DotsPerMm();
      // The sheet's corner becomes the paper's corner, with the same dots per mm on both axes, so
      // the page's mm positions land on the sheet.
      DrawPage(dc, pages[page_], {dotsPerMm, dotsPerMm, static_cast<double>(left), static_cast<double>(top)});
    }
    // Copied below the button row, which WM_PAINT fills with the face colour.
    BitBlt(target, 0, bar, width, height, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }

  // The scroll ranges and the page label follow the zoom and the window's size.
  void Update() {
    RECT client{};
    GetClientRect(dialog_, &client);
    const UINT dpi = DpiOf(dialog_);
    const SIZE paper = PaperSize();
    const int gap = Scale(kGap, dpi);
    // Content is the paper plus a gap on each side; the vertical view leaves out the button row.
    // nMin stays 0.
    SetRange(SB_HORZ, paper.cx + 2 * gap, client.right);
    SetRange(SB_VERT, paper.cy + 2 * gap, client.bottom - Scale(kBarHeight, dpi));
    const std::size_t count = report_.PreparedPages().size();
    // With no pages the label reads page 0 of 0.
    const std::wstring label = std::to_wstring(kZooms[zoom_]) + L" %    Page " +
                               std::to_wstring(std::min(page_ + 1, count)) + L" of " + std::to_wstring(count);
    SetDlgItemTextW(dialog_, kLabelId, label.c_str());
    EnableWindow(GetDlgItem(dialog_, kPreviewZoomIn), zoom_ + 1 < static_cast<int>(std::size(kZooms)));
    EnableWindow(GetDlgItem(dialog_, kPreviewZoomOut), zoom_ > 0);
    EnableWindow(GetDlgItem(dialog_, kPreviewPreviousPage), page_ > 0);
    EnableWindow(GetDlgItem(dialog_, kPreviewNextPage), page_ + 1 < count);
    InvalidateRect(dialog_, nullptr, FALSE);
  }

 private:
  // The screen context's LOGPIXELSY is the system dpi; 96 stands in when it reports none.
  static UINT GetDpiForSystemOr96() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
  }

  void SetRange(int bar, LONG content, LONG view) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = static_cast<int>(content);
    // A client area shorter than the button row gives a negative view, set as an empty page.
    info.nPage = static_cast<UINT>(std::max<LONG>(view, 0));
    SetScrollInfo(dialog_, bar, &info, TRUE);
  }

  // Screen pixels per millimetre of paper: actual size at 100 %.
  double DotsPerMm() const { return DpiOf(dialog_) / 25.4 * kZooms[zoom_] / 100; }
  // The layout's page size in mm times dots per mm: 210 mm at 100 % and 96 dpi is 793.7, rounded
  // to 794 pixels.
  SIZE PaperSize() const {
    const double dotsPerMm = DotsPerMm();
    return {std::lround(report_.Layout().pageWidth * dotsPerMm), std::lround(report_.Layout().pageHeight * dotsPerMm)};
  }

  // A printer that fails says which and why; the preview stays open.
  void Print() {
    try {
      // A null printer means the user cancelled, and nothing is printed.
      if (const std::unique_ptr<PrinterDevice> printer = printers_.Choose(dialog_)) PrintPages(report_, *printer);
    } catch (const std::exception& error) {
      messages_.Error(ErrorBoxText(error.what()));
    }
  }

  TReport& report_;
  MessageBoxes& messages_;
  Printers& printers_;
  HWND dialog_ = nullptr;
  HFONT font_ = nullptr;
  int zoom_ = kActualSize;
  std::size_t page_ = 0;
};

INT_PTR CALLBACK PreviewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Stored before Create so that every later message finds the window; if Create throws, the
    // dialog ends with IDABORT.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    try {
      reinterpret_cast<PreviewWindow*>(lParam)->Create(dialog);
    } catch (...) {
      EndDialog(dialog, IDABORT);
    }
    return FALSE;  // the focus is set
  }
  auto* preview = reinterpret_cast<PreviewWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find no pointer and get the dialog manager's default
  // handling.
  if (!preview) return FALSE;
  try {
    switch (message) {
      case WM_COMMAND: preview->Command(LOWORD(wParam)); return TRUE;
      case WM_CLOSE: EndDialog(dialog, IDCANCEL); return TRUE;
      case WM_SIZE: preview->Update(); return TRUE;
      case WM_VSCROLL: preview->Scroll(SB_VERT, LOWORD(wParam)); return TRUE;
      case WM_HSCROLL: preview->Scroll(SB_HORZ, LOWORD(wParam)); return TRUE;
      case WM_MOUSEWHEEL: preview->Scroll(SB_VERT, -1, GET_WHEEL_DELTA_WPARAM(wParam)); return TRUE;
      case WM_ERASEBKGND: return TRUE;  // the page is painted whole
      case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(dialog, &paint);
        RECT client{};
        GetClientRect(dialog, &client);
        // The client rectangle is cut down to the button row here; Paint covers everything below
        // it.
        client.bottom = Scale(kBarHeight, DpiOf(dialog));
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        preview->Paint(dc);
        EndPaint(dialog, &paint);
        return TRUE;
      }
      default: break;
    }
  } catch (...) {
    // Nothing leaves a window procedure.
  }
  return FALSE;
}

}  // namespace

// The preview lives on this stack frame for the whole modal loop, so the pointer in DWLP_USER
// stays valid until DialogBoxIndirectParamW returns.
void Win32ReportPreview::ShowPreparedReport(TReport& report) {
  // An empty dialog; its buttons are made when it is created. The dialog box
  // keeps the wizard's window disabled while it is open.
  struct alignas(DWORD) Template {
    // A DLGTEMPLATE with no controls, followed by zero words for no menu, the default dialog class
    // and no title; Create sets the caption. Dialog templates must be DWORD aligned.
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
  } empty{};
  empty.dialog.style = kStyle;
  PreviewWindow preview(report, messages_, printers_);
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, owner_, PreviewProc,
                          reinterpret_cast<LPARAM>(&preview));
}

}  // namespace tw
