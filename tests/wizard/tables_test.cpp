// The tables agree with each other: every control the behaviour addresses
// exists, on the page where the behaviour expects it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "support/shown_pictures.h"
#include "wizard/command_lines.h"
#include "wizard/frmmain.h"
#include "wizard/markup.h"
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
    // A page with a routine of its own names it for the trace; one without
    // is shown as its row says, and has nothing to trace.
    EXPECT_EQ(kPages[i].show != nullptr, !kPages[i].routine.empty());
    if (kPages[i].show) {
      EXPECT_TRUE(kPages[i].routine.starts_with("Show") && kPages[i].routine.ends_with("Page"));
    }
    if (kPages[i].traced) {
      EXPECT_NE(kPages[i].show, nullptr);
    }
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

// A control placed by a sentence finds it in its own page's text, once, as a
// whole line that names the control's caption in bold: what both windows
// measure to place it.
TEST(Tables, AControlBesideASentenceFindsItInItsPagesText) {
  const PageDef* host = PageOfControl("btnPrint");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->beside.control, "btnPrint");
  EXPECT_EQ(SentenceBeside(*host), "Click the <b>Print</b> button if you would like these instructions printed out.");
  for (const PageDef& page : kPages) {
    if (page.beside.control.empty()) continue;
    SCOPED_TRACE(std::string(page.sheet));
    ExpectOn(page.beside.control, &page);
    ExpectOn(page.beside.text, &page);
    const ControlDef& text = *FindFormControl(page.beside.text);
    EXPECT_EQ(text.kind, ControlKind::PageText);
    const std::string_view markup = text.text;
    const std::size_t at = markup.find(page.beside.opening);
    ASSERT_NE(at, std::string_view::npos) << "not in the page text: " << page.beside.opening;
    EXPECT_EQ(markup.find(page.beside.opening, at + 1), std::string_view::npos) << "twice in the page text";
    EXPECT_TRUE(at == 0 || markup.substr(0, at).ends_with("<br>")) << "not at a line's start";
    const std::string_view sentence = SentenceBeside(page);
    EXPECT_TRUE(sentence.starts_with(page.beside.opening)) << sentence;
    EXPECT_EQ(ParseMarkup(sentence).size(), 1u) << sentence;
    const std::string caption = "<b>" + std::string(FindFormControl(page.beside.control)->text) + "</b>";
    EXPECT_NE(sentence.find(caption), std::string_view::npos) << sentence;
  }
}

// The control keeps the table's place until its sentence, 8 pixels on, would
// reach it.
TEST(Tables, AControlBesideASentenceMovesRightOnlyAsFarAsTheSentenceRuns) {
  const PageDef& page = *PageOfControl("btnPrint");
  const int textLeft = FindFormControl(page.beside.text)->rect.left;
  const int tableLeft = FindFormControl("btnPrint")->rect.left;
  const int reaching = tableLeft - textLeft - 8;  // the widest sentence that leaves the control where it is
  const std::pair<int, int> cases[] = {
      {0, tableLeft}, {reaching, tableLeft}, {reaching + 1, tableLeft + 1}, {reaching + 40, tableLeft + 40}};
  for (const auto& [width, left] : cases) EXPECT_EQ(LeftBeside(page, width), left) << "sentence " << width;
}

// Every picture the tables name has its SVG, from which the build draws it
// for both toolkits, and something that names it for a screen reader.
TEST(Tables, EveryPictureTheTablesNameHasItsSvgAndItsDescription) {
  const std::filesystem::path folder = std::filesystem::path(TW_TEST_SOURCE_DIR) / "../src/resources/pictures";
  const auto expectSvg = [&folder](std::string_view picture) {
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / (std::string(picture) + ".svg"))) << picture;
  };
  for (const test::ShownPicture& picture : test::PicturesTheTablesShow()) {
    expectSvg(picture.file);
    // A button's glyph stands beside its caption, which names the button.
    if (picture.name) {
      EXPECT_FALSE(picture.name->empty()) << "nothing names " << picture.file;
    }
  }
  // The window's icon.
  expectSvg("emblem");
}

TEST(Tables, TheMemoryFormKnowsEveryControl) {
  MemoryForm form;
  for (const PageDef& page : kPages)
    for (const ControlDef& control : page.controls) EXPECT_NO_THROW(form.StateOf(control.name)) << control.name;
  EXPECT_THROW(form.StateOf("btnNowhere"), std::logic_error);
}

}  // namespace
}  // namespace tw
