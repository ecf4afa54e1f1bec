/*
 * Defines the About window's controls and fills its two version labels when the form is created.
 * The control table is static and exposed through a span; TfrmAbout writes to the Form it is
 * given, taking the version from the function passed in.
 */
#include "wizard/about.h"

#include "wizard/pages.h"
#include "wizard/version_text.h"

namespace tw {

namespace {

using K = ControlKind;

// Fixed control definitions; the form builds its controls from them through kAboutControls.
constexpr ControlDef kAbout[] = {
    {.kind = K::Picture,
     .name = "imgEmblem",
     .rect = {8, 8, 128, 128},
     .text = "emblem",
     .accessibleName = DescriptionOf("emblem")},
    {.kind = K::Label,
     .name = "lblProductName",
     .rect = {136, 8, 385, 45},
     .text = "Tellwick Easy Setup",
     .font = FontRole::ProductName,
     .colour = kNavy,
     .centred = true},
    {.kind = K::Label, .name = "lblVersion", .rect = {136, 56, 385, 16}, .font = FontRole::Bold, .centred = true},
    {.kind = K::Label, .name = "lblBuild", .rect = {136, 80, 385, 16}, .centred = true},
    {.kind = K::Label,
     .name = "lblCopyright",
     .rect = {136, 120, 385, 16},
     .text = "Copyright \u00a9 2026 Orvane. All rights reserved.",
     .centred = true},
    {.kind = K::Box, .name = "pnlDescription", .rect = {8, 144, 513, 113}},
    {.kind = K::PageText,
     .name = "lblDescription",
     .parent = "pnlDescription",
     .rect = {8, 8, 497, 97},
     .text = "Tellwick Easy Setup is a wizard that is designed to make it easy for you to install Tellwick on your "
             "network.  It does this by asking you questions about your network, while guiding you through the "
             "installation process.  It configures the Tellwick Installer based on your answers and then does the "
             "install for you.<br>To use Tellwick Easy Setup, you need to have the Tellwick Installer "
             "(TELLWICK4SETUP.EXE) located in the same folder."},
    // The default button: Enter presses it; Escape does nothing.
    {.kind = K::Button, .name = "btnOk", .rect = {229, 264, 73, 25}, .text = "OK", .glyph = "ok"},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole program.
const std::span<const ControlDef> kAboutControls = kAbout;

TfrmAbout::TfrmAbout(Form& form, std::function<std::string()> readFileVersion)
    : form_(form), readFileVersion_(std::move(readFileVersion)) {}

void TfrmAbout::FormCreate() {
  // The function is called once for each label; the version label shows FormatVersionText's form
  // of the string.
  form_.SetText("lblVersion", "Version " + FormatVersionText(readFileVersion_()));
  // The build label shows the string exactly as read, for example "(Build " followed by it and
  // ")".
  form_.SetText("lblBuild", "(Build " + readFileVersion_() + ")");
}

}  // namespace tw
