/*
 * Checks that a write through the object from OpenIniFiles edits an INI file in place. Each
 * ExactEdit case gives the text before the write (or no file), the section, key and value, and the
 * exact bytes expected after; the test then reads the value back with ReadString. Other tests make
 * a write fail, by a size limit or a UTF-16 file, and require the old bytes unchanged. A last test
 * requires a write to keep the file's permission bits.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "support/file_limit_posix.h"
#include "support/test_hive.h"

// Byte for byte: a write changes or adds one line and leaves every other byte
// of the file as it was.

namespace tw {
namespace {

using test::ReadText;
using test::WriteText;

// before is nullopt when no file may exist before the write, while an empty string creates an
// empty file; after is the whole expected file, compared byte for byte.
struct ExactEdit {
  std::string title;
  std::optional<std::string> before;
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

// gtest calls this to print a parameter, so a failing case is named by its title rather than by
// the struct's raw bytes.
void PrintTo(const ExactEdit& c, std::ostream* out) { *out << c.title; }

// Example from the CRLF case: "[Other]\r\nKey=Value" lacks its last break, so the write adds \r\n,
// a blank line, then the new section, all in the file's own CRLF. Sections and keys match without
// regard to case or surrounding spaces ("[ settings ]", "datadirectory"), and the matched line
// keeps the file's spelling of the key but loses its spaces and trailing comment.
const ExactEdit kEdits[] = {
    {"a new file", std::nullopt, "Settings", "DataDirectory", "\\\\HOST\\Data",
     "[Settings]\nDataDirectory=\\\\HOST\\Data\n"},
    {"an empty file", "", "Settings", "DataDirectory", "x", "[Settings]\nDataDirectory=x\n"},
    {"line breaks of the file are kept, a missing last one is supplied", "[Other]\r\nKey=Value", "Settings",
     "DataDirectory", "x", "[Other]\r\nKey=Value\r\n\r\n[Settings]\r\nDataDirectory=x\r\n"},
    {"spacing of other lines is kept, the key's own line is rewritten",
     "[ settings ]\n  Server = MAIN  \n\tdatadirectory = old ; note\n\n\n[Other]\n", "Settings", "DataDirectory", "new",
     "[ settings ]\n  Server = MAIN  \ndatadirectory=new\n\n\n[Other]\n"},
    {"a new key follows the section's last line, before its blank lines",
     "[Settings]\nServer=MAIN\n; end of settings\n\n[Other]\nKey=Value\n", "Settings", "DataDirectory", "x",
     "[Settings]\nServer=MAIN\n; end of settings\nDataDirectory=x\n\n[Other]\nKey=Value\n"},
    {"a new key in a section that is the last line", "[Settings]", "Settings", "DataDirectory", "x",
     "[Settings]\nDataDirectory=x\n"},
    {"bytes in other encodings and lines of any shape are kept",
     "\xEF\xBB\xBF; \xE9t\xE9\n[Display]\nnovalue\n=orphan\nName=Caf\xE9\n", "Settings", "DataDirectory", "Büro",
     "\xEF\xBB\xBF; \xE9t\xE9\n[Display]\nnovalue\n=orphan\nName=Caf\xE9\n\n[Settings]\nDataDirectory=Büro\n"},
    {"a byte order mark stays before the first section", "\xEF\xBB\xBF[Settings]\nDataDirectory=old\n", "Settings",
     "DataDirectory", "new", "\xEF\xBB\xBF[Settings]\nDataDirectory=new\n"},
    {"only the first section of that name is written", "[Settings]\nA=1\n[Settings]\nDataDirectory=old\n", "Settings",
     "DataDirectory", "new", "[Settings]\nA=1\nDataDirectory=new\n[Settings]\nDataDirectory=old\n"},
    {"lone CR endings end lines and are kept", "[Other]\rKey=Value\r[Settings]\rDataDirectory=old\r", "Settings",
     "DataDirectory", "new", "[Other]\rKey=Value\r[Settings]\rDataDirectory=new\r"},
    {"a file cut after the section's name and a CR", "[Settings\r", "Settings", "DataDirectory", "x",
     "[Settings\rDataDirectory=x\r"},
};

class IniEdits : public testing::TestWithParam<ExactEdit> {};

// Reading the value back, rather than the "fallback", shows the reader finds the key where the
// writer put it, even after lone CRs or a section header cut before its closing bracket.
TEST_P(IniEdits, TouchOneLine) {
  const ExactEdit& c = GetParam();
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  if (c.before) WriteText(file, *c.before);
  const auto ini = OpenIniFiles();
  ini->WriteString(file, c.section, c.key, c.value);
  EXPECT_EQ(ReadText(file), c.after);
  EXPECT_EQ(ini->ReadString(file, c.section, c.key, "fallback"), c.value);
}

INSTANTIATE_TEST_SUITE_P(IniFiles, IniEdits, testing::ValuesIn(kEdits));

// Its size sets the limit in the full-disk test, and its comment line must survive untouched.
const std::string kOld = "; workstation\n[Settings]\nDataDirectory=\\\\OLD\\TellwickData\n";

// Sorted names directly inside the folder; comparing with the one expected name shows no temporary
// or backup file was left beside the INI file.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

// The limit lives only inside the try block, so it is lifted, even when the write throws, before
// ReadText and FolderEntries run. kOld plus 10 bytes cannot hold the 100-character value.
TEST(IniFiles, AFullDiskLeavesTheOldFileWhole) {
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  WriteText(file, kOld);
  try {
    test::FileSizeLimit limit(kOld.size() + 10);
    OpenIniFiles()->WriteString(file, "Settings", "DataDirectory", std::string(100, 'x'));
    // ADD_FAILURE, not an ASSERT, so the checks on the file below still run.
    ADD_FAILURE() << "the write did not fail";
  } catch (const PlatformError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file);
  }
  EXPECT_EQ(ReadText(file), kOld);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"TELLWICK.INI"});
}

TEST(IniFiles, AUtf16FileIsReportedAndLeftUntouched) {
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  // The explicit length of 12 is needed because the text holds zero bytes that would end a C
  // string.
  const std::string utf16("\xFF\xFE[\0S\0]\0\r\0\n\0", 12);
  WriteText(file, utf16);
  try {
    OpenIniFiles()->WriteString(file, "Settings", "DataDirectory", "x");
    ADD_FAILURE() << "the write did not fail";
  } catch (const PlatformError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Unable to write to " + file + ": ")) << error.what();
  }
  EXPECT_EQ(ReadText(file), utf16);
}

// Mode 0604 gives group no access but others read. Masking with 07777 compares only permission
// bits, leaving out the file-type bits of st_mode.
TEST(IniFiles, AWriteKeepsTheFilesMode) {
  test::ScratchFolder folder;
  const std::string file = folder.File("TELLWICK.INI");
  WriteText(file, kOld);
  ::chmod(file.c_str(), 0604);
  OpenIniFiles()->WriteString(file, "Settings", "DataDirectory", "x");
  struct stat info {};
  ::stat(file.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0604u);
}

}  // namespace
}  // namespace tw
