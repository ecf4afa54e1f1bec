// The system's dialogs as the window uses them: the message boxes' titles
// and answers, and the About window read from the version resource.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "gui/win32/about_box.h"
#include "gui/win32/folder_dialog.h"
#include "gui/win32/message_boxes.h"
#include "gui/win32/usage_box.h"
#include "platform/win32/wide.h"
#include "win32/window_fixture.h"
#include "wizard/unattended.h"

namespace tw::test {
namespace {

// A dialog of this program with that title, once it shows.
HWND WaitForDialog(const wchar_t* title) {
  HWND found = nullptr;
  WaitUntil([&] {
    // "#32770" is the system's dialog window class. Callers check the result for null, since the
    // last lookup is returned however the wait ends.
    found = FindWindowW(L"#32770", title);
    return found && IsWindowVisible(found);
  });
  return found;
}

void PostKey(HWND dialog, WPARAM key) {
  // Posted rather than sent, so the call returns while the dialog's modal loop handles the keys.
  PostMessageW(dialog, WM_KEYDOWN, key, 1);
  PostMessageW(dialog, WM_KEYUP, key, 0xC0000001);
}

std::vector<std::wstring> Texts(HWND dialog) {
  std::vector<std::wstring> texts;
  // Walks the direct children in z-order and reads each through TextFromAfar.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    texts.push_back(TextFromAfar(child));
  return texts;
}

bool Has(const std::vector<std::wstring>& texts, const std::wstring& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct ConfirmCase {
  const char* name;
  // answer plays the user's action on the open box, and yes is the value Confirm must return.
  void (*answer)(HWND box);
  bool yes;
};

void PrintTo(const ConfirmCase& c, std::ostream* out) { *out << c.name; }

class ConfirmTest : public testing::TestWithParam<ConfirmCase> {
 protected:
  ComApartment com;
};

TEST_P(ConfirmTest, TheQuestionIsAnsweredYesOnlyByYes) {
  Win32MessageBoxes boxes(nullptr);
  std::vector<std::wstring> texts;
  // The user thread waits for the box that Confirm blocks in, then records its texts and answers.
  // If no box appears, it returns and texts stays empty, so the expectations fail.
  std::thread user([&] {
    const HWND box = WaitForDialog(L"Confirm");
    if (!box) return;
    texts = Texts(box);
    GetParam().answer(box);
  });
  const bool answer = boxes.Confirm("Setup has not been completed, are you sure you want to cancel?");
  // Joined before any expectation, so texts is not read while the thread may still write it.
  user.join();
  EXPECT_EQ(answer, GetParam().yes);
  EXPECT_TRUE(Has(texts, L"Setup has not been completed, are you sure you want to cancel?"));
  EXPECT_TRUE(Has(texts, L"&Yes"));
  EXPECT_TRUE(Has(texts, L"&No"));
}

// Only Enter, on the default Yes button, answers yes; Escape, the close box and No must all answer
// No.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmTest,
    testing::Values(ConfirmCase{"EnterPressesYes", [](HWND box) { PostKey(box, VK_RETURN); }, true},
                    ConfirmCase{"EscapeAnswersNo", [](HWND box) { PostKey(box, VK_ESCAPE); }, false},
                    ConfirmCase{"TheCloseBoxAnswersNo", [](HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); },
                                false},
                    ConfirmCase{"No", [](HWND box) { SendMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0); }, false}),
    [](const auto& info) { return info.param.name; });

