#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "wizard/form.h"
#include "wizard/pages.h"

namespace tw {

// The main window's controls held in memory, as the tables set them up:
// a form that no one sees. The unattended set-up drives the wizard through
// it, and tests read back what the behaviour did.
class MemoryForm : public Form {
 public:
  MemoryForm();

  // Where the events of the user's actions go (the window's handlers).
  std::function<void(std::string_view control, FormEvent event)> onEvent;

  // The user's actions. Each acts only on a control the user can reach:
  // enabled, shown, and in the frame or on the active page; false otherwise.
  bool Press(std::string_view control);  // a button, or a radio button or check box
  bool Type(std::string_view field, const std::string& text);
  bool Browse(std::string_view field);

  struct State {
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool shield = false;
  };
  const State& StateOf(std::string_view control) const;
  bool Reachable(std::string_view control) const;

  Page ActivePage() const { return active_; }
  const std::string& Status() const { return status_; }
  const std::string& Focus() const { return focus_; }
  bool Closed() const { return closed_; }

  // Form
  void SetEnabled(std::string_view control, bool enabled) override;
  void SetVisible(std::string_view control, bool visible) override;
  bool Checked(std::string_view control) const override;
  void SetChecked(std::string_view control, bool checked) override;
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, const std::string& text) override;
  void SetFocus(std::string_view control) override;
  void ShowPage(Page page) override;
  void SetStatus(const std::string& text) override;
  void Close() override;
  void SetShield(std::string_view button, bool shown) override { At(button).shield = shown; }

 private:
  State& At(std::string_view control);
  void Fire(std::string_view control, FormEvent event);

  std::map<std::string, State, std::less<>> states_;
  Page active_ = Page::tabIntro;
  std::string status_;
  std::string focus_;
  bool closed_ = false;
};

}  // namespace tw
