/*
 * Gathers the outside services for one run and then lends them to the window's behaviour.
 * OpenPlatformServices creates and owns each service; the share step is built on top of the share
 * service made just before it. WindowServices only dereferences those owned pointers and passes
 * them on as references, so the PlatformServices it reads from must outlive the TfrmMainServices
 * it returns.
 */
#include "app/platform_services.h"

#include <utility>

#include "platform/folders.h"
#include "wizard/data_folder.h"

namespace tw {

PlatformServices OpenPlatformServices(std::unique_ptr<SetupLog> log, void* ownerWindow,
                                      const DataFolderCheckOptions& checkOptions) {
  PlatformServices services;
  services.log = std::move(log);
  services.registry = OpenCurrentUserRegistry();
  services.iniFiles = OpenIniFiles();
  services.shares = CreateShareService(SambaConfig());
  services.programs = CreateProgramStarter(ownerWindow);
  // The lambda captures the ShareService object itself, not the unique_ptr. Returning `services`
  // moves the pointer but leaves the object where it is, so the reference stays valid for as long
  // as the PlatformServices lives. The share service must therefore be created before this line.
  services.hostStep = CreateHostShareStep(
      [&shares = *services.shares](const std::string& folder) { return ShareDataFolder(folder, shares); }, ownerWindow);
  services.trace = OpenTraceSink();
  services.dataFolderCheck = CreateDataFolderCheck(checkOptions);
  return services;
}

TfrmMainServices WindowServices(const PlatformServices& services, MessageBoxes& messages, FolderDialog& folderDialog,
                                ReportPreview& reportPreview, AboutBox& about, ModalWait& wait) {
  // Each owned service is dereferenced here, so all of them must already be open. The log and the
  // data-folder check are passed on as raw pointers that the receiver does not own.
  return {*services.registry,
          *services.iniFiles,
          *services.programs,
          *services.hostStep,
          *services.trace,
          messages,
          folderDialog,
          reportPreview,
          about,
          wait,
          &ReadComputerName,
          ProgramFolder(),
          services.log.get(),
          services.dataFolderCheck.get()};
}

}  // namespace tw
