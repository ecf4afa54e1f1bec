// The Win32 window driven with window messages: the three set-ups to their
// final pages with the stand-in as installer and database tool, the
// validation messages, the wait of a run, the keyboard and the layout.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "gui/win32/dpi.h"
#include "settings/settings_keys.h"
#include "support/product_sim.h"
#include "win32/window_fixture.h"

namespace tw::test {
namespace {

const std::string kLanComponents = simtest::ComponentsArgument(SetupKind::Lan);
const std::string kHostComponents = simtest::ComponentsArgument(SetupKind::Host);
const std::string kWorkstationComponents = simtest::ComponentsArgument(SetupKind::Workstation);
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
    // Its rectangle, and the one it is restored to, at least the work area's size.
    bool workAreaSized = false;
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
      MONITORINFO monitor{};
      monitor.cbSize = sizeof monitor;
      GetMonitorInfoW(MonitorFromWindow(preview, MONITOR_DEFAULTTOPRIMARY), &monitor);
      const auto covers = [&monitor](const RECT& r) {
        return r.right - r.left >= monitor.rcWork.right - monitor.rcWork.left &&
               r.bottom - r.top >= monitor.rcWork.bottom - monitor.rcWork.top;
      };
      RECT now{};
      GetWindowRect(preview, &now);
      WINDOWPLACEMENT placement{};
      placement.length = sizeof placement;
      GetWindowPlacement(preview, &placement);
      seen.workAreaSized = covers(now) && covers(placement.rcNormalPosition);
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

// With the system's own share service, which Wine does not have: the wizard
// says so, the database is still made, and the final page tells the truth.
class HostWithTheSystemsSharesTest : public HostFinishedTest {
 protected:
  void SetUp() override {
    hostStep.UseShares(*systemShares);
    HostFinishedTest::SetUp();
  }
  std::unique_ptr<ShareService> systemShares = CreateShareService();
};

TEST_F(HostWithTheSystemsSharesTest, AShareThatFailsIsToldOnTheFinalPage) {
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, Box::Warning);
  EXPECT_NE(messages.shown[0].text.find("D:(A;;0x1301bf;;;AU)"), std::string::npos) << messages.shown[0].text;
  const std::string page = Text("htmWorkstationInfo");
  EXPECT_NE(page.find("cannot reach the data folder yet"), std::string::npos) << page;
  EXPECT_NE(page.find("(error 50"), std::string::npos) << page;
  EXPECT_EQ(page.find("\\\\RECEPTION\\TellwickData"), std::string::npos) << page;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Widen(folder + "\\Data\\Tellwick.db"))));
}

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
  EXPECT_TRUE(first.workAreaSized);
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

// ---------------------------------------------------------------------------
// High contrast

// A black high-contrast scheme for the length of a test, as the user would
// choose it; the scheme before is restored however the test ends. Wine takes
// the colours but keeps no high-contrast flag: where it refuses the flag, the
// window is told through its seam.
class BlackHighContrast {
 public:
  BlackHighContrast() {
    for (std::size_t i = 0; i < std::size(kIndices); ++i) saved_[i] = GetSysColor(kIndices[i]);
    const COLORREF black[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0),  RGB(255, 255, 255),
                              RGB(0, 0, 0), RGB(255, 255, 0),   RGB(0, 255, 0)};
    SetSysColors(static_cast<int>(std::size(kIndices)), kIndices, black);
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    contrast.dwFlags = HCF_HIGHCONTRASTON;
    if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast, 0) || !HighContrast())
      AnswerHighContrast(true);
  }
  ~BlackHighContrast() {
    AnswerHighContrast(std::nullopt);
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast, 0);
    SetSysColors(static_cast<int>(std::size(kIndices)), kIndices, saved_);
  }
  BlackHighContrast(const BlackHighContrast&) = delete;
  BlackHighContrast& operator=(const BlackHighContrast&) = delete;

 private:
  static constexpr int kIndices[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT,
                                     COLOR_INFOBK, COLOR_INFOTEXT,   COLOR_GRAYTEXT};
  COLORREF saved_[std::size(kIndices)] = {};
};

