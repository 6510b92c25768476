/*
 * Runs the two startup steps in order and folds them into one outcome. A lock held by another
 * instance stops before the settings are touched, a failed lock becomes a warning, and the
 * settings are loaded last.
 */
#include "app/startup.h"

namespace kotobi {

StartupOutcome StartProgram(InstanceLock& lock, const std::string& lockPath, SettingsStore& settings,
                            const std::string& settingsPath) {
  StartupOutcome outcome;
  std::string error;
  switch (lock.Acquire(lockPath, error)) {
    case InstanceLock::Result::HeldElsewhere:
      outcome.alreadyRunning = true;
      return outcome;
    case InstanceLock::Result::Failed:
      outcome.lockWarning = "cannot check for a running instance (" + error + "); starting anyway";
      break;
    case InstanceLock::Result::Acquired:
      break;
  }
  settings.Load(settingsPath, outcome.settingsWarning);
  return outcome;
}

}  // namespace kotobi
