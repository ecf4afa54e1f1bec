/*
 * Checks ParseCommandLine, which turns the argument list into one CommandLineRequest alternative.
 * It gives UnattendedAnswers for a complete set-up, a Refusal with an exit code and a reason,
 * OpenWindow when there are no arguments, and ShowUsage when help is asked for. Accepted lines are
 * compared field by field against the expected answers; refused lines are checked by code and by a
 * fragment of the reason. The usage text is held to at most 79 characters a line and must carry
 * every entry of kOptions and kExitCodes. The README must hold one table row per exit code.
 */
#include "wizard/unattended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tw {
namespace {

using Arguments = std::vector<std::string>;

// Used for case names and failure messages, so a case reads like the command line: {"/TYPE=LAN",
// "/ACCEPTLICENCE"} becomes "/TYPE=LAN /ACCEPTLICENCE".
std::string Joined(const Arguments& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
  return text;
}

// Fills UnattendedAnswers positionally: type, folder, dataFolder, readMe, log. The defaults
// describe a line with no /DATA, no /README=NO and no /LOG. A nullopt folder stands for a line
// without /DIR.
UnattendedAnswers Answers(SetupKind type, std::optional<std::string> folder, std::string dataFolder = {},
                          bool readMe = true, std::optional<std::string> log = std::nullopt) {
  return {type, std::move(folder), std::move(dataFolder), readMe, std::move(log)};
}

struct GoodCase {
  Arguments arguments;
  UnattendedAnswers answers;
};

void PrintTo(const GoodCase& c, std::ostream* out) { *out << Joined(c.arguments); }

class GoodCommandLines : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLines, GiveTheAnswersOfThePages) {
  const CommandLineRequest request = ParseCommandLine(GetParam().arguments);
  // get_if yields null for any other alternative. The assertion then prints the refusal's reason
  // when there is one, and nothing for OpenWindow or ShowUsage.
  const auto* answers = std::get_if<UnattendedAnswers>(&request);
  ASSERT_NE(answers, nullptr) << (std::holds_alternative<Refusal>(request) ? std::get<Refusal>(request).reason : "");
  // Comparing the whole struct means a stray, missing or altered field fails the case, including
  // blanks kept inside a value.
  EXPECT_EQ(*answers, GetParam().answers);
}

// Arguments as the system hands them over: on Windows the C runtime has
// already grouped quoted text and dropped the quotes.
INSTANTIATE_TEST_SUITE_P(
    Setups, GoodCommandLines,
    testing::Values(
        GoodCase{{"/TYPE=LAN", R"(/DIR=\\SERVER\Apps\Tellwick)", "/ACCEPTLICENCE"},
                 Answers(SetupKind::Lan, R"(\\SERVER\Apps\Tellwick)")},
        GoodCase{{"/TYPE=HOST", R"(/DIR=C:\Program Files\Tellwick)", "/README=NO", R"(/LOG=C:\Logs\setup.log)",
                  "/ACCEPTLICENCE"},
                 Answers(SetupKind::Host, R"(C:\Program Files\Tellwick)", {}, false, R"(C:\Logs\setup.log)")},
        GoodCase{{"/TYPE=WORKSTATION", "/DIR=/opt/tellwick", R"(/DATA=\\HOST\TellwickData)", "/ACCEPTLICENCE"},
                 Answers(SetupKind::Workstation, "/opt/tellwick", R"(\\HOST\TellwickData)")},
        // Without /DIR the folder comes from the registry, as on the pages.
        GoodCase{{"/TYPE=HOST", "/ACCEPTLICENCE"}, Answers(SetupKind::Host, std::nullopt)},
        // Names and keywords in any letter case; values kept exactly as given.
        GoodCase{{"/acceptlicence", "/Data=\\\\Host\\Data Folder\\", "/dir=C:\\Tellwick\\", "/type=Workstation"},
                 Answers(SetupKind::Workstation, "C:\\Tellwick\\", "\\\\Host\\Data Folder\\")},
        GoodCase{{"/Type=lan", "/readme=Yes", "/AcceptLicence"}, Answers(SetupKind::Lan, std::nullopt)},
        // Only the first "=" ends the name; blanks and other scripts are text.
        GoodCase{{"/TYPE=LAN", "/DIR= D:\\a=b\\Données Ω ", "/LOG=log=1.txt", "/ACCEPTLICENCE"},
                 Answers(SetupKind::Lan, " D:\\a=b\\Données Ω ", {}, true, "log=1.txt")}));

