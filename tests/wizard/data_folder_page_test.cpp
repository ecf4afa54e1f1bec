// The workstation's data page: the address's cue, and the check beside it
// that says step by step what it found.
#include <gtest/gtest.h>

#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

// One address serves as the field's expected cue, as the text typed into the field, and as the
// example in the empty-field hint.
const std::string kAddress = "\\\\HOST\\TellwickData";

// This test reads only the form's control definitions, so it needs no wizard fixture or walk
// through the pages.
TEST(DataFolderPage, TheFieldShowsTheExpectedFormAsItsCue) {
  const ControlDef* field = FindFormControl("edtSharedFolder");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->cue, kAddress);
  ASSERT_NE(FindFormControl("btnCheckDataFolder"), nullptr);
  // The check button must sit on the same workstation data-folder page that the walk below ends
  // on.
  EXPECT_EQ(PageOfControl("btnCheckDataFolder")->page, Page::tabP2PWorkstationDataFolder);
}

TEST(DataFolderPage, CheckShowsEachStepAndTheFailingOneWithItsFix) {
  WizardFixture f;
  WalkTo(f, Page::tabP2PWorkstationDataFolder);
  // The fake check is told to fail at the Probe step with a ReadOnly verdict and the reason
  // "access denied", so the steps before Probe still report as passed.
  f.dataFolderCheck.result = FakeDataFolderCheck::FailingAt(CheckStep::Probe, Verdict::ReadOnly, "access denied");
  ASSERT_TRUE(f.form.Type("edtSharedFolder", kAddress));

  ASSERT_TRUE(f.form.Press("btnCheckDataFolder"));

  // The check receives exactly the typed address, and only once.
  EXPECT_EQ(f.dataFolderCheck.checked, std::vector<std::string>{kAddress});
  // The check runs inside one wait of the fixture.
  EXPECT_EQ(f.wait.runs, 1);
  const std::string shown = f.Text("htmDataFolderCheck");
  EXPECT_NE(shown.find("HOST answers on the file-sharing port (445).<br>"), std::string::npos) << shown;
  EXPECT_NE(shown.find("<b>Not usable yet:</b> TellwickData on HOST is read-only for you (access denied): "),
            std::string::npos)
      << shown;
  // When any step fails, the success heading must be absent.
  EXPECT_EQ(shown.find("This computer can use"), std::string::npos);
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
  EXPECT_EQ(f.ActivePage(), Page::tabP2PWorkstationDataFolder);
  EXPECT_EQ(f.Buttons(), "PN-") << "the address stays the user's choice";

  // A verdict belongs to the address it was found for.
  ASSERT_TRUE(f.form.Type("edtSharedFolder", kAddress + "2"));
  // Changing the address drops both the shown result and the window's stored last check, so an
  // earlier verdict is never shown for a new address.
  EXPECT_EQ(f.Text("htmDataFolderCheck"), "");
  EXPECT_TRUE(f.window->LastDataFolderCheck().empty());
}

TEST(DataFolderPage, AWorkingAddressSaysSoFirst) {
  WizardFixture f;
  WalkTo(f, Page::tabP2PWorkstationDataFolder);
  ASSERT_TRUE(f.form.Type("edtSharedFolder", kAddress));
  ASSERT_TRUE(f.form.Press("btnCheckDataFolder"));
  // rfind with position 0 is a starts-with test: for a passing check, the success heading comes
  // before the step lines.
  EXPECT_EQ(f.Text("htmDataFolderCheck").rfind("<b>This computer can use the data folder.</b><br>", 0), 0u);
}

TEST(DataFolderPage, AnEmptyAddressIsNotChecked) {
  WizardFixture f;
  WalkTo(f, Page::tabP2PWorkstationDataFolder);
  // The field is left empty here.
  ASSERT_TRUE(f.form.Press("btnCheckDataFolder"));
  // An empty field never reaches the check; the person gets an information box with the example
  // address instead.
  EXPECT_TRUE(f.dataFolderCheck.checked.empty());
  EXPECT_EQ(f.Boxes(),
            std::vector<std::string>{
                "information: Type the data folder's network address first, such as \\\\HOST\\TellwickData."});
}

}  // namespace
}  // namespace tw::test
