#pragma once

#include <span>
#include <string>
#include <string_view>

#include "wizard/form.h"

namespace tw {

class TfrmMain;

// The pages, in the page area's order.
enum class Page {
  tabIntro,
  tabLicence,
  tabNetworkType,
  tabLAN,
  tabLANReady,
  tabLANRenovo,
  tabPeer2Peer,
  tabP2PHost,
  tabP2PHostReady,
  tabP2PRenovo,
  tabP2PHostFinished,
  tabP2PWorkstation,
  tabP2PWorkstationReady,
  tabP2PWorkstationDataFolder,
  tabP2PWorkstationFinished,
  tabFinished,
  tabNoInstaller,  // the last: the page count follows from it
};
inline constexpr int kPageCount = static_cast<int>(Page::tabNoInstaller) + 1;

enum class NextState { Off, On, WhenAccepted };

// What Finish does on a final page before the window closes.
enum class FinishWork {
  None,
  ReadMe,            // starts the installed read-me program when `readMeChoice` is ticked
  RecordDataFolder,  // writes the data folder into the workstation's INI file and the registry
};

// A control that stands at the end of a sentence of its page's text, as the
// sentence names it ("Click the Print button ..."). The sentence is the page
// text's line that begins with `opening`; where a wider face runs it under
// the control, the control moves right of it.
struct BesideSentence {
  std::string_view control = {};
  std::string_view text = {};     // the page text
  std::string_view opening = {};  // the sentence's first words, as the page text writes them
};

// A page: what its routine sets on entry, the entry work it does, and the
// controls it holds.
struct PageDef {
  Page page = Page::tabIntro;
  std::string_view sheet = {};
  // The page's own routine, named in `routine` for the trace; nothing: the
  // page is shown as its row says, with no routine of its own.
  void (TfrmMain::*show)() = nullptr;
  std::string_view routine = {};
  std::string_view heading = {};
  std::string_view subHeading = {};
  bool previous = false;
  NextState next = NextState::Off;
  bool finish = false;
  bool traced = false;
  // Entry work: the folder field offered the earlier installation's folder.
  std::string_view prefill = {};
  // Entry work: the page text that gets the data folder's network address.
  std::string_view addressText = {};
  // ...and what it says instead when the data folder is not shared:
  // <%datafolder%> and <%reason%> are filled in.
  std::string_view unsharedText = {};
  // ...and the page text that says whether the host reaches its own share.
  std::string_view reachText = {};
  // Finish: the work, the read-me choice and the installation folder field.
  FinishWork finishWork = FinishWork::None;
  std::string_view readMeChoice = {};
  std::string_view installFolder = {};
  // The control the keyboard focus goes to on arrival, the one the user acts
  // on next: never Cancel, whose question Enter would answer Yes. Empty: the
  // focus stays where it is.
  std::string_view focus = {};
  // The line that says how the page's program run went; empty: no run.
  std::string_view outcome = {};
  std::uint32_t background = kDefaultColour;  // empty: the system's window colour
  std::span<const ControlDef> controls = {};
  // Empty: no control is placed by a sentence.
  BesideSentence beside = {};
};

// One row per page, in the enum's order (checked where the rows are made).
extern const std::span<const PageDef> kPages;

const PageDef& PageOf(Page page);

// The markup of the sentence `page.beside` names, taken from its page text:
// from the opening words to the end of their line. Empty when the text does
// not hold them.
std::string_view SentenceBeside(const PageDef& page);
// Where that control's left edge goes, in pixels at 96 dpi, once a toolkit
// has measured the sentence's width in its face: 8 pixels right of the
// sentence, and never left of the table's place.
int LeftBeside(const PageDef& page, int sentenceWidth);

// The window's frame around the pages: heading band, page area and button
// bar, in the tab order of the bar's buttons.
extern const std::span<const ControlDef> kFrameControls;

// What each picture shows, in a few words for a screen reader; empty for a
// picture without a description.
inline constexpr std::string_view DescriptionOf(std::string_view picture) {
  constexpr std::string_view kDescriptions[][2] = {
      {"welcome", "Welcome"},
      {"licence", "Licence document"},
      {"network-choice", "Choosing the network type"},
      {"file-server", "File server"},
      {"install-on-server", "Installing on the file server"},
      {"database", "Tellwick database"},
      {"peer-to-peer", "Peer-to-peer network"},
      {"host-computer", "Host computer"},
      {"install-on-computer", "Installing on this computer"},
      {"workstation", "Workstation"},
      {"shared-folder", "Shared folder on the network"},
      {"finished", "Installation finished"},
      {"missing", "Installer missing"},
      {"lan-diagram", "Diagram of a local area network: computers connected to a file server"},
      {"peer-to-peer-diagram", "Diagram of a peer-to-peer network: computers connected without a file server"},
      {"hint", "Hint"},
      {"emblem", "Tellwick Easy Setup emblem"},
  };
  for (const auto& [shown, description] : kDescriptions)
    if (shown == picture) return description;
  return {};
}

// The window's fixed size and the page area's place, in pixels at 96 dpi.
inline constexpr int kClientWidth = 733;
inline constexpr int kClientHeight = 435;
inline constexpr Rect kPageArea = {0, 65, 733, 332};

// The buttons' access keys: Alt with the letter presses the button. The
// captions keep their words; each toolkit marks the letter its own way.
struct AccessKey {
  std::string_view control;
  char key;
};
// clang-format off
inline constexpr AccessKey kAccessKeys[] = {
  {"btnAbout", 'A'}, {"btnPrevious", 'P'}, {"btnNext", 'N'}, {"btnCancel", 'C'}, {"btnFinish", 'F'},
  {"btnLANInstall", 'I'}, {"btnInstallHostPC", 'I'}, {"btnInstallWorkstation", 'I'},
  {"btnLANRenovo", 'D'}, {"btnP2PRenovo", 'D'}, {"btnPrint", 'R'},
};
// clang-format on

// The caption with "&" before its access key's letter (the first of that
// letter in any case), and any "&" of its own doubled; unchanged without one.
std::string CaptionWithAccessKey(std::string_view control, std::string_view caption);
// The caption's words again: the mark taken out, a doubled "&" made single.
std::string CaptionWithoutAccessKey(std::string_view marked);

inline constexpr std::string_view kWindowCaption = "Tellwick Easy Setup Wizard";
inline constexpr std::string_view kApplicationTitle = "Tellwick Easy Setup";

// The page a control sits on (on a panel of it, too), or nothing for the frame.
const PageDef* PageOfControl(std::string_view control);
// The control in the frame or on any page.
const ControlDef* FindFormControl(std::string_view control);

}  // namespace tw
