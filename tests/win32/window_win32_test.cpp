// The Win32 window driven with window messages: the three set-ups to their
// final pages with the stand-in as installer and database tool, the
// validation messages, the wait of a run, the keyboard and the layout.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "gui/win32/dpi.h"
#include "settings/settings_keys.h"
#include "win32/window_fixture.h"

namespace tw::test {
namespace {

constexpr const char* kLanComponents =
    "/COMPONENTS=Tellwick,TellwickAdmin,Linkmate,Tagsmith,Renovo,Safehold,Mendwell,Menulinks";
constexpr const char* kHostComponents =
    "/COMPONENTS=Tellwick,TellwickAdmin,Linkmate,Tagsmith,Renovo,Safehold,Mendwell,Menulinks,Hubstead,Hubwarden";
constexpr const char* kWorkstationComponents = "/COMPONENTS=Tellwick,Linkmate";
constexpr const char* kFolder = "$folder";  // the set-up's folder, in a step's text

struct Step {
  enum { Press, Type } action;
  const char* control;
  const char* text = "";
};

struct SetUpCase {
  const char* name;
  std::vector<Step> steps;  // from the Intro page to the final page
  Page finalPage;
  std::vector<std::string> runs;  // the stand-in's log, "$folder" for the folder
  bool readMe = true;             // Finish starts the read-me program
};

void PrintTo(const SetUpCase& c, std::ostream* out) { *out << c.name; }

std::string Filled(std::string text, const std::string& folder) {
  if (const auto at = text.find(kFolder); at != std::string::npos)
    text.replace(at, std::string(kFolder).size(), folder);
  return text;
}

std::string RegistryText(const wchar_t* key, const wchar_t* name) {
  wchar_t value[512] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return "";
  return Narrow(value);
}

class SetUpTest : public Win32WindowTest, public testing::WithParamInterface<SetUpCase> {};

TEST_P(SetUpTest, WalksToItsFinalPageRunningTheStandInAndFinishes) {
  // Blanks and a letter beyond ASCII reach the installer and the files as typed.
  const std::string folder = Folder("Tell wick \u03a9");
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(std::string(step.control) + " on page " + std::to_string(static_cast<int>(ShownPage())));
    if (step.action == Step::Press)
      ASSERT_TRUE(Press(step.control)) << "not reachable";
    else
      ASSERT_TRUE(Type(step.control, Filled(step.text, folder))) << "not reachable";
    EXPECT_EQ(messages.shown.size(), 0u) << messages.shown.front().text;
  }
  EXPECT_EQ(ShownPage(), GetParam().finalPage);
  EXPECT_EQ(window->ActivePage(), GetParam().finalPage);
  EXPECT_EQ(Buttons(), "P-F");
  std::vector<std::string> runs;
  for (const std::string& run : GetParam().runs) runs.push_back(Filled(run, folder));
  EXPECT_EQ(SimLogLines(), runs);
  EXPECT_EQ(Text("lblStatus"), "");

  ASSERT_TRUE(Press("btnFinish"));
  EXPECT_TRUE(window->Closed());
  if (GetParam().readMe) {
    runs.push_back("readme");
    EXPECT_EQ(simtest::WaitForLines(root.File("product-sim.log"), runs.size()), runs);
  }
}

const std::vector<Step> kToNetworkType = {
    {Step::Press, "btnNext"}, {Step::Press, "radAccept"}, {Step::Press, "btnNext"}};

std::vector<Step> Then(std::vector<Step> steps, std::initializer_list<Step> more) {
  steps.insert(steps.end(), more);
  return steps;
}

INSTANTIATE_TEST_SUITE_P(
    SetUps, SetUpTest,
    testing::Values(SetUpCase{"LAN",
                              Then(kToNetworkType, {{Step::Press, "btnNext"},
                                                    {Step::Type, "edtLANDirectory", kFolder},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Press, "btnLANInstall"},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Press, "btnLANRenovo"},
                                                    {Step::Press, "btnNext"}}),
                              Page::tabFinished,
                              {"installer [" + std::string(kLanComponents) + "] [/DIR=$folder] [/SILENT]",
                               "database [/SILENT] [$folder\\Data]"}},
                    SetUpCase{"Host",
                              Then(kToNetworkType, {{Step::Press, "radPeer2Peer"},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Type, "edtHostTellwickDir", kFolder},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Press, "btnInstallHostPC"},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Press, "btnP2PRenovo"},
                                                    {Step::Press, "btnNext"}}),
                              Page::tabP2PHostFinished,
                              {"installer [" + std::string(kHostComponents) + "] [/DIR=$folder] [/SILENT]",
                               "database [/SILENT] [$folder\\Data]"}},
                    SetUpCase{"Workstation",
                              Then(kToNetworkType, {{Step::Press, "radPeer2Peer"},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Press, "radWorkstation"},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Type, "edtWorkstationFolder", kFolder},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Press, "btnInstallWorkstation"},
                                                    {Step::Press, "btnNext"},
                                                    {Step::Type, "edtSharedFolder", "\\\\HOST\\TellwickData"},
                                                    {Step::Press, "btnNext"}}),
                              Page::tabP2PWorkstationFinished,
                              {"installer [" + std::string(kWorkstationComponents) + "] [/DIR=$folder] [/SILENT]"},
                              false}),
    [](const auto& info) { return info.param.name; });

