// The symbols of one file for the symbol tests: settings of their own, the
// report read as lines, and a clock fixed at 26-08-2009 14:05.
#pragma once

#include <string>
#include <vector>

#include "fakes/fixed_clock.h"
#include "symbols/file_scope.h"
#include "symbols/run_settings.h"

namespace symtest {

inline FString U(const std::string& Utf8) { return FString::FromUtf8(Utf8); }
inline std::string S(const FString& Text) { return Text.ToUtf8(); }

// The date text of the fixed clock.
constexpr const char* Date = "26-08-2009 14:05";

struct FSymbolsFixture {
  FFixedClock Clock;
  FRunSettings Settings;
  FFileScope Parse{Settings, Clock};

  FSymbolsFixture() {
    Clock.SetTime(2009, 8, 26, 14, 5);
    Parse.FileName = TEXT("Weapon.uc");
    Parse.ClassName = TEXT("Weapon");
    Settings.PackageName = TEXT("MyPkg");
    Settings.EngineVersionText = TEXT("227");
  }

  // The lines of the scope's report, as printed.
  std::vector<std::string> Lines() const {
    std::vector<std::string> Out;
    for (const FReportEntry& Entry : Parse.Report.Entries()) Out.push_back(Entry.Printed().ToUtf8());
    return Out;
  }

  // Fills a function record as the project file would.
  void AddFunction(const std::string& Key, const std::string& Value = "body",
                   const std::vector<std::string>& Params = {}) {
    SFunction& F = Settings.Functions[Settings.NumFunctions++];
    F.Key = U(Key);
    std::string Declaration = Key + "(";
    for (size_t I = 0; I < Params.size(); ++I) {
      F.Params[I] = U(Params[I]);
      Declaration += (I ? "," : "") + Params[I];
    }
    F.Declaration = U(Key.empty() ? "nokey" : Declaration + ")");
    F.Value = U(Value);
    F.NumParams = static_cast<INT>(Params.size());
  }
};

}  // namespace symtest
