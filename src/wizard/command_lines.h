#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/folders.h"

namespace tw {

// The installer beside the wizard: looked for under one name, started under
// the other; they name one file.
inline constexpr std::string_view kInstallerCheckName = "TELLWICK4SETUP.EXE";
inline constexpr std::string_view kInstallerFileName = "Tellwick4Setup.exe";
inline constexpr std::string_view kDatabaseToolName = "Renovo.exe";
inline constexpr std::string_view kReadMeName = "README.EXE";
inline constexpr std::string_view kDataSubfolder = "Data";

enum class SetupKind { Lan, Host, Workstation };

// An Install button: the folder field it installs into and the components.
struct InstallerRun {
  SetupKind kind;
  std::string_view button;
  std::string_view folderField;
  std::string_view components;
  // The folder is on a file server: a mapped drive letter reaches the
  // installer as the share's own address, which an elevated installer sees.
  bool networkFolder = false;
};

// clang-format off
inline constexpr auto kInstallerRuns = std::to_array<InstallerRun>({
  {SetupKind::Lan, "btnLANInstall", "edtLANDirectory",
   "/COMPONENTS=\"Tellwick,TellwickAdmin,Linkmate,Tagsmith,Renovo,Safehold,Mendwell,Menulinks\"", true},
  {SetupKind::Host, "btnInstallHostPC", "edtHostTellwickDir",
   "/COMPONENTS=\"Tellwick,TellwickAdmin,Linkmate,Tagsmith,Renovo,Safehold,Mendwell,Menulinks,Hubstead,Hubwarden\""},
  {SetupKind::Workstation, "btnInstallWorkstation", "edtWorkstationFolder",
   "/COMPONENTS=\"Tellwick,Linkmate\""},
});

// A Create Tellwick Database button: the installation folder field that holds
// the tool, and whether the data folder is created and shared first (a host).
struct DatabaseRun {
  SetupKind kind;
  std::string_view button;
  std::string_view folderField;
  bool shareDataFolder;
};

inline constexpr auto kDatabaseRuns = std::to_array<DatabaseRun>({
  {SetupKind::Lan, "btnLANRenovo", "edtLANDirectory", false},
  {SetupKind::Host, "btnP2PRenovo", "edtHostTellwickDir", true},
});
// clang-format on

const InstallerRun& InstallerRunOf(SetupKind kind);
const DatabaseRun& DatabaseRunOf(SetupKind kind);

// The installer's parameters: components, /DIR="folder" (the folder as
// typed) and /SILENT, joined by single spaces.
std::string InstallerParameters(SetupKind kind, const std::string& folder);

std::string InstallerFile(const std::string& wizardFolder);

// What an exit code of the installer means, as its documentation gives it
// (its switches are Inno Setup's, and so are its exit codes); empty for a
// code it does not document.
std::string_view InstallerExitMeaning(int exitCode);

// The database tool in the installed folder.
std::string DatabaseToolFile(const std::string& installFolder, char separator = kPathSeparator);

// The registry's DataDirectory when it is not empty, else the installed
// folder's Data subfolder.
std::string DataFolder(const std::string& registryValue, const std::string& installFolder,
                       char separator = kPathSeparator);

// "/SILENT" and the data folder, each in double quotes.
std::string DatabaseToolParameters(const std::string& dataFolder);

std::string ReadMeFile(const std::string& installFolder, char separator = kPathSeparator);

// The workstation's INI file in its installed folder.
std::string WorkstationIniFile(const std::string& installFolder, char separator = kPathSeparator);

// The network share of the data folder and its address.
inline constexpr std::string_view kDataShareName = "TellwickData";
inline constexpr std::string_view kDataShareRemark = "Tellwick Data Folder";
std::string DataFolderNetworkAddress(const std::string& computerName);

}  // namespace tw
