#include "wizard/unattended.h"

#include <algorithm>

#include "platform/text.h"
#include "wizard/text_checks.h"

namespace tw {

namespace {

constexpr std::string_view kProgramName = "TellwickEasySetup";
// A line of a full 80 columns leaves the cursor on an empty line in some consoles.
constexpr size_t kUsageWidth = 79;
// A place for each option of the table, at its enumerator.
constexpr size_t kOptionPlaces = static_cast<size_t>(std::ranges::max(kOptions, {}, &OptionInfo::option).option) + 1;

const OptionInfo* FindOption(std::string_view name) {
  for (const OptionInfo& info : kOptions)
    if (EqualsNoCase(info.name, name)) return &info;
  return nullptr;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "text" + std::string&&.
std::string Slashed(std::string_view name) {
  std::string text = "/";
  text += name;
  return text;
}

std::string Synopsis(const OptionInfo& info) {
  std::string text = Slashed(info.name);
  if (info.value == OptionValue::Text) {
    text += '=';
    text += info.placeholder;
  }
  if (info.value == OptionValue::Keyword) {
    text += "=";
    for (size_t i = 0; i < info.keywords.size(); ++i) {
      if (i) text += '|';
      text += info.keywords[i];
    }
  }
  return text;
}

Refusal Bad(std::string reason) { return {ExitCode::BadOptions, std::move(reason)}; }

bool IsHelpSwitch(const std::string& argument) {
  if (!argument.starts_with('/')) return false;
  const OptionInfo* info = FindOption(std::string_view(argument).substr(1));
  return info && info->option == Option::Help;
}

// `lead` and then the words of `text`, on lines that stay within the usage
// width; further lines start with `indent` blanks.
void AppendWrapped(std::string& out, std::string_view lead, std::string_view text, size_t indent) {
  out += lead;
  size_t column = lead.size();
  bool lineStart = true;
  while (!text.empty()) {
    const size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!lineStart && column + 1 + word.size() > kUsageWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineStart = true;
    }
    if (!lineStart) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineStart = false;
  }
  out += '\n';
}

}  // namespace

CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return OpenWindow{};
  if (std::ranges::any_of(arguments, IsHelpSwitch)) return ShowUsage{};

  // The value of each option given; a switch has the empty value.
  std::array<std::optional<std::string>, kOptionPlaces> given;
  const auto value = [&given](Option option) -> std::optional<std::string>& {
    return given[static_cast<size_t>(option)];
  };

  for (const std::string& argument : arguments) {
    if (!argument.starts_with('/')) return Bad("\"" + argument + "\" is not an option; options start with /.");
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(1, equals == std::string::npos ? std::string::npos : equals - 1);
    const OptionInfo* info = FindOption(name);
    if (!info) return Bad("Unknown option /" + name + ".");
    const std::string shown = Slashed(info->name);
    if (value(info->option)) return Bad(shown + " is given twice.");

    if (info->value == OptionValue::None) {
      if (equals != std::string::npos) return Bad(shown + " takes no value.");
      value(info->option) = std::string();
      continue;
    }
    std::string text = equals == std::string::npos ? std::string() : argument.substr(equals + 1);
    if (text.empty()) return Bad(shown + " needs a value: " + Synopsis(*info) + ".");
    if (info->value == OptionValue::Keyword) {
      const auto keyword =
          std::ranges::find_if(info->keywords, [&text](std::string_view k) { return EqualsNoCase(k, text); });
      if (keyword == info->keywords.end()) return Bad(shown + "=" + text + " is not one of " + Synopsis(*info) + ".");
      text = std::string(*keyword);
    } else if (FindTextFault(text) != TextFault::None) {
      // The same check as the pages' fields, so that what is accepted here is
      // never refused halfway through the set-up. The usual cause: a quoted
      // folder ending in a backslash, where the system reads \" as a quote
      // that belongs to the text.
      return Bad(shown + " holds a double quote or a control character, which cannot be used in a " +
                 (info->option == Option::Log ? "file name" : "folder name") +
                 ". A quoted folder must not end in a backslash.");
    }
    value(info->option) = std::move(text);
  }

  if (!value(Option::Type)) return Bad("/TYPE is missing. To open the window, start the wizard without options.");
  UnattendedAnswers answers;
  const auto kind = std::ranges::find(kTypeKeywords, *value(Option::Type));
  answers.type = static_cast<SetupKind>(kind - kTypeKeywords.begin());
  if (answers.type == SetupKind::Workstation) {
    if (!value(Option::Data)) return Bad("/TYPE=WORKSTATION needs /DATA=<address>, the host's data folder.");
    if (value(Option::ReadMe)) return Bad("/README is for LAN and HOST only: a workstation is offered no read-me.");
  } else if (value(Option::Data)) {
    return Bad("/DATA is for /TYPE=WORKSTATION only.");
  }
  if (!value(Option::AcceptLicence))
    return Refusal{ExitCode::LicenceNotAccepted,
                   "/ACCEPTLICENCE is missing: an unattended set-up must accept the licence agreement."};

  answers.folder = value(Option::Dir);
  answers.dataFolder = value(Option::Data).value_or(std::string());
  answers.readMe = value(Option::ReadMe).value_or("YES") == "YES";
  answers.log = value(Option::Log);
  return answers;
}

std::string UsageText() {
  std::string out = "Tellwick Easy Setup\n\nUsage: ";
  out += kProgramName;
  out += " [options]\n\n";
  AppendWrapped(out, "",
                "Without options the wizard opens its window. With /TYPE it sets up this computer without a "
                "window: it runs the same steps as the pages with the same answers and ends with an exit code. "
                "Option names and keywords may be written in any letter case.",
                0);
  out += "\nOptions:\n";
  for (size_t i = 0; i < kOptions.size(); ++i) {
    // Rows of one option are its other names: listed together, explained once.
    std::string names = Synopsis(kOptions[i]);
    while (i + 1 < kOptions.size() && kOptions[i + 1].option == kOptions[i].option) {
      names += ", ";
      names += Synopsis(kOptions[++i]);
    }
    out += "  " + names + "\n";
    AppendWrapped(out, "      ", kOptions[i].help, 6);
  }
  out += "\nExit codes:\n";
  for (const ExitCodeInfo& code : kExitCodes) {
    std::string lead = "  ";
    lead += std::to_string(static_cast<int>(code.code));
    lead.resize(5, ' ');
    AppendWrapped(out, lead, code.meaning, lead.size());
  }
  return out;
}

}  // namespace tw
