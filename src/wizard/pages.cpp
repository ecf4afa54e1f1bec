// The page catalogue: each page's entry settings and controls, in the page
// area's order, followed by the window's frame.
#include "wizard/pages.h"

#include <algorithm>
#include <array>

#include "wizard/frmmain.h"
#include "wizard/licence.h"

namespace tw {

namespace {

using K = ControlKind;
// Short names for the tables' Next settings; WhenAccepted is written out in full on the licence
// page.
constexpr auto On = NextState::On;
constexpr auto Off = NextState::Off;

// The picture's text holds the picture's name, and its accessible name comes from DescriptionOf
// that name, so every picture built through here, the frame's emblem included, gets one.
constexpr ControlDef Picture(std::string_view name, Rect box, std::string_view picture, std::string_view parent = {}) {
  return {.kind = K::Picture,
          .name = name,
          .parent = parent,
          .rect = box,
          .text = picture,
          .accessibleName = DescriptionOf(picture)};
}
// The illustration at a page's left.
constexpr ControlDef Illustration(std::string_view name, std::string_view picture, int left = 8, int size = 96) {
  // A square of size by size at (left, 8). The default 96 leaves room before the page text at 120;
  // the intro passes a left of 16, and the three finished pages pass a size of 72.
  return Picture(name, {left, 8, size, size}, picture);
}
// Marked-up text, optionally inside a parent panel; the hint and network panels place their texts
// at small offsets such as (8, 8) or (48, 7).
constexpr ControlDef Text(std::string_view name, Rect box, std::string_view markup, std::string_view parent = {}) {
  return {.kind = K::PageText, .name = name, .parent = parent, .rect = box, .text = markup};
}
// The explanatory text at the top of a page.
constexpr ControlDef PageText(std::string_view name, int height, std::string_view markup, int width = 601) {
  // Starts at 120, beside the illustration, with a width of 601 unless a page narrows it, as the
  // licence page does with 553.
  return Text(name, {120, 8, width, height}, markup);
}
constexpr ControlDef Button(std::string_view name, Rect box, std::string_view caption) {
  // Page buttons carry a caption but no glyph, unlike the frame's buttons.
  return {.kind = K::Button, .name = name, .rect = box, .text = caption};
}
constexpr ControlDef Radio(std::string_view name, Rect box, std::string_view caption, bool checked = false) {
  // Each radio pair in the tables has exactly one option built checked: radDontAccept, radLAN and
  // radHost.
  return {.kind = K::Radio, .name = name, .rect = box, .text = caption, .checked = checked};
}
constexpr ControlDef Panel(std::string_view name, Rect box, bool hidden = false) {
  // The panel belonging to the unchecked option starts hidden, as pnlPeer2Peer and pnlWorkstation
  // do.
  return {.kind = K::Panel, .name = name, .rect = box, .hidden = hidden};
}
constexpr ControlDef Arrow(std::string_view name, Rect box, std::string_view option, bool hidden = false) {
  // The option goes in buddy, tying the line to its radio button; like the panels, the line of the
  // unchecked option starts hidden.
  return {.kind = K::ArrowLine, .name = name, .rect = box, .hidden = hidden, .buddy = option};
}
constexpr ControlDef FieldLabel(std::string_view name, int left, int top, std::string_view caption,
                                std::string_view field) {
  // The buddy names the field the label belongs to; the box is given a width of 0 and a height of
  // 13.
  return {.kind = K::Label, .name = name, .rect = {left, top, 0, 13}, .text = caption, .buddy = field};
}
// Below a page's work button: how its program run went.
constexpr ControlDef Outcome(std::string_view name) {
  // Each of the five ready and database pages puts its outcome in this same box, at top 124 below
  // its work button, and names it again in its page's outcome setting.
  return {.kind = K::Label, .name = name, .rect = {120, 124, 601, 15}};
}
constexpr ControlDef Field(ControlKind kind, std::string_view name, Rect box) {
  // Called with FolderField here; the data folder's TextBox is written out in full so that it can
  // carry a cue. Navigation's IsField counts both kinds as text fields.
  return {.kind = kind, .name = name, .rect = box};
}
constexpr ControlDef ReadMeChoice(std::string_view name, int left, int top) {
  // Built checked, so the read-me box starts ticked on both finishing pages that name one as their
  // readMeChoice.
  return {.kind = K::CheckBox,
          .name = name,
          .rect = {left, top, 273, 17},
          .text = "View Read Me file (contains important information)",
          .checked = true};
}

// Headings and lines shared by several pages.
constexpr std::string_view kHostInstall = "Peer-to-Peer Network Installation - Host PC";
constexpr std::string_view kWorkstationInstall = "Peer-to-Peer Network Installation - Workstation";
constexpr std::string_view kLanInstall = "Local Area Network Installation";
constexpr std::string_view kWhereInstall = "Where do you want to install Tellwick?";
constexpr std::string_view kCompleted = "The installation of Tellwick has been completed.";
constexpr std::string_view kReadyDatabase = "Ready to create or update Tellwick database.";
constexpr std::string_view kUpgradeHint = "If the Tellwick database already exists it will be automatically upgraded.";

// --- Intro ------------------------------------------------------------------
constexpr ControlDef kIntro[] = {
    Illustration("imgIntro", "welcome", 16),
    PageText("HTMLabel1", 177,
             "Welcome to the <b>Tellwick Easy Setup Wizard</b>.  The wizard will help you install and configure "
             "Tellwick so that you can get up and running as quickly as possible.  If you are installing Tellwick "
             "on a peer-to-peer network you will have to run this wizard more than once.<br><br>You will be asked "
             "a series of questions to determine how Tellwick should be installed and setup on your network.  The "
             "wizard will then run the Tellwick installer (TELLWICK4SETUP.EXE) and configure it to install "
             "Tellwick with options that match your requirements.<br><br>For detailed information about "
             "installing and configuring Tellwick, please refer to the Installation Manual (INSTALL.PDF).<br><br>"
             "Click <b>Next</b> to continue."),
};
// Every page row fills the same PageDef fields: show and routine name the same TfrmMain method,
// once as a member pointer and once as text, and focus names the control that starts focused.
constexpr PageDef kIntroPage = {
    .page = Page::tabIntro,
    .sheet = "tabIntro",
    .show = &TfrmMain::ShowIntroPage,
    .routine = "ShowIntroPage",
    .heading = "Introduction",
    .subHeading = "Welcome to Tellwick Easy Setup.",
    .previous = false,
    .next = On,
    .finish = false,
    .traced = true,
    .focus = "btnNext",
    .controls = kIntro,
};

// --- Licence ----------------------------------------------------------------
constexpr ControlDef kLicence[] = {
    Illustration("imgLicence", "licence"),
    PageText("HTMLabel23", 33,
             "Please read the following license agreement and select <b>I accept the agreement</b> if you agree.", 553),
    {.kind = K::Memo,
     .name = "mmoLicence",
     .rect = {120, 40, 561, 185},
     .text = kLicenceText,
     .accessibleName = "Licence agreement"},
    Radio("radAccept", {136, 232, 145, 17}, "I accept the agreement"),
    Radio("radDontAccept", {136, 256, 177, 17}, "I do not accept the agreement", true),
};
// Next is governed by WhenAccepted rather than On or Off, and focus starts on radAccept, the
// unchecked option. With the data folder and no-installer pages, this is one of the three pages
// with traced false.
constexpr PageDef kLicencePage = {
    .page = Page::tabLicence,
    .sheet = "tabLicence",
    .show = &TfrmMain::ShowLicencePage,
    .routine = "ShowLicencePage",
    .heading = "License Agreement",
    .subHeading = "Please read the following important information before continuing.",
    .previous = true,
    .next = NextState::WhenAccepted,
    .finish = false,
    .traced = false,
    .focus = "radAccept",
    .controls = kLicence,
};

// --- Network type -------------------------------------------------------------
constexpr ControlDef kNetworkType[] = {
    Illustration("imgNetworkType", "network-choice"),
    PageText("HTMLabel2", 25, "Please select the type of network you have:"),
    Radio("radLAN", {128, 40, 153, 17}, "Local Area Network (LAN)", true),
    Radio("radPeer2Peer", {128, 64, 153, 17}, "Peer-to-Peer Network (P2P)"),
    Panel("pnlLAN", {392, 34, 289, 215}),
    Text("HTMLabel3", {8, 8, 273, 43},
         "A Local Area Network has a file server.  Computers are connected to the file server via a router "
         "and/or network hub or switch.",
         "pnlLAN"),
    Picture("imgLANDiagram", {8, 56, 273, 151}, "lan-diagram", "pnlLAN"),
    Panel("pnlPeer2Peer", {392, 58, 289, 159}, true),
    Text("HTMLabel4", {8, 8, 273, 43},
         "A Peer-to-Peer Network does <b>not</b> have a file server.  Computers are either directly connected, "
         "or via a router, network hub or switch.",
         "pnlPeer2Peer"),
    Picture("imgPeer2PeerDiagram", {8, 56, 273, 95}, "peer-to-peer-diagram", "pnlPeer2Peer"),
    Arrow("linLAN", {272, 38, 121, 20}, "radLAN"),
    Arrow("linPeer2Peer", {272, 62, 121, 20}, "radPeer2Peer", true),
};
// kNextRules sends Next to tabLAN or tabPeer2Peer, depending on which of radLAN and radPeer2Peer
// is checked.
constexpr PageDef kNetworkTypePage = {
    .page = Page::tabNetworkType,
    .sheet = "tabNetworkType",
    .show = &TfrmMain::ShowNetworkTypePage,
    .routine = "ShowNetworkTypePage",
    .heading = "Network Type",
    .subHeading = "What type of network do you have?",
    .previous = true,
    .next = On,
    .finish = false,
    .traced = true,
    .focus = "btnNext",
    .controls = kNetworkType,
};

// --- LAN: the shared folder ---------------------------------------------------
constexpr ControlDef kLAN[] = {
    Illustration("imgLAN", "file-server"),
    PageText("HTMLabel5", 105,
             "You have selected <b>Local Area Network</b> as your network type.  The easiest and quickest way to "
             "setup Tellwick on a LAN is to install everything in a shared folder on your file server.<br><br>"
             "Please select a shared folder on your network where Tellwick should be installed.  You need to "
             "ensure that this directory has <b>sufficient access rights</b> for all Tellwick users."),
    FieldLabel("lblLANDirectory", 152, 99, "Shared folder:", "edtLANDirectory"),
    Field(K::FolderField, "edtLANDirectory", {232, 96, 321, 21}),
    Panel("pnlLANHint", {158, 160, 395, 41}),
    Picture("imgLANHint", {8, 8, 28, 28}, "hint", "pnlLANHint"),
    Text("HTMLabel8", {48, 7, 337, 33},
         "If you are upgrading Tellwick to a newer version, select the location Tellwick is currently installed "
         "in.",
         "pnlLANHint"),
};
// Both prefill and focus name edtLANDirectory; if the field is empty, kNextRules keeps the page
// and shows the network-folder message.
constexpr PageDef kLANPage = {
    .page = Page::tabLAN,
    .sheet = "tabLAN",
    .show = &TfrmMain::ShowLANPage,
    .routine = "ShowLANPage",
    .heading = "Local Area Network",
    .subHeading = kWhereInstall,
    .previous = true,
    .next = On,
    .finish = false,
    .traced = true,
    .prefill = "edtLANDirectory",
    .focus = "edtLANDirectory",
    .controls = kLAN,
};

// --- LAN ready: the installer -------------------------------------------------
constexpr ControlDef kLANReady[] = {
    Illustration("imgLANReady", "install-on-server"),
    PageText("HTMLabel7", 41,
             "You are now ready to install Tellwick on your Local Area Network.<br><br>Click the <b>Install</b> "
             "button below to start the Tellwick installer."),
    Button("btnLANInstall", {240, 72, 75, 25}, "Install"),
    Outcome("lblLANReadyOutcome"),
};
// Ready pages keep Next off and put focus on their work button; the outcome label below that
// button is named so the page can report how the program run went.
constexpr PageDef kLANReadyPage = {
    .page = Page::tabLANReady,
    .sheet = "tabLANReady",
    .show = &TfrmMain::ShowLANReadyPage,
    .routine = "ShowLANReadyPage",
    .heading = kLanInstall,
    .subHeading = "Ready to install Tellwick on your Local Area Network.",
    .previous = true,
    .next = Off,
    .finish = false,
    .traced = true,
    .focus = "btnLANInstall",
    .outcome = "lblLANReadyOutcome",
    .controls = kLANReady,
};

// --- LAN database ---------------------------------------------------------------
constexpr ControlDef kLANRenovo[] = {
    Illustration("imgLANRenovo", "database"),
    PageText("HTMLabel9", 49,
             "You are now ready to create the Tellwick database.<br><br>Click the <b>Create Tellwick Database</b> "
             "button below to start the Renovo wizard."),
    Button("btnLANRenovo", {232, 80, 161, 25}, "Create Tellwick Database"),
    Outcome("lblLANRenovoOutcome"),
    Panel("pnlLANRenovoHint", {126, 160, 395, 41}),
    Picture("imgLANRenovoHint", {8, 8, 28, 28}, "hint", "pnlLANRenovoHint"),
    Text("HTMLabel15", {48, 7, 337, 33}, kUpgradeHint, "pnlLANRenovoHint"),
};
// The only page in the tables with a background setting.
constexpr PageDef kLANRenovoPage = {
    .page = Page::tabLANRenovo,
    .sheet = "tabLANRenovo",
    .show = &TfrmMain::ShowLANRenovoPage,
    .routine = "ShowLANRenovoPage",
    .heading = kLanInstall,
    .subHeading = kReadyDatabase,
    .previous = true,
    .next = Off,
    .finish = false,
    .traced = true,
    .focus = "btnLANRenovo",
    .outcome = "lblLANRenovoOutcome",
    .background = kWhite,
    .controls = kLANRenovo,
};

// --- Peer-to-peer: which computer -----------------------------------------------
constexpr ControlDef kPeer2Peer[] = {
    Illustration("imgPeer2Peer", "peer-to-peer"),
    PageText("HTMLabel6", 81,
             "You have selected <b>Peer-to-Peer Network</b> as your network type. <br><br>On a peer-to-peer "
             "network you need to select one computer to act as the <b>host</b> computer.  You should set up the "
             "<b>host</b> computer first, and then set up the other workstations.<br><br>Which computer are you "
             "setting up now?  "),
    Radio("radHost", {152, 104, 97, 17}, "Host computer", true),
    Radio("radWorkstation", {152, 128, 97, 17}, "Workstation"),
    Panel("pnlHost", {392, 98, 289, 47}),
    Text("HTMLabel11", {8, 8, 273, 33},
         "The <b>host</b> computer hosts the shared folder containing the Tellwick database.", "pnlHost"),
    Panel("pnlWorkstation", {392, 122, 289, 47}, true),
    Text("HTMLabel12", {8, 8, 273, 33},
         "Workstations connect to the Tellwick database on the <b>host</b> computer via a shared folder.",
         "pnlWorkstation"),
    Arrow("linHost", {248, 102, 145, 20}, "radHost"),
    Arrow("linWorkstation", {248, 126, 145, 20}, "radWorkstation", true),
};
// radHost leads to tabP2PHost and radWorkstation to tabP2PWorkstation.
constexpr PageDef kPeer2PeerPage = {
    .page = Page::tabPeer2Peer,
    .sheet = "tabPeer2Peer",
    .show = &TfrmMain::ShowPeer2PeerPage,
    .routine = "ShowPeer2PeerPage",
    .heading = "Peer-to-Peer Network",
    .subHeading = "Which computer are you setting up?",
    .previous = true,
    .next = On,
    .finish = false,
    .traced = true,
    .focus = "btnNext",
    .controls = kPeer2Peer,
};

// --- Host: the local folder -------------------------------------------------------
constexpr ControlDef kP2PHost[] = {
    Illustration("imgP2PHost", "host-computer"),
    PageText("HTMLabel16", 105,
             "The first step in setting up Tellwick on your <b>Peer-to-Peer Network</b> is to install Tellwick on "
             "the <b>Host</b> computer.<br><br>Please select a folder on the Host PC where Tellwick should be "
             "installed.  This does <b>not</b> have to be a shared folder as only the Host PC will be accessing "
             "these files. "),
    FieldLabel("lblHostTellwickDir", 152, 91, "Tellwick Folder:", "edtHostTellwickDir"),
    Field(K::FolderField, "edtHostTellwickDir", {248, 88, 321, 21}),
};
// Same shape as the LAN folder page, with edtHostTellwickDir prefilled and focused.
constexpr PageDef kP2PHostPage = {
    .page = Page::tabP2PHost,
    .sheet = "tabP2PHost",
    .show = &TfrmMain::ShowPeer2PeerHostPage,
    .routine = "ShowPeer2PeerHostPage",
    .heading = "Peer-to-Peer Network - Host PC",
    .subHeading = kWhereInstall,
    .previous = true,
    .next = On,
    .finish = false,
    .traced = true,
    .prefill = "edtHostTellwickDir",
    .focus = "edtHostTellwickDir",
    .controls = kP2PHost,
};

// --- Host ready: the installer ------------------------------------------------------
constexpr ControlDef kP2PHostReady[] = {
    Illustration("imgP2PHostReady", "install-on-computer"),
    PageText("HTMLabel17", 41,
             "You are now ready to install Tellwick on your <b>Host PC</b>.<br><br>Click the <b>Install</b> button "
             "below to start the Tellwick installer."),
    Button("btnInstallHostPC", {240, 72, 75, 25}, "Install"),
    Outcome("lblP2PHostReadyOutcome"),
};
// Same layout as the LAN ready page, with btnInstallHostPC and its own outcome label.
constexpr PageDef kP2PHostReadyPage = {
    .page = Page::tabP2PHostReady,
    .sheet = "tabP2PHostReady",
    .show = &TfrmMain::ShowPeer2PeerHostReadyPage,
    .routine = "ShowPeer2PeerHostReadyPage",
    .heading = kHostInstall,
    .subHeading = "Ready to install Tellwick on your Host PC.",
    .previous = true,
    .next = Off,
    .finish = false,
    .traced = true,
    .focus = "btnInstallHostPC",
    .outcome = "lblP2PHostReadyOutcome",
    .controls = kP2PHostReady,
};

// --- Host database: data folder, share, database tool -------------------------------
constexpr ControlDef kP2PRenovo[] = {
    Illustration("imgP2PRenovo", "database"),
    PageText("HTMLabel19", 65,
             "You are now ready to create the Tellwick database.  The <b>shared folder</b> for the Tellwick "
             "database will be created automatically.<br><br>Click the <b>Create Tellwick Database</b> button "
             "below to start the Renovo wizard."),
    Button("btnP2PRenovo", {232, 88, 161, 25}, "Create Tellwick Database"),
    Outcome("lblP2PRenovoOutcome"),
    Panel("pnlP2PRenovoHint", {126, 160, 395, 41}),
    Picture("imgP2PRenovoHint", {8, 8, 28, 28}, "hint", "pnlP2PRenovoHint"),
    Text("HTMLabel18", {48, 7, 337, 33}, kUpgradeHint, "pnlP2PRenovoHint"),
};
// Like the LAN database page, but without a background setting.
constexpr PageDef kP2PRenovoPage = {
    .page = Page::tabP2PRenovo,
    .sheet = "tabP2PRenovo",
    .show = &TfrmMain::ShowPeer2PeerRenovoPage,
    .routine = "ShowPeer2PeerRenovoPage",
    .heading = kHostInstall,
    .subHeading = kReadyDatabase,
    .previous = true,
    .next = Off,
    .finish = false,
    .traced = true,
    .focus = "btnP2PRenovo",
    .outcome = "lblP2PRenovoOutcome",
    .controls = kP2PRenovo,
};

// --- Host finished: the address for the workstations ------------------------------------
constexpr ControlDef kP2PHostFinished[] = {
    Illustration("imgP2PHostFinished", "finished", 8, 72),
    PageText("htmWorkstationInfo", 161,
             "Tellwick has been successfully installed and setup on your <b>Host PC</b>.<br><br>You are now ready "
             "to set up your workstations.  These are the steps you need to follow:<br><ul><li>Make a note of the "
             "Tellwick data folder's network address: <b><FONT color=clBlue><%sharedfolder%></font></b>.<li>Copy "
             "the Tellwick Installer (TELLWICK4SETUP.EXE) and this wizard (Tellwick Easy Setup) to each "
             "workstation.<li>Run this wizard on each workstation and select the <b>Workstation Install</b> "
             "option.<li>When prompted, enter the Tellwick data folder's network address.</ul><br><br>Click the "
             "<b>Print</b> button if you would like these instructions printed out.<br><br>Click the <b>Finish</b> "
             "button to close this wizard."),
    Button("btnPrint", {464, 120, 75, 25}, "Print"),
    ReadMeChoice("chkP2PReadMe", 152, 184),
    // Whether the share works as a workstation reaches it; empty until checked.
    Text("htmHostReach", {120, 236, 600, 94}, ""),
};
// addressText names the text holding the sharedfolder marker, while unsharedText carries its own
// reason and datafolder markers. reachText points at htmHostReach, which the control list leaves
// empty. beside pairs btnPrint with the sentence of htmWorkstationInfo that opens with the Print
// wording; SentenceBeside and LeftBeside read it.
constexpr PageDef kP2PHostFinishedPage = {
    .page = Page::tabP2PHostFinished,
    .sheet = "tabP2PHostFinished",
    .show = &TfrmMain::ShowPeer2PeerHostFinishPage,
    .routine = "ShowPeer2PeerHostFinishPage",
    .heading = kHostInstall,
    .subHeading = kCompleted,
    .previous = true,
    .next = Off,
    .finish = true,
    .traced = true,
    .addressText = "htmWorkstationInfo",
    .unsharedText =
        "Tellwick has been installed on your <b>Host PC</b> and its database created, but <b>the workstations "
        "cannot reach the data folder yet</b>: it is not shared on the network.<br><br><%reason%><br><br>What to "
        "do: once the cause is fixed, click <b>Previous</b> and then <b>Create Tellwick Database</b> again; this "
        "page then gives the address the workstations need. The data folder is <b><%datafolder%></b>.<br><br>Click "
        "the <b>Finish</b> button to close this wizard.",
    .reachText = "htmHostReach",
    .finishWork = FinishWork::ReadMe,
    .readMeChoice = "chkP2PReadMe",
    .installFolder = "edtHostTellwickDir",
    .focus = "btnFinish",
    .controls = kP2PHostFinished,
    .beside = {.control = "btnPrint", .text = "htmWorkstationInfo", .opening = "Click the <b>Print</b> button"},
};

// --- Workstation: the local folder ---------------------------------------------------------
constexpr ControlDef kP2PWorkstation[] = {
    Illustration("imgP2PWorkstation", "workstation"),
    PageText("HTMLabel14", 81,
             "Please select a folder on the <b>workstation</b> where Tellwick should be installed.  This does "
             "<b>not</b> have to be a shared folder as only the workstation will be accessing these files. "),
    FieldLabel("lblWorkstationFolder", 152, 59, "Tellwick Folder:", "edtWorkstationFolder"),
    Field(K::FolderField, "edtWorkstationFolder", {248, 56, 321, 21}),
};
// Same shape as the host folder page, prefilling and focusing edtWorkstationFolder.
constexpr PageDef kP2PWorkstationPage = {
    .page = Page::tabP2PWorkstation,
    .sheet = "tabP2PWorkstation",
    .show = &TfrmMain::ShowPeer2PeerWorkstationPage,
    .routine = "ShowPeer2PeerWorkstationPage",
    .heading = "Peer-to-Peer Network - Workstation",
    .subHeading = kWhereInstall,
    .previous = true,
    .next = On,
    .finish = false,
    .traced = true,
    .prefill = "edtWorkstationFolder",
    .focus = "edtWorkstationFolder",
    .controls = kP2PWorkstation,
};

// --- Workstation ready: the installer ----------------------------------------------------
constexpr ControlDef kP2PWorkstationReady[] = {
    Illustration("imgP2PWorkstationReady", "install-on-computer"),
    PageText("HTMLabel21", 41,
             "You are now ready to install Tellwick on your <b>workstation</b>.<br><br>Click the <b>Install</b> "
             "button below to start the Tellwick installer."),
    Button("btnInstallWorkstation", {240, 72, 75, 25}, "Install"),
    Outcome("lblP2PWorkstationReadyOutcome"),
};
// Same ready layout again, with btnInstallWorkstation as both the work button and the focus.
constexpr PageDef kP2PWorkstationReadyPage = {
    .page = Page::tabP2PWorkstationReady,
    .sheet = "tabP2PWorkstationReady",
    .show = &TfrmMain::ShowPeer2PeerWorkstationReadyPage,
    .routine = "ShowPeer2PeerWorkstationReadyPage",
    .heading = kWorkstationInstall,
    .subHeading = "Ready to install Tellwick on your workstation.",
    .previous = true,
    .next = Off,
    .finish = false,
    .traced = true,
    .focus = "btnInstallWorkstation",
    .outcome = "lblP2PWorkstationReadyOutcome",
    .controls = kP2PWorkstationReady,
};

// --- Workstation data: where the host's data folder is ---------------------------------------
constexpr ControlDef kP2PWorkstationDataFolder[] = {
    Illustration("imgP2PWorkstationDataFolder", "shared-folder"),
    PageText("HTMLabel24", 33,
             "Tellwick now needs to know the location of the data folder, which contains the Tellwick database.  "
             "The data folder was created when you installed Tellwick on the host computer.  Enter the location "
             "for the data folder below."),
    FieldLabel("lblSharedFolder", 136, 59, "Tellwick Data Folder:", "edtSharedFolder"),
    {.kind = K::TextBox, .name = "edtSharedFolder", .rect = {256, 56, 241, 21}, .cue = "\\\\HOST\\TellwickData"},
    Button("btnCheckDataFolder", {505, 54, 75, 25}, "Check"),
    // What the check found, step by step; empty until it runs.
    Text("htmDataFolderCheck", {136, 92, 585, 200}, ""),
};
// Next is set off in the table. Its kNextRules row has no empty message, so DecideNext lets an
// empty edtSharedFolder through if it is asked.
constexpr PageDef kP2PWorkstationDataFolderPage = {
    .page = Page::tabP2PWorkstationDataFolder,
    .sheet = "tabP2PWorkstationDataFolder",
    .show = &TfrmMain::ShowPeer2PeerWorkstationDataPage,
    .routine = "ShowPeer2PeerWorkstationDataPage",
    .heading = kWorkstationInstall,
    .subHeading = "Specify the location of the Tellwick data folder.",
    .previous = true,
    .next = Off,
    .finish = false,
    .traced = false,
    .focus = "edtSharedFolder",
    .controls = kP2PWorkstationDataFolder,
};

// --- Workstation finished: the data folder recorded ----------------------------------------------
constexpr ControlDef kP2PWorkstationFinished[] = {
    Illustration("imgP2PWorkstationFinished", "finished", 8, 72),
    PageText("HTMLabel22", 33,
             "Tellwick has been successfully installed on this workstation.  Click the <b>Finish</b> button to "
             "complete the setup of this workstation.",
             561),
};
// The only page whose finish work is RecordDataFolder; it has no read-me choice.
constexpr PageDef kP2PWorkstationFinishedPage = {
    .page = Page::tabP2PWorkstationFinished,
    .sheet = "tabP2PWorkstationFinished",
    .show = &TfrmMain::ShowPeer2PeerFinishPage,
    .routine = "ShowPeer2PeerFinishPage",
    .heading = kWorkstationInstall,
    .subHeading = kCompleted,
    .previous = true,
    .next = Off,
    .finish = true,
    .traced = true,
    .finishWork = FinishWork::RecordDataFolder,
    .focus = "btnFinish",
    .controls = kP2PWorkstationFinished,
};

// --- LAN finished ---------------------------------------------------------------------------------
constexpr ControlDef kFinished[] = {
    Illustration("imgFinished", "finished", 8, 72),
    PageText("HTMLabel10", 33,
             "Tellwick has been successfully installed and setup on your network.  Click the <b>Finish</b> button "
             "to close this wizard."),
    ReadMeChoice("chkReadMe", 152, 48),
};
// Finish work is ReadMe, with chkReadMe as the choice and edtLANDirectory as the install folder,
// just as the host finished page uses chkP2PReadMe and edtHostTellwickDir.
constexpr PageDef kFinishedPage = {
    .page = Page::tabFinished,
    .sheet = "tabFinished",
    .show = &TfrmMain::ShowLANFinishPage,
    .routine = "ShowLANFinishPage",
    .heading = "Installation Finished",
    .subHeading = kCompleted,
    .previous = true,
    .next = Off,
    .finish = true,
    .traced = true,
    .finishWork = FinishWork::ReadMe,
    .readMeChoice = "chkReadMe",
    .installFolder = "edtLANDirectory",
    .focus = "btnFinish",
    .controls = kFinished,
};

// --- No installer beside the wizard ----------------------------------------------------------------
constexpr ControlDef kNoInstaller[] = {
    Illustration("imgNoInstaller", "missing"),
    PageText("HTMLabel20", 41,
             "The Tellwick Installer (TELLWICK4SETUP.EXE) <b>could not be located</b>!  Tellwick Easy Setup "
             "requires the Tellwick Installer to be located in the same folder."),
};
// Previous, Next and Finish are all off and no focus control is named. No row of kNextRules or
// kPreviousRules starts here, and the asserts below make it the last enumerator counted in
// kPageCount.
constexpr PageDef kNoInstallerPage = {
    .page = Page::tabNoInstaller,
    .sheet = "tabNoInstaller",
    .show = &TfrmMain::ShowNoInstallerPage,
    .routine = "ShowNoInstallerPage",
    .heading = "Installer Error",
    .subHeading = "Tellwick Installer was not found!",
    .previous = false,
    .next = Off,
    .finish = false,
    .traced = false,
    .controls = kNoInstaller,
};

// --- The frame: heading band and button bar ---------------------------------------------------------
constexpr int kBarTop = 65 + 332;
// kBarTop is the heading band's 65 plus 332 for the page area, which is 397. The bar's buttons sit
// 8 below it at 405, each 75 wide and 88 apart (336, 424, 512, 600), and the status label sits at
// 411 between About and Previous.
constexpr ControlDef kFrame[] = {
    {.kind = K::Band, .name = "pnlHeading", .rect = {0, 0, 733, 65}},
    {.kind = K::Label, .name = "lblHeading", .rect = {8, 8, 660, 18}, .font = FontRole::Heading},
    {.kind = K::Label, .name = "lblSubHeading", .rect = {16, 28, 601, 29}},
    Picture("imgInfo", {677, 8, 48, 48}, "emblem"),
    {.kind = K::Groove, .name = "bvlButtons", .rect = {0, kBarTop, 733, 2}},
    {.kind = K::Button, .name = "btnAbout", .rect = {8, kBarTop + 8, 75, 25}, .text = "About", .glyph = "about"},
    {.kind = K::Label, .name = "lblStatus", .rect = {120, kBarTop + 14, 212, 15}},
    {.kind = K::Button,
     .name = "btnPrevious",
     .rect = {336, kBarTop + 8, 75, 25},
     .text = "Previous",
     .glyph = "previous"},
    {.kind = K::Button, .name = "btnNext", .rect = {424, kBarTop + 8, 75, 25}, .text = "Next", .glyph = "next"},
    {.kind = K::Button, .name = "btnCancel", .rect = {512, kBarTop + 8, 75, 25}, .text = "Cancel", .glyph = "cancel"},
    {.kind = K::Button, .name = "btnFinish", .rect = {600, kBarTop + 8, 75, 25}, .text = "Finish", .glyph = "finish"},
};

// One row per Page enumerator, in the enum's order. PageOf indexes this array by the enumerator's
// value, so a new page needs its row at the matching place; otherwise the asserts below fail the
// build.
constexpr auto kPageRows = std::to_array<PageDef>({
    kIntroPage,
    kLicencePage,
    kNetworkTypePage,
    kLANPage,
    kLANReadyPage,
    kLANRenovoPage,
    kPeer2PeerPage,
    kP2PHostPage,
    kP2PHostReadyPage,
    kP2PRenovoPage,
    kP2PHostFinishedPage,
    kP2PWorkstationPage,
    kP2PWorkstationReadyPage,
    kP2PWorkstationDataFolderPage,
    kP2PWorkstationFinishedPage,
    kFinishedPage,
    kNoInstallerPage,
});
// PageOf finds a page's row at its enumerator's place.
constexpr bool InPageOrder(std::span<const PageDef> rows) {
  // Row i must hold the page whose value is i; for example, rows[3] must be tabLAN.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (static_cast<std::size_t>(rows[i].page) != i) return false;
  return true;
}
// Together with the order check, this makes every enumerator below kPageCount index its own row.
static_assert(kPageRows.size() == kPageCount, "one row per page");
static_assert(InPageOrder(kPageRows), "the rows in the enum's order");

}  // namespace

// Views over the file-local arrays, which live for the whole program, so the spans never dangle.
const std::span<const PageDef> kPages = kPageRows;
const std::span<const ControlDef> kFrameControls = kFrame;

std::string CaptionWithAccessKey(std::string_view control, std::string_view caption) {
  // The last kAccessKeys entry for the control wins. With no entry, key stays 0 and placed starts
  // true, so no letter is marked.
  char key = 0;
  for (const AccessKey& entry : kAccessKeys)
    if (entry.control == control) key = entry.key;
  std::string marked;
  bool placed = key == 0;
  for (const char c : caption) {
    // A literal ampersand is doubled so that it is shown rather than taken as a marker: "R&D"
    // gives "R&&D".
    if (c == '&') marked += '&';
    const auto lower = [](char x) { return x >= 'A' && x <= 'Z' ? static_cast<char>(x - 'A' + 'a') : x; };
    // Only the first letter matching the key, ignoring ASCII case, is marked: caption "Next" with
    // key 'n' gives "&Next", and "R&D" with key 'd' gives "R&&&D". A key absent from the caption
    // leaves it unmarked.
    if (!placed && lower(c) == lower(key)) {
      marked += '&';
      placed = true;
    }
    // Each character is copied once, after any marker, so the marker always comes right before the
    // letter it marks.
    marked += c;
  }
  return marked;
}

// Undoes CaptionWithAccessKey: each ampersand is dropped and the character after it is kept, so
// "&&" becomes "&", "&Next" becomes "Next" and "R&&&D" becomes "R&D".
std::string CaptionWithoutAccessKey(std::string_view marked) {
  std::string caption;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    // The i + 1 < size test keeps the skip inside the string, which is why a lone trailing
    // ampersand survives.
    if (marked[i] == '&' && i + 1 < marked.size()) ++i;
    caption += marked[i];
  }
  return caption;
}

