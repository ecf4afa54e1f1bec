#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which they need
#include <aclapi.h>
#include <sddl.h>

#include <filesystem>

#include "platform/elevation.h"
#include "platform/errors.h"
#include "platform/shares.h"
#include "platform/sharing_obstacles.h"
#include "platform/win32/elevation.h"
#include "platform/win32/wide.h"
#include "support/test_hive.h"
#include "wizard/command_lines.h"
#include "wizard/data_folder.h"

namespace tw {
namespace {

using test::ScratchFolder;
using ::testing::HasSubstr;

std::string FolderSddl(const std::string& folder) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(Widen(folder).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return "(unreadable)";
  wchar_t* text = nullptr;
  std::string sddl = "(unconvertible)";
  if (ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                           &text, nullptr)) {
    sddl = Narrow(text);
    LocalFree(text);
  }
  LocalFree(descriptor);
  return sddl;
}

std::string BesideThisProgram(const std::string& name) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::string self = Narrow(std::wstring(path, length));
  return self.substr(0, self.rfind('\\') + 1) + name;
}

// Wine has no share service behind NetShareAdd (error 50); on Windows without
// an administrator's rights the call is refused as well. Either way the
// reason names the permissions asked for, as SDDL, and the entry that opens
// the folder to the people who reach the share, for what is created in it too.
TEST(WindowsShares, TheFolderIsOpenedAndTheShareAskedForWithItsPermissions) {
  ScratchFolder scratch;
  const std::string folder = scratch.File("Data");
  std::filesystem::create_directories(std::filesystem::path(Widen(folder)));
  const auto shares = CreateShareService();
  const std::string name(kDataShareName);
  shares->DeleteShare(name);
  try {
    shares->AddShare({folder, name, std::string(kDataShareRemark)});
    ADD_FAILURE() << "the share was created";
  } catch (const PlatformError& error) {
    EXPECT_THAT(error.what(), HasSubstr("(error "));
    EXPECT_THAT(error.what(), HasSubstr("The share was to have the permissions D:(A;;0x1301bf;;;AU)"));
    EXPECT_THAT(error.what(), HasSubstr("the data folder was given (A;OICI;0x1301bf;;;AU) on " + folder));
  }
  // Wine takes the folder's new entry without keeping it; Windows keeps it:
  // there the folder's SDDL holds "(A;OICI;0x1301bf;;;AU)".
}

// The relaunch is real: the program itself is started with "runas" (Wine
// runs it elevated without asking), makes the data folder, and hands back
// Wine's share failure in its own words.
TEST(ElevatedShareStep, TheProgramsElevatedRunMakesTheFolderAndReportsTheShare) {
  ScratchFolder scratch;
  const std::string folder = scratch.File("Tellwick Dätä") + "\\Data\\";
  const std::string program = BesideThisProgram("TellwickEasySetup.exe");
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(Widen(program)))) << program;

  const HostShareOutcome outcome = RunElevatedShareStep(Widen(program), nullptr, folder);

  EXPECT_EQ(outcome.error, "");
  EXPECT_TRUE(outcome.createdFolder);
  EXPECT_TRUE(DirectoryExists(folder));
  EXPECT_THAT(outcome.shareFailure, HasSubstr("(error 50"));
  EXPECT_THAT(outcome.shareFailure, HasSubstr("D:(A;;0x1301bf;;;AU)"));
}

TEST(ElevatedShareStep, AFolderThatIsNotTellwicksIsRefusedByTheElevatedRunToo) {
  ScratchFolder scratch;
  const std::string folder = scratch.File("Profile");
  std::filesystem::create_directories(std::filesystem::path(Widen(folder + "\\.ssh")));
  const std::string before = FolderSddl(folder);

  const HostShareOutcome outcome =
      RunElevatedShareStep(Widen(BesideThisProgram("TellwickEasySetup.exe")), nullptr, folder);

  EXPECT_THAT(outcome.error, HasSubstr("\".ssh\""));
  EXPECT_EQ(outcome.shareFailure, "");
  EXPECT_EQ(FolderSddl(folder), before);
}

// The firewall's rules are turned on by the elevated run too; Wine has no
// firewall, and its answer comes back in the run's words.
TEST(ElevatedShareStep, TheElevatedRunReportsWhatTheFirewallAnswered) {
  const HostShareOutcome outcome =
      RunElevatedShareStep(Widen(BesideThisProgram("TellwickEasySetup.exe")), nullptr, std::string(kFirewallStep));
  EXPECT_THAT(outcome.error, HasSubstr("\"File and Printer Sharing\" rules could not be turned on (0x"));
  EXPECT_FALSE(outcome.createdFolder);
}

TEST(ElevatedShareStep, AnyOtherCommandLineOfTheStepIsRefusedWithoutWork) {
  const HostShareWork work = [](const std::string&) -> HostShareOutcome {
    ADD_FAILURE() << "the work ran";
    return {};
  };
  const std::string option(kShareStepOption);
  EXPECT_EQ(RunShareStepIfAsked({"/TYPE=HOST"}, work), std::nullopt);
  EXPECT_EQ(RunShareStepIfAsked({option + "\\\\.\\pipe\\Other", "C:\\Data"}, work), 2);
  EXPECT_EQ(RunShareStepIfAsked({option + "\\\\.\\pipe\\TellwickEasySetup-1\\..\\x", "C:\\Data"}, work), 2);
  EXPECT_EQ(RunShareStepIfAsked({option + "\\\\.\\pipe\\TellwickEasySetup-1"}, work), 2);
  // No wizard waits on that channel.
  EXPECT_EQ(RunShareStepIfAsked({option + "\\\\.\\pipe\\TellwickEasySetup-1-2-3", "C:\\Data"}, work), 3);
}

TEST(WindowsShares, ComputerNameIsTheSystems) {
  wchar_t variable[64] = {};
  ASSERT_GT(GetEnvironmentVariableW(L"COMPUTERNAME", variable, 64), 0u);
  EXPECT_EQ(ReadComputerName(), Narrow(variable));
}

// The program starts elevated; the libraries its import table names are
// loaded before its first line runs, so each must be one that Windows takes
// from the system folder whatever lies beside the program.
TEST(Program, ImportsOnlyKnownDllsAndCommonControls) {
  const std::string program = BesideThisProgram("TellwickEasySetup.exe");
  const HMODULE image = LoadLibraryExW(Widen(program).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(image, nullptr) << program;
  const auto* base = reinterpret_cast<const BYTE*>(image);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  const std::vector<std::string> allowed = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",
                                            "imm32.dll",    "kernel32.dll", "msvcrt.dll",   "ole32.dll",
                                            "oleaut32.dll", "shell32.dll",  "shlwapi.dll",  "user32.dll"};
  std::vector<std::string> imported;
  for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       entry->Name != 0; ++entry) {
    std::string name = reinterpret_cast<const char*>(base + entry->Name);
    for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    imported.push_back(name);
  }
  FreeLibrary(image);
  EXPECT_FALSE(imported.empty());
  for (const std::string& name : imported)
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), name), allowed.end()) << name << " is no known DLL";
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Wine has a network list without categories and no firewall to ask: what
// cannot be read is said as such, never guessed.
TEST(SharingObstacles, WhatTheSystemCannotTellIsSaidAsSuch) {
  const SharingObstacles found = ReadSharingObstacles();
  EXPECT_FALSE(found.firewallClosedOnPrivate) << "a firewall that cannot be read is not offered to be opened";
  const std::vector<std::string>& lines = found.lines;
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_THAT(line, HasSubstr("could not be read")) << line;
}

}  // namespace
}  // namespace tw
