#pragma once

// Printers for the preview's tests: one that records each job as an enhanced
// metafile, and the system's lookup with no printer installed.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/win32/report_printer.h"
#include "platform/errors.h"

namespace tw::test {

struct PrintedJob {
  std::wstring title;
  int pages = 0;
  HENHMETAFILE metafile = nullptr;
};

// Each job is drawn into a metafile of a Letter page (its frame in 0.01 mm),
// at the screen's resolution, which is what the metafile's device reports.
class MetafilePrinter : public PrinterDevice {
 public:
  explicit MetafilePrinter(std::vector<PrintedJob>& jobs) : jobs_(jobs) {}
  std::string Name() const override { return "Metafile"; }
  HDC StartJob(const std::wstring& title) override {
    const RECT frame{0, 0, 21590, 27940};
    dc_ = CreateEnhMetaFileW(nullptr, nullptr, &frame, title.c_str());
    if (!dc_) throw PlatformError("no metafile");
    job_ = {title, 0, nullptr};
    return dc_;
  }
  void StartPage() override { ++job_.pages; }
  void EndPage() override {}
  void EndJob() override {
    job_.metafile = CloseEnhMetaFile(dc_);
    dc_ = nullptr;
    jobs_.push_back(job_);
  }
  void AbortJob() override {
    if (dc_) DeleteEnhMetaFile(CloseEnhMetaFile(dc_));
    dc_ = nullptr;
  }

 private:
  std::vector<PrintedJob>& jobs_;
  PrintedJob job_;
  HDC dc_ = nullptr;
};

// The printers the preview offers: by default the system's dialog on a
// computer where no printer is installed.
class TestPrinters : public Printers {
 public:
  std::function<std::unique_ptr<PrinterDevice>(HWND)> choose = [](HWND owner) {
    return SystemPrinters([] { return std::optional<std::wstring>(); }).Choose(owner);
  };
  std::unique_ptr<PrinterDevice> Choose(HWND owner) override { return choose(owner); }
};

}  // namespace tw::test