// page must be one of the kPageCount enumerators the table covers; the asserted row order makes
// the index land on that page's row.
const PageDef& PageOf(Page page) { return kPages[static_cast<std::size_t>(page)]; }

const ControlDef* FindControl(std::span<const ControlDef> controls, std::string_view name) {
  // Linear search by exact name that returns the first match; it gives null when no control has
  // the name, which callers such as IsField and FindFormControl test for.
  const auto found = std::ranges::find(controls, name, &ControlDef::name);
  return found == controls.end() ? nullptr : &*found;
}

std::string_view SentenceBeside(const PageDef& page) {
  // A missing text control or an empty opening gives an empty view, so pages without a beside
  // setting get nothing.
  const ControlDef* text = FindControl(page.controls, page.beside.text);
  if (!text || page.beside.opening.empty()) return {};
  const std::string_view markup = text->text;
  // Only the first occurrence of the opening is used.
  const std::size_t begin = markup.find(page.beside.opening);
  if (begin == std::string_view::npos) return {};
  // The sentence runs from the opening up to the next <br> or the end of the markup. On the host
  // finished page it is the whole Print sentence, stopping before the Finish paragraph, and the
  // view points into the static table text.
  const std::size_t end = markup.find("<br>", begin);
  return markup.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

int LeftBeside(const PageDef& page, int sentenceWidth) {
  // Precondition: both controls named in beside exist on the page. The result is the larger of the
  // button's own left and the text's left plus the sentence width plus 8. For btnPrint at 464
  // beside text at 120, a width of 300 gives 428, so 464; a width of 400 gives 528.
  const int tableLeft = FindControl(page.controls, page.beside.control)->rect.left;
  return std::max(tableLeft, FindControl(page.controls, page.beside.text)->rect.left + sentenceWidth + 8);
}

const PageDef* PageOfControl(std::string_view control) {
  // Returns the first page listing the control; frame controls belong to no page, so they give
  // null.
  for (const PageDef& page : kPages)
    if (FindControl(page.controls, control)) return &page;
  return nullptr;
}

const ControlDef* FindFormControl(std::string_view control) {
  // The frame is searched first, so a frame name would shadow a page control of the same name; the
  // result is null when neither the frame nor any page lists the name.
  if (const ControlDef* frame = FindControl(kFrameControls, control)) return frame;
  const PageDef* page = PageOfControl(control);
  return page ? FindControl(page->controls, control) : nullptr;
}

}  // namespace tw
