// INI configuration cache: reads configuration files through the file manager.
//
// Syntax: lines end with CR, LF or both; "[Name]" opens a section (a section
// whose header stands twice is one section); key=value lines inside a section
// are entries: the key is the text before the first "=" (not trimmed), the
// value the text after it without trailing blanks and without enclosing
// double quotes. Other lines are ignored. Section names and keys match
// ignoring letter case; a key that occurs twice reads its first occurrence.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/fstring.h"

class FConfigCacheIni {
 public:
  typedef std::pair<FString, FString> FEntry;
  struct FSection {
    FString Name;
    TArray<FEntry> Entries;  // file order, repeated keys included
  };
  struct FFile {
    TArray<FSection> Sections;
  };

  // Loads Filename on first use and keeps it; false when it does not exist.
  // A name shorter than 5 characters, or whose fourth-last and fifth-last
  // characters are both not ".", gets ".ini" appended first.
  bool Find(const FString& Filename);

  // Typed reads; false (Value untouched) when the file, section or key is
  // missing. Booleans are true for "True" in any case or a leading number 1;
  // integers are the leading decimal number with optional sign, else 0.
  bool GetBool(const FString& Section, const FString& Key, INT& Value, const FString& Filename);
  bool GetInt(const FString& Section, const FString& Key, INT& Value, const FString& Filename);
  bool GetString(const FString& Section, const FString& Key, FString& Value, const FString& Filename);
  // Every entry of the section in file order; empty when it is missing.
  TArray<FEntry> GetSection(const FString& Section, const FString& Filename);

  // Parses INI text (exposed for tests and fuzzing).
  static FFile ParseText(const FString& Text);
  static FString NormalizeName(const FString& Filename);

 private:
  const FFile* Load(const FString& Filename);
  const FString* FindValue(const FString& Section, const FString& Key, const FString& Filename);
  std::map<std::u16string, std::unique_ptr<FFile>> Files;
};
