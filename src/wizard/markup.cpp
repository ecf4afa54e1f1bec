/*
 * Turns the page texts' markup into paragraphs of styled runs, and text back into escaped or plain
 * text. A single-pass Parser walks the characters: tags change its bold depth and colour stack or
 * end paragraphs, while entities and other characters are appended to the current paragraph. A new
 * run opens whenever bold or colour changes. A paragraph is pushed into the result when a line
 * break, a list tag or the end of the input closes it. EscapeMarkup and the parser share one
 * entity table.
 */
#include "wizard/markup.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/text.h"

namespace tw {

namespace {

struct NamedColour {
  std::string_view name;
  std::uint32_t rgb;
};

// The colour names the page texts may use.
constexpr auto kColours = std::to_array<NamedColour>({
    {"clBlack", 0x000000},   {"clMaroon", 0x800000},     {"clGreen", 0x008000},   {"clOlive", 0x808000},
    {"clNavy", 0x000080},    {"clPurple", 0x800080},     {"clTeal", 0x008080},    {"clGray", 0x808080},
    {"clGrey", 0x808080},    {"clSilver", 0xc0c0c0},     {"clRed", 0xff0000},     {"clLime", 0x00ff00},
    {"clYellow", 0xffff00},  {"clBlue", 0x0000ff},       {"clFuchsia", 0xff00ff}, {"clAqua", 0x00ffff},
    {"clWhite", 0xffffff},   {"clMoneyGreen", 0xc0dcc0}, {"clSkyBlue", 0xa6caf0}, {"clCream", 0xfffbf0},
    {"clMedGray", 0xa4a0a0}, {"clLtGray", 0xc0c0c0},
});

// Accepts "#" with exactly six hex digits, e.g. "#00ff80" gives 0x00FF80, else a colour name
// compared without case; anything else gives nothing.
std::optional<std::uint32_t> ColourValue(std::string_view value) {
  if (value.size() == 7 && value[0] == '#' &&
      std::all_of(value.begin() + 1, value.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
    return static_cast<std::uint32_t>(std::stoul(std::string(value.substr(1)), nullptr, 16));
  for (const NamedColour& colour : kColours)
    if (EqualsNoCase(colour.name, value)) return colour.rgb;
  return std::nullopt;
}

// The value of `color=` in a font tag's attributes, with or without quotes.
std::optional<std::uint32_t> FontColour(std::string_view attributes) {
  // The index found in the lowered copy is used on the original text, which relies on lowering
  // keeping the length.
  const std::string lower = ToLowerAscii(attributes);
  const std::size_t at = lower.find("color");
  if (at == std::string::npos) return std::nullopt;
  std::string_view rest = Trim(attributes.substr(at + 5));
  if (rest.empty() || rest.front() != '=') return std::nullopt;
  rest = Trim(rest.substr(1));
  // A quoted value ends at its matching quote or at the end; an unquoted one ends at a space or
  // tab, so color="clRed" size=2 gives clRed.
  if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
    const char quote = rest.front();
    rest = rest.substr(1);
    rest = rest.substr(0, rest.find(quote));
  } else {
    rest = rest.substr(0, rest.find_first_of(" \t"));
  }
  return ColourValue(rest);
}

constexpr auto kEntities = std::to_array<std::pair<std::string_view, char>>({
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&amp;", '&'},
    {"&quot;", '"'},
});

class Parser {
 public:
  MarkupText Parse(std::string_view markup) {
    std::size_t at = 0;
    while (at < markup.size()) {
      const char c = markup[at];
      if (c == '<') {
        // A '<' with no later '>' falls through and is kept as a plain character.
        const std::size_t close = markup.find('>', at);
        if (close != std::string_view::npos) {
          Tag(markup.substr(at + 1, close - at - 1), markup.substr(close + 1));
          at = close + 1;
          continue;
        }
      } else if (c == '&') {
        // Only the four known entities are decoded; any other '&' is kept as typed.
        const auto entity = std::find_if(kEntities.begin(), kEntities.end(),
                                         [&](const auto& e) { return markup.substr(at).starts_with(e.first); });
        if (entity != kEntities.end()) {
          Append(entity->second);
          at += entity->first.size();
          continue;
        }
      }
      Append(c);
      ++at;
    }
    // Flushes the last paragraph if it has text or a bullet; empty input still gives one empty
    // paragraph, and a trailing <br> adds no empty line.
    if (!current_.runs.empty() || current_.bullet || text_.empty()) End();
    return std::move(text_);
  }

 private:
  void Append(char c) {
    // Any character after a list uses up the one line break it may swallow.
    afterList_ = false;
    const std::optional<std::uint32_t> colour = colours_.empty() ? std::nullopt : colours_.back();
    // Characters of the same weight and colour share a run; "a<b>b</b>c" gives three runs: a, bold
    // b, c.
    if (current_.runs.empty() || current_.runs.back().bold != (bold_ > 0) || current_.runs.back().colour != colour)
      current_.runs.push_back({{}, bold_ > 0, colour});
    current_.runs.back().text += c;
  }

  void End() {
    text_.push_back(std::move(current_));
    current_ = {};
  }

  void Tag(std::string_view tag, std::string_view following) {
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    const std::size_t nameEnd = tag.find_first_of(" \t/");
    const std::string name = ToLowerAscii(tag.substr(0, nameEnd));
    const std::string_view attributes = nameEnd == std::string_view::npos ? std::string_view() : tag.substr(nameEnd);

    if (name == "b") {
      // Bold nests as a counter, so in <b><b>x</b>y the y stays bold; a stray close never goes
      // below zero.
      bold_ = closing ? std::max(0, bold_ - 1) : bold_ + 1;
    } else if (name == "font") {
      if (closing) {
        if (!colours_.empty()) colours_.pop_back();
      } else {
        // A font tag without a colour we know keeps the colour it is in.
        const std::optional<std::uint32_t> colour = FontColour(attributes);
        // An unknown colour inherits the enclosing one, so each font tag still pushes exactly one
        // entry for its closing tag to pop.
        colours_.push_back(colour || colours_.empty() ? colour : colours_.back());
      }
    } else if (name == "br") {
      // A list starts and ends its own lines.
      if (afterList_ || ToLowerAscii(Trim(following).substr(0, 4)) == "<ul>") {
        afterList_ = false;
        return;
      }
      End();
    } else if (name == "ul") {
      if (closing) {
        if (!current_.runs.empty() || current_.bullet) End();
        afterList_ = true;
      } else if (!current_.runs.empty()) {
        End();
      }
    } else if (name == "li" && !closing) {
      // Each item starts a fresh bulleted paragraph; its text appends until the next item, a break
      // or the list's end.
      if (!current_.runs.empty() || current_.bullet) End();
      current_.bullet = true;
    }
  }

  MarkupText text_;
  MarkupParagraph current_;
  int bold_ = 0;
  std::vector<std::optional<std::uint32_t>> colours_;
  bool afterList_ = false;
};

}  // namespace

// A fresh Parser per call, so no bold or colour state carries over between texts.
MarkupText ParseMarkup(std::string_view markup) { return Parser().Parse(markup); }

std::string EscapeMarkup(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // The inverse of the parser's entity decoding: for non-empty t, ParseMarkup(EscapeMarkup(t))
    // gives one paragraph holding t as a single plain run.
    const auto entity = std::find_if(kEntities.begin(), kEntities.end(), [c](const auto& e) { return e.second == c; });
    if (entity != kEntities.end())
      escaped += entity->first;
    else
      escaped += c;
  }
  return escaped;
}

std::string PlainText(const MarkupText& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) plain += '\n';
    // Bulleted paragraphs get a bullet sign and a space before their text.
    if (text[i].bullet) plain += "\u2022 ";
    for (const MarkupRun& run : text[i].runs) plain += run.text;
  }
  return plain;
}

}  // namespace tw
