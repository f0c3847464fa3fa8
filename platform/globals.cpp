/*
 * Defines the real platform objects and the global pointers that first refer to them. The app
 * functions call through those pointers, so they follow whatever FScopedPlatform has put in place.
 */
#include "platform/globals.h"

namespace {
FStdoutLog RealLog;
FRealFileManager RealFiles;
FRealClock RealClock;
FRealLauncher RealLauncher;
FConfigCacheIni RealConfig;
}  // namespace

FOutputDevice* GWarn = &RealLog;
FFileManager* GFileManager = &RealFiles;
FClock* GClock = &RealClock;
FLauncher* GLauncher = &RealLauncher;
FConfigCacheIni* GConfig = &RealConfig;
FString GConfigFile = TEXT("Unreal.ini");

double appSeconds() { return GClock->Seconds(); }

// Reads the clock once, so all eight values belong to the same moment.
void appSystemTime(INT& Year, INT& Month, INT& DayOfWeek, INT& Day, INT& Hour, INT& Min, INT& Sec, INT& MSec) {
  FSystemTime Time = GClock->SystemTime();
  Year = Time.Year;
  Month = Time.Month;
  DayOfWeek = Time.DayOfWeek;
  Day = Time.Day;
  Hour = Time.Hour;
  Min = Time.Minute;
  Sec = Time.Second;
  MSec = Time.Millisecond;
}

int appLaunchURL(const TCHAR* URL, const TCHAR* Parms, FString& Error, FLaunchListener* Listener) {
  return GLauncher->Launch(URL, Parms, Error, Listener);
}

// The old values are saved before the body changes any global. Nested scopes must end in reverse
// order, or an outer scope's values are restored too early.
FScopedPlatform::FScopedPlatform(FOutputDevice* Log, FFileManager* Files, FClock* Clock, FLauncher* Launcher)
    : OldWarn(GWarn),
      OldFiles(GFileManager),
      OldClock(GClock),
      OldLauncher(GLauncher),
      OldConfig(GConfig),
      OldConfigFile(GConfigFile),
      Config(std::make_unique<FConfigCacheIni>()) {
  if (Log) GWarn = Log;
  if (Files) GFileManager = Files;
  if (Clock) GClock = Clock;
  if (Launcher) GLauncher = Launcher;
  // A fresh engine configuration, so nothing read in one test leaks into the next.
  GConfig = Config.get();
}

// This body runs before the member Config is destroyed, so GConfig no longer points at it by then.
FScopedPlatform::~FScopedPlatform() {
  GWarn = OldWarn;
  GFileManager = OldFiles;
  GClock = OldClock;
  GLauncher = OldLauncher;
  GConfig = OldConfig;
  GConfigFile = OldConfigFile;
}
