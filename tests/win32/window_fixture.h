#pragma once

// The Win32 window as the program builds it, on the display Wine draws to,
// with the real registry, INI files and program starter rooted in a scratch
// folder, the stand-in as the product's programs, and the message boxes,
// folder dialog and network share as the recording fakes of the behaviour's
// tests. It is driven with window messages, as a user's clicks arrive.

#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>
#include <objbase.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "gui/win32/main_window.h"
#include "gui/win32/modal_wait.h"
#include "gui/win32/report_preview.h"
#include "platform/folders.h"
#include "platform/win32/wide.h"
#include "support/wizard_fixture.h"
#include "win32/metafile_printer.h"

namespace tw::test {

// COM for the pictures' decoder, and the themed controls, for each test.
struct ComApartment {
  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ComApartment() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
  }
  ~ComApartment() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
};

// Waits, on another thread than the window's, until `done` or the time is up.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// A window's text read from another thread: the window's thread answers
// only while it takes messages.
inline std::wstring TextFromAfar(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000, &length))
    return L"(no answer)";
  return std::wstring(text, length);
}

class Win32WindowTest : public testing::Test, public ScratchComputer {
 protected:
  Win32WindowTest() : ScratchComputer(Installer::StandIn, "TELLWICK4SETUP.EXE") {
    programs = CreateProgramStarter();
    window = std::make_unique<Win32MainWindow>();
    wait = std::make_unique<Win32ModalWait>(*window);
    reportPreview = std::make_unique<Win32ReportPreview>(window->Window(), messages, printers);
    frmMain = std::make_unique<TfrmMain>(
        *window, TfrmMainServices{*registry, *iniFiles, *programs, hostStep, trace, messages, folderDialog,
                                  *reportPreview, about, *wait, [] { return std::string("RECEPTION"); }, WizardFolder(),
                                  nullptr, &dataFolderCheck});
    window->onEvent = [this](std::string_view control, FormEvent event) { frmMain->OnEvent(control, event); };
    window->Show();
    window->ProcessMessages();
  }
  ~Win32WindowTest() override {
    window->onEvent = nullptr;
    frmMain.reset();
    reportPreview.reset();
    window.reset();
  }

  HWND H(std::string_view control) const { return window->Handle(control); }

  // What a user can reach: shown (with its page) and enabled.
  bool Reachable(HWND control) const { return IsWindowVisible(control) && IsWindowEnabled(control); }

  // A click, as the mouse gives it; false when the user could not reach it.
  bool Press(std::string_view control) { return PressWindow(H(control)); }
  bool PressWindow(HWND button) {
    if (!Reachable(button)) return false;
    SendMessageW(button, BM_CLICK, 0, 0);
    window->ProcessMessages();
    return true;
  }
  // Typing into a field replaces its text, as the field reports it.
  bool Type(std::string_view field, const std::string& text) {
    if (!Reachable(H(field))) return false;
    SetWindowTextW(H(field), Widen(text).c_str());
    window->ProcessMessages();
    return true;
  }
  bool Checked(std::string_view control) const { return SendMessageW(H(control), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  std::string Text(std::string_view control) const { return Narrow(WindowText(H(control))); }
  bool Shown(std::string_view control) const { return IsWindowVisible(H(control)); }
  // Which of Previous, Next and Finish are enabled: "PNF", "-" for a disabled one.
  std::string Buttons() const {
    return std::string(IsWindowEnabled(H("btnPrevious")) ? "P" : "-") + (IsWindowEnabled(H("btnNext")) ? "N" : "-") +
           (IsWindowEnabled(H("btnFinish")) ? "F" : "-");
  }
  // The page the user sees: the one page window shown.
  Page ShownPage() const {
    for (const PageDef& page : kPages)
      if (IsWindowVisible(window->PageWindow(page.page))) return page.page;
    return Page::tabNoInstaller;
  }

  ComApartment com;
  std::unique_ptr<ProgramStarter> programs;
  FakeShareService shares;
  FakeHostStep hostStep{shares};
  RecordingTraceSink trace;
  FakeMessageBoxes messages;
  FakeFolderDialog folderDialog;
  TestPrinters printers;
  FakeAboutBox about;
  FakeDataFolderCheck dataFolderCheck;
  std::unique_ptr<Win32MainWindow> window;
  std::unique_ptr<Win32ModalWait> wait;
  std::unique_ptr<Win32ReportPreview> reportPreview;
  std::unique_ptr<TfrmMain> frmMain;
};

}  // namespace tw::test
