// The folder pages offer the folder of an earlier installation, read from the
// current user's registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/settings_keys.h"
#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

// Registry paths the folder pages read the earlier folder from. kGeneral is the general section
// under the product key.
const std::string kProduct = keys::kProductKey;
const std::string kGeneral = kProduct + "\\" + keys::kGeneralSection;
// Holds non-ASCII bytes and ends in a backslash, so the field must receive the value byte for
// byte.
const std::string kEarlierFolder = "/opt/Tellwick \xC3\xA9\\";

struct FolderPage {
  const char* name;
  Page page;
  const char* field;
};

void PrintTo(const FolderPage& p, std::ostream* out) { *out << p.name; }

// The three folder pages, each with its own folder field. Every Prefill case runs once on each
// page.
const FolderPage kFolderPages[] = {
    {"LAN", Page::tabLAN, "edtLANDirectory"},
    {"Host", Page::tabP2PHost, "edtHostTellwickDir"},
    {"Workstation", Page::tabP2PWorkstation, "edtWorkstationFolder"},
};

// Leaves the page and enters it again, so that the page's routine runs once more.
void BackAndForth(WizardFixture& f) {
  f.form.Press("btnPrevious");
  f.form.Press("btnNext");
}

class Prefill : public testing::TestWithParam<FolderPage> {};

TEST_P(Prefill, OffersTheEarlierInstallationsFolderOnlyToAnEmptyField) {
  const FolderPage& p = GetParam();
  WizardFixture f;
  // Planted before the page is first shown.
  f.registry->SetString(kGeneral, keys::kTellwickDirectory, kEarlierFolder);

  WalkTo(f, p.page);
  EXPECT_EQ(f.Text(p.field), kEarlierFolder);

  f.form.Type(p.field, "");
  BackAndForth(f);
  ASSERT_EQ(f.ActivePage(), p.page);
  EXPECT_EQ(f.Text(p.field), kEarlierFolder) << "an emptied field is offered the folder again";

  f.form.Type(p.field, "/srv/Mine");
  // The registry changes as well, so a field that stays unchanged shows the user's entry is not
  // overwritten.
  f.registry->SetString(kGeneral, keys::kTellwickDirectory, "/opt/Changed");
  BackAndForth(f);
  EXPECT_EQ(f.Text(p.field), "/srv/Mine") << "the user's entry stands";
  EXPECT_TRUE(f.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, Prefill, testing::ValuesIn(kFolderPages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Prefill, WithNoKeyAtAllLeavesTheFieldEmptyAndTheProductKeyBehind) {
  WizardFixture f;
  // There is no product key before the walk. Reaching the LAN page leaves the product key created
  // but no general section under it.
  ASSERT_FALSE(f.KeyExists(kProduct));
  WalkTo(f, Page::tabLAN);
  EXPECT_EQ(f.Text("edtLANDirectory"), "");
  EXPECT_TRUE(f.KeyExists(kProduct));
  EXPECT_FALSE(f.KeyExists(kGeneral));
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(Prefill, AValueOfTheWrongTypeShowsTheErrorBoxAndStopsThePageRoutine) {
  WizardFixture f;
  // A DWORD is planted where a string is read.
  f.PlantDword(kGeneral, keys::kTellwickDirectory, 1);
  WalkTo(f, Page::tabNetworkType);
  f.form.Press("radLAN");
  // Cleared so that only the records of this Next are checked.
  f.trace.records.clear();

  f.form.Press("btnNext");

  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].kind, Box::Error);
  EXPECT_EQ(f.messages.shown[0].text, "Invalid data type for 'TellwickDirectory'");
  EXPECT_EQ(f.Text("edtLANDirectory"), "");
  const auto& records = f.trace.records;
  // An Enter record without its Exit shows the routine stopped at the error box.
  EXPECT_NE(std::ranges::find(records, "Enter frmMain.ShowLANPage"), records.end());
  EXPECT_EQ(std::ranges::find(records, "Exit frmMain.ShowLANPage"), records.end());
}

}  // namespace
}  // namespace tw::test
