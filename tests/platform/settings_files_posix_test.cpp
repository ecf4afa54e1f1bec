/*
 * Runs the same hostile-file and concurrency tests against two settings stores that each keep
 * settings in a file of their own. Each `Store` bundles a write lambda, a read lambda that maps
 * "missing" to nothing, and the error text the store gives for a refused write. `Refused` combines
 * every store with files that must be refused: a FIFO, a link to /dev/zero, an oversized file and
 * a read-only file. It checks that the refusal is quick, that the file is unchanged and that
 * nothing is left beside it, with an alarm ending the program if a store blocks. `WrittenTo`
 * checks writes through a dangling link and after a dead writer's leftovers. `TwoWriters` forks a
 * second process and checks that no key is lost.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/posix/reg_file.h"
#include "support/test_hive.h"

// Hostile and faulty files met by both stores that keep settings in a file of
// their own: the registry file and INI files.

namespace tw {
namespace {

using test::ErrorOf;

namespace fs = std::filesystem;
using test::ReadText;
using test::WriteText;
using ::testing::HasSubstr;

// The key path under which the registry store reads and writes; the registry `contents` text uses
// the same path.
constexpr const char* kGeneral = "Software\\Orvane\\Tellwick\\General";

struct Store {
  const char* name;
  std::string fileName;
  // The starting text for cases that need a real, valid file.
  std::string contents;  // holds DataDirectory "old"
  std::function<void(const std::string& file, const std::string& key, const std::string& value)> write;
  // Nothing when the value is missing; throws when the file cannot be read.
  std::function<std::optional<std::string>(const std::string& file, const std::string& key)> read;
  // Takes the file because the INI store's message names it.
  std::function<std::string(const std::string& file)> writeError;  // the store's own text
};

void PrintTo(const Store& s, std::ostream* out) { *out << s.name; }

const Store kStores[] = {
    {"Registry", "hkcu.reg",
     "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Orvane\\Tellwick\\General]\n"
     "\"DataDirectory\"=\"old\"\n",
     [](const std::string& file, const std::string& key, const std::string& value) {
       // Each call opens the file anew, so every write goes through the store's full open and
       // save.
       OpenRegistryFile(file)->SetString(kGeneral, key, value);
     },
     [](const std::string& file, const std::string& key) -> std::optional<std::string> {
       // A missing value comes back empty and is mapped to `std::nullopt`; otherwise the value's
       // text is returned.
       const auto value = OpenRegistryFile(file)->QueryValue(kGeneral, key);
       if (!value) return std::nullopt;
       return value->text;
     },
     [](const std::string&) { return std::string("Failed to set data for 'DataDirectory'"); }},
    {"IniFile", "TELLWICK.INI", "[Settings]\nDataDirectory=old\n",
     [](const std::string& file, const std::string& key, const std::string& value) {
       OpenIniFiles()->WriteString(file, "Settings", key, value);
     },
     [](const std::string& file, const std::string& key) -> std::optional<std::string> {
       // The sentinel default tells a missing key apart from one that is stored as an empty
       // string.
       const std::string value = OpenIniFiles()->ReadString(file, "Settings", key, "\x01missing");
       if (value == "\x01missing") return std::nullopt;
       return value;
     },
     [](const std::string& file) { return "Unable to write to " + file; }},
};

// The folder's entries as "name", or "name -> target" for a symbolic link.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename();
    if (entry.is_symlink()) name += " -> " + fs::read_symlink(entry.path()).string();
    names.push_back(name);
  }
  // Sorted, so comparisons do not depend on the order of directory iteration.
  std::ranges::sort(names);
  return names;
}

// What the name stands for, to see that a refused write changed nothing.
std::string Describe(const std::string& file) {
  const fs::file_status status = fs::symlink_status(file);
  // A link is described by its target and never followed, so a link to /dev/zero is not read.
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(file).string();
  // A FIFO is not opened, since reading it would block while no writer is present.
  if (fs::is_fifo(status)) return "FIFO";
  // Otherwise the permission bits, as a number, plus the content, so a chmod or a changed byte
  // both show up.
  return std::to_string(static_cast<unsigned>(status.permissions())) + " " + ReadText(file);
}

// A store that blocks for ever ends the test program instead of hanging it.
class Watchdog {
 public:
  // `SIGALRM` is not handled, so its default action ends the process; the destructor cancels the
  // alarm. Copying is deleted, so only one object owns the alarm and cancels it.
  explicit Watchdog(unsigned seconds) { ::alarm(seconds); }
  ~Watchdog() { ::alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
};

// --- Files that are refused, quickly, and left as they were

struct Refusal {
  const char* name;
  std::function<void(const std::string& file, const std::string& contents)> make;
  // Matched as a substring when set; when empty, the whole error must equal `writeError`.
  std::string reason;  // in a write's error; empty: exactly the store's own text
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

const Refusal kRefusals[] = {
    {"Fifo", [](const std::string& file, const std::string&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
     "Not a regular file"},
    {"LinkToDevZero", [](const std::string& file, const std::string&) { fs::create_symlink("/dev/zero", file); },
     "Not a regular file"},
    {"TooLarge",
     [](const std::string& file, const std::string& contents) {
       WriteText(file, contents);
       // 5 << 20 is 5,242,880 bytes, past the 4 MiB (4,194,304 bytes) that the error names; the
       // growth is filled with zero bytes.
       fs::resize_file(file, 5 << 20);
     },
     "Larger than 4 MiB"},
    // As Windows refuses a read-only profile file; also to the superuser.
    {"ReadOnly",
     [](const std::string& file, const std::string& contents) {
       // After writing, the mode is set to 0444. This case expects exactly the store's own text,
       // because `reason` is empty.
       WriteText(file, contents);
       ::chmod(file.c_str(), 0444);
     },
     ""},
};

class Refused : public testing::TestWithParam<std::tuple<Store, Refusal>> {};

TEST_P(Refused, QuicklyAndChangesNothing) {
  const auto& [store, refusal] = GetParam();
  test::ScratchFolder folder;
  const std::string file = folder.File(store.fileName);
  refusal.make(file, store.contents);
  const std::string before = Describe(file);
  // The 30-second alarm ends the program if a store blocks for good; the 5-second check below
  // catches slower stores that still finish.
  const Watchdog watchdog(30);
  const auto start = std::chrono::steady_clock::now();

  const std::string error = ErrorOf([&] { store.write(file, "DataDirectory", "new"); });
  if (refusal.reason.empty())
    EXPECT_EQ(error, store.writeError(file));
  else
    EXPECT_THAT(error, HasSubstr(refusal.reason));
  // The read's result is ignored; it must only finish in time and leave the file as it was.
  ErrorOf([&] { store.read(file, "DataDirectory"); });

  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(Describe(file), before);
  // Only the store's file: no temporary or lock file may stay beside it.
  EXPECT_EQ(FolderEntries(folder.Path()).size(), 1u) << "nothing is left beside it";
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, Refused,
                         testing::Combine(testing::ValuesIn(kStores), testing::ValuesIn(kRefusals)),
                         [](const auto& info) {
                           // Names such as "RegistryFifo" join the store and the case.
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// --- Files that are written as they should be

struct Written {
  const char* name;
  std::function<void(const std::string& file, const std::string& contents)> make;
  // Sorted the same way `FolderEntries` sorts, since the two vectors are compared as a whole.
  std::vector<std::string> entries;  // the folder afterwards; "*" is the store's file name
};

void PrintTo(const Written& w, std::ostream* out) { *out << w.name; }

const Written kWritten[] = {
    // The link stays, and the file it names is made.
    {"ThroughALinkToAFileNotThereYet",
     [](const std::string& file, const std::string&) { fs::create_symlink("settings-of-reception", file); },
     {"* -> settings-of-reception", "settings-of-reception"}},
    // A writer killed in the middle of a write leaves these behind.
    {"AfterAWriterDied",
     [](const std::string& file, const std::string& contents) {
       WriteText(file, contents);
       // A leftover temporary file and lock file. Afterwards only the store's file may remain, so
       // the write must neither be blocked by them nor leave them behind.
       WriteText(file + ".new-999999999", "half of a ");
       WriteText(file + ".lock", "");
     },
     {"*"}},
};

class WrittenTo : public testing::TestWithParam<std::tuple<Store, Written>> {};

TEST_P(WrittenTo, ReadsBackAndLeavesNothingBehind) {
  const auto& [store, written] = GetParam();
  test::ScratchFolder folder;
  const std::string file = folder.File(store.fileName);
  written.make(file, store.contents);

  store.write(file, "DataDirectory", "new");

  EXPECT_EQ(store.read(file, "DataDirectory"), "new");
  std::vector<std::string> expected = written.entries;
  // "*" becomes the store's file name, so "* -> settings-of-reception" becomes "hkcu.reg ->
  // settings-of-reception" for the registry.
  for (std::string& entry : expected)
    if (entry.starts_with('*')) entry.replace(0, 1, store.fileName);
  EXPECT_EQ(FolderEntries(folder.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, WrittenTo,
                         testing::Combine(testing::ValuesIn(kStores), testing::ValuesIn(kWritten)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// --- Writers of one file take turns

class TwoWriters : public testing::TestWithParam<Store> {};

TEST_P(TwoWriters, LoseNoUpdate) {
  const Store& store = GetParam();
  test::ScratchFolder folder;
  const std::string file = folder.File(store.fileName);
  // 200 distinct keys per writer, 400 in all, each with its index as the value.
  constexpr int kWrites = 200;
  const auto writeAll = [&](const std::string& writer) {
    for (int i = 0; i < kWrites; ++i) store.write(file, writer + std::to_string(i), std::to_string(i));
  };

  // The child writes Other0 to Other199 while the parent writes This0 to This199 to the same file.
  // A writer that saved without taking the other's changes into account would drop keys.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    int code = 0;
    try {
      writeAll("Other");
    } catch (...) {
      code = 1;
    }
    // `_Exit` skips destructors and exit handlers, so the child runs none of the cleanup that
    // belongs to the parent's objects.
    std::_Exit(code);
  }
  std::string failure;
  try {
    writeAll("This");
  } catch (const std::exception& error) {
    failure = error.what();
  }
  int status = 0;
  ::waitpid(other, &status, 0);
  // Checked only after `waitpid`, so the child is always reaped first.
  ASSERT_EQ(failure, "");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed";

  std::vector<std::string> lost;
  for (const std::string writer : {"This", "Other"})
    for (int i = 0; i < kWrites; ++i)
      if (store.read(file, writer + std::to_string(i)) != std::to_string(i)) lost.push_back(writer + std::to_string(i));
  // GoogleTest evaluates the message only when the expectation fails, so `lost.front()` is read
  // only when `lost` has entries.
  EXPECT_TRUE(lost.empty()) << lost.size() << " values lost, the first " << lost.front();
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, TwoWriters, testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw
