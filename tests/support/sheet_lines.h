#pragma once

// The instruction sheet as its reader sees it, whichever toolkit draws it.

#include <optional>
#include <string>

#include "report/report.h"
#include "report/workstation_sheet.h"

namespace tw::test {

inline constexpr const char* kSheetAddress = "\\\\PC-0815\\TellwickData";

// A line of the printed sheet: its text, where it starts in millimetres from
// the paper's corner (a centred line: where its middle is), and its weight.
struct SheetLine {
  const char* text;
  double left;
  double top;
  bool bold;
  bool centred;
};

// The 10 mm margin, the 23 mm title band, then each box's own place; the
// title's lines are 14 point Arial ones, a little over 5.5 mm apart.
inline constexpr SheetLine kSheetLines[] = {
    {"Instructions for Installing Tellwick", 108, 12, true, true},
    {"on a Peer-to-Peer Network Workstation", 108, 17.5, true, true},
    {"Using the Tellwick Easy Setup Wizard", 108, 23, true, true},
    {"1.", 10, 43, false, false},
    {"Make a note of the Tellwick data folder's network address:", 16, 43, false, false},
    {kSheetAddress, 114, 43, true, false},
    {"2.", 10, 50, false, false},
    {"Copy the Tellwick Installer (TELLWICK4SETUP.EXE) and this wizard (Tellwick Easy Setup) to each workstation.", 16,
     50, false, false},
    {"3.", 10, 57, false, false},
    {"Run this wizard on each workstation and select the Workstation Install option.", 16, 57, false, false},
    {"4.", 10, 64, false, false},
    {"When prompted, enter the Tellwick data folder's network address (as shown above).", 16, 64, false, false},
};

// The sheet prepared with kSheetAddress as this computer's address.
inline void PrepareSheet(TReport& report) {
  report.OnGetValue = [](const std::string& name, std::optional<std::string>& value) {
    if (name == "SharedFolder") value = kSheetAddress;
  };
  report.PrepareReport();
}

}  // namespace tw::test
