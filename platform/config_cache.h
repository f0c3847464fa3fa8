// INI configuration cache: reads configuration files through the file manager.
//
// Syntax: lines end with CR LF, a lone LF or a lone CR; empty lines are
// ignored, and so is a comment: a line whose first non-blank character is
// ";" or "#". A line that begins with "[" and ends with "]" (blanks after the
// "]" do not count) opens the section named between the brackets; a section
// whose header stands twice is one section. A key=value line inside a section
// is an entry: the key is the text before the first "=" (not trimmed), the
// value the text after it without trailing blanks and, when it is enclosed in
// double quotes, without them. A line without "=" inside a section is a bare
// word: no entry, but kept with its line for readers that give it a meaning.
// Lines before the first header are ignored. Every entry and bare word keeps
// its line number, so that messages can point at it. Section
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
  // One line of a section as written: an entry, or a bare word.
  struct FLine {
    INT Number = 0;  // 1-based, as an editor counts lines
    INT Entry = -1;  // index into the section's Entries; -1 for a bare word
    FString Word;    // the bare word without trailing blanks; empty for an entry
  };
  struct FSection {
    FString Name;
    INT Line = 0;            // the line of its first header
    TArray<FEntry> Entries;  // file order, repeated keys included
    TArray<FLine> Lines;     // every entry and bare word, file order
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
  // The whole parsed file, for readers that check its lines; null when it
  // does not exist.
  const FFile* GetFile(const FString& Filename);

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
