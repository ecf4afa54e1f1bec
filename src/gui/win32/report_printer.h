#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "report/report.h"

namespace tw {

// A printer taking one job after another. Each call throws PlatformError
// naming the printer and the system's reason when the printer refuses.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual std::string Name() const = 0;
  // The device context the job's pages are drawn on.
  virtual HDC StartJob(const std::wstring& title) = 0;
  virtual void StartPage() = 0;
  virtual void EndPage() = 0;
  virtual void EndJob() = 0;
  virtual void AbortJob() = 0;
};

// The system's printers, as the user picks one.
class Printers {
 public:
  virtual ~Printers() = default;
  // The chosen printer, or none when the user cancels. Throws PlatformError
  // when there is no printer to choose.
  virtual std::unique_ptr<PrinterDevice> Choose(HWND owner) = 0;
};

// The print dialog (PrintDlgExW) over the installed printers.
class SystemPrinters : public Printers {
 public:
  // The default printer's name, or none when no printer is installed.
  using DefaultPrinterLookup = std::function<std::optional<std::wstring>()>;

  SystemPrinters();
  explicit SystemPrinters(DefaultPrinterLookup defaultPrinter) : defaultPrinter_(std::move(defaultPrinter)) {}
  std::unique_ptr<PrinterDevice> Choose(HWND owner) override;

 private:
  DefaultPrinterLookup defaultPrinter_;
};

// Prints the prepared pages as one job, a sheet per page.
void PrintPages(const TReport& report, PrinterDevice& printer);

}  // namespace tw