struct TitleCase {
  const char* name;
  // A pointer to the MessageBoxes member to call, so one body covers every box kind.
  void (MessageBoxes::*show)(const std::string&);
  const wchar_t* title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class TitleTest : public testing::TestWithParam<TitleCase> {
 protected:
  ComApartment com;
};

TEST_P(TitleTest, EachBoxHasItsTitleAndOk) {
  Win32MessageBoxes boxes(nullptr);
  std::vector<std::wstring> texts;
  std::thread user([&] {
    const HWND box = WaitForDialog(GetParam().title);
    if (!box) return;
    texts = Texts(box);
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  });
  (boxes.*GetParam().show)("You have not specified a network folder!");
  user.join();
  EXPECT_TRUE(Has(texts, L"You have not specified a network folder!"));
  EXPECT_TRUE(Has(texts, L"OK"));
}

INSTANTIATE_TEST_SUITE_P(Boxes, TitleTest,
                         testing::Values(TitleCase{"Information", &MessageBoxes::Information, L"Information"},
                                         TitleCase{"Error", &MessageBoxes::Error, L"Tellwick Easy Setup"},
                                         TitleCase{"Warning", &MessageBoxes::Warning, L"Tellwick Easy Setup"}),
                         [](const auto& info) { return info.param.name; });

// The usage text is taller than a small screen: the box fits the screen
// (768 pixels high at most) with its OK button on it, the text scrolls, and
// Enter closes the box.
TEST(UsageBox, FitsASmallScreenWithTheWholeTextAndClosesByEnter) {
  const std::string text = "Unknown option /SILENT.\n\n" + UsageText();
  RECT box{};
  RECT ok{};
  RECT work{};
  std::wstring shown;
  std::thread user([&] {
    const HWND dialog = WaitForDialog(L"Tellwick Easy Setup");
    if (!dialog) return;
    GetWindowRect(dialog, &box);
    GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
    MONITORINFO monitor{sizeof monitor, {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    work = monitor.rcWork;
    // The whole text, longer than TextFromAfar reads.
    const HWND field = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
    // Sized from the length plus one for the terminator, then shrunk to the count WM_GETTEXT
    // copied, which leaves the terminator out.
    shown.resize(static_cast<size_t>(SendMessageW(field, WM_GETTEXTLENGTH, 0, 0)) + 1);
    shown.resize(
        static_cast<size_t>(SendMessageW(field, WM_GETTEXT, shown.size(), reinterpret_cast<LPARAM>(shown.data()))));
    PostKey(dialog, VK_RETURN);
  });
  ShowUsageBox(nullptr, text, true);
  user.join();

  // At most three quarters of 768 pixels, that is 576. The box must also lie within the work area,
  // with OK inside it.
  EXPECT_LE(box.bottom - box.top, 768 * 3 / 4);
  EXPECT_GE(box.top, work.top);
  EXPECT_LE(box.bottom, work.bottom);
  EXPECT_GE(ok.top, box.top);
  EXPECT_LE(ok.bottom, box.bottom);
  std::wstring expected;
  // The edit control shows line breaks as CR LF, so a CR is expected before each LF of the source
  // text.
  for (const wchar_t c : Widen(text)) {
    if (c == L'\n') expected += L'\r';
    expected += c;
  }
  EXPECT_EQ(shown, expected);
}

TEST(AboutBox, ShowsTheProgramsVersionAndClosesByOkNotByEscape) {
  ComApartment com;
  Win32AboutBox about(nullptr);
  std::wstring version, build, product;
  std::atomic<bool> openAfterEscape = false;
  std::thread user([&] {
    const HWND dialog = WaitForDialog(L"About");
    if (!dialog) return;
    version = TextFromAfar(FindControlWindow(dialog, "lblVersion"));
    build = TextFromAfar(FindControlWindow(dialog, "lblBuild"));
    product = TextFromAfar(FindControlWindow(dialog, "lblProductName"));
    PostKey(dialog, VK_ESCAPE);
    // Gives the dialog time to handle Escape before checking that it stayed open; Enter then
    // closes it through OK.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    openAfterEscape = IsWindow(dialog) && IsWindowVisible(dialog);
    PostKey(dialog, VK_RETURN);  // OK is the default button
  });
  about.Show();
  user.join();
  EXPECT_EQ(version, L"Version 1.00");
  EXPECT_EQ(build, L"(Build 1.0.0.0)");
  EXPECT_EQ(product, L"Tellwick Easy Setup");
  EXPECT_TRUE(openAfterEscape);
  // Once Show has returned, no About dialog may remain.
  EXPECT_EQ(FindWindowW(L"#32770", L"About"), nullptr);
}

TEST(FolderDialog, OpensWithItsTitleAndCancellingChoosesNothing) {
  ComApartment com;
  Win32FolderDialog dialog(nullptr);
  bool shown = false;
  std::thread user([&] {
    const HWND box = WaitForDialog(L"Select a local folder on the Host PC");
    shown = box != nullptr;
    if (box) PostKey(box, VK_ESCAPE);
  });
  const auto chosen = dialog.Choose(ProgramFolder(), "Select a local folder on the Host PC");
  user.join();
  EXPECT_TRUE(shown);
  // Cancelling must give nullopt, not the start folder.
  EXPECT_EQ(chosen, std::nullopt);
}

}  // namespace
}  // namespace tw::test
