// The start of the desktop program before any window shows: the check for
// a running instance comes first, then the settings are read. The splash
// window and its one-second timer follow (gui/main.cpp).
#pragma once

#include <string>

#include "app/instance_lock.h"
#include "app/settings.h"

namespace kotobi {

struct StartupOutcome {
  // Another instance holds the lock: show "実行中" and end; nothing else
  // was read or written.
  bool alreadyRunning = false;
  // The lock could not be taken for another reason (the program goes on).
  std::string lockWarning;
  // The settings file was damaged and set aside (the defaults apply).
  std::string settingsWarning;
};

// Takes `lock` on `lockPath`, then loads `settings` from `settingsPath`.
StartupOutcome StartProgram(InstanceLock& lock, const std::string& lockPath, SettingsStore& settings,
                            const std::string& settingsPath);

}  // namespace kotobi
