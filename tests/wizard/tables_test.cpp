// The tables agree with each other: every control the behaviour addresses
// exists, on the page where the behaviour expects it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "wizard/command_lines.h"
#include "wizard/frmmain.h"
#include "wizard/memory_form.h"
#include "wizard/navigation.h"
#include "wizard/pages.h"

namespace tw {
namespace {

std::string PageName(const PageDef* page) { return page ? std::string(page->sheet) : "the frame"; }

void ExpectOn(std::string_view control, const PageDef* expected) {
  SCOPED_TRACE(std::string(control));
  ASSERT_NE(FindFormControl(control), nullptr) << "no such control";
  EXPECT_EQ(PageName(PageOfControl(control)), PageName(expected));
}

TEST(Tables, ControlNamesAreUniqueAndParentsComeFirst) {
  std::set<std::string_view> seen;
  const auto check = [&](std::span<const ControlDef> controls) {
    std::set<std::string_view> here;
    for (const ControlDef& c : controls) {
      EXPECT_TRUE(seen.insert(c.name).second) << "twice: " << c.name;
      if (!c.parent.empty()) {
        EXPECT_TRUE(here.count(c.parent)) << c.name << " before its parent " << c.parent;
      }
      if (!c.buddy.empty()) {
        EXPECT_NE(FindControl(controls, c.buddy), nullptr) << c.name << "'s buddy";
      }
      here.insert(c.name);
    }
  };
  check(kFrameControls);
  for (const PageDef& page : kPages) check(page.controls);
}

TEST(Tables, PagesStandInTheirOrderWithTheirRoutines) {
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    SCOPED_TRACE(std::string(kPages[i].sheet));
    EXPECT_EQ(static_cast<std::size_t>(kPages[i].page), i);
    EXPECT_NE(kPages[i].show, nullptr);
    EXPECT_TRUE(kPages[i].routine.starts_with("Show") && kPages[i].routine.ends_with("Page"));
  }
}

TEST(Tables, EveryControlTheBehaviourAddressesIsWhereItExpects) {
  // The events the window's handlers answer.
  for (const EventBinding& binding : kEventBindings) {
    const ControlDef* control = FindFormControl(binding.control);
    ASSERT_NE(control, nullptr) << binding.control;
    const bool field = control->kind == ControlKind::FolderField || control->kind == ControlKind::TextBox;
    switch (binding.event) {
      case FormEvent::Click: EXPECT_FALSE(field) << binding.control; break;
      case FormEvent::Change: EXPECT_TRUE(field) << binding.control; break;
      case FormEvent::ButtonClick: EXPECT_EQ(control->kind, ControlKind::FolderField) << binding.control; break;
    }
  }
  // The frame's controls set by every page routine.
  for (const std::string_view name :
       {"lblHeading", "lblSubHeading", "lblStatus", "btnAbout", "btnPrevious", "btnNext", "btnCancel", "btnFinish"})
    ExpectOn(name, nullptr);
  // Each page's entry and finishing work.
  for (const PageDef& page : kPages) {
    for (const std::string_view name : {page.prefill, page.addressText, page.readMeChoice})
      if (!name.empty()) {
        ExpectOn(name, &page);
      }
    if (!page.installFolder.empty()) {
      ASSERT_NE(FindFormControl(page.installFolder), nullptr);
    }
  }
  ExpectOn("radAccept", &PageOf(Page::tabLicence));
  ExpectOn("edtSharedFolder", &PageOf(Page::tabP2PWorkstationDataFolder));
  // The answers Next reads, on the pages whose rules read them: a choice or,
  // for a rule's own control only, a field.
  for (const NextRule& rule : kNextRules)
    for (const std::string_view control : {rule.when, rule.otherwiseWhen})
      if (!control.empty()) {
        ExpectOn(control, &PageOf(rule.from));
        const ControlDef* def = FindFormControl(control);
        if (!def) continue;
        const bool field = def->kind == ControlKind::FolderField || def->kind == ControlKind::TextBox;
        const bool choice = def->kind == ControlKind::Radio || def->kind == ControlKind::CheckBox;
        EXPECT_TRUE(choice || (field && control == rule.when)) << control;
      }
  // The option panels and their arrow lines, beside their options.
  for (const auto& [panel, line, option] : {std::tuple{"pnlLAN", "linLAN", "radLAN"},
                                            {"pnlPeer2Peer", "linPeer2Peer", "radPeer2Peer"},
                                            {"pnlHost", "linHost", "radHost"},
                                            {"pnlWorkstation", "linWorkstation", "radWorkstation"}}) {
    ExpectOn(panel, PageOfControl(option));
    ExpectOn(line, PageOfControl(option));
    EXPECT_EQ(FindFormControl(line)->buddy, option);
  }
  // The action buttons, on their ready and database pages, with their folder fields.
  const std::pair<SetupKind, Page> ready[] = {{SetupKind::Lan, Page::tabLANReady},
                                              {SetupKind::Host, Page::tabP2PHostReady},
                                              {SetupKind::Workstation, Page::tabP2PWorkstationReady}};
  for (const auto& [kind, page] : ready) {
    ExpectOn(InstallerRunOf(kind).button, &PageOf(page));
    ASSERT_NE(FindFormControl(InstallerRunOf(kind).folderField), nullptr);
  }
  ExpectOn(DatabaseRunOf(SetupKind::Lan).button, &PageOf(Page::tabLANRenovo));
  ExpectOn(DatabaseRunOf(SetupKind::Host).button, &PageOf(Page::tabP2PRenovo));
}

TEST(Tables, TheMemoryFormKnowsEveryControl) {
  MemoryForm form;
  for (const PageDef& page : kPages)
    for (const ControlDef& control : page.controls) EXPECT_NO_THROW(form.StateOf(control.name)) << control.name;
  EXPECT_THROW(form.StateOf("btnNowhere"), std::logic_error);
}

}  // namespace
}  // namespace tw
