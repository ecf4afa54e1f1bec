/*
 * Checks how folder text is judged before it is passed on. FindTextFault sorts a string into None,
 * DoubleQuote or ControlCharacter. DecideNext, run on each folder page with answers that fill only
 * one field, either names the field's label in a ShowMessage or moves to the next page.
 * RegistryValueTextError returns nullopt for usable text, and otherwise a message naming the
 * value. Each parameter struct has a PrintTo, so a failing case shows its title.
 */
#include "wizard/text_checks.h"

#include <gtest/gtest.h>

#include "wizard/navigation.h"

namespace tw {
namespace {

struct FaultCase {
  const char* title;
  std::string text;
  TextFault fault;
};

// googletest finds this PrintTo by argument-dependent lookup and uses the title to name the case
// in failure output, instead of dumping the struct's bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.title; }

class TextFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(TextFaults, AreFound) { EXPECT_EQ(FindTextFault(GetParam().text), GetParam().fault); }

// Non-ASCII text passes even though "Ω" and "☃" contain UTF-8 continuation bytes in the 0x80–0x9F
// range, while C2 85 is refused. So the check must decode UTF-8 rather than flag raw bytes. The
// NUL case gives an explicit length, because a plain C-string constructor would stop at the
// embedded NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextFaults,
    testing::Values(FaultCase{"a folder", "C:\\Program Files\\Tellwick\\", TextFault::None},
                    FaultCase{"a network address", "\\\\HOST\\TellwickData", TextFault::None},
                    FaultCase{"letters beyond ASCII and a no-break space", "D:\\Données\xC2\xA0Ω ☃", TextFault::None},
                    FaultCase{"a double quote", "C:\\Tell\"wick", TextFault::DoubleQuote},
                    FaultCase{"a line feed", "\\\\HOST\\Data\n[Evil]\nKey=1", TextFault::ControlCharacter},
                    FaultCase{"a carriage return", "C:\\Data\r", TextFault::ControlCharacter},
                    FaultCase{"a tab", "C:\\Data\there", TextFault::ControlCharacter},
                    FaultCase{"a NUL", std::string("C:\\Data\0x", 10), TextFault::ControlCharacter},
                    FaultCase{"DEL", "C:\\Data\x7F", TextFault::ControlCharacter},
                    FaultCase{"a next-line control in UTF-8", "C:\\Data\xC2\x85x", TextFault::ControlCharacter}));

// Next on a folder page, with the field's text.
struct NextCase {
  const char* title;
  Page page;
  std::string_view field;  // empty: no field given
  std::string text;
  // The cases give either a ShowMessage or a Page here, so NextDecision compares equal to either.
  NextDecision decision;
};

void PrintTo(const NextCase& c, std::ostream* out) { *out << c.title; }

class FolderFieldsAtNext : public testing::TestWithParam<NextCase> {};

TEST_P(FolderFieldsAtNext, RefuseWhatCannotBePassedOn) {
  const NextCase& c = GetParam();
  // No choice is ever checked. The text callback returns the case's text only for the case's own
  // field and an empty string for any other name, so with an empty c.field every field the rule
  // reads comes back empty.
  const Answers answers{.checked = [](std::string_view) { return false; },
                        .text = [&c](std::string_view field) { return field == c.field ? c.text : std::string(); }};
  EXPECT_EQ(DecideNext(c.page, answers), c.decision);
}

// The label is the field's caption, not its control name: for "Shared folder" the text reads "The
// folder you have specified for "Shared folder" contains a line break…".
ShowMessage ControlMessage(const std::string& label) {
  return {"The folder you have specified for \"" + label +
          "\" contains a line break or another control character, which cannot be used in a folder name!"};
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FolderFieldsAtNext,
    testing::Values(
        NextCase{"LAN folder with a line break", Page::tabLAN, "edtLANDirectory", "\\\\SERVER\\Apps\nX",
                 ControlMessage("Shared folder")},
        NextCase{"host folder with a tab", Page::tabP2PHost, "edtHostTellwickDir", "C:\\Tell\twick",
                 ControlMessage("Tellwick Folder")},
        NextCase{"workstation folder with a carriage return", Page::tabP2PWorkstation, "edtWorkstationFolder",
                 "C:\\Tellwick\r", ControlMessage("Tellwick Folder")},
        NextCase{"data folder with a line break", Page::tabP2PWorkstationDataFolder, "edtSharedFolder",
                 "\\\\HOST\\TellwickData\r\n[Settings]", ControlMessage("Tellwick Data Folder")},
        NextCase{"data folder with a double quote", Page::tabP2PWorkstationDataFolder, "edtSharedFolder",
                 "\\\\HOST\\Tellwick\" /X", ShowMessage{std::string(kFolderQuoteMessage)}},
        NextCase{"data folder as it should be", Page::tabP2PWorkstationDataFolder, "edtSharedFolder",
                 "\\\\HOST\\TellwickData", Page::tabP2PWorkstationFinished},
        // Next stays disabled while it is empty; an empty text is not stopped here.
        NextCase{"data folder empty", Page::tabP2PWorkstationDataFolder, {}, "", Page::tabP2PWorkstationFinished}));

TEST(RegistryValueTextError, NamesTheValue) {
  // A trailing backslash is acceptable text; only a double quote or a control character produces a
  // message, with the value's name in single quotes.
  EXPECT_EQ(RegistryValueTextError("DataDirectory", "D:\\Shared\\Data\\"), std::nullopt);
  EXPECT_EQ(RegistryValueTextError("DataDirectory", "D:\\Data\" /EVIL"),
            "The registry value 'DataDirectory' contains a double quote (\"), which cannot be used in a folder name");
  EXPECT_EQ(RegistryValueTextError("DataDirectory", "D:\\Data\nx"),
            "The registry value 'DataDirectory' contains a line break or another control character, which cannot "
            "be used in a folder name");
}

}  // namespace
}  // namespace tw