// The host's final page, reached as a user does, with the share recorded.
class HostFinishedTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    for (const Step& step : Then(kToNetworkType, {{Step::Press, "radPeer2Peer"},
                                                  {Step::Press, "btnNext"},
                                                  {Step::Press, "btnNext"},
                                                  {Step::Type, "edtHostTellwickDir", folder.c_str()},
                                                  {Step::Press, "btnNext"},
                                                  {Step::Press, "btnInstallHostPC"},
                                                  {Step::Press, "btnNext"},
                                                  {Step::Press, "btnP2PRenovo"},
                                                  {Step::Press, "btnNext"}}))
      ASSERT_TRUE(step.action == Step::Press ? Press(step.control) : Type(step.control, step.text)) << step.control;
    ASSERT_EQ(ShownPage(), Page::tabP2PHostFinished);
  }

  // What the user met in the preview that Print opened.
  struct Preview {
    bool opened = false;
    bool maximised = false;
    bool wizardDisabled = false;
    bool pageButtonsShown = true;
  };

  // Presses Print; while the preview is open, `use` works it from another
  // thread, as a user would, and then the preview is closed.
  Preview PressPrint(const std::function<void(HWND preview)>& use) {
    Preview seen;
    std::thread user([&] {
      HWND preview = nullptr;
      seen.opened = WaitUntil([&] {
        preview = FindWindowW(L"#32770", kPreviewCaption);
        return preview && IsWindowVisible(preview);
      });
      if (!seen.opened) return;
      seen.maximised = IsZoomed(preview);
      seen.wizardDisabled = !IsWindowEnabled(window->Window());
      seen.pageButtonsShown = IsWindowVisible(GetDlgItem(preview, kPreviewNextPage)) ||
                              IsWindowVisible(GetDlgItem(preview, kPreviewPreviousPage));
      use(preview);
      SendMessageTimeoutW(GetDlgItem(preview, IDCANCEL), BM_CLICK, 0, 0, SMTO_BLOCK, 10000, nullptr);
    });
    Press("btnPrint");
    user.join();
    return seen;
  }

  // The preview's Print button, pressed and done with.
  static void PressPreviewPrint(HWND preview) {
    SendMessageTimeoutW(GetDlgItem(preview, kPreviewPrint), BM_CLICK, 0, 0, SMTO_BLOCK, 10000, nullptr);
  }

  const std::string folder = Folder("Host");
};

TEST_F(HostFinishedTest, ShowsTheAddressSharesTheDataFolderAndFinishesWithTheReadMe) {
  EXPECT_EQ(shares.calls, (std::vector<std::string>{"delete TellwickData", "add TellwickData " + folder + "\\Data"}));
  // The window's own text is the page text's plain text, as a screen reader reads it.
  EXPECT_NE(Text("htmWorkstationInfo").find("network address: \\\\RECEPTION\\TellwickData."), std::string::npos)
      << Text("htmWorkstationInfo");

  // Finish starts the read-me program the installer put there, and closes.
  ASSERT_TRUE(Press("btnFinish"));
  EXPECT_TRUE(window->Closed());
  const auto lines = simtest::WaitForLines(root.File("product-sim.log"), 3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "readme");
}

