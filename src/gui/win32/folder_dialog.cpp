/*
 * Shows the shell's folder picker and returns the chosen file-system path, or nothing when the
 * user cancels. Released holds one COM pointer and releases it when it leaves scope, so a throw
 * from Check leaves no interface held. Check turns any failing HRESULT into a PlatformError
 * carrying the system's message. The calling thread must have initialised COM, or creating the
 * dialog fails and throws.
 */
#include "gui/win32/folder_dialog.h"

#include <shobjidl.h>

#include "platform/errors.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide.h"

namespace tw {

namespace {

template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->Release();
  }
};

void Check(HRESULT result) {
  if (FAILED(result))
    throw PlatformError("The folder dialog cannot be shown: " + SystemMessage(static_cast<DWORD>(result)));
}

}  // namespace

std::optional<std::string> Win32FolderDialog::Choose(const std::string& startFolder, const std::string& title) {
  Released<IFileOpenDialog> dialog;
  Check(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.p)));
  FILEOPENDIALOGOPTIONS options = 0;
  Check(dialog.p->GetOptions(&options));
  // FOS_FORCEFILESYSTEM keeps the choice to file-system folders, so that the display name asked
  // for below can be a path.
  Check(dialog.p->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_FORCESHOWHIDDEN));
  Check(dialog.p->SetTitle(Widen(title).c_str()));
  // A start folder that does not exist leaves the dialog where it would open.
  Released<IShellItem> start;
  // Looked up by name once; when shell32 lacks the function, the dialog opens at its own default
  // folder.
  static const auto itemFromPath =
      SystemFunction<decltype(SHCreateItemFromParsingName)>(L"shell32.dll", "SHCreateItemFromParsingName");
  if (itemFromPath && SUCCEEDED(itemFromPath(Widen(startFolder).c_str(), nullptr, IID_PPV_ARGS(&start.p))))
    dialog.p->SetFolder(start.p);
  const HRESULT shown = dialog.p->Show(owner_);
  // Cancelling is not an error: it gives nullopt instead of throwing.
  if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::nullopt;
  Check(shown);
  Released<IShellItem> chosen;
  Check(dialog.p->GetResult(&chosen.p));
  wchar_t* path = nullptr;
  Check(chosen.p->GetDisplayName(SIGDN_FILESYSPATH, &path));
  const std::string folder = Narrow(path);
  // GetDisplayName allocates the string with the COM task allocator, so it is freed only after
  // Narrow has copied it.
  CoTaskMemFree(path);
  return folder;
}

}  // namespace tw
