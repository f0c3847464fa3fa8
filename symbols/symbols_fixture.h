// A commandlet object for the symbol tests, with the log kept in memory and a
// clock fixed at 26-08-2009 14:05.
#pragma once

#include <string>
#include <vector>

#include "core/parse.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"

namespace symtest {

inline FString U(const std::string& Utf8) { return FString::FromUtf8(Utf8); }
inline std::string S(const FString& Text) { return Text.ToUtf8(); }

// The date text of the fixed clock.
constexpr const char* Date = "26-08-2009 14:05";

struct FSymbolsFixture {
  FMemoryLog Log;
  FFixedClock Clock;
  FScopedPlatform Platform{&Log, nullptr, &Clock};
  UParse Parse;

  FSymbolsFixture() {
    Clock.SetTime(2009, 8, 26, 14, 5);
    Parse.FileName = TEXT("Weapon.uc");
    Parse.ClassName = TEXT("Weapon");
    Parse.PackageName = TEXT("MyPkg");
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> Out;
    for (const FString& Line : Log.Lines) Out.push_back(Line.ToUtf8());
    return Out;
  }

  // Fills a function record as the project file would.
  void AddFunction(const std::string& Key, const std::string& Value = "body",
                   const std::vector<std::string>& Params = {}) {
    SFunction& F = Parse.Functions[Parse.NumFunctions++];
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
