/*
 * Turns a report template into prepared pages whose texts have their bracketed names replaced.
 * Evaluate looks each name up first through OnGetValue, then among the template's variables;
 * PrepareReport adds one page per call.
 */
#include "report/report.h"

#include "platform/text.h"

namespace tw {

std::string TReport::Evaluate(const std::string& text) const {
  std::string result;
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find('[', from);
    // With no '[' or no ']' after it, the loop stops and the rest of the text is kept unchanged,
    // brackets and all.
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find(']', open + 1);
    if (close == std::string::npos) break;
    result += text.substr(from, open - from);
    // The name is everything up to the first ']', so "[a[b]" asks for the name "a[b".
    const std::string name = text.substr(open + 1, close - open - 1);
    std::optional<std::string> value;
    if (OnGetValue) OnGetValue(name, value);
    if (!value) {
      for (const ReportVariable& variable : layout_.variables)
        if (EqualsNoCase(name, variable.name)) value = variable.value;
    }
    // An unknown name gives an empty string, so "Hi [X]!" becomes "Hi !".
    result += value.value_or(std::string());
    from = close + 1;
  }
  return result + text.substr(from);
}

void TReport::PrepareReport() {
  PreparedPage page;
  for (const ReportBand& band : layout_.bands)
    for (const ReportTextBox& box : band.boxes)
      page.push_back({layout_.marginLeft + box.left, layout_.marginTop + band.top + box.top, box.width, box.height,
                      box.font, box.align, Evaluate(box.text)});
  pages_.push_back(std::move(page));
}

}  // namespace tw