struct RefusedCase {
  Arguments arguments;
  ExitCode code;
  // The reason only has to contain this text, so one fragment such as "is not one of" covers a
  // family of messages.
  std::string reason;  // part of the reason, naming what is wrong
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << Joined(c.arguments); }

class RefusedCommandLines : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLines, BeforeAnythingRunsWithTheirCode) {
  const CommandLineRequest request = ParseCommandLine(GetParam().arguments);
  const auto* refusal = std::get_if<Refusal>(&request);
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->code, GetParam().code);
  EXPECT_NE(refusal->reason.find(GetParam().reason), std::string::npos) << refusal->reason;
}

constexpr ExitCode kBad = ExitCode::BadOptions;

// The cases fix the order of refusals. Unknown options, duplicates, missing values and options
// that do not fit the set-up type all give BadOptions, even when /ACCEPTLICENCE is absent. Only an
// otherwise valid line without it gets LicenceNotAccepted. "/TYPE=LAN " fails because values are
// kept exactly, trailing blank included.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedCommandLines,
    testing::Values(
        RefusedCase{{"/TYPE=LAN", "/SILENT", "/ACCEPTLICENCE"}, kBad, "Unknown option /SILENT"},
        RefusedCase{{"/TYPE=LAN", "/", "/ACCEPTLICENCE"}, kBad, "Unknown option /"},
        RefusedCase{{"/TYPE=LAN", "/ACCEPTLICENSE"}, kBad, "Unknown option /ACCEPTLICENSE"},
        RefusedCase{{"LAN"}, kBad, "\"LAN\" is not an option"},
        RefusedCase{{"-TYPE=LAN", "-ACCEPTLICENCE"}, kBad, "\"-TYPE=LAN\" is not an option"},
        RefusedCase{{""}, kBad, "\"\" is not an option"},
        RefusedCase{{"/TYPE=LAN", "/type=HOST", "/ACCEPTLICENCE"}, kBad, "/TYPE is given twice"},
        RefusedCase{{"/TYPE=LAN", "/DIR=a", "/Dir=a", "/ACCEPTLICENCE"}, kBad, "/DIR is given twice"},
        RefusedCase{{"/TYPE=LAN", "/ACCEPTLICENCE", "/acceptlicence"}, kBad, "/ACCEPTLICENCE is given twice"},
        RefusedCase{{"/TYPE", "/ACCEPTLICENCE"}, kBad, "/TYPE needs a value: /TYPE=LAN|HOST|WORKSTATION"},
        RefusedCase{{"/TYPE=", "/ACCEPTLICENCE"}, kBad, "/TYPE needs a value"},
        RefusedCase{{"/TYPE=LAN", "/DIR=", "/ACCEPTLICENCE"}, kBad, "/DIR needs a value: /DIR=<folder>"},
        RefusedCase{{"/TYPE=LAN", "/LOG", "/ACCEPTLICENCE"}, kBad, "/LOG needs a value"},
        RefusedCase{{"/TYPE=WORKSTATION", "/DATA=", "/ACCEPTLICENCE"}, kBad, "/DATA needs a value"},
        RefusedCase{{"/TYPE=SERVER", "/ACCEPTLICENCE"}, kBad, "/TYPE=SERVER is not one of /TYPE=LAN|HOST|WORKSTATION"},
        RefusedCase{{"/TYPE=LAN ", "/ACCEPTLICENCE"}, kBad, "is not one of"},
        RefusedCase{{"/TYPE=HOST", "/README=MAYBE", "/ACCEPTLICENCE"}, kBad, "/README=MAYBE is not one of"},
        RefusedCase{{"/TYPE=LAN", "/ACCEPTLICENCE=YES"}, kBad, "/ACCEPTLICENCE takes no value"},
        RefusedCase{{"/TYPE=LAN", "/HELP=YES", "/ACCEPTLICENCE"}, kBad, "/HELP takes no value"},
        // Each set-up takes only the answers its pages ask for.
        RefusedCase{{"/TYPE=LAN", "/DATA=\\\\HOST\\TellwickData", "/ACCEPTLICENCE"}, kBad, "/DATA is for"},
        RefusedCase{{"/TYPE=HOST", "/DATA=\\\\HOST\\TellwickData", "/ACCEPTLICENCE"}, kBad, "/DATA is for"},
        RefusedCase{{"/TYPE=WORKSTATION", "/DIR=C:\\Tellwick", "/ACCEPTLICENCE"}, kBad, "needs /DATA"},
        RefusedCase{{"/TYPE=WORKSTATION", "/DATA=\\\\HOST\\TellwickData", "/README=NO", "/ACCEPTLICENCE"},
                    kBad,
                    "/README is for LAN and HOST only"},
        // Without /TYPE nothing is set up, and a stray option is a mistake.
        RefusedCase{{"/DIR=C:\\Tellwick", "/ACCEPTLICENCE"}, kBad, "/TYPE is missing"},
        RefusedCase{{"/ACCEPTLICENCE"}, kBad, "/TYPE is missing"},
        RefusedCase{{"/LOG=setup.log"}, kBad, "/TYPE is missing"},
        // Wrong options come first, before the licence is looked at.
        RefusedCase{{"/TYPE=LAN", "/SILENT"}, kBad, "Unknown option"},
        RefusedCase{{"/TYPE=WORKSTATION"}, kBad, "needs /DATA"},
        RefusedCase{{"/TYPE=LAN"}, ExitCode::LicenceNotAccepted, "/ACCEPTLICENCE is missing"},
        RefusedCase{{"/TYPE=WORKSTATION", "/DATA=\\\\HOST\\TellwickData", "/DIR=C:\\Tellwick"},
                    ExitCode::LicenceNotAccepted,
                    "/ACCEPTLICENCE is missing"},
        // What the C runtime makes of /DIR="C:\Program Files\X\": the \" is a
        // quote inside the text.
        RefusedCase{{"/TYPE=LAN", "/DIR=C:\\Program Files\\X\"", "/ACCEPTLICENCE"}, kBad, "/DIR holds a double quote"},
        RefusedCase{
            {"/TYPE=WORKSTATION", "/DATA=\\\\HOST\\\"Data\"", "/ACCEPTLICENCE"}, kBad, "/DATA holds a double quote"},
        RefusedCase{{"/TYPE=LAN", "/DIR=C:\\Tell\twick", "/ACCEPTLICENCE"}, kBad, "control character"},
        RefusedCase{{"/TYPE=WORKSTATION", "/DATA=\\\\HOST\\Data\n", "/ACCEPTLICENCE"}, kBad, "control character"},
        RefusedCase{{"/TYPE=HOST", "/DIR=C:\\Tell\x7Fwick", "/ACCEPTLICENCE"}, kBad, "control character"},
        // C1 controls (U+0080 to U+009F) too, as the pages refuse them.
        RefusedCase{
            {"/TYPE=WORKSTATION", "/DATA=\\\\HOST\\Data\u0085", "/ACCEPTLICENCE"}, kBad, "/DATA holds a double quote"},
        RefusedCase{{"/TYPE=LAN", "/DIR=C:\\Tell\u009Fwick", "/ACCEPTLICENCE"}, kBad, "control character"},
        // The log's name reaches the file system as it stands.
        RefusedCase{{"/TYPE=LAN", "/LOG=setup\n.log", "/ACCEPTLICENCE"}, kBad, "/LOG holds a double quote"},
        RefusedCase{{"/TYPE=LAN", "/LOG=set\u0085up.log", "/ACCEPTLICENCE"}, kBad, "cannot be used in a file name"}));

