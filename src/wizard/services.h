#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tw {

class TReport;

// The message boxes of the wizard, centred on the screen.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // "Information", information icon, OK.
  virtual void Information(const std::string& text) = 0;
  // "Confirm", question icon, Yes (default) and No (Escape, close box).
  virtual bool Confirm(const std::string& text) = 0;
  // The default error box: the application title, error icon, OK.
  virtual void Error(const std::string& text) = 0;
  // A warning the user should act on; the work goes on after it.
  virtual void Warning(const std::string& text) = 0;
};

// The error text as the default error box shows it: a full stop is added
// when the last character sorts after ".".
inline std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

// The folder-selection dialog: starts at a folder, shows a title, lets the
// user create folders; nothing when cancelled.
class FolderDialog {
 public:
  virtual ~FolderDialog() = default;
  virtual std::optional<std::string> Choose(const std::string& startFolder, const std::string& title) = 0;
};

// Shows a report's prepared pages in a maximised, modal preview from which
// they can be printed.
class ReportPreview {
 public:
  virtual ~ReportPreview() = default;
  virtual void ShowPreparedReport(TReport& report) = 0;
};

// The About window, created for one showing and released when it closes.
class AboutBox {
 public:
  virtual ~AboutBox() = default;
  virtual void Show() = 0;
};

// Long work of the window: a started program's run, the share's creation.
class ModalWait {
 public:
  virtual ~ModalWait() = default;
  // Runs `work` away from the window's thread and returns when it is done;
  // meanwhile the window keeps painted but takes no input and cannot be
  // closed. What `work` throws is thrown again here.
  virtual void Run(const std::function<void()>& work) = 0;
};

}  // namespace tw
