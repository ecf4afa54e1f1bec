#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "wizard/pages.h"

namespace tw {

// The choice controls and fields that Next looks at.
enum class Choice {
  None,
  radLAN,
  radPeer2Peer,
  radHost,
  radWorkstation,
  edtLANDirectory,
  edtHostTellwickDir,
  edtWorkstationFolder,
  edtSharedFolder,
};

// Next from `from`: go to `to` when `when` holds (a radio button checked, a
// folder field filled in), else to `otherwise` when `otherwiseWhen` holds.
// A folder field that is empty gets `emptyMessage`; without one, its page
// keeps Next disabled while the field is empty. A folder field whose text
// cannot be passed on gets the FieldTextMessage naming `fieldLabel`.
struct NextRule {
  Page from;
  Page to;
  Choice when = Choice::None;
  std::optional<Page> otherwise = std::nullopt;
  Choice otherwiseWhen = Choice::None;
  std::string_view emptyMessage = {};
  std::string_view fieldLabel = {};
};

struct PreviousRule {
  Page from;
  Page to;
};

extern const std::array<NextRule, 13> kNextRules;
extern const std::array<PreviousRule, 15> kPreviousRules;

// The folder text is put between double quotes on the programs' command
// lines, so a double quote inside it cannot be passed on (FieldTextMessage).
inline constexpr std::string_view kFolderQuoteMessage =
    "The folder you have specified contains a double quote (\"), which cannot be used in a folder name!";

// Where Next leads, or the message that keeps the page. Nothing: Next does
// nothing on this page (or no option is chosen).
struct ShowMessage {
  std::string text;
  bool operator==(const ShowMessage&) const = default;
};
using NextDecision = std::variant<Page, ShowMessage>;

// What Next looks at, read from the page's controls once.
struct Answers {
  bool radLAN = false;
  bool radPeer2Peer = false;
  bool radHost = false;
  bool radWorkstation = false;
  std::string edtLANDirectory;
  std::string edtHostTellwickDir;
  std::string edtWorkstationFolder;
  std::string edtSharedFolder;
};

// The control name of a choice, as the form tables know it.
std::string_view ControlOf(Choice choice);

std::optional<NextDecision> DecideNext(Page active, const Answers& answers);
std::optional<Page> DecidePrevious(Page active);

}  // namespace tw