TEST(CommandLineRequests, NoArgumentsOpenTheWindow) {
  // An empty argument list is the only way to reach the window.
  EXPECT_TRUE(std::holds_alternative<OpenWindow>(ParseCommandLine({})));
}

TEST(CommandLineRequests, HelpAnywhereShowsTheUsageEvenBesideWrongOptions) {
  // Help wins over every refusal: "/SILENT /TYPE=LAN /?" still shows the usage, so help is found
  // before unknown options are refused. Names match in any letter case.
  for (const Arguments& arguments : {Arguments{"/?"}, Arguments{"/HELP"}, Arguments{"/help"},
                                     Arguments{"/TYPE=LAN", "/Help"}, Arguments{"/SILENT", "/TYPE=LAN", "/?"}})
    EXPECT_TRUE(std::holds_alternative<ShowUsage>(ParseCommandLine(arguments))) << Joined(arguments);
}

// The text with line breaks and indents read as single blanks.
std::string Flowed(const std::string& text) {
  // The >> operator splits on any whitespace, so line breaks and indents collapse: "a\n    b"
  // becomes "a b". Help text wrapped over several usage lines can then be found as the table's
  // single-line string.
  std::istringstream words(text);
  std::string flowed;
  for (std::string word; words >> word;) flowed += (flowed.empty() ? "" : " ") + word;
  return flowed;
}

