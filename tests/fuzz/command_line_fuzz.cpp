// The command-line parser on any arguments: whatever it accepts passes the
// checks the pages make, and reads the same once written out again.

#include <string>
#include <variant>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "wizard/text_checks.h"
#include "wizard/unattended.h"

namespace {

using tw::fuzz::Fail;

// The arguments, separated by NUL bytes: the one byte no argument can hold.
std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
  // Starts with one empty argument, so an empty input gives one empty argument and each NUL opens
  // a new one: "a\0\0b" gives "a", "" and "b".
  std::vector<std::string> arguments(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      arguments.emplace_back();
    else
      arguments.back() += static_cast<char>(data[i]);
  }
  return arguments;
}

// Fails the run when an accepted text is empty, has a fault the pages' text check finds, or draws
// a message from FieldTextMessage under its option name.
void CheckText(const char* what, const std::string& text) {
  if (text.empty()) Fail("an empty text was accepted", what);
  if (tw::FindTextFault(text) != tw::TextFault::None) Fail("a text the pages refuse was accepted", what);
  if (tw::FieldTextMessage(what, text)) Fail("a folder the pages refuse was accepted", text);
}

// The answers as a command line of their own.
std::vector<std::string> Written(const tw::UnattendedAnswers& answers) {
  // The type is written by its keyword from kTypeKeywords, indexed by the set-up kind, and the
  // licence switch is written every time.
  std::vector<std::string> arguments = {"/TYPE=" + std::string(tw::kTypeKeywords[static_cast<int>(answers.type)]),
                                        "/ACCEPTLICENCE"};
  if (answers.folder) arguments.push_back("/DIR=" + *answers.folder);
  // A workstation writes its data folder and no read-me choice; the other kinds write the read-me
  // choice instead, as the checks below expect of each kind.
  if (answers.type == tw::SetupKind::Workstation)
    arguments.push_back("/DATA=" + answers.dataFolder);
  else
    arguments.push_back(answers.readMe ? "/README=YES" : "/README=NO");
  if (answers.log) arguments.push_back("/LOG=" + *answers.log);
  return arguments;
}

}  // namespace

// A refusal must carry a reason and one of the two refusal codes; accepted answers are checked
// field by field, then written out and parsed again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> arguments = Arguments(data, size);
  const tw::CommandLineRequest request = tw::ParseCommandLine(arguments);
  if (const auto* refusal = std::get_if<tw::Refusal>(&request)) {
    if (refusal->reason.empty()) Fail("a refusal without a reason");
    if (refusal->code != tw::ExitCode::BadOptions && refusal->code != tw::ExitCode::LicenceNotAccepted)
      Fail("a refusal with another code", refusal->reason);
    return 0;
  }
  const auto* answers = std::get_if<tw::UnattendedAnswers>(&request);
  // Any other alternative of the request is not checked.
  if (!answers) return 0;
  if (answers->folder) CheckText("/DIR", *answers->folder);
  if (answers->log) CheckText("/LOG", *answers->log);
  if (answers->type == tw::SetupKind::Workstation) {
    CheckText("/DATA", answers->dataFolder);
    // Written leaves /README out for a workstation, so the re-parse below can only compare equal
    // if readMe stays set here.
    if (!answers->readMe) Fail("a workstation was given a read-me choice");
  } else if (!answers->dataFolder.empty()) {
    Fail("a data folder was taken for a set-up that has none", answers->dataFolder);
  }
  // The re-parsed answers must equal these under ==, so Written has to carry every field the
  // parser fills.
  const tw::CommandLineRequest again = tw::ParseCommandLine(Written(*answers));
  const auto* same = std::get_if<tw::UnattendedAnswers>(&again);
  if (!same || !(*same == *answers)) Fail("the answers written out read otherwise");
  return 0;
}
