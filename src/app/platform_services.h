#pragma once

#include <memory>
#include <string>

#include "platform/data_folder_check.h"
#include "platform/elevation.h"
#include "platform/ini_file.h"
#include "platform/programs.h"
#include "platform/registry.h"
#include "platform/setup_log.h"
#include "platform/shares.h"
#include "platform/trace.h"
#include "wizard/frmmain.h"

namespace tw {

// The outside services of one run of the wizard, window or unattended.
struct PlatformServices {
  std::unique_ptr<SetupLog> log;
  std::unique_ptr<Registry> registry;
  std::unique_ptr<IniFiles> iniFiles;
  std::unique_ptr<ShareService> shares;
  std::unique_ptr<ProgramStarter> programs;
  std::unique_ptr<HostShareStep> hostStep;
  std::unique_ptr<TraceSink> trace;
  std::unique_ptr<DataFolderCheck> dataFolderCheck;
};

// Opens this computer's services around a setup log already opened.
// `ownerWindow` (an HWND on Windows) owns the prompts that started programs
// and the share step raise, so that they come to the front; nothing: none.
PlatformServices OpenPlatformServices(std::unique_ptr<SetupLog> log, void* ownerWindow = nullptr,
                                      const DataFolderCheckOptions& checkOptions = {});

// The same services as the main window's behaviour takes them, beside the
// window's own.
TfrmMainServices WindowServices(const PlatformServices& services, MessageBoxes& messages, FolderDialog& folderDialog,
                                ReportPreview& reportPreview, AboutBox& about, ModalWait& wait);

}  // namespace tw
