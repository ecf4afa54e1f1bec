#include "gui/win32/modal_wait.h"

#include <exception>

namespace tw {

namespace {

struct Job {
  const std::function<void()>& work;
  std::exception_ptr failure;
};

DWORD WINAPI RunJob(LPVOID data) {
  auto& job = *static_cast<Job*>(data);
  try {
    job.work();
  } catch (...) {
    job.failure = std::current_exception();
  }
  return 0;
}

// Everything but the user's input: painting, timers, posted and sent messages.
constexpr DWORD kWakeFor = QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_TIMER;
constexpr UINT kTake = PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;

}  // namespace

void Win32ModalWait::Run(const std::function<void()>& work) {
  Job job{work, nullptr};
  const HANDLE thread = CreateThread(nullptr, 0, RunJob, &job, 0, nullptr);
  if (!thread) {
    work();  // no thread to spare: the work runs here, the window unpainted meanwhile
    return;
  }
  window_.SetBusy(true);
  bool quit = false;
  WPARAM quitCode = 0;
  for (;;) {
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, kWakeFor, 0);
    if (woke != WAIT_OBJECT_0 + 1) break;  // the work is done, or the wait cannot go on
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, kTake)) {
      if (message.message == WM_QUIT) {
        quit = true;
        quitCode = message.wParam;
        continue;
      }
      DispatchMessageW(&message);
    }
  }
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  window_.SetBusy(false);
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace tw
