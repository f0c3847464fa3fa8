// The engine-style globals. Each points at an interface, so tests swap in the
// in-memory log, file manager, clock and launcher with FScopedPlatform.
#pragma once

#include "platform/clock.h"
#include "platform/config_cache.h"
#include "platform/file_manager.h"
#include "platform/fstring.h"
#include "platform/launcher.h"
#include "platform/log_device.h"

extern FOutputDevice* GWarn;
extern FFileManager* GFileManager;
extern FClock* GClock;
extern FLauncher* GLauncher;
// The engine's main configuration (read for "FirstRun"); GConfigFile names it.
extern FConfigCacheIni* GConfig;
extern FString GConfigFile;

// The engine clock in seconds.
double appSeconds();
// The current local date and time.
void appSystemTime(INT& Year, INT& Month, INT& DayOfWeek, INT& Day, INT& Hour, INT& Min, INT& Sec, INT& MSec);
// Starts URL with Parms through GLauncher and waits; returns its exit status,
// -1 when it could not be started (Error says why). A Listener receives the
// start and the program's output (FLauncher::Launch).
int appLaunchURL(const TCHAR* URL, const TCHAR* Parms, FString& Error, FLaunchListener* Listener = nullptr);

// Points the globals at test doubles for the lifetime of the object and
// restores the previous ones afterwards. Null arguments leave a global as is.
class FScopedPlatform {
 public:
  FScopedPlatform(FOutputDevice* Log, FFileManager* Files, FClock* Clock = nullptr, FLauncher* Launcher = nullptr);
  ~FScopedPlatform();
  FScopedPlatform(const FScopedPlatform&) = delete;
  FScopedPlatform& operator=(const FScopedPlatform&) = delete;

 private:
  FOutputDevice* OldWarn;
  FFileManager* OldFiles;
  FClock* OldClock;
  FLauncher* OldLauncher;
  FConfigCacheIni* OldConfig;
  FString OldConfigFile;
  std::unique_ptr<FConfigCacheIni> Config;
};
