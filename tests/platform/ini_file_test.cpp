/*
 * Checks the INI reader and writer that OpenIniFiles returns, against files in a scratch folder.
 * Tables drive writes that change only one key, reads that must find their key or fall back, and
 * refusals of line breaks. Written files are compared through Normalised, so that both platforms'
 * spacing passes. Single tests cover code page text, Unicode in a new file, an ANSI file on
 * Windows and a missing folder. Each refusal must throw a PlatformError whose message begins
 * "Unable to write to" and the file's path, and must leave the file as it was.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/folders.h"
#include "support/test_hive.h"

// The rules both platforms' INI files follow. Windows' own profile functions
// may respace a line or drop blank lines, so the file is compared line by line
// with blanks around "=" and blank lines left out; the Linux editor's
// byte-exact output is checked in its own tests.

namespace tw {
namespace {

// Trims blanks, tabs and carriage returns, drops empty lines, and respaces key lines: "Colours =
// 16" becomes "Colours=16". Only the first '=' splits a line, so a value may itself hold '='.
std::vector<std::string> Normalised(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // An all-blank line trims to an empty string, which the loop then drops.
    const auto trim = [](std::string s) {
      const size_t first = s.find_first_not_of(" \t\r");
      if (first == std::string::npos) return std::string();
      return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
    };
    line = trim(line);
    if (line.empty()) continue;
    // Section headers are left as trimmed, so "[A=B]" is not split.
    if (const size_t equals = line.find('='); equals != std::string::npos && !line.starts_with('['))
      line = trim(line.substr(0, equals)) + "=" + trim(line.substr(equals + 1));
    lines.push_back(line);
  }
  return lines;
}

// One write: the file beforehand, the section, key and value written, and the normalised lines the
// file must then hold.
struct WriteCase {
  std::string title;
  std::optional<std::string> before;  // nothing: no file yet
  std::string section;
  std::string key;
  std::string value;
  std::vector<std::string> after;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.title; }

// Holds a blank and quotes, so a write must keep the value literally and a read must give it back
// unchanged.
const std::string kAddress = "\\\\HOST\\Tellwick Data \"2\"";

// Has comments, blank lines and three sections, with Settings not the last, so a write must keep
// everything around the key it changes.
const std::string kWorkstationIni =
    "; Tellwick workstation settings\n"
    "[Display]\n"
    "Colours = 16\n"
    "; the data folder follows\n"
    "\n"
    "[Settings]\n"
    "Server=MAIN\n"
    "DataDirectory=C:\\Old\n"
    "\n"
    "[Other]\n"
    "Key=Value\n";

// A key is matched to its section in any letter case and keeps its spelling. A missing key goes at
// the end of its section, and a missing section goes at the end of the file. Comments and keys of
// other sections are never touched.
const WriteCase kWriteCases[] = {
    {"a new file", std::nullopt, "Settings", "DataDirectory", kAddress, {"[Settings]", "DataDirectory=" + kAddress}},
    {"an existing file keeps its other sections and comments",
     kWorkstationIni,
     "Settings",
     "DataDirectory",
     kAddress,
     {"; Tellwick workstation settings", "[Display]", "Colours=16", "; the data folder follows", "[Settings]",
      "Server=MAIN", "DataDirectory=" + kAddress, "[Other]", "Key=Value"}},
    {"section and key in another letter case are written where they are, as they are spelt",
     "[SETTINGS]\ndatadirectory=old\nOther=1\n",
     "Settings",
     "DataDirectory",
     "new",
     {"[SETTINGS]", "datadirectory=new", "Other=1"}},
    {"a missing key joins its section, before the next section",
     "[Settings]\nServer=MAIN\n\n[Other]\nKey=Value\n",
     "Settings",
     "DataDirectory",
     "new",
     {"[Settings]", "Server=MAIN", "DataDirectory=new", "[Other]", "Key=Value"}},
    {"a missing section is added after everything else",
     "[Other]\nKey=Value\n",
     "Settings",
     "DataDirectory",
     "new",
     {"[Other]", "Key=Value", "[Settings]", "DataDirectory=new"}},
    {"a commented-out key stays a comment",
     "[Settings]\n;DataDirectory=old\n",
     "Settings",
     "DataDirectory",
     "new",
     {"[Settings]", ";DataDirectory=old", "DataDirectory=new"}},
    {"a key of the same name in another section is left alone",
     "[Other]\nDataDirectory=other\n[Settings]\nServer=MAIN\n",
     "Settings",
     "DataDirectory",
     "new",
     {"[Other]", "DataDirectory=other", "[Settings]", "Server=MAIN", "DataDirectory=new"}},
};

class IniWrites : public testing::TestWithParam<WriteCase> {};

// The value written must also read back, so a read finds the key where the write put it.
TEST_P(IniWrites, ChangeOnlyTheirKey) {
  const WriteCase& c = GetParam();
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  // No file is made when before is empty, so the write must create one.
  if (c.before) test::WriteText(file, *c.before);
  const auto ini = OpenIniFiles();

  ini->WriteString(file, c.section, c.key, c.value);

  EXPECT_EQ(Normalised(test::ReadSettingsText(file)), c.after);
  EXPECT_EQ(ini->ReadString(file, c.section, c.key, "fallback"), c.value);
}

INSTANTIATE_TEST_SUITE_P(Ini, IniWrites, testing::ValuesIn(kWriteCases));

// One read: the file's text, or no file at all, and the value ReadString must return with
// "fallback" as its default.
struct ReadCase {
  std::string title;
  std::optional<std::string> file;
  std::string section;
  std::string key;
  std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.title; }

// The fallback comes back only when the file, section or key is missing. An empty value gives "",
// not the fallback. Blanks around a value are trimmed and enclosing quotes removed, while quotes
// inside are kept. Of two equal keys, the first wins.
const ReadCase kReadCases[] = {
    {"no file", std::nullopt, "Settings", "DataDirectory", "fallback"},
    {"no section", "[Other]\nDataDirectory=x\n", "Settings", "DataDirectory", "fallback"},
    {"no key", "[Settings]\nServer=x\n", "Settings", "DataDirectory", "fallback"},
    {"another letter case", "[settings]\nDATADIRECTORY=C:\\Data\n", "Settings", "DataDirectory", "C:\\Data"},
    {"blanks around the value", "[Settings]\nDataDirectory =   C:\\Data  \n", "Settings", "DataDirectory", "C:\\Data"},
    {"enclosing quotes", "[Settings]\nDataDirectory=\"C:\\My Data\"\n", "Settings", "DataDirectory", "C:\\My Data"},
    {"quotes inside", "[Settings]\nDataDirectory=a \"b\" c\n", "Settings", "DataDirectory", "a \"b\" c"},
    {"an empty value", "[Settings]\nDataDirectory=\n", "Settings", "DataDirectory", ""},
    {"the first of two keys", "[Settings]\nDataDirectory=one\nDataDirectory=two\n", "Settings", "DataDirectory", "one"},
};

class IniReads : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReads, FindTheirKey) {
  const ReadCase& c = GetParam();
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  if (c.file) test::WriteText(file, *c.file);
  EXPECT_EQ(OpenIniFiles()->ReadString(file, c.section, c.key, "fallback"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ini, IniReads, testing::ValuesIn(kReadCases));

// Accented letters and quotes in a value must round-trip unchanged.
TEST(IniFiles, KeepTextOfTheSystemsCodePage) {
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  const auto ini = OpenIniFiles();
  const std::string value = "\\\\BÜRO\\Données \"neu\"";
  ini->WriteString(file, "Settings", "DataDirectory", value);
  EXPECT_EQ(ini->ReadString(file, "Settings", "DataDirectory", ""), value);
}

// Text outside the system's ANSI code page, such as a host's name in
// Japanese, reaches the file as it is, never as question marks.
TEST(IniFiles, ANewFileHoldsAnyText) {
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  const auto ini = OpenIniFiles();
  const std::string value = "\\\\ホスト\\データ";
  ini->WriteString(file, "Settings", "DataDirectory", value);
  EXPECT_EQ(ini->ReadString(file, "Settings", "DataDirectory", ""), value);
  // The file must hold exactly the section and the key, with the text as written.
  EXPECT_EQ(Normalised(test::ReadSettingsText(file)),
            (std::vector<std::string>{"[Settings]", "DataDirectory=" + value}));
#ifdef _WIN32
  // The way Windows' profile functions keep Unicode text.
  EXPECT_TRUE(test::ReadText(file).starts_with("\xFF\xFE"));
#endif
}

#ifdef _WIN32
// A file another program wrote in the ANSI code page stays so; what it cannot
// hold is refused, and the file is left as it was.
TEST(IniFiles, AnAnsiFileKeepsItsEncodingAndRefusesTextItCannotHold) {
  // A file written without a byte-order mark, with CRLF line ends, counts as an ANSI file.
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  const std::string before = "[Settings]\r\nServer=MAIN\r\n";
  test::WriteText(file, before);
  const auto ini = OpenIniFiles();
  try {
    // Japanese text has no form in the ANSI code page, so the write must throw and leave the file
    // byte for byte as it was.
    ini->WriteString(file, "Settings", "DataDirectory", "\\\\ホスト\\データ");
    ADD_FAILURE() << "the write did not fail";
  } catch (const PlatformError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Unable to write to " + file + ": ")) << error.what();
  }
  EXPECT_EQ(test::ReadText(file), before);
  // A value the code page can hold is written, and the file stays without the Unicode byte-order
  // mark.
  ini->WriteString(file, "Settings", "DataDirectory", "\\\\HOST\\Data");
  EXPECT_FALSE(test::ReadText(file).starts_with("\xFF\xFE"));
  EXPECT_EQ(Normalised(test::ReadText(file)),
            (std::vector<std::string>{"[Settings]", "Server=MAIN", "DataDirectory=\\\\HOST\\Data"}));
}
#endif

struct LineBreakCase {
  std::string title;
  std::string key;
  std::string value;
  std::string reason;
};

void PrintTo(const LineBreakCase& c, std::ostream* out) { *out << c.title; }

// A line break would write sections and keys of its own into the file.
const LineBreakCase kLineBreakCases[] = {
    {"a line feed in the value", "DataDirectory", "\\\\HOST\\Data\n[Evil]\nKey=1",
     "the value for 'DataDirectory' contains a line break"},
    {"a carriage return in the value", "DataDirectory", "C:\\Data\rServer=EVIL",
     "the value for 'DataDirectory' contains a line break"},
    {"a line break in the key", "Data\r\nDirectory", "x", "the key name contains a line break"},
};

class IniLineBreaks : public testing::TestWithParam<LineBreakCase> {};

// The message must match exactly, and the file must still hold kWorkstationIni byte for byte.
TEST_P(IniLineBreaks, AreRefusedAndNothingIsWritten) {
  const LineBreakCase& c = GetParam();
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  test::WriteText(file, kWorkstationIni);
  try {
    OpenIniFiles()->WriteString(file, "Settings", c.key, c.value);
    ADD_FAILURE() << "the write did not fail";
  } catch (const PlatformError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file + ": " + c.reason);
  }
  EXPECT_EQ(test::ReadText(file), kWorkstationIni);
}

INSTANTIATE_TEST_SUITE_P(Ini, IniLineBreaks, testing::ValuesIn(kLineBreakCases));

// A file whose folder does not exist: the message is the path alone, with no reason after it.
TEST(IniFiles, ReportTheFileInAMissingFolder) {
  test::ScratchFolder folder;
  const std::string missing = folder.File("No Such Folder");
  const std::string file = WithTrailingSeparator(missing) + "TELLWICK.INI";
  try {
    OpenIniFiles()->WriteString(file, "Settings", "DataDirectory", "x");
    ADD_FAILURE() << "the write did not fail";
  } catch (const PlatformError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file);
  }
  // The write must not create the missing folder on its way.
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(missing))) << "the folder is not created";
}

}  // namespace
}  // namespace tw
