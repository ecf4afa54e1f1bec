#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The page texts' small markup: <b>...</b>, <br>, <ul><li>...</ul> and
// <FONT color=clBlue>...</font>, with &lt; &gt; &amp; and &quot;. Parsed into
// paragraphs of runs that any toolkit can lay out.
struct MarkupRun {
  std::string text;
  bool bold = false;
  std::optional<std::uint32_t> colour;  // 0xRRGGBB; nothing: the text colour

  bool operator==(const MarkupRun&) const = default;
};

struct MarkupParagraph {
  std::vector<MarkupRun> runs;  // empty: an empty line
  bool bullet = false;          // an item of a bulleted list

  bool operator==(const MarkupParagraph&) const = default;
};

using MarkupText = std::vector<MarkupParagraph>;

// A line break ends a paragraph; a list item is a paragraph of its own, and a
// line break right before or after a list adds no empty line. Unknown tags
// and colour names are left out; the text between them is kept.
MarkupText ParseMarkup(std::string_view markup);

// The text with <, >, & and " written as entities, so it shows as typed.
std::string EscapeMarkup(std::string_view text);

// The plain text of the markup, paragraphs separated by line feeds.
std::string PlainText(const MarkupText& text);

}  // namespace tw
