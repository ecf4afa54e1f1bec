/*
 * Keeps an in-memory state for every control of the frame and the pages, and acts out user input
 * on it. The constructor seeds checked, visible and text from the control definitions. Press, Type
 * and Browse first ask Reachable, then change state through the same setters the window code
 * calls, so events reach onEvent as a toolkit would raise them. Every lookup goes by name and
 * throws logic_error for a name it does not know.
 */
#include "wizard/memory_form.h"

#include <stdexcept>

namespace tw {

namespace {

// A control's parent as the radio groups see it: its panel, else its page.
std::string GroupOf(const ControlDef& control) {
  // Controls with neither a parent nor a page all share the empty group.
  if (!control.parent.empty()) return std::string(control.parent);
  const PageDef* page = PageOfControl(control.name);
  return page ? std::string(page->sheet) : std::string();
}

}  // namespace

MemoryForm::MemoryForm() {
  const auto add = [this](const ControlDef& control) {
    // A name defined twice keeps one state, updated by each definition in turn.
    State& state = states_[std::string(control.name)];
    state.checked = control.checked;
    state.visible = !control.hidden;
    // Only memos, page texts and labels carry initial text; other controls start empty.
    if (control.kind == ControlKind::Memo || control.kind == ControlKind::PageText ||
        control.kind == ControlKind::Label)
      state.text = std::string(control.text);
  };
  for (const ControlDef& control : kFrameControls) add(control);
  for (const PageDef& page : kPages)
    for (const ControlDef& control : page.controls) add(control);
}

MemoryForm::State& MemoryForm::At(std::string_view control) {
  const auto found = states_.find(control);
  if (found == states_.end()) throw std::logic_error("no control named " + std::string(control));
  return found->second;
}

const MemoryForm::State& MemoryForm::StateOf(std::string_view control) const {
  // Reuses the throwing lookup; At changes nothing, so the const_cast only lifts the const for the
  // call.
  return const_cast<MemoryForm*>(this)->At(control);
}

void MemoryForm::Fire(std::string_view control, FormEvent event) {
  if (onEvent) onEvent(control, event);
}

bool MemoryForm::Reachable(std::string_view control) const {
  const State& state = StateOf(control);
  // Once Close ran, no control is reachable.
  if (!state.enabled || !state.visible || closed_) return false;
  const ControlDef* def = FindFormControl(control);
  // A hidden parent panel makes its controls unreachable; only the direct parent is checked.
  if (!def->parent.empty() && !StateOf(def->parent).visible) return false;
  const PageDef* page = PageOfControl(control);
  // Controls on a page are reachable only while that page is shown; frame controls on every page.
  return !page || page->page == active_;
}

bool MemoryForm::Press(std::string_view control) {
  if (!Reachable(control)) return false;
  const ControlDef* def = FindFormControl(control);
  focus_ = std::string(control);
  switch (def->kind) {
    // A radio fires Click only if it was unchecked; a check box toggles without any event.
    case ControlKind::Radio: SetChecked(control, true); break;
    case ControlKind::CheckBox: At(control).checked = !At(control).checked; break;
    case ControlKind::Button: Fire(control, FormEvent::Click); break;
    // Other kinds still take the focus but report that nothing was pressed.
    default: return false;
  }
  return true;
}

bool MemoryForm::Type(std::string_view field, const std::string& text) {
  if (!Reachable(field)) return false;
  focus_ = std::string(field);
  // Fires Change only when the text differs and the field is a text box or folder field.
  SetText(field, text);
  return true;
}

bool MemoryForm::Browse(std::string_view field) {
  if (!Reachable(field) || FindFormControl(field)->kind != ControlKind::FolderField) return false;
  Fire(field, FormEvent::ButtonClick);
  return true;
}

void MemoryForm::SetEnabled(std::string_view control, bool enabled) { At(control).enabled = enabled; }
void MemoryForm::SetVisible(std::string_view control, bool visible) { At(control).visible = visible; }
bool MemoryForm::Checked(std::string_view control) const { return StateOf(control).checked; }

// As in the toolkits, a radio button that becomes checked unchecks the others
// of its group and runs its handler, whoever checked it.
void MemoryForm::SetChecked(std::string_view control, bool checked) {
  State& state = At(control);
  const bool was = state.checked;
  state.checked = checked;
  const ControlDef* def = FindFormControl(control);
  // Unchecking, re-checking a checked radio or checking a non-radio unchecks nothing and fires no
  // event.
  if (def->kind != ControlKind::Radio || !checked || was) return;
  const std::string group = GroupOf(*def);
  for (auto& [name, other] : states_) {
    const ControlDef* otherDef = FindFormControl(name);
    if (name != control && otherDef->kind == ControlKind::Radio && GroupOf(*otherDef) == group) other.checked = false;
  }
  Fire(control, FormEvent::Click);
}

std::string MemoryForm::Text(std::string_view control) const { return StateOf(control).text; }

void MemoryForm::SetText(std::string_view control, const std::string& text) {
  State& state = At(control);
  // Writing the same text again is a no-op, so it fires no Change.
  if (state.text == text) return;
  state.text = text;
  const ControlKind kind = FindFormControl(control)->kind;
  if (kind == ControlKind::TextBox || kind == ControlKind::FolderField) Fire(control, FormEvent::Change);
}

void MemoryForm::SetFocus(std::string_view control) {
  // Called only to reject unknown names before the focus moves.
  At(control);
  focus_ = std::string(control);
}

void MemoryForm::ShowPage(Page page) { active_ = page; }
void MemoryForm::SetStatus(const std::string& text) { status_ = text; }
void MemoryForm::Close() { closed_ = true; }

}  // namespace tw
