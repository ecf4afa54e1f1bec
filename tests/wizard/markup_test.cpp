// The page texts' markup as the model any toolkit lays out.
#include "wizard/markup.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tw {
namespace {

// The model spelt out: paragraphs on lines of their own, "* " before a list
// item, **bold** and {#rrggbb:coloured} runs.
std::string Spelt(const MarkupText& text) {
  std::string spelt;
  for (size_t i = 0; i < text.size(); ++i) {
    // Paragraphs are separated by newlines, with none after the last, so an empty text spells as
    // "".
    if (i > 0) spelt += '\n';
    if (text[i].bullet) spelt += "* ";
    for (const MarkupRun& run : text[i].runs) {
      if (run.bold) spelt += "**";
      if (run.colour) {
        char colour[16];
        // Six lower-case hex digits, so 0x0000ff gives "{#0000ff:". The 16 bytes hold even an
        // eight-digit value with its signs and terminator.
        std::snprintf(colour, sizeof colour, "{#%06x:", static_cast<unsigned>(*run.colour));
        spelt += colour;
      }
      spelt += run.text;
      // Runs are closed in the reverse order of opening, so a bold red run spells
      // "**{#ff0000:b}**".
      if (run.colour) spelt += '}';
      if (run.bold) spelt += "**";
    }
  }
  return spelt;
}

// A markup text and the spelt form its parsed model must give.
struct MarkupCase {
  const char* name;
  std::string markup;
  std::string spelt;
};

void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, ParsesIntoParagraphsOfRuns) {
  // The markup is streamed on failure, to show which input broke.
  EXPECT_EQ(Spelt(ParseMarkup(GetParam().markup)), GetParam().spelt) << GetParam().markup;
}

// Nested or mixed-case bold flattens into one run, and an end tag with nothing open is dropped. A
// trailing break adds no paragraph, but a leading one adds an empty one. Colour names and #rrggbb
// values become hex. An unknown colour, or a font without one, keeps the surrounding colour.
// Unknown entities stay as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"empty", "", ""}, MarkupCase{"spacesKept", "One.  Two.   Three. ", "One.  Two.   Three. "},
        MarkupCase{"bold", "Click <b>Next</b> to continue.", "Click **Next** to continue."},
        MarkupCase{"boldAnyCaseAndNested", "<B>a<b>b</b>c</B>d", "**abc**d"},
        MarkupCase{"unopenedBoldEnd", "a</b>b<b>c", "ab**c**"},
        MarkupCase{"lineBreaks", "One.<br>Two.<br><br>Three.", "One.\nTwo.\n\nThree."},
        MarkupCase{"lineBreakAnyCaseAndClosed", "One.<BR>Two.<br/>Three.", "One.\nTwo.\nThree."},
        MarkupCase{"endingInALineBreak", "One.<br>", "One."},
        MarkupCase{"startingWithALineBreak", "<br>One.", "\nOne."},
        // A list starts on the line after the break before it, and the two
        // breaks after it leave one empty line.
        MarkupCase{"list", "Steps:<br><ul><li>first<li>second</ul><br><br>Done.", "Steps:\n* first\n* second\n\nDone."},
        MarkupCase{"listClosedItems", "<UL><LI>a</LI><LI>b</LI><LI>c</LI></UL>", "* a\n* b\n* c"},
        MarkupCase{"listRightAfterText", "Steps:<ul><li>one</ul>Done.", "Steps:\n* one\nDone."},
        // As the host's final page reads once its address is filled in.
        MarkupCase{"workstationInfo",
                   "on your <b>Host PC</b>.<br><br>Follow these steps:<br><ul><li>Note the address: "
                   "<b><FONT color=clBlue>\\\\HOST\\TellwickData</font></b>.<li>Copy the installer.</ul><br><br>"
                   "Click the <b>Print</b> button.",
                   "on your **Host PC**.\n\nFollow these steps:\n* Note the address: "
                   "**{#0000ff:\\\\HOST\\TellwickData}**.\n* Copy the installer.\n\nClick the **Print** button."},
        MarkupCase{"blueFontAsWritten", "at <FONT color=clBlue>blue</font> end", "at {#0000ff:blue} end"},
        MarkupCase{"blueFontAnyCase", "at <font COLOR=CLBLUE>blue</FONT> end", "at {#0000ff:blue} end"},
        MarkupCase{"otherColourNames",
                   "<font color=clRed>red</font> <font color=\"clNavy\">navy</font> "
                   "<font color='clGreen'>green</font> <font color = clGray>gray</font>",
                   "{#ff0000:red} {#000080:navy} {#008000:green} {#808080:gray}"},
        MarkupCase{"hexColour", "<font color=#12AbEf>x</font>", "{#12abef:x}"},
        MarkupCase{"boldInsideColour", "<font color=clRed>a<b>b</b></font>c", "{#ff0000:a}**{#ff0000:b}**c"},
        // An unknown colour keeps the colour the text is in.
        MarkupCase{"unknownColourName", "<font color=clNoSuch>x</font>", "x"},
        MarkupCase{"unknownColourInsideBlue", "<font color=clBlue>a<font color=clNoSuch>b</font>c</font>d",
                   "{#0000ff:abc}d"},
        MarkupCase{"fontWithoutColour", "<font color=clBlue>a<font face=Arial>b</font>c</font>", "{#0000ff:abc}"},
        MarkupCase{"entities", "&lt;b&gt; &amp; &quot;q&quot;", "<b> & \"q\""},
        MarkupCase{"unknownEntitiesAsWritten", "&nbsp;&copy; & &amp", "&nbsp;&copy; & &amp"},
        // Unknown tags are left out, the text between them kept.
        MarkupCase{"unknownTags", "a<i>b</i><p>c<%sharedfolder%>d<span class=x>e</span>", "abcde"},
        MarkupCase{"unclosedAngle", "a < b", "a < b"}),
    [](const auto& info) { return info.param.name; });

TEST(MarkupPlainText, ListItemsGetABulletAndParagraphsALine) {
  // PlainText marks list items with U+2022 and drops the bold.
  EXPECT_EQ(PlainText(ParseMarkup("Steps:<br><ul><li><b>first</b><li>second</ul><br><br>Done.")),
            "Steps:\n\u2022 first\n\u2022 second\n\nDone.");
}

TEST(EscapeMarkup, WritesTheSignsAsEntitiesSoTheTextShowsAsTyped) {
  // The angle brackets, the ampersand and the double quote become entities; the single quote stays
  // as it is.
  EXPECT_EQ(EscapeMarkup("a<b>&\"c\"'"), "a&lt;b&gt;&amp;&quot;c&quot;'");
  // Each text comes back unchanged after escaping, parsing and flattening, including tags,
  // entities, backslashes and non-ASCII.
  for (const std::string text :
       {"\\\\HOST\\TellwickData", "<%sharedfolder%>", "R&D", "&amp;", "<b>not bold</b>", "Données \"é\""})
    EXPECT_EQ(PlainText(ParseMarkup(EscapeMarkup(text))), text);
}

}  // namespace
}  // namespace tw
