#pragma once

#include <functional>
#include <span>
#include <string>

#include "wizard/form.h"

namespace tw {

// The About window's controls.
extern const std::span<const ControlDef> kAboutControls;
inline constexpr std::string_view kAboutCaption = "About";
inline constexpr int kAboutWidth = 530;
inline constexpr int kAboutHeight = 296;

// The About window's behaviour: the version labels from the program file's
// own version information.
class TfrmAbout {
 public:
  explicit TfrmAbout(Form& form, std::function<std::string()> readFileVersion);
  void FormCreate();

 private:
  Form& form_;
  std::function<std::string()> readFileVersion_;
};

}  // namespace tw
