/*
 * Prints prepared reports on Windows. SystemPrinters::Choose first checks that a default printer
 * exists, then runs the print dialog loaded from comdlg32 at run time, frees the dialog's device
 * mode and names, and wraps the printer context it returns in a DialogPrinter, which owns it and
 * deletes it. DialogPrinter maps each job call to StartDoc, StartPage, EndPage or EndDoc and
 * throws through Refused when the call fails. PrintPages runs a job from StartJob to EndJob with
 * one StartPage, DrawPage and EndPage per prepared page, and aborts the job if anything in between
 * throws.
 */
#include "gui/win32/report_printer.h"

// PrintDlgExW is declared only after the COM basics.
#include <objbase.h>
// after objbase.h
#include <commdlg.h>
#include <winspool.h>

#include "gui/win32/report_page.h"
#include "platform/errors.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide.h"

namespace tw {

namespace {

// A code of 0 means the system set no reason, so the generic refusal is named instead.
[[noreturn]] void Refused(const std::string& printer, DWORD code) {
  throw PlatformError("Cannot print to \"" + printer +
                      "\": " + (code ? SystemMessage(code) : std::string("the printer refused the job")));
}

// A printer's device context from the print dialog, released with it.
class DialogPrinter : public PrinterDevice {
 public:
  DialogPrinter(HDC dc, std::string name) : dc_(dc), name_(std::move(name)) {}
  DialogPrinter(const DialogPrinter&) = delete;
  DialogPrinter& operator=(const DialogPrinter&) = delete;
  ~DialogPrinter() override { DeleteDC(dc_); }

  std::string Name() const override { return name_; }
  HDC StartJob(const std::wstring& title) override {
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = title.c_str();
    // Clearing the last error first tells a failure that sets no code apart, so it gets the
    // generic reason.
    SetLastError(0);
    if (::StartDocW(dc_, &document) <= 0) Refused(name_, GetLastError());
    return dc_;
  }
  void StartPage() override {
    SetLastError(0);
    if (::StartPage(dc_) <= 0) Refused(name_, GetLastError());
  }
  void EndPage() override {
    SetLastError(0);
    if (::EndPage(dc_) <= 0) Refused(name_, GetLastError());
  }
  void EndJob() override {
    SetLastError(0);
    if (::EndDoc(dc_) <= 0) Refused(name_, GetLastError());
  }
  void AbortJob() override { ::AbortDoc(dc_); }

 private:
  HDC dc_;
  std::string name_;
};

// Looked up at run time; none when the function is missing, no default printer is set or the call
// fails. The first call asks for the size in characters, terminator included; the second fills the
// buffer.
std::optional<std::wstring> SystemDefaultPrinter() {
  static const auto getDefaultPrinter =
      SystemFunction<decltype(GetDefaultPrinterW)>(L"winspool.drv", "GetDefaultPrinterW");
  if (!getDefaultPrinter) return std::nullopt;
  DWORD size = 0;
  getDefaultPrinter(nullptr, &size);
  if (size == 0) return std::nullopt;
  std::wstring name(size, L'\0');
  if (!getDefaultPrinter(name.data(), &size)) return std::nullopt;
  // Trimmed at the first terminator so the name carries no trailing nulls.
  name.resize(wcsnlen(name.c_str(), name.size()));
  return name;
}

std::wstring DeviceName(HGLOBAL devNames) {
  std::wstring name;
  if (const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames))) {
    // DEVNAMES offsets count characters from the start of the structure; the device name runs up
    // to its terminator.
    name = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
    GlobalUnlock(devNames);
  }
  return name;
}

}  // namespace

SystemPrinters::SystemPrinters() : SystemPrinters(&SystemDefaultPrinter) {}

std::unique_ptr<PrinterDevice> SystemPrinters::Choose(HWND owner) {
  // Without a printer the dialog has nothing to offer: say so instead.
  const std::optional<std::wstring> defaultPrinter = defaultPrinter_();
  if (!defaultPrinter) throw PlatformError("Cannot print to the default printer: no printer is installed");

  PRINTDLGEXW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // The dialog returns a device context and offers no page range, selection or current page;
  // copies and collation are left to the driver's device mode.
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nCopies = 1;
  dialog.nStartPage = START_PAGE_GENERAL;
  static const auto printDialog = SystemFunction<decltype(PrintDlgExW)>(L"comdlg32.dll", "PrintDlgExW");
  // Without PrintDlgExW the last error from the failed lookup becomes the failure code.
  const HRESULT result = printDialog ? printDialog(&dialog) : HRESULT_FROM_WIN32(GetLastError());
  // The dialog's choice names the printer in messages when it returned one, otherwise the default
  // printer does.
  const std::wstring name = dialog.hDevNames ? DeviceName(dialog.hDevNames) : *defaultPrinter;
  // Only the name and the context are kept, so the dialog's handles are freed on every path.
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  if (FAILED(result)) {
    if (dialog.hDC) DeleteDC(dialog.hDC);
    throw PlatformError("Cannot print to \"" + Narrow(name) + "\": " + SystemMessage(static_cast<DWORD>(result)));
  }
  // Cancel, or Apply without Print, closes the context and returns no printer.
  if (dialog.dwResultAction != PD_RESULT_PRINT) {
    if (dialog.hDC) DeleteDC(dialog.hDC);
    return nullptr;
  }
  if (!dialog.hDC) throw PlatformError("Cannot print to \"" + Narrow(name) + "\": the printer could not be opened");
  return std::make_unique<DialogPrinter>(dialog.hDC, Narrow(name));
}

// With no pages no job is started at all.
void PrintPages(const TReport& report, PrinterDevice& printer) {
  const std::vector<PreparedPage>& pages = report.PreparedPages();
  if (pages.empty()) return;
  const HDC dc = printer.StartJob(L"Tellwick Workstation Setup");
  try {
    const PaperScale scale = ScaleOf(dc);
    for (const PreparedPage& page : pages) {
      printer.StartPage();
      DrawPage(dc, page, scale);
      printer.EndPage();
    }
  } catch (...) {
    // The job is aborted, then the error goes on to the caller; EndJob lies outside the try, so a
    // failure there aborts nothing.
    printer.AbortJob();
    throw;
  }
  printer.EndJob();
}

}  // namespace tw
