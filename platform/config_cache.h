// INI configuration cache: reads configuration files through the file manager.
//
// Syntax: lines end with CR, LF or both; empty lines are ignored. A line that
// begins with "[" and ends with "]" (blanks after the "]" do not count) opens
// the section named between the brackets; a section whose header stands twice
// is one section. A key=value line inside a section is an entry: the key is
// the text before the first "=" (not trimmed), the value the text after it
// without trailing blanks and, when it is enclosed in double quotes, without
// them. Other lines, and lines before the first header, are ignored. Section
// names and keys match ignoring letter case; a key that occurs twice reads its
// first occurrence. Files are decoded like every text file (DecodeText), so a
// UTF-16 file reads as well as an 8-bit one. Nothing is ever written back.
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
    TArray<FSection> Sections;  // in the order their first header appears
  };

  // Loads Filename (after NormalizeName) on first use and keeps it; false
  // when it does not exist. A file that cannot be read is not remembered, so
  // a later call tries again.
  bool Find(const FString& Filename);

  // Typed reads; false (Value untouched) when the file, section or key is
  // missing. Booleans are true for "True" in any case or a leading number 1;
  // integers are the leading decimal number with optional sign, else 0.
  bool GetBool(const FString& Section, const FString& Key, INT& Value, const FString& Filename);
  bool GetInt(const FString& Section, const FString& Key, INT& Value, const FString& Filename);
  // A present but empty value gives the empty text.
  bool GetString(const FString& Section, const FString& Key, FString& Value, const FString& Filename);
  // Every entry of the section in file order; empty when it is missing.
  TArray<FEntry> GetSection(const FString& Section, const FString& Filename);

  // Parses INI text (exposed for tests and fuzzing).
  static FFile ParseText(const FString& Text);
  // A name shorter than 5 characters, or whose fourth-last and fifth-last
  // characters are both not ".", gets ".ini" appended.
  static FString NormalizeName(const FString& Filename);
  // The value rules of the typed reads, on a value as stored.
  static INT ParseBool(const FString& Value);
  static INT ParseInt(const FString& Value);

 private:
  const FFile* Load(const FString& Filename);
  const FString* FindValue(const FString& Section, const FString& Key, const FString& Filename);
  std::map<std::u16string, std::unique_ptr<FFile>> Files;
};
