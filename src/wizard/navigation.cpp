#include "wizard/navigation.h"

#include <string>
#include <utility>

#include "wizard/text_checks.h"

namespace tw {

// clang-format off
const std::array<NextRule, 13> kNextRules = {{
  {Page::tabIntro, Page::tabLicence},
  {Page::tabLicence, Page::tabNetworkType},
  {Page::tabNetworkType, Page::tabLAN, Choice::radLAN, Page::tabPeer2Peer, Choice::radPeer2Peer},
  {Page::tabLAN, Page::tabLANReady, Choice::edtLANDirectory, {}, {},
   "You have not specified a network folder!", "Shared folder"},
  {Page::tabLANReady, Page::tabLANRenovo},
  {Page::tabLANRenovo, Page::tabFinished},
  {Page::tabPeer2Peer, Page::tabP2PHost, Choice::radHost, Page::tabP2PWorkstation, Choice::radWorkstation},
  {Page::tabP2PHost, Page::tabP2PHostReady, Choice::edtHostTellwickDir, {}, {},
   "You have not specified a local folder!", "Tellwick Folder"},
  {Page::tabP2PHostReady, Page::tabP2PRenovo},
  {Page::tabP2PRenovo, Page::tabP2PHostFinished},
  {Page::tabP2PWorkstation, Page::tabP2PWorkstationReady, Choice::edtWorkstationFolder, {}, {},
   "You have not specified a local folder for Tellwick!", "Tellwick Folder"},
  {Page::tabP2PWorkstationReady, Page::tabP2PWorkstationDataFolder},
  {Page::tabP2PWorkstationDataFolder, Page::tabP2PWorkstationFinished, Choice::edtSharedFolder, {}, {}, {},
   "Tellwick Data Folder"},
}};

const std::array<PreviousRule, 15> kPreviousRules = {{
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
}};
// clang-format on

namespace {

bool Checked(const Answers& answers, Choice choice) {
  switch (choice) {
    case Choice::radLAN: return answers.radLAN;
    case Choice::radPeer2Peer: return answers.radPeer2Peer;
    case Choice::radHost: return answers.radHost;
    case Choice::radWorkstation: return answers.radWorkstation;
    default: return false;
  }
}

const std::string* Text(const Answers& answers, Choice choice) {
  switch (choice) {
    case Choice::edtLANDirectory: return &answers.edtLANDirectory;
    case Choice::edtHostTellwickDir: return &answers.edtHostTellwickDir;
    case Choice::edtWorkstationFolder: return &answers.edtWorkstationFolder;
    case Choice::edtSharedFolder: return &answers.edtSharedFolder;
    default: return nullptr;
  }
}

}  // namespace

std::string_view ControlOf(Choice choice) {
  switch (choice) {
    case Choice::radLAN: return "radLAN";
    case Choice::radPeer2Peer: return "radPeer2Peer";
    case Choice::radHost: return "radHost";
    case Choice::radWorkstation: return "radWorkstation";
    case Choice::edtLANDirectory: return "edtLANDirectory";
    case Choice::edtHostTellwickDir: return "edtHostTellwickDir";
    case Choice::edtWorkstationFolder: return "edtWorkstationFolder";
    case Choice::edtSharedFolder: return "edtSharedFolder";
    case Choice::None: break;
  }
  return {};
}

std::optional<NextDecision> DecideNext(Page active, const Answers& answers) {
  for (const NextRule& rule : kNextRules) {
    if (rule.from != active) continue;
    if (rule.when == Choice::None) return rule.to;
    if (const std::string* field = Text(answers, rule.when)) {
      const std::string& text = *field;
      if (text.empty()) {
        if (rule.emptyMessage.empty()) return rule.to;
        return ShowMessage{std::string(rule.emptyMessage)};
      }
      if (auto message = FieldTextMessage(rule.fieldLabel, text)) return ShowMessage{std::move(*message)};
      return rule.to;
    }
    if (Checked(answers, rule.when)) return rule.to;
    if (rule.otherwise && Checked(answers, rule.otherwiseWhen)) return *rule.otherwise;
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
