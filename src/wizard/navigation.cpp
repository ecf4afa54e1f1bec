/*
 * Decides where the wizard's Next and Previous buttons lead from the active page. DecideNext takes
 * the first row of kNextRules whose from page is active and tests the control that row names
 * through the Answers callbacks. A field is tested by its text and any other control by its
 * checked state; IsField tells the two apart using the page catalogue. DecidePrevious takes the
 * first matching row of kPreviousRules, which is a fixed step back.
 */
#include "wizard/navigation.h"

#include <array>
#include <string>
#include <utility>

#include "wizard/text_checks.h"

namespace tw {

namespace {

// clang-format off
constexpr auto kNextRuleRows = std::to_array<NextRule>({
  {Page::tabIntro, Page::tabLicence},
  {Page::tabLicence, Page::tabNetworkType},
  {Page::tabNetworkType, Page::tabLAN, "radLAN", Page::tabPeer2Peer, "radPeer2Peer"},
  {Page::tabLAN, Page::tabLANReady, "edtLANDirectory", {}, {},
   "You have not specified a network folder!", "Shared folder"},
  {Page::tabLANReady, Page::tabLANRenovo},
  {Page::tabLANRenovo, Page::tabFinished},
  {Page::tabPeer2Peer, Page::tabP2PHost, "radHost", Page::tabP2PWorkstation, "radWorkstation"},
  {Page::tabP2PHost, Page::tabP2PHostReady, "edtHostTellwickDir", {}, {},
   "You have not specified a local folder!", "Tellwick Folder"},
  {Page::tabP2PHostReady, Page::tabP2PRenovo},
  {Page::tabP2PRenovo, Page::tabP2PHostFinished},
  {Page::tabP2PWorkstation, Page::tabP2PWorkstationReady, "edtWorkstationFolder", {}, {},
   "You have not specified a local folder for Tellwick!", "Tellwick Folder"},
  {Page::tabP2PWorkstationReady, Page::tabP2PWorkstationDataFolder},
  {Page::tabP2PWorkstationDataFolder, Page::tabP2PWorkstationFinished, "edtSharedFolder", {}, {}, {},
   "Tellwick Data Folder"},
});

// tabIntro and tabNoInstaller have no row, so DecidePrevious gives nothing for them.
constexpr auto kPreviousRuleRows = std::to_array<PreviousRule>({
  {Page::tabNetworkType, Page::tabLicence},
  {Page::tabLicence, Page::tabIntro},
  {Page::tabLAN, Page::tabNetworkType},
  {Page::tabPeer2Peer, Page::tabNetworkType},
  {Page::tabLANReady, Page::tabLAN},
  {Page::tabLANRenovo, Page::tabLANReady},
  {Page::tabFinished, Page::tabLANRenovo},
  {Page::tabP2PHost, Page::tabPeer2Peer},
  {Page::tabP2PHostReady, Page::tabP2PHost},
  {Page::tabP2PRenovo, Page::tabP2PHostReady},
  {Page::tabP2PHostFinished, Page::tabP2PRenovo},
  {Page::tabP2PWorkstation, Page::tabPeer2Peer},
  {Page::tabP2PWorkstationReady, Page::tabP2PWorkstation},
  {Page::tabP2PWorkstationDataFolder, Page::tabP2PWorkstationReady},
  {Page::tabP2PWorkstationFinished, Page::tabP2PWorkstationDataFolder},
});
// clang-format on

// A field holds its text; any other control holds when it is checked.
bool IsField(Page page, std::string_view control) {
  // An unknown name gives a null definition, so the control is treated as checkable, not as a
  // field.
  const ControlDef* def = FindControl(PageOf(page).controls, control);
  return def && (def->kind == ControlKind::FolderField || def->kind == ControlKind::TextBox);
}

}  // namespace

const std::span<const NextRule> kNextRules = kNextRuleRows;
const std::span<const PreviousRule> kPreviousRules = kPreviousRuleRows;

std::optional<NextDecision> DecideNext(Page active, const Answers& answers) {
  for (const NextRule& rule : kNextRules) {
    if (rule.from != active) continue;
    // Rows without a control to test, such as tabIntro's, lead on unconditionally.
    if (rule.when.empty()) return rule.to;
    if (IsField(rule.from, rule.when)) {
      const std::string text = answers.text(rule.when);
      if (text.empty()) {
        // Of the field rows, only the data folder row has no empty message, so an empty
        // edtSharedFolder still leads to tabP2PWorkstationFinished.
        if (rule.emptyMessage.empty()) return rule.to;
        return ShowMessage{std::string(rule.emptyMessage)};
      }
      // A filled field still keeps the page when FieldTextMessage returns a message for the
      // labelled text.
      if (auto message = FieldTextMessage(rule.fieldLabel, text)) return ShowMessage{std::move(*message)};
      return rule.to;
    }
    // For radio rows, neither option checked gives nothing. Every branch after a match returns, so
    // a second row for the same page would never be read.
    if (answers.checked(rule.when)) return rule.to;
    if (rule.otherwise && !rule.otherwiseWhen.empty() && answers.checked(rule.otherwiseWhen)) return *rule.otherwise;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Page> DecidePrevious(Page active) {
  for (const PreviousRule& rule : kPreviousRules)
    if (rule.from == active) return rule.to;
  return std::nullopt;
}

}  // namespace tw
