/*
 * Builds the installer's and the database tool's file names, command lines and folders from the
 * tables in the header. Lookups by setup kind fall back to a table's first entry, and path helpers
 * join a folder and a fixed file name with the given separator.
 */
#include "wizard/command_lines.h"

#include "settings/settings_keys.h"

namespace tw {

const InstallerRun& InstallerRunOf(SetupKind kind) {
  for (const InstallerRun& run : kInstallerRuns)
    if (run.kind == kind) return run;
  // Every kind has an entry in kInstallerRuns, so this fallback is reached only for a value
  // outside the enum.
  return kInstallerRuns.front();
}

const DatabaseRun& DatabaseRunOf(SetupKind kind) {
  for (const DatabaseRun& run : kDatabaseRuns)
    if (run.kind == kind) return run;
  // kDatabaseRuns has no Workstation entry, so Workstation gets the Lan entry.
  return kDatabaseRuns.front();
}

std::string InstallerParameters(SetupKind kind, const std::string& folder) {
  // For Workstation and "C:\TW" this gives /COMPONENTS="Tellwick,Linkmate" /DIR="C:\TW" /SILENT.
  return std::string(InstallerRunOf(kind).components) + " /DIR=\"" + folder + "\" /SILENT";
}

std::string InstallerFile(const std::string& wizardFolder) {
  return WithTrailingSeparator(wizardFolder) + std::string(kInstallerFileName);
}

std::string_view InstallerExitMeaning(int exitCode) {
  constexpr std::string_view kMeanings[] = {
      {},
      "the installer could not start up",
      "the installation was cancelled before it began",
      "a fatal error stopped the installer before it began installing",
      "a fatal error occurred during the installation",
      "the installation was cancelled while it ran",
      "the installer was ended from outside",
      "the installer found that it cannot install on this computer",
      "the installer found that it cannot install until Windows is restarted",
  };
  // Codes 1 to 8 have texts; 0, negative codes and codes from 9 up give an empty view.
  if (exitCode < 1 || exitCode >= static_cast<int>(std::size(kMeanings))) return {};
  return kMeanings[exitCode];
}

std::string DatabaseToolFile(const std::string& installFolder, char separator) {
  return WithTrailingSeparator(installFolder, separator) + std::string(kDatabaseToolName);
}

std::string DataFolder(const std::string& registryValue, const std::string& installFolder, char separator) {
  // A registry value that is not empty is used as it stands; only an empty one leads to the
  // install folder's subfolder.
  if (!registryValue.empty()) return registryValue;
  return WithTrailingSeparator(installFolder, separator) + std::string(kDataSubfolder);
}

std::string DatabaseToolParameters(const std::string& dataFolder) { return "\"/SILENT\" \"" + dataFolder + "\""; }

std::string ReadMeFile(const std::string& installFolder, char separator) {
  return WithTrailingSeparator(installFolder, separator) + std::string(kReadMeName);
}

std::string WorkstationIniFile(const std::string& installFolder, char separator) {
  return WithTrailingSeparator(installFolder, separator) + keys::kWorkstationIni;
}

std::string DataFolderNetworkAddress(const std::string& computerName) {
  // For computer "PC1" this gives "\\PC1\" followed by the share name.
  return "\\\\" + computerName + "\\" + std::string(kDataShareName);
}

}  // namespace tw
