/*
 * Tests the registry file from OpenRegistryFile, a text file in registry export format holding
 * keys below HKEY_CURRENT_USER. Writes must produce an export, reads must accept exports saved by
 * editors on Windows, and each change rewrites only its own line, matching keys and names without
 * regard to case. Files that cannot be parsed are reported with a line number and never rewritten,
 * and a failed write leaves the old file and no other file in the folder. The last tests check
 * that CurrentUserRegistryFile takes its path from XDG_CONFIG_HOME or HOME.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/posix/reg_file.h"
#include "support/file_limit_posix.h"
#include "support/test_hive.h"

namespace tw {
namespace {

using test::ErrorOf;

using test::ReadText;
using test::WriteText;
using Type = Registry::ValueType;

// Paths are given without the hive; each section header adds HKEY_CURRENT_USER. kGeneral is a
// child of kProduct, so tests see a parent and a child section.
constexpr const char* kProduct = "Software\\Orvane\\Tellwick";
constexpr const char* kGeneral = "Software\\Orvane\\Tellwick\\General";

// Sorted names directly inside the folder, so a comparison shows that no temporary file or extra
// folder was left.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

// --- The file we write is a registry export, and an export is read as one.

TEST(RegFile, WritesARegistryExport) {
  test::ScratchFolder folder;
  // The tellwick folder does not exist yet; the first write has to create it.
  const std::string file = folder.File("tellwick/hkcu.reg");
  const auto registry = OpenRegistryFile(file);
  registry->CreateKey(kProduct);
  registry->SetString(kGeneral, "DataDirectory", "D:\\Büro \"neu\"\\☃\\");
  registry->SetString(kGeneral, "Notes", "two\nlines");
  registry->SetString(kProduct, "", "default value");

  // The value added to kProduct lands in kProduct's existing section, which comes first, and the
  // empty name is written as @. Backslashes and quotes are escaped in quoted text and non-ASCII
  // letters stay as they are. The text with a line break cannot sit on one quoted line, so it
  // becomes a hex(1) list of two bytes per character ending in a zero pair.
  EXPECT_EQ(ReadText(file),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick]\n"
            "@=\"default value\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick\\General]\n"
            "\"DataDirectory\"=\"D:\\\\Büro \\\"neu\\\"\\\\☃\\\\\"\n"
            "\"Notes\"=hex(1):74,00,77,00,6f,00,0a,00,6c,00,69,00,6e,00,65,00,73,00,00,00\n");
  // Both kinds of encoding read back as the original text.
  EXPECT_EQ(registry->QueryValue(kGeneral, "Notes")->text, "two\nlines");
  EXPECT_EQ(registry->QueryValue(kGeneral, "DataDirectory")->text, "D:\\Büro \"neu\"\\☃\\");
}

// As an editor on Windows would save it: byte order mark, CRLF, comments,
// continued byte lists, every kind of value.
const std::string kExport =
    "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; exported for the office\r\n"
    "[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick\\General]\r\n"
    "@=\"the default\"\r\n"
    "\"TellwickDirectory\"=hex(2):43,00,3a,00,5c,00,50,00,72,00,6f,00,67,00,72,00,61,00,\\\r\n"
    "  6d,00,20,00,46,00,69,00,6c,00,65,00,73,00,5c,00,00,00\r\n"
    "\"Runs\"=dword:0000002a\r\n"
    "\"Blob\"=hex:de,ad,be,ef\r\n"
    "\"Servers\"=hex(7):41,00,00,00,42,00,00,00,00,00\r\n"
    "\"Plain\"=hex(1):c4,00,3d,d8,00,de,00,00\r\n"
    "\"Spaced\" = \"a \\\"quoted\\\" \\\\ text\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick\\General\\Empty]\r\n";

// expected is nullopt where QueryValue must find no value.
struct ExportRead {
  std::string key;
  std::string name;
  std::optional<Registry::Value> expected;
};

// Names match without regard to case ("tellwickdirectory"); hex(2) reads as ExpandString and
// hex(1) as String, while dword, hex and hex(7) values come back as Other with empty text. A key
// that lacks the value, and a parent with no section of its own, give nullopt.
TEST(RegFile, ReadsAnExport) {
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  WriteText(file, kExport);
  const auto registry = OpenRegistryFile(file);
  const ExportRead reads[] = {
      {kGeneral, "", Registry::Value{Type::String, "the default"}},
      {kGeneral, "tellwickdirectory", Registry::Value{Type::ExpandString, "C:\\Program Files\\"}},
      {kGeneral, "Runs", Registry::Value{Type::Other, ""}},
      {kGeneral, "Blob", Registry::Value{Type::Other, ""}},
      {kGeneral, "Servers", Registry::Value{Type::Other, ""}},
      {kGeneral, "Plain", Registry::Value{Type::String, "Ä😀"}},
      {kGeneral, "Spaced", Registry::Value{Type::String, "a \"quoted\" \\ text"}},
      {kGeneral, "Missing", std::nullopt},
      {std::string(kGeneral) + "\\Empty", "Runs", std::nullopt},
      {"Software\\Orvane", "Runs", std::nullopt},
  };
  for (const ExportRead& read : reads) {
    const auto value = registry->QueryValue(read.key, read.name);
    // ASSERT stops this case before read.expected is dereferenced when only one side holds a
    // value.
    ASSERT_EQ(value.has_value(), read.expected.has_value()) << read.key << " " << read.name;
    if (!value) continue;
    EXPECT_EQ(value->type, read.expected->type) << read.name;
    EXPECT_EQ(value->text, read.expected->text) << read.name;
  }
  EXPECT_EQ(ReadText(file), kExport) << "reading changes nothing";
}

// The expected text is built from kExport. The two-line hex(2) entry becomes one quoted line that
// keeps the file's spelling TellwickDirectory. DataDirectory follows General's last value, before
// its blank line, and CreateKey on the existing Empty key changes nothing.
TEST(RegFile, AWriteChangesOnlyItsOwnLine) {
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  WriteText(file, kExport);
  const auto registry = OpenRegistryFile(file);

  registry->SetString(kGeneral, "TELLWICKDIRECTORY", "E:\\New");
  registry->SetString("software\\orvane\\tellwick\\general", "DataDirectory", "\\\\HOST\\TellwickData");
  registry->CreateKey("SOFTWARE\\Orvane\\Tellwick\\General\\Empty");  // there already
  registry->SetString("software\\ORVANE\\Tellwick\\Later", "A", "b");

  std::string expected = kExport;
  // from..to spans both lines of the continued byte list, up to the next value.
  const size_t from = expected.find("\"TellwickDirectory\"");
  const size_t to = expected.find("\"Runs\"");
  expected.replace(from, to - from, "\"TellwickDirectory\"=\"E:\\\\New\"\r\n");
  // +2 steps past the CRLF that ends the Spaced line, so the new value sits before the blank line.
  expected.insert(expected.find("\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick\\General\\Empty]") + 2,
                  "\"DataDirectory\"=\"\\\\\\\\HOST\\\\TellwickData\"\r\n");
  // A new key is spelt like the keys it shares a path with.
  expected += "\r\n[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick\\Later]\r\n\"A\"=\"b\"\r\n";
  EXPECT_EQ(ReadText(file), expected);
}

TEST(RegFile, LoneCrEndingsEndLinesAndAreKept) {
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  // CR CR after the version line is a line break followed by an empty line, as CRLF CRLF would be.
  const std::string before =
      "Windows Registry Editor Version 5.00\r\r[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick\\General]\r"
      "\"TellwickDirectory\"=\"C:\\\\Tellwick\"\r";
  WriteText(file, before);
  const auto registry = OpenRegistryFile(file);
  EXPECT_EQ(registry->QueryValue(kGeneral, "TellwickDirectory")->text, "C:\\Tellwick");
  registry->SetString(kGeneral, "DataDirectory", "x");
  // The added value follows the last line and ends with a lone CR, like the rest of the file.
  EXPECT_EQ(ReadText(file), before + "\"DataDirectory\"=\"x\"\r");
}

// Two objects on one file: each sees what the other wrote, and a write by one keeps the other's
// value. So neither may work from text it read earlier.
TEST(RegFile, SeesAndKeepsWhatOtherProgramsWrite) {
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  const auto ours = OpenRegistryFile(file);
  const auto theirs = OpenRegistryFile(file);

  ours->CreateKey(kProduct);
  theirs->SetString(kGeneral, "TellwickDirectory", "C:\\Tellwick");
  EXPECT_EQ(ours->QueryValue(kGeneral, "TellwickDirectory")->text, "C:\\Tellwick");
  ours->SetString(kGeneral, "DataDirectory", "D:\\Data");
  EXPECT_EQ(theirs->QueryValue(kGeneral, "TellwickDirectory")->text, "C:\\Tellwick");
  EXPECT_EQ(theirs->QueryValue(kGeneral, "DataDirectory")->text, "D:\\Data");
}

// Key A and key a are the same key, so the later section's value is the one read. After SetString
// a read must return the new value even though two lines held the value before.
TEST(RegFile, TheLastOfRepeatedValuesCounts) {
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  WriteText(file,
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\A]\n\"V\"=\"first\"\n\n"
            "[HKEY_CURRENT_USER\\Software\\a]\n\"v\"=\"second\"\n");
  const auto registry = OpenRegistryFile(file);
  EXPECT_EQ(registry->QueryValue("Software\\A", "V")->text, "second");
  registry->SetString("Software\\A", "V", "third");
  EXPECT_EQ(registry->QueryValue("Software\\A", "V")->text, "third");
}

// An empty file holds no keys, and the first write supplies the version header and its blank line.
TEST(RegFile, AnEmptyFileIsAnEmptyHive) {
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  WriteText(file, "");
  const auto registry = OpenRegistryFile(file);
  EXPECT_FALSE(registry->QueryValue(kGeneral, "TellwickDirectory"));
  registry->CreateKey(kProduct);
  EXPECT_EQ(ReadText(file),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick]\n");
}

// A query on a file in a folder that does not exist must create neither the folder nor the file.
TEST(RegFile, QueryingAMissingFileCreatesNothing) {
  test::ScratchFolder folder;
  const auto registry = OpenRegistryFile(folder.File("tellwick/hkcu.reg"));
  EXPECT_FALSE(registry->QueryValue(kGeneral, "TellwickDirectory"));
  EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

// --- A file that cannot be read is reported and never overwritten.

struct Corrupt {
  std::string title;
  std::string text;
  // The 1-based line number the error message must name.
  int line;
};

void PrintTo(const Corrupt& c, std::ostream* out) { *out << c.title; }

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

const Corrupt kCorrupt[] = {
    {"not a registry file", "hello\nworld\n", 1},
    {"an older export format", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n", 1},
    {"an export saved as UTF-16", std::string("\xFF\xFEW\0i\0n\0", 8), 1},
    {"a key left open", kHeader + "[HKEY_CURRENT_USER\\Software\n", 3},
    {"a key of another hive", kHeader + "[HKEY_LOCAL_MACHINE\\Software]\n", 3},
    {"a key with an empty part", kHeader + "[HKEY_CURRENT_USER\\Software\\\\Orvane]\n", 3},
    {"a value before any key", kHeader + "\"A\"=\"b\"\n", 3},
    {"a lone backslash in a text", kHeader + "[HKEY_CURRENT_USER\\S]\n\"A\"=\"C:\\Data\"\n", 4},
    {"a text without its closing quote", kHeader + "[HKEY_CURRENT_USER\\S]\n\"A\"=\"C:\\\\Data\n", 4},
    {"text after a value", kHeader + "[HKEY_CURRENT_USER\\S]\n\"A\"=\"x\" y\n", 4},
    {"a dword of wrong digits", kHeader + "[HKEY_CURRENT_USER\\S]\n\"A\"=dword:0000000g\n", 4},
    {"a dword too long", kHeader + "[HKEY_CURRENT_USER\\S]\n\"A\"=dword:000000001\n", 4},
    {"a byte list with a bad byte", kHeader + "[HKEY_CURRENT_USER\\S]\n\"A\"=hex:00,1,02\n", 4},
    {"a byte list continued past the end", kHeader + "[HKEY_CURRENT_USER\\S]\n\"A\"=hex(2):41,00,\\\n", 4},
    {"a deletion instead of a value", kHeader + "[HKEY_CURRENT_USER\\S]\n\"A\"=-\n", 4},
    {"a stray line", kHeader + "[HKEY_CURRENT_USER\\S]\n\"A\"=\"x\"\nDataDirectory=x\n", 5},
};

class CorruptHive : public testing::TestWithParam<Corrupt> {};

// Reading, creating a key and setting a value must each fail with the same prefix naming the file
// and line, and none may rewrite the file or leave another file beside it.
TEST_P(CorruptHive, IsReportedAndLeftUntouched) {
  const Corrupt& c = GetParam();
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  WriteText(file, c.text);
  const auto registry = OpenRegistryFile(file);
  const std::string prefix = "The registry file " + file + " cannot be read: line " + std::to_string(c.line) + " ";

  const std::function<void()> uses[] = {
      [&] { registry->QueryValue(kGeneral, "TellwickDirectory"); },
      [&] { registry->CreateKey(kProduct); },
      [&] { registry->SetString(kGeneral, "DataDirectory", "x"); },
  };
  for (const auto& use : uses) EXPECT_TRUE(ErrorOf(use).starts_with(prefix)) << ErrorOf(use);
  EXPECT_EQ(ReadText(file), c.text);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"hkcu.reg"});
}

INSTANTIATE_TEST_SUITE_P(RegFile, CorruptHive, testing::ValuesIn(kCorrupt));

// --- A write that fails leaves the old file whole.

TEST(RegFile, ALineBreakInAKeyOrValueNameIsRefused) {
  // A CR or LF in a name would end a line inside the file, as the lone-CR test shows; both calls
  // refuse it and the file keeps only its header.
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  WriteText(file, kHeader);
  const auto registry = OpenRegistryFile(file);
  EXPECT_EQ(ErrorOf([&] { registry->SetString(kGeneral, "Data\nDirectory", "x"); }),
            "Failed to set data for 'Data\nDirectory'");
  EXPECT_EQ(ErrorOf([&] { registry->CreateKey("Software\rEvil"); }), "Failed to create key Software\rEvil");
  EXPECT_EQ(ReadText(file), kHeader);
}

const std::string kOld =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick\\General]\n"
    "\"TellwickDirectory\"=\"C:\\\\Tellwick\"\n";

// Both the 200-character value and the long key name exceed kOld plus 10 bytes. The inner block
// lifts the limit before the file is read back.
TEST(RegFile, AFullDiskLeavesTheOldFileWhole) {
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  WriteText(file, kOld);
  const auto registry = OpenRegistryFile(file);
  {
    test::FileSizeLimit limit(kOld.size() + 10);
    EXPECT_EQ(ErrorOf([&] { registry->SetString(kGeneral, "DataDirectory", std::string(200, 'x')); }),
              "Failed to set data for 'DataDirectory'");
    EXPECT_EQ(ErrorOf([&] { registry->CreateKey("Software\\Orvane\\A rather long name for a new key"); }),
              "Failed to create key Software\\Orvane\\A rather long name for a new key");
  }
  EXPECT_EQ(ReadText(file), kOld);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"hkcu.reg"}) << "no half-written file is left";
}

// The superuser writes into read-only folders, so as root the test acts as
// an ordinary account for its length.
class AsOrdinaryAccount {
 public:
  // Only the effective user id changes, to 65534, so it can be switched back; when that fails the
  // failure is recorded and the test goes on.
  AsOrdinaryAccount() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_ && ::seteuid(65534) != 0) ADD_FAILURE() << "cannot give up root for the test";
  }
  ~AsOrdinaryAccount() {
    // Aborting stops later tests in the same process from running as an ordinary account without
    // knowing it.
    if (wasRoot_ && ::seteuid(0) != 0) std::abort();
  }
  AsOrdinaryAccount(const AsOrdinaryAccount&) = delete;
  AsOrdinaryAccount& operator=(const AsOrdinaryAccount&) = delete;

 private:
  // Whether root was the effective user at construction; only then is root taken back.
  bool wasRoot_;
};

TEST(RegFile, AReadOnlyFolderLeavesTheOldFileWhole) {
  test::ScratchFolder folder;
  const std::string file = folder.File("hkcu.reg");
  WriteText(file, kOld);
  using std::filesystem::perms;
  // Read and search only, for everyone: files can be opened but nothing can be created in the
  // folder.
  std::filesystem::permissions(folder.Path(), perms::owner_read | perms::owner_exec | perms::others_read |
                                                  perms::others_exec | perms::group_read | perms::group_exec);
  // Declared after the folder, so it is destroyed first and root is back before the folder object
  // goes away.
  const AsOrdinaryAccount ordinary;
  const auto registry = OpenRegistryFile(file);

  EXPECT_EQ(ErrorOf([&] { registry->SetString(kGeneral, "DataDirectory", "x"); }),
            "Failed to set data for 'DataDirectory'");
  // A value in a key not yet in the file reports the key's creation as the failure, not the value.
  EXPECT_EQ(ErrorOf([&] { registry->SetString("Software\\New", "DataDirectory", "x"); }),
            "Failed to create key Software\\New");
  EXPECT_EQ(ErrorOf([&] { registry->CreateKey("Software\\New"); }), "Failed to create key Software\\New");
  EXPECT_EQ(registry->QueryValue(kGeneral, "TellwickDirectory")->text, "C:\\Tellwick") << "reading still works";
  EXPECT_EQ(ReadText(file), kOld);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"hkcu.reg"});
}

TEST(RegFile, AWriteKeepsTheFilesModeAndALinkToIt) {
  test::ScratchFolder folder;
  const std::string target = folder.File("real.reg");
  const std::string link = folder.File("hkcu.reg");
  WriteText(target, kOld);
  ::chmod(target.c_str(), 0640);
  // The relative target is resolved against the link's own folder.
  std::filesystem::create_symlink("real.reg", link);

  OpenRegistryFile(link)->SetString(kGeneral, "DataDirectory", "x");

  // The link must remain a link, with the new line written to its target, not replaced by a plain
  // file.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadText(target), kOld + "\"DataDirectory\"=\"x\"\n");
  struct stat info {};
  ::stat(target.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// --- Where the hive lives

class Environment {
 public:
  // Saves any current value, then sets the variable, or unsets it when value is nullopt; the
  // destructor restores the saved value or unsets it again.
  Environment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~Environment() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(RegFile, LivesInTheUsersConfigurationFolder) {
  struct Place {
    std::optional<std::string> configHome;
    std::string expected;
  };
  // XDG_CONFIG_HOME counts only when set, non-empty and absolute; otherwise the path falls back to
  // HOME plus .config, and tellwick/hkcu.reg is appended either way.
  const Place places[] = {
      {"/srv/config", "/srv/config/tellwick/hkcu.reg"},
      {std::nullopt, "/home/reception/.config/tellwick/hkcu.reg"},
      {"", "/home/reception/.config/tellwick/hkcu.reg"},
      {"relative/config", "/home/reception/.config/tellwick/hkcu.reg"},
  };
  // A fixed HOME makes the fallback path known; each loop pass restores XDG_CONFIG_HOME when its
  // Environment ends.
  const Environment home("HOME", "/home/reception");
  for (const Place& place : places) {
    const Environment config("XDG_CONFIG_HOME", place.configHome);
    EXPECT_EQ(CurrentUserRegistryFile(), place.expected) << place.configHome.value_or("(unset)");
  }
}

// With XDG_CONFIG_HOME on the scratch folder, the first write creates the tellwick folder and the
// file inside it.
TEST(RegFile, TheCurrentUsersHiveMakesItsFolder) {
  test::ScratchFolder folder;
  const Environment config("XDG_CONFIG_HOME", folder.Path());
  OpenCurrentUserRegistry()->SetString(kGeneral, "DataDirectory", "x");
  EXPECT_EQ(ReadText(folder.File("tellwick/hkcu.reg")),
            kHeader + "[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick\\General]\n\"DataDirectory\"=\"x\"\n");
}

}  // namespace
}  // namespace tw
