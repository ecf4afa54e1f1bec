#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report/workstation_sheet.h"

namespace tw {

// A text box of a prepared page: its names evaluated, its place in
// millimetres from the paper's top-left corner.
struct PreparedText {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  ReportFont font;
  TextAlign align = TextAlign::Left;
  std::string text;  // lines separated by '\n'
};
using PreparedPage = std::vector<PreparedText>;

// A report made from a template: prepared into pages, which a toolkit shows,
// prints or saves. The Linux print module is handed one by reference: a change
// to its members or to what they hold asks for a new revision of the
// module's entry (kPrintModuleEntry in gui/qt/print_module.h).
class TReport {
 public:
  explicit TReport(const ReportTemplate& layout) : layout_(layout) {}

  // Asked for every bracketed name in a text box with an unset value; when
  // it leaves the value unset, the template variable's own value is used.
  std::function<void(const std::string& varName, std::optional<std::string>& value)> OnGetValue;

  // Discards the pages prepared before.
  void Clear() { pages_.clear(); }
  // Adds the template's page to the prepared pages, its names evaluated now.
  void PrepareReport();

  const std::vector<PreparedPage>& PreparedPages() const { return pages_; }
  const ReportTemplate& Layout() const { return layout_; }

 private:
  std::string Evaluate(const std::string& text) const;

  const ReportTemplate& layout_;
  std::vector<PreparedPage> pages_;
};

}  // namespace tw