TEST_F(HostFinishedTest, PrintPreviewsTheSheetModallyAndPrintsOneJobOfOnePagePerPress) {
  std::vector<PrintedJob> jobs;
  printers.choose = [&jobs](HWND) { return std::make_unique<MetafilePrinter>(jobs); };

  const Preview first = PressPrint([](HWND preview) {
    PressPreviewPrint(preview);
    PressPreviewPrint(preview);
  });
  EXPECT_TRUE(first.opened);
  EXPECT_TRUE(first.maximised);
  EXPECT_TRUE(first.wizardDisabled);
  EXPECT_FALSE(first.pageButtonsShown);  // one page: nothing to turn
  // A second preview prepares the sheet afresh: still one page.
  EXPECT_TRUE(PressPrint(&PressPreviewPrint).opened);

  ASSERT_EQ(jobs.size(), 3u);
  for (const PrintedJob& job : jobs) {
    EXPECT_EQ(job.pages, 1);
    EXPECT_NE(job.metafile, nullptr);
    DeleteEnhMetaFile(job.metafile);
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(IsWindowEnabled(window->Window()));
  EXPECT_EQ(ShownPage(), Page::tabP2PHostFinished);
}

TEST_F(HostFinishedTest, WithoutAPrinterPrintSaysSoAndTheWizardStaysOnItsPage) {
  EXPECT_TRUE(PressPrint(&PressPreviewPrint).opened);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, Box::Error);
  EXPECT_EQ(messages.shown[0].text, "Cannot print to the default printer: no printer is installed.");
  EXPECT_FALSE(window->Closed());
  EXPECT_TRUE(IsWindowEnabled(window->Window()));
  EXPECT_EQ(ShownPage(), Page::tabP2PHostFinished);
  EXPECT_EQ(Buttons(), "P-F");
}