// The pixels of a window as the screen shows them.
std::vector<COLORREF> Pixels(HWND window, RECT& box) {
  GetClientRect(window, &box);
  const HDC screen = GetDC(window);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, box.right, box.bottom);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, box.right, box.bottom, screen, 0, 0, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < box.bottom; ++y)
    for (int x = 0; x < box.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(window, screen);
  return pixels;
}

TEST_F(HostFinishedTest, WithHighContrastNoTextIsDrawnInItsBackgroundsColour) {
  const BlackHighContrast scheme;
  ASSERT_TRUE(HighContrast());
  SendMessageW(window->Window(), WM_SYSCOLORCHANGE, 0, 0);
  window->ProcessMessages();

  // Each label, radio button and the status line is told the system's colours.
  std::vector<std::string> names;
  for (const ControlDef& def : kFrameControls) names.emplace_back(def.name);
  for (const PageDef& page : kPages)
    for (const ControlDef& def : page.controls)
      if (def.kind == ControlKind::Label || def.kind == ControlKind::Radio || def.kind == ControlKind::CheckBox)
        names.emplace_back(def.name);
  const HDC dc = CreateCompatibleDC(nullptr);
  for (const std::string& name : names) {
    const HWND control = H(name);
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    if (lstrcmpiW(kind, L"STATIC") != 0 && lstrcmpiW(kind, L"BUTTON") != 0) continue;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SendMessageW(GetParent(control), lstrcmpiW(kind, L"STATIC") == 0 ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN,
                 reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    EXPECT_NE(GetTextColor(dc), GetBkColor(dc)) << name;
    EXPECT_TRUE(GetBkColor(dc) == RGB(0, 0, 0)) << name << " keeps a background of its own";
  }
  DeleteDC(dc);

  // The heading band and the page give up their white, the address its blue;
  // the page text is drawn in the system's text colour.
  RECT box;
  const std::vector<COLORREF> page = Pixels(window->PageWindow(Page::tabP2PHostFinished), box);
  const auto count = [&page](COLORREF colour) { return std::count(page.begin(), page.end(), colour); };
  EXPECT_EQ(count(RGB(0, 0, 128)), 0) << "the address kept its blue";
  EXPECT_GT(count(RGB(255, 255, 255)), 0) << "no text in the system's text colour";
  EXPECT_GT(count(RGB(0, 0, 0)), static_cast<long>(page.size() / 2)) << "the page kept its own background";
  const std::vector<COLORREF> band = Pixels(H("pnlHeading"), box);
  EXPECT_LT(std::count(band.begin(), band.end(), RGB(255, 255, 255)) * 4, static_cast<long>(band.size()))
      << "the heading band kept its white";
}

// ---------------------------------------------------------------------------
// Screen readers

// What a screen reader hears for a window: the name of its accessible object.
std::wstring HeardName(HWND window) {
  // From the system's accessibility library, as a screen reader takes it.
  static const auto objectFromWindow =
      reinterpret_cast<decltype(&AccessibleObjectFromWindow)>(reinterpret_cast<void*>(GetProcAddress(
          LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "AccessibleObjectFromWindow")));
  IAccessible* object = nullptr;
  if (!objectFromWindow ||
      FAILED(objectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                              reinterpret_cast<void**>(&object))) ||
      !object)
    return L"(no accessible object)";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring heard = L"(no name)";
  if (object->get_accName(self, &name) == S_OK && name) heard = name;
  SysFreeString(name);
  object->Release();
  return heard;
}

