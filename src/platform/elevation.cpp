/*
 * Turns the outcome of the host's privileged step into text and back, and raises the error it
 * carried. EncodeOutcome writes nine fields, each followed by a NUL. DecodeOutcome accepts only
 * text that splits into exactly those nine, with the marker first and three flags that are "0" or
 * "1". ThrowStepError then throws FolderError or PlatformError as the outcome's error fields say.
 */
#include "platform/elevation.h"

namespace tw {
namespace {

// The first field of every encoded outcome: text that does not begin with it is refused by
// DecodeOutcome.
constexpr std::string_view kMagic = "tellwick-share-step-1";

}  // namespace

std::string EncodeOutcome(const HostShareOutcome& outcome) {
  // When there is no share, its folder and permissions still go as empty fields, so the count
  // stays nine and every field keeps its position.
  const std::vector<std::string> fields = {std::string(kMagic),
                                           outcome.createdFolder ? "1" : "0",
                                           outcome.folderGrant,
                                           outcome.shareFailure,
                                           outcome.share ? "1" : "0",
                                           outcome.share ? outcome.share->folder : std::string(),
                                           outcome.share ? outcome.share->permissions : std::string(),
                                           outcome.error,
                                           outcome.folderError ? "1" : "0"};
  std::string text;
  for (const std::string& field : fields) {
    // A NUL inside a field would shift every field after it.
    for (const char c : field) text += c == '\0' ? ' ' : c;
    // Every field ends in a NUL, the last one included, so DecodeOutcome can demand a NUL after
    // each field.
    text += '\0';
  }
  return text;
}

std::optional<HostShareOutcome> DecodeOutcome(std::string_view text) {
  std::vector<std::string> fields;
  while (!text.empty()) {
    const std::size_t end = text.find('\0');
    // Text whose last field lacks its closing NUL; empty text gives no fields and is refused by
    // the count below.
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    fields.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (fields.size() != 9 || fields[0] != kMagic) return std::nullopt;
  const auto flag = [](const std::string& field) -> std::optional<bool> {
    if (field == "0") return false;
    if (field == "1") return true;
    return std::nullopt;
  };
  const auto created = flag(fields[1]);
  const auto shared = flag(fields[4]);
  const auto folderError = flag(fields[8]);
  if (!created || !shared || !folderError) return std::nullopt;
  HostShareOutcome outcome;
  outcome.createdFolder = *created;
  outcome.folderGrant = fields[2];
  outcome.shareFailure = fields[3];
  if (*shared) outcome.share = ShareInfo{fields[5], fields[6]};
  outcome.error = fields[7];
  outcome.folderError = *folderError;
  return outcome;
}

void ThrowStepError(const HostShareOutcome& outcome) {
  // An outcome with no error text returns normally, whatever folderError says.
  if (outcome.error.empty()) return;
  if (outcome.folderError) throw FolderError(outcome.error);
  throw PlatformError(outcome.error);
}

}  // namespace tw