TEST_F(Win32WindowTest, TheWorkstationsFinishWritesItsIniFileAndTheRegistry) {
  const std::string folder = Folder("Station");
  for (const Step& step : Then(kToNetworkType, {{Step::Press, "radPeer2Peer"},
                                                {Step::Press, "btnNext"},
                                                {Step::Press, "radWorkstation"},
                                                {Step::Press, "btnNext"},
                                                {Step::Type, "edtWorkstationFolder", folder.c_str()},
                                                {Step::Press, "btnNext"},
                                                {Step::Press, "btnInstallWorkstation"},
                                                {Step::Press, "btnNext"}}))
    ASSERT_TRUE(step.action == Step::Press ? Press(step.control) : Type(step.control, step.text)) << step.control;
  ASSERT_EQ(ShownPage(), Page::tabP2PWorkstationDataFolder);
  EXPECT_EQ(Buttons(), "P--");
  ASSERT_TRUE(Type("edtSharedFolder", "\\\\HOST\\TellwickData"));
  EXPECT_EQ(Buttons(), "PN-");
  ASSERT_TRUE(Type("edtSharedFolder", ""));
  EXPECT_EQ(Buttons(), "P--");
  ASSERT_TRUE(Type("edtSharedFolder", "\\\\HOST\\TellwickData"));
  ASSERT_TRUE(Press("btnNext"));
  ASSERT_TRUE(Press("btnFinish"));

  EXPECT_TRUE(window->Closed());
  const std::string ini = ReadSettingsText(folder + "\\TELLWICK.INI");
  EXPECT_NE(ini.find("[Settings]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("DataDirectory=\\\\HOST\\TellwickData"), std::string::npos) << ini;
  EXPECT_EQ(RegistryText(L"Software\\Orvane\\Tellwick\\General", L"DataDirectory"), "\\\\HOST\\TellwickData");
}

// ---------------------------------------------------------------------------
// Messages

struct EmptyFieldCase {
  const char* name;
  std::vector<Step> steps;  // from the Intro page to the folder page
  Page page;
  const char* message;
};

void PrintTo(const EmptyFieldCase& c, std::ostream* out) { *out << c.name; }

class EmptyFieldTest : public Win32WindowTest, public testing::WithParamInterface<EmptyFieldCase> {};

TEST_P(EmptyFieldTest, NextOnAnEmptyFolderFieldTellsWhyAndStays) {
  for (const Step& step : GetParam().steps) ASSERT_TRUE(Press(step.control)) << step.control;
  ASSERT_EQ(ShownPage(), GetParam().page);
  ASSERT_TRUE(Press("btnNext"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, Box::Information);
  EXPECT_EQ(messages.shown[0].text, GetParam().message);
  EXPECT_EQ(ShownPage(), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Pages, EmptyFieldTest,
                         testing::Values(EmptyFieldCase{"LAN", Then(kToNetworkType, {{Step::Press, "btnNext"}}),
                                                        Page::tabLAN, "You have not specified a network folder!"},
                                         EmptyFieldCase{"Host",
                                                        Then(kToNetworkType, {{Step::Press, "radPeer2Peer"},
                                                                              {Step::Press, "btnNext"},
                                                                              {Step::Press, "btnNext"}}),
                                                        Page::tabP2PHost, "You have not specified a local folder!"},
                                         EmptyFieldCase{"Workstation",
                                                        Then(kToNetworkType, {{Step::Press, "radPeer2Peer"},
                                                                              {Step::Press, "btnNext"},
                                                                              {Step::Press, "radWorkstation"},
                                                                              {Step::Press, "btnNext"}}),
                                                        Page::tabP2PWorkstation,
                                                        "You have not specified a local folder for Tellwick!"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Win32WindowTest, CancelClosesTheWindowOnlyWhenConfirmed) {
  messages.confirmAnswers = {false, true};
  ASSERT_TRUE(Press("btnCancel"));
  EXPECT_FALSE(window->Closed());
  EXPECT_EQ(ShownPage(), Page::tabIntro);
  ASSERT_TRUE(Press("btnCancel"));
  EXPECT_TRUE(window->Closed());
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, "Setup has not been completed, are you sure you want to cancel?");
}

// ---------------------------------------------------------------------------
// While a program runs

double ThreadSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

TEST_F(Win32WindowTest, WhileTheInstallerRunsTheWindowPaintsButTakesNoInputAndStaysOpen) {
  const simtest::ScopedEnvironment runFor("TELLWICK_SIM_SLEEP_MS", "2000");
  for (const Step& step : Then(kToNetworkType, {{Step::Press, "btnNext"}})) ASSERT_TRUE(Press(step.control));
  ASSERT_TRUE(Type("edtLANDirectory", Folder("Tellwick")));
  ASSERT_TRUE(Press("btnNext"));
  ASSERT_EQ(ShownPage(), Page::tabLANReady);

  const HWND main = window->Window();
  const HWND status = H("lblStatus");
  const HWND previous = H("btnPrevious");
  const HWND cancel = H("btnCancel");
  std::wstring statusDuringRun;
  std::atomic<bool> enabledDuringRun = true;
  std::atomic<bool> painted = false;
  std::atomic<bool> acted = false;
  std::thread user([&] {
    if (!WaitUntil([&] { return !TextFromAfar(status).empty(); })) return;
    statusDuringRun = TextFromAfar(status);
    enabledDuringRun = IsWindowEnabled(main);
    // A click as the mouse gives it, on Previous.
    RECT box;
    GetWindowRect(previous, &box);
    SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof click[0]);
    // Clicks and keys that reach the window's queue all the same.
    PostMessageW(cancel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(cancel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageW(previous, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(previous, WM_KEYDOWN, VK_SPACE, 0);
    PostMessageW(previous, WM_KEYUP, VK_SPACE, 0);
    SendMessageTimeoutW(previous, BM_CLICK, 0, 0, SMTO_BLOCK, 2000, nullptr);
    // The close box, Alt+F4 and the taskbar's Close.
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageW(main, WM_CLOSE, 0, 0);
    acted = true;
    InvalidateRect(status, nullptr, TRUE);
    painted = WaitUntil([&] { return !GetUpdateRect(status, nullptr, FALSE); }, std::chrono::seconds(1));
  });
  const double processorBefore = ThreadSeconds();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Press("btnLANInstall"));
  const double processor = ThreadSeconds() - processorBefore;
  user.join();
  window->ProcessMessages();

  ASSERT_TRUE(acted) << "the run ended before the user acted";
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
  EXPECT_EQ(statusDuringRun, L"Launching installer - please wait...");
  EXPECT_FALSE(enabledDuringRun);
  EXPECT_TRUE(painted) << "the window was not painted during the run";
  EXPECT_LT(processor, 0.5) << "seconds of processor time the window's thread used while waiting";

  EXPECT_FALSE(window->Closed());
  EXPECT_EQ(ShownPage(), Page::tabLANReady);
  EXPECT_EQ(messages.shown.size(), 0u) << "Cancel reached the window";
  EXPECT_EQ(SimLogLines().size(), 1u);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(Buttons(), "PN-");
  EXPECT_EQ(Text("lblStatus"), "");
}

// ---------------------------------------------------------------------------
// The keyboard

class KeyboardTest : public Win32WindowTest {
 protected:
  // A key as the keyboard gives it to the control with the focus.
  void Key(WPARAM key) {
    const HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    window->ProcessMessages();
  }
  std::string Focused() const { return window->NameOf(GetFocus()); }
};

TEST_F(KeyboardTest, TabEnterSpaceAndArrowsWorkTheWizardAsInADialog) {
  EXPECT_EQ(Focused(), "btnAbout");
  Key(VK_TAB);
  EXPECT_EQ(Focused(), "btnNext");
  Key(VK_ESCAPE);  // nothing
  EXPECT_EQ(ShownPage(), Page::tabIntro);
  Key(VK_RETURN);  // presses the focused button
  ASSERT_EQ(ShownPage(), Page::tabLicence);
  EXPECT_EQ(messages.shown.size(), 0u);

  // The bar first, then the page; disabled buttons are passed over, and a
  // group of radio buttons is reached at its checked one.
  SetFocus(H("btnAbout"));
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) {
    Key(VK_TAB);
    order.push_back(Focused());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"btnPrevious", "btnCancel", "mmoLicence", "radDontAccept", "btnAbout"}));

  // An arrow checks the other radio button, which enables Next.
  SetFocus(H("radDontAccept"));
  Key(VK_UP);
  EXPECT_EQ(Focused(), "radAccept");
  EXPECT_TRUE(Checked("radAccept"));
  EXPECT_EQ(Buttons(), "PN-");
  SetFocus(H("btnNext"));
  Key(VK_SPACE);
  ASSERT_EQ(ShownPage(), Page::tabNetworkType);

  SetFocus(H("radLAN"));
  Key(VK_DOWN);
  EXPECT_TRUE(Checked("radPeer2Peer"));
  EXPECT_TRUE(Shown("pnlPeer2Peer") && Shown("linPeer2Peer"));
  EXPECT_FALSE(Shown("pnlLAN") || Shown("linLAN"));
  Key(VK_UP);
  EXPECT_TRUE(Shown("pnlLAN"));
  SetFocus(H("btnNext"));
  Key(VK_RETURN);
  ASSERT_EQ(ShownPage(), Page::tabLAN);

  // The folder field's browse button comes after it, and Enter presses it.
  SetFocus(H("edtLANDirectory"));
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), window->BrowseButton("edtLANDirectory"));
  folderDialog.nextAnswer = "C:\\Chosen \u03a9";
  Key(VK_RETURN);
  ASSERT_EQ(folderDialog.calls.size(), 1u);
  EXPECT_EQ(folderDialog.calls[0].title, "Select a network folder");
  EXPECT_EQ(folderDialog.calls[0].startFolder, WithTrailingSeparator(root.File("wizard")));
  EXPECT_EQ(Text("edtLANDirectory"), "C:\\Chosen \u03a9");
}

// ---------------------------------------------------------------------------
// Layout

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

RECT WithinParent(HWND control) {
  RECT box;
  GetWindowRect(control, &box);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
  return box;
}

// The control kinds whose box is the table's own, scaled.
bool PlacedAsTheTableSays(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::PageText || kind == ControlKind::Picture ||
         kind == ControlKind::Panel;
}

void ExpectPlacedAtDpi(const Win32MainWindow& window, UINT dpi) {
  std::vector<const ControlDef*> controls;
  for (const ControlDef& c : kFrameControls) controls.push_back(&c);
  for (const PageDef& page : kPages)
    for (const ControlDef& c : page.controls) controls.push_back(&c);
  for (const ControlDef* c : controls) {
    SCOPED_TRACE(std::string(c->name));
    // Asking for a control of a page not shown yet builds the page.
    const HWND handle = window.Handle(c->name);
    const HWND control = FindControlWindow(window.Window(), c->name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control, handle);
    const std::wstring expectedClass =
        c->kind == ControlKind::Button || c->kind == ControlKind::Radio || c->kind == ControlKind::CheckBox ? L"Button"
        : c->kind == ControlKind::FolderField || c->kind == ControlKind::TextBox || c->kind == ControlKind::Memo
            ? L"Edit"
        : c->kind == ControlKind::Label ? L"Static"
                                        : L"TellwickControl";
    EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), expectedClass.c_str()), 0) << Narrow(ClassOf(control));
    if (c->name == "btnPrint") continue;  // moved beside its sentence
    if (PlacedAsTheTableSays(c->kind)) {
      const RECT box = WithinParent(control);
      EXPECT_EQ(box.left, Scale(c->rect.left, dpi));
      EXPECT_EQ(box.top, Scale(c->rect.top, dpi));
      EXPECT_EQ(box.right - box.left, Scale(c->rect.width, dpi));
      EXPECT_EQ(box.bottom - box.top, Scale(c->rect.height, dpi));
    }
    // A field is its frame, at the table's box, holding the edit and the
    // browse button side by side.
    if (c->kind == ControlKind::FolderField || c->kind == ControlKind::TextBox || c->kind == ControlKind::Memo) {
      const HWND frame = GetParent(control);
      const RECT box = WithinParent(frame);
      EXPECT_EQ(box.left, Scale(c->rect.left, dpi));
      EXPECT_EQ(box.top, Scale(c->rect.top, dpi));
      EXPECT_EQ(box.right - box.left, Scale(c->rect.width, dpi));
      EXPECT_EQ(box.bottom - box.top, Scale(c->rect.height, dpi));
      RECT inside;
      GetClientRect(frame, &inside);
      const RECT edit = WithinParent(control);
      EXPECT_GT(edit.left, 0);
      EXPECT_GT(edit.top, 0);
      EXPECT_LT(edit.bottom, inside.bottom);
      if (const HWND browse = window.BrowseButton(c->name)) {
        const RECT button = WithinParent(browse);
        EXPECT_GE(button.left, edit.right);
        EXPECT_LT(button.right, inside.right);
      } else {
        EXPECT_LT(edit.right, inside.right);
      }
    }
    // A label sized to its text ends before its field begins.
    if (c->kind == ControlKind::Label && !c->buddy.empty()) {
      const RECT label = WithinParent(control);
      EXPECT_GT(label.right - label.left, 0);
      EXPECT_LT(label.right, Scale(FindFormControl(c->buddy)->rect.left, dpi));
    }
  }
}

