/*
 * Checks the strings the wizard builds to run its setup program and installed tools: installer
 * arguments, the installer's path, folder joining, files inside the installed folder, and the data
 * folder with its tool arguments. Each GoogleTest value-parameterized suite pairs a struct of
 * inputs and expected text with a PrintTo overload, so a failing row is reported by its inputs.
 * The separator is passed in explicitly, so both Windows and POSIX style rows run on any platform.
 * Only the installer-path test uses kPathSeparator. Across the rows, folder text is expected back
 * unchanged: it is not trimmed, a trailing backslash is not escaped, and non-ASCII characters are
 * kept.
 */
#include "wizard/command_lines.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Expected installer parameters start with one of these lists. The host list is the LAN list plus
// two entries at its end, so the order of entries is part of the expected text.
constexpr const char* kLanComponents =
    R"(/COMPONENTS="Tellwick,TellwickAdmin,Linkmate,Tagsmith,Renovo,Safehold,Mendwell,Menulinks")";
constexpr const char* kHostComponents =
    R"(/COMPONENTS="Tellwick,TellwickAdmin,Linkmate,Tagsmith,Renovo,Safehold,Mendwell,Menulinks,Hubstead,Hubwarden")";
constexpr const char* kWorkstationComponents = R"(/COMPONENTS="Tellwick,Linkmate")";

struct InstallerCase {
  SetupKind kind;
  const char* folder;
  std::string parameters;
};

// GoogleTest uses this overload to label each row. The nested conditional prints any kind other
// than Lan or Host as workstation.
void PrintTo(const InstallerCase& c, std::ostream* out) {
  *out << (c.kind == SetupKind::Lan ? "LAN " : c.kind == SetupKind::Host ? "host " : "workstation ") << c.folder;
}

class InstallerParametersTest : public testing::TestWithParam<InstallerCase> {};

// The expected shape is the component list, a space, /DIR= with the folder in double quotes
// exactly as given, then /SILENT.
TEST_P(InstallerParametersTest, ComponentsFolderAsTypedAndSilent) {
  EXPECT_EQ(InstallerParameters(GetParam().kind, GetParam().folder), GetParam().parameters);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InstallerParametersTest,
    testing::Values(InstallerCase{SetupKind::Lan, R"(C:\Program Files\Tellwick)",
                                  std::string(kLanComponents) + R"( /DIR="C:\Program Files\Tellwick" /SILENT)"},
                    InstallerCase{SetupKind::Host, R"(C:\Program Files\Tellwick)",
                                  std::string(kHostComponents) + R"( /DIR="C:\Program Files\Tellwick" /SILENT)"},
                    InstallerCase{SetupKind::Workstation, R"(C:\Program Files\Tellwick)",
                                  std::string(kWorkstationComponents) + R"( /DIR="C:\Program Files\Tellwick" /SILENT)"},
                    // A trailing backslash stays, right before the closing quote.
                    InstallerCase{SetupKind::Lan, R"(C:\Tellwick\)",
                                  std::string(kLanComponents) + R"( /DIR="C:\Tellwick\" /SILENT)"},
                    InstallerCase{SetupKind::Lan, R"(\\SERVER\Apps\Tellwick)",
                                  std::string(kLanComponents) + R"( /DIR="\\SERVER\Apps\Tellwick" /SILENT)"},
                    InstallerCase{SetupKind::Workstation, "D:\\Données\\Tellwick Ω",
                                  std::string(kWorkstationComponents) + " /DIR=\"D:\\Données\\Tellwick Ω\" /SILENT"},
                    // Surrounding blanks are part of the text as typed.
                    InstallerCase{SetupKind::Host, " /srv/tellwick ",
                                  std::string(kHostComponents) + R"( /DIR=" /srv/tellwick " /SILENT)"}));

// The wizard folder already ends in kPathSeparator, so the file name must be appended with no
// further separator. Building it from kPathSeparator keeps the expectation valid on each platform.
TEST(InstallerFileTest, TheInstallerIsBesideTheWizard) {
  const std::string wizardFolder = std::string("wizard") + kPathSeparator;
  EXPECT_EQ(InstallerFile(wizardFolder), wizardFolder + "Tellwick4Setup.exe");
}

struct JoinCase {
  const char* folder;
  char separator;
  const char* joined;
};

void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.folder << " with " << c.separator; }

class TrailingSeparatorTest : public testing::TestWithParam<JoinCase> {};

