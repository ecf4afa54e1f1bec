#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "wizard/pages.h"

namespace tw {

// Next from `from`: go to `to` when the control `when` holds (a radio button
// checked, a folder field filled in), else to `otherwise` when the control
// `otherwiseWhen` holds. Both are controls of the `from` page, named as in
// the page table, whose kind says which they are.
// A folder field that is empty gets `emptyMessage`; without one, its page
// keeps Next disabled while the field is empty. A folder field whose text
// cannot be passed on gets the FieldTextMessage naming `fieldLabel`.
struct NextRule {
  Page from;
  Page to;
  std::string_view when = {};
  std::optional<Page> otherwise = std::nullopt;
  std::string_view otherwiseWhen = {};
  std::string_view emptyMessage = {};
  std::string_view fieldLabel = {};
};

struct PreviousRule {
  Page from;
  Page to;
};

extern const std::span<const NextRule> kNextRules;
extern const std::span<const PreviousRule> kPreviousRules;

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

// What Next looks at: the state of the controls its rules name, read by
// those names (the window's form).
struct Answers {
  std::function<bool(std::string_view control)> checked;
  std::function<std::string(std::string_view control)> text;
};

std::optional<NextDecision> DecideNext(Page active, const Answers& answers);
std::optional<Page> DecidePrevious(Page active);

}  // namespace tw
