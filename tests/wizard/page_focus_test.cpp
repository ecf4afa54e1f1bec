// Where the keyboard focus goes: to what the user acts on next, never to
// Cancel, whose question a second Enter would answer Yes.
#include <gtest/gtest.h>

#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

struct FocusCase {
  Page page;
  std::string focus;
};

class Focus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(Focus, GoesToTheControlActedOnNextOnArrivalFromEitherSide) {
  const FocusCase& c = GetParam();
  WizardFixture f;
  WalkTo(f, c.page);
  EXPECT_EQ(f.form.Focus(), c.focus) << "on arrival with Next";
  if (!f.form.Press("btnPrevious")) return;  // the first pages
  f.form.SetFocus("btnCancel");
  WalkTo(f, c.page);
  EXPECT_EQ(f.form.Focus(), c.focus) << "on the way back";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Focus,
    ::testing::Values(FocusCase{Page::tabLicence, "radAccept"}, FocusCase{Page::tabNetworkType, "btnNext"},
                      FocusCase{Page::tabLAN, "edtLANDirectory"}, FocusCase{Page::tabLANReady, "btnLANInstall"},
                      FocusCase{Page::tabLANRenovo, "btnLANRenovo"}, FocusCase{Page::tabFinished, "btnFinish"},
                      FocusCase{Page::tabPeer2Peer, "btnNext"}, FocusCase{Page::tabP2PHost, "edtHostTellwickDir"},
                      FocusCase{Page::tabP2PHostReady, "btnInstallHostPC"},
                      FocusCase{Page::tabP2PRenovo, "btnP2PRenovo"}, FocusCase{Page::tabP2PHostFinished, "btnFinish"},
                      FocusCase{Page::tabP2PWorkstation, "edtWorkstationFolder"},
                      FocusCase{Page::tabP2PWorkstationReady, "btnInstallWorkstation"},
                      FocusCase{Page::tabP2PWorkstationDataFolder, "edtSharedFolder"},
                      FocusCase{Page::tabP2PWorkstationFinished, "btnFinish"}),
    [](const auto& info) { return std::string(PageOf(info.param.page).sheet); });

TEST(Focus, StartsOnAboutAndNeverFallsToCancel) {
  WizardFixture f;
  EXPECT_EQ(f.form.Focus(), "btnAbout");
  for (const PageDef& page : kPages) EXPECT_NE(page.focus, "btnCancel") << page.sheet;
}

// After a program's run, Enter goes on to the next page instead of running
// the program again.
TEST(Focus, MovesToNextAfterASuccessfulRunOnly) {
  WizardFixture f;
  WalkTo(f, Page::tabLANReady);
  f.recorder.exitCode = 1;
  f.form.Press("btnLANInstall");
  EXPECT_EQ(f.form.Focus(), "btnLANInstall");
  f.recorder.exitCode = 0;
  f.form.Press("btnLANInstall");
  EXPECT_EQ(f.form.Focus(), "btnNext");
}

}  // namespace
}  // namespace tw::test