// Every field is named by its label, the licence text and every picture by
// their names in the tables, the same names the Qt window gives; a page text
// reads as its text. Read as a screen reader reads them where Wine answers;
// Wine keeps no names given to a window, so for the fields and the licence
// the names are read as given, through the window's record of them.
TEST_F(Win32WindowTest, ScreenReadersHearTheNamesFromTheTables) {
  int heard = 0;
  std::string recorded;
  const auto check = [&](std::span<const ControlDef> table) {
    for (const ControlDef& def : table) {
      std::string expected(def.accessibleName);
      if (def.kind == ControlKind::FolderField || def.kind == ControlKind::TextBox)
        for (const ControlDef& label : table)
          if (label.kind == ControlKind::Label && label.buddy == def.name) expected = label.text;
      if (def.kind == ControlKind::PageText) expected = PlainText(ParseMarkup(window->Text(def.name)));
      const bool named = def.kind == ControlKind::FolderField || def.kind == ControlKind::TextBox ||
                         def.kind == ControlKind::Memo || def.kind == ControlKind::Picture ||
                         def.kind == ControlKind::PageText;
      // A page text that says nothing yet (the check's verdicts) has no name to hear.
      if (!named || (def.kind == ControlKind::PageText && expected.empty())) continue;
      SCOPED_TRACE(std::string(def.name));
      ASSERT_FALSE(expected.empty()) << "the tables name it nowhere";
      const HWND control = H(def.name);
      if (HeardName(control) == Widen(expected)) {
        ++heard;
      } else {
        EXPECT_NE(def.kind, ControlKind::Picture) << "Wine reads a picture's name from its window";
        EXPECT_NE(def.kind, ControlKind::PageText) << "Wine reads a page text from its window";
        EXPECT_EQ(window->AccessibleName(control), Widen(expected));
        recorded += " " + std::string(def.name);
      }
    }
  };
  check(kFrameControls);
  for (const PageDef& page : kPages) check(page.controls);
  std::printf("Names heard as a screen reader hears them: %d; read as given:%s\n", heard, recorded.c_str());
  EXPECT_GT(heard, 0);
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
  wchar_t cue[64] = {};
  ASSERT_TRUE(SendMessageW(H("edtSharedFolder"), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 64));
  EXPECT_EQ(std::wstring(cue), L"\\\\HOST\\TellwickData");
  ASSERT_TRUE(Type("edtSharedFolder", "\\\\HOST\\TellwickData"));
  EXPECT_EQ(Buttons(), "PN-");
  // The check beside the field, through the real modal wait; its verdicts below.
  dataFolderCheck.result = FakeDataFolderCheck::FailingAt(CheckStep::Probe, Verdict::ReadOnly);
  ASSERT_TRUE(Press("btnCheckDataFolder"));
  EXPECT_EQ(dataFolderCheck.checked, std::vector<std::string>{"\\\\HOST\\TellwickData"});
  EXPECT_TRUE(Shown("htmDataFolderCheck"));
  EXPECT_NE(Text("htmDataFolderCheck").find("Not usable yet: TellwickData on HOST is read-only for you"),
            std::string::npos)
      << Text("htmDataFolderCheck");
  dataFolderCheck.result = FakeDataFolderCheck::Passing();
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
  SetFocus(H("btnNext"));  // as a click or Enter on Next leaves it
  ASSERT_TRUE(Press("btnNext"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, Box::Information);
  EXPECT_EQ(messages.shown[0].text, GetParam().message);
  EXPECT_EQ(ShownPage(), GetParam().page);
  // Typing goes on in the field the message was about.
  EXPECT_EQ(window->NameOf(GetFocus()), PageOf(GetParam().page).focus);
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
  std::atomic<bool> buttonsLookedEnabled = true;
  std::atomic<bool> waitCursor = false;
  std::atomic<LONG_PTR> progressStyle = 0;
  std::wstring elapsedLater;
  std::atomic<bool> painted = false;
  std::atomic<bool> acted = false;
  std::thread user([&] {
    if (!WaitUntil([&] { return !TextFromAfar(status).empty(); })) return;
    statusDuringRun = TextFromAfar(status);
    enabledDuringRun = IsWindowEnabled(main);
    // The window looks busy: its buttons drawn disabled, a moving bar on the
    // page with the time beside it, and the wait cursor over it.
    buttonsLookedEnabled = IsWindowEnabled(previous) || IsWindowEnabled(cancel) || IsWindowEnabled(H("btnAbout")) ||
                           IsWindowEnabled(H("btnLANInstall"));
    const HWND page = window->PageWindow(Page::tabLANReady);
    const HWND bar = FindWindowExW(page, nullptr, PROGRESS_CLASSW, nullptr);
    if (bar && IsWindowVisible(bar)) progressStyle = GetWindowLongPtrW(bar, GWL_STYLE);
    HWND elapsed = nullptr;
    for (HWND child = GetWindow(page, GW_CHILD); child && !elapsed; child = GetWindow(child, GW_HWNDNEXT))
      if (IsWindowVisible(child) && TextFromAfar(child).find(L':') != std::wstring::npos) elapsed = child;
    WaitUntil([&] { return elapsed && TextFromAfar(elapsed) != L"0:00"; }, std::chrono::milliseconds(1500));
    elapsedLater = elapsed ? TextFromAfar(elapsed) : L"(none)";
    // A click as the mouse gives it, on Previous.
    RECT box;
    GetWindowRect(previous, &box);
    SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    CURSORINFO cursor{};
    cursor.cbSize = sizeof cursor;
    waitCursor = WaitUntil([&] { return GetCursorInfo(&cursor) && cursor.hCursor == LoadCursorW(nullptr, IDC_WAIT); },
                           std::chrono::milliseconds(500));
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
  EXPECT_FALSE(buttonsLookedEnabled);
  EXPECT_TRUE(progressStyle & PBS_MARQUEE) << "no moving progress bar on the page during the run";
  EXPECT_EQ(elapsedLater, L"0:01");
  EXPECT_TRUE(waitCursor) << "no wait cursor over the window during the run";
  EXPECT_TRUE(painted) << "the window was not painted during the run";
  EXPECT_LT(processor, 0.5) << "seconds of processor time the window's thread used while waiting";

  EXPECT_FALSE(window->Closed());
  EXPECT_EQ(ShownPage(), Page::tabLANReady);
  EXPECT_EQ(messages.shown.size(), 0u) << "Cancel reached the window";
  EXPECT_EQ(SimLogLines().size(), 1u);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(Buttons(), "PN-");
  EXPECT_TRUE(IsWindowEnabled(H("btnCancel")) && IsWindowEnabled(H("btnAbout")) && IsWindowEnabled(H("btnLANInstall")));
  EXPECT_EQ(Text("lblStatus"), "");
  EXPECT_EQ(FindWindowExW(window->PageWindow(Page::tabLANReady), nullptr, PROGRESS_CLASSW, nullptr), nullptr);
  EXPECT_TRUE(Shown("lblLANReadyOutcome"));
  EXPECT_EQ(Text("lblLANReadyOutcome"), "Tellwick was installed in " + Folder("Tellwick") + ".");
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

// Alt with a button's letter presses it, from wherever the focus is; the
// buttons of the hidden pages, which share letters, do not answer.
TEST_F(KeyboardTest, AccessKeysPressTheirButtons) {
  // The keys as the keyboard gives them; the loop's translation makes the character.
  const auto alt = [this](wchar_t letter) {
    const HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    PostMessageW(focus, WM_SYSKEYDOWN, VkKeyScanW(letter) & 0xFF, 0x20000001);
    PostMessageW(focus, WM_SYSKEYUP, VkKeyScanW(letter) & 0xFF, static_cast<LPARAM>(0xE0000001));
    window->ProcessMessages();
  };
  // The other set-ups' Install buttons exist, on their hidden pages.
  H("btnInstallHostPC");
  H("btnInstallWorkstation");
  alt(L'n');
  ASSERT_EQ(ShownPage(), Page::tabLicence);
  alt(L'p');
  ASSERT_EQ(ShownPage(), Page::tabIntro);
  alt(L'a');
  EXPECT_EQ(about.shown, 1);
  for (const Step& step : Then(kToNetworkType, {{Step::Press, "btnNext"}})) ASSERT_TRUE(Press(step.control));
  ASSERT_TRUE(Type("edtLANDirectory", Folder("Tellwick")));
  SetFocus(H("edtLANDirectory"));
  alt(L'N');
  ASSERT_EQ(ShownPage(), Page::tabLANReady);
  alt(L'i');
  EXPECT_EQ(SimLogLines().size(), 1u);
  EXPECT_NE(SimLogLines().at(0).find("Menulinks]"), std::string::npos) << "not the LAN's installer run";
  alt(L'c');
  EXPECT_EQ(messages.shown.size(), 1u) << "Cancel did not ask";
  // The captions keep their words.
  for (const AccessKey& key : kAccessKeys) {
    SCOPED_TRACE(std::string(key.control));
    const std::wstring shown = WindowText(H(key.control));
    ASSERT_NE(shown.find(L'&'), std::wstring::npos);
    EXPECT_EQ(towupper(shown[shown.find(L'&') + 1]), static_cast<wchar_t>(key.key));
    const ControlDef* def = FindControl(kFrameControls, key.control);
    for (const PageDef& page : kPages)
      if (!def) def = FindControl(page.controls, key.control);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(window->Text(key.control), def->text);
  }
}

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