TEST(UsageText, HoldsEveryOptionAndEveryExitCodeWithinAnEightyColumnConsole) {
  const std::string usage = UsageText();
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    // Counted in characters, not bytes.
    const auto width =
        std::ranges::count_if(line, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    EXPECT_LE(width, 79) << line;
  }

  // Each synopsis must stand alone on its own line, indented by two blanks, hence the "\n  "
  // before it and the "\n" after it.
  for (const std::string_view synopsis : {"/TYPE=LAN|HOST|WORKSTATION", "/DIR=<folder>", "/DATA=<address>",
                                          "/README=YES|NO", "/LOG=<file>", "/ACCEPTLICENCE", "/?, /HELP"})
    EXPECT_NE(usage.find(std::string("\n  ").append(synopsis) + "\n"), std::string::npos) << synopsis;
  const std::string flowed = Flowed(usage);
  for (const OptionInfo& option : kOptions) EXPECT_NE(flowed.find(Flowed(std::string(option.help))), std::string::npos);
  for (const ExitCodeInfo& code : kExitCodes) {
    const std::string number = std::to_string(static_cast<int>(code.code));
    // The number must start a line after a two-blank indent, followed by two blanks and the first
    // 10 characters of its meaning. For code 1 the text searched for begins "\n  1  ". The full
    // meaning is matched on the flowed text below, so only its opening has to share the number's
    // line.
    EXPECT_NE(usage.find("\n  " + number + "  " + std::string(code.meaning.substr(0, 10))), std::string::npos)
        << number;
    EXPECT_NE(flowed.find(number + " " + Flowed(std::string(code.meaning))), std::string::npos) << number;
  }
}

// Scripts read the table in the README; it must say what the program does.
TEST(ExitCodes, TheReadmeTableMatches) {
  // The README sits one level above the test source folder.
  std::ifstream readme(std::string(TW_TEST_SOURCE_DIR) + "/../README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  // Reads the whole file, in binary-identical form, into one string through istreambuf_iterator.
  const std::string text{std::istreambuf_iterator<char>(readme), std::istreambuf_iterator<char>()};
  for (const ExitCodeInfo& code : kExitCodes) {
    // The row must match exactly, "| 1 | <meaning> |" with single blanks, so a README table padded
    // to align its columns would not match.
    const std::string row = std::string("| ")
                                .append(std::to_string(static_cast<int>(code.code)))
                                .append(" | ")
                                .append(code.meaning)
                                .append(" |");
    EXPECT_NE(text.find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace tw
