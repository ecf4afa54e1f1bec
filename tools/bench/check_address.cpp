// Checks one data folder address as the wizard does and prints each step as
// "step|verdict|detail", one line each, then "ms|" and the time the check
// took; the two-computer tests and the benchmark run it in the workstation's
// network namespace. Usage: check_address ADDRESS [PORT]
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/data_folder_check.h"

// Samba's libraries keep a few bytes of their start-up for the process's
// life; the sanitizer's leak check would count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libtalloc.so\nleak:libsmbclient.so\n"; }

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  tw::DataFolderCheckOptions options;
  if (argc > 2) options.port = std::stoi(argv[2]);
  const auto started = std::chrono::steady_clock::now();
  const tw::CheckResult result = tw::CreateDataFolderCheck(options)->Check(argv[1]);
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  for (const tw::StepVerdict& step : result)
    std::printf("%d|%d|%s\n", static_cast<int>(step.step), static_cast<int>(step.verdict), step.detail.c_str());
  std::printf("ms|%lld\n", static_cast<long long>(took));
  std::fflush(stdout);
  return tw::CheckPassed(result) ? 0 : 1;
}