TEST_F(Win32WindowTest, EveryControlStandsWhereTheTablesSayAtTheWindowsDpi) {
  const UINT dpi = DpiOf(window->Window());
  RECT client;
  GetClientRect(window->Window(), &client);
  EXPECT_EQ(client.right, Scale(kClientWidth, dpi));
  EXPECT_EQ(client.bottom, Scale(kClientHeight, dpi));
  ExpectPlacedAtDpi(*window, dpi);
  // The Print button stands right of the sentence that names it.
  EXPECT_GE(WithinParent(H("btnPrint")).left, Scale(FindFormControl("btnPrint")->rect.left, dpi));
}

// A page costs nothing at start-up: its controls are made when it is first
// shown, at the dpi the window has then.
TEST_F(Win32WindowTest, APagesControlsAreMadeWhenThePageIsFirstShown) {
  const PageDef& host = PageOf(Page::tabP2PHostFinished);
  const std::string name(host.controls.front().name);
  EXPECT_EQ(FindControlWindow(window->Window(), name), nullptr);
  window->ShowPage(Page::tabP2PHostFinished);
  EXPECT_NE(FindControlWindow(window->Window(), name), nullptr);
  EXPECT_GE(WithinParent(H("btnPrint")).left, Scale(FindFormControl("btnPrint")->rect.left, DpiOf(window->Window())));
}

TEST_F(Win32WindowTest, MovedToAMonitorOfAnotherDpiEveryControlIsPlacedAnew) {
  const UINT dpi = DpiOf(window->Window()) * 5 / 4;
  RECT suggested;
  GetWindowRect(window->Window(), &suggested);
  suggested.right = suggested.left + (suggested.right - suggested.left) * 5 / 4;
  suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * 5 / 4;
  SendMessageW(window->Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(window->Dpi(), dpi);
  ExpectPlacedAtDpi(*window, dpi);
  RECT now;
  GetWindowRect(window->Window(), &now);
  EXPECT_TRUE(EqualRect(&now, &suggested))
      << now.left << "," << now.top << " " << now.right << "," << now.bottom << " for " << suggested.left << ","
      << suggested.top << " " << suggested.right << "," << suggested.bottom;
}

}  // namespace
}  // namespace tw::test