// A separator is added only when the folder does not already end in the given character. So an
// empty folder becomes the separator alone, and a folder ending in '/' still gains a '\' when '\'
// is requested.
TEST_P(TrailingSeparatorTest, AddedUnlessAlreadyThere) {
  EXPECT_EQ(WithTrailingSeparator(GetParam().folder, GetParam().separator), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(Folders, TrailingSeparatorTest,
                         testing::Values(JoinCase{R"(C:\Tellwick)", '\\', R"(C:\Tellwick\)"},
                                         JoinCase{R"(C:\Tellwick\)", '\\', R"(C:\Tellwick\)"},
                                         JoinCase{R"(\\SERVER\Apps)", '\\', R"(\\SERVER\Apps\)"},
                                         JoinCase{"", '\\', R"(\)"},
                                         // Only the platform's own separator counts.
                                         JoinCase{"C:/Tellwick/", '\\', R"(C:/Tellwick/\)"},
                                         JoinCase{"/srv/tellwick", '/', "/srv/tellwick/"},
                                         JoinCase{"/srv/tellwick/", '/', "/srv/tellwick/"}));

// The install folder may or may not end in the separator. Every expected path has exactly one
// separator before the file name.
struct FileCase {
  const char* installFolder;
  char separator;
  const char* databaseTool;
  const char* readMe;
  const char* workstationIni;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.installFolder; }

class InstalledFilesTest : public testing::TestWithParam<FileCase> {};

TEST_P(InstalledFilesTest, FilesInTheInstalledFolder) {
  const FileCase& c = GetParam();
  EXPECT_EQ(DatabaseToolFile(c.installFolder, c.separator), c.databaseTool);
  EXPECT_EQ(ReadMeFile(c.installFolder, c.separator), c.readMe);
  EXPECT_EQ(WorkstationIniFile(c.installFolder, c.separator), c.workstationIni);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstalledFilesTest,
    testing::Values(FileCase{R"(\\SERVER\Apps\Tellwick)", '\\', R"(\\SERVER\Apps\Tellwick\Renovo.exe)",
                             R"(\\SERVER\Apps\Tellwick\README.EXE)", R"(\\SERVER\Apps\Tellwick\TELLWICK.INI)"},
                    FileCase{R"(C:\Tellwick\)", '\\', R"(C:\Tellwick\Renovo.exe)", R"(C:\Tellwick\README.EXE)",
                             R"(C:\Tellwick\TELLWICK.INI)"},
                    FileCase{R"(C:\Program Files\Tellwick)", '\\', R"(C:\Program Files\Tellwick\Renovo.exe)",
                             R"(C:\Program Files\Tellwick\README.EXE)", R"(C:\Program Files\Tellwick\TELLWICK.INI)"},
                    FileCase{"/home/jürgen/Tellwick Ω/", '/', "/home/jürgen/Tellwick Ω/Renovo.exe",
                             "/home/jürgen/Tellwick Ω/README.EXE", "/home/jürgen/Tellwick Ω/TELLWICK.INI"}));

// An empty registryValue selects the fallback to the Data subfolder of installFolder.
struct DataFolderCase {
  const char* registryValue;
  const char* installFolder;
  char separator;
  const char* dataFolder;
  const char* toolParameters;
};

void PrintTo(const DataFolderCase& c, std::ostream* out) {
  *out << "registry '" << c.registryValue << "', folder " << c.installFolder;
}

class DataFolderTest : public testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolderTest, RegistryValueElseTheDataSubfolder) {
  const DataFolderCase& c = GetParam();
  // The computed folder feeds DatabaseToolParameters, so both the choice of folder and its quoting
  // are checked on the same value.
  const std::string dataFolder = DataFolder(c.registryValue, c.installFolder, c.separator);
  EXPECT_EQ(dataFolder, c.dataFolder);
  // Both arguments are wrapped in double quotes and separated by one space, e.g. "/SILENT"
  // "C:\Tellwick\Data".
  EXPECT_EQ(DatabaseToolParameters(dataFolder), c.toolParameters);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataFolderTest,
    testing::Values(
        DataFolderCase{"", R"(\\SERVER\Apps\Tellwick)", '\\', R"(\\SERVER\Apps\Tellwick\Data)",
                       R"("/SILENT" "\\SERVER\Apps\Tellwick\Data")"},
        DataFolderCase{"", R"(C:\Tellwick\)", '\\', R"(C:\Tellwick\Data)", R"("/SILENT" "C:\Tellwick\Data")"},
        DataFolderCase{"", "/srv/tellwick", '/', "/srv/tellwick/Data", R"("/SILENT" "/srv/tellwick/Data")"},
        // The registry's value wins and is passed as read, a trailing
        // backslash right before the closing quote.
        DataFolderCase{R"(D:\Shared\Data)", R"(C:\Tellwick)", '\\', R"(D:\Shared\Data)",
                       R"("/SILENT" "D:\Shared\Data")"},
        DataFolderCase{R"(D:\Shared\Data\)", R"(C:\Tellwick)", '\\', R"(D:\Shared\Data\)",
                       R"("/SILENT" "D:\Shared\Data\")"},
        DataFolderCase{" ", R"(C:\Tellwick)", '\\', " ", R"("/SILENT" " ")"},
        DataFolderCase{"E:\\Données Ω", R"(C:\Tellwick)", '\\', "E:\\Données Ω", "\"/SILENT\" \"E:\\Données Ω\""}));

}  // namespace
}  // namespace tw
