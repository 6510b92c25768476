// kotobi_faulty_dict: `kotobi dict` with disk faults on demand, for the
// crash-safety checks of tests/cli/dict.sh. Built only with the tests; the
// shipped kotobi has no fault injection.
//
//   KOTOBI_TEST_CRASH_AFTER=N kotobi_faulty_dict edit ...   ends the process
//       at once (exit status 86) at the N-th write step of the edit
//   KOTOBI_TEST_FAIL_AFTER=N kotobi_faulty_dict edit ...    makes the N-th
//       step fail as a full disk would
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const char* crash = std::getenv("KOTOBI_TEST_CRASH_AFTER");
  const char* fail = std::getenv("KOTOBI_TEST_FAIL_AFTER");
  kotobi::WriteStepHook hook;
  if (crash || fail) {
    const long crashAt = crash ? std::atol(crash) : -1;
    const long failAt = fail ? std::atol(fail) : -1;
    hook = [crashAt, failAt, count = 0L](const char*) mutable {
      ++count;
      if (count == crashAt) ::_exit(86);
      return count != failAt;
    };
  }
  return kotobi::cli::DictCommand(args, std::cin, std::cout, std::cerr, hook);
}
