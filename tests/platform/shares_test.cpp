/*
 * Checks how a host name becomes the computer name and the data share's address, and that the name
 * this machine reports already has that shape. Each NameCase row goes through
 * ComputerNameFromHostName and then DataFolderNetworkAddress. The domain is dropped and the rest
 * upper-cased, then cut to 15 characters.
 */
#include "platform/shares.h"

#include <gtest/gtest.h>

#include "wizard/command_lines.h"

namespace tw {
namespace {

struct NameCase {
  const char* hostName;
  const char* computerName;
  const char* address;
};

// Names each parameterised case in gtest's output by its quoted host name, so a failing row can be
// told apart; an empty host name prints as two quotes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.hostName << '"'; }

class ComputerNameTest : public ::testing::TestWithParam<NameCase> {};

// The address is built from the derived name, not the host name: "reception.office.example" gives
// "RECEPTION" and so "\\RECEPTION\TellwickData".
TEST_P(ComputerNameTest, HostNameGivesNameAndAddress) {
  const NameCase& c = GetParam();
  const std::string name = ComputerNameFromHostName(c.hostName);
  EXPECT_EQ(name, c.computerName);
  EXPECT_EQ(DataFolderNetworkAddress(name), c.address);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ComputerNameTest,
    ::testing::Values(NameCase{"RECEPTION", "RECEPTION", R"(\\RECEPTION\TellwickData)"},
                      NameCase{"reception.office.example", "RECEPTION", R"(\\RECEPTION\TellwickData)"},
                      NameCase{"front-desk-2", "FRONT-DESK-2", R"(\\FRONT-DESK-2\TellwickData)"},
                      // No name: the address keeps its two leading backslashes.
                      NameCase{"", "", R"(\\\TellwickData)"}, NameCase{".office.example", "", R"(\\\TellwickData)"},
                      // Cut to 15 after the domain is dropped, never before.
                      NameCase{"accounts-workstation-7.example", "ACCOUNTS-WORKST",
                               R"(\\ACCOUNTS-WORKST\TellwickData)"},
                      NameCase{"abcdefghijklmno", "ABCDEFGHIJKLMNO", R"(\\ABCDEFGHIJKLMNO\TellwickData)"},
                      NameCase{"abcdefghijklmnop", "ABCDEFGHIJKLMNO", R"(\\ABCDEFGHIJKLMNO\TellwickData)"},
                      NameCase{"short.a-very-long-domain-name.example", "SHORT", R"(\\SHORT\TellwickData)"}));

// The table's rules checked on the name this machine reports: at most 15 bytes, no dot and no
// lower-case ASCII letter.
TEST(ComputerName, ThisComputersNameFitsTheAddress) {
  const std::string name = ReadComputerName();
  EXPECT_LE(name.size(), 15u);
  EXPECT_EQ(name.find('.'), std::string::npos);
  for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
}

}  // namespace
}  // namespace tw
