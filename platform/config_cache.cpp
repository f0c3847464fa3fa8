/*
 * Parses configuration text into sections of entries and lines, and answers lookups from that
 * parsed form. Every lookup goes through Load, which completes the file name and keeps each parsed
 * file in Files, so the same name is not read from disk again while it is held there. The typed
 * getters fetch the text with FindValue and convert it only when it was found, so on a miss the
 * caller's variable keeps its value.
 */
#include "platform/config_cache.h"

#include <climits>
#include <string>
#include <utility>

#include "platform/file_text.h"
#include "platform/globals.h"

namespace {

// The same letter folding as FString's case-insensitive comparison (ASCII
// and Latin-1), so that merged sections are exactly those that match.
inline TCHAR FoldCase(TCHAR C) {
  if (C >= u'a' && C <= u'z') return static_cast<TCHAR>(C - 32);
  // 0xF7 is the division sign, not a letter; 32 below it stands the multiplication sign. 0xFF is
  // left out because its capital lies outside Latin-1.
  if (C >= 0xE0 && C <= 0xFE && C != 0xF7) return static_cast<TCHAR>(C - 32);
  return C;
}

// Used for the index key only; a section keeps the spelling of its first header.
std::u16string Folded(std::u16string_view Text) {
  std::u16string Out(Text);
  for (TCHAR& C : Out) C = FoldCase(C);
  return Out;
}

inline bool IsBlank(TCHAR C) { return C == u' ' || C == u'\t'; }

std::u16string_view TrimRight(std::u16string_view Text) {
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

// A comment line: its first character other than blanks is ";" or "#".
bool IsComment(std::u16string_view Line) {
  // Only the start of a line makes a comment, so the ";" in "Key=a;b" stays in the value.
  size_t I = 0;
  while (I < Line.size() && IsBlank(Line[I])) ++I;
  return I < Line.size() && (Line[I] == u';' || Line[I] == u'#');
}

// The value as it is stored: trailing blanks removed first, then one pair of
// enclosing double quotes.
std::u16string_view CleanValue(std::u16string_view Value) {
  // Trimming comes first so that blanks behind a closing quote do not hide it. Blanks inside the
  // quotes survive, and the size test keeps a lone quote from counting as both ends.
  Value = TrimRight(Value);
  if (Value.size() >= 2 && Value.front() == u'"' && Value.back() == u'"') Value = Value.substr(1, Value.size() - 2);
  return Value;
}

}  // namespace

FConfigCacheIni::FFile FConfigCacheIni::ParseText(const FString& Text) {
  FFile File;
  // Folded section name -> index in File.Sections, so a file of many headers
  // is parsed in n log n.
  std::map<std::u16string, size_t> Index;
  // Points into File.Sections, whose elements may move when a section is added, so it is set again
  // by index after each header.
  FSection* Current = nullptr;
  const std::u16string_view All = Text.Raw();
  size_t Pos = 0;
  INT Number = 0;
  while (Pos < All.size()) {
    size_t End = Pos;
    while (End < All.size() && All[End] != u'\r' && All[End] != u'\n') ++End;
    const std::u16string_view Line = All.substr(Pos, End - Pos);
    // Blank lines and comments are counted too, so the numbers match the lines of the file.
    ++Number;
    // CR LF is one line end; a lone CR or LF is one too.
    Pos = End + (End + 1 < All.size() && All[End] == u'\r' && All[End + 1] == u'\n' ? 2 : 1);
    if (Line.empty() || IsComment(Line)) continue;

    const std::u16string_view Header = TrimRight(Line);
    // Blanks may follow the "]", but a line that begins with a blank is not a header.
    if (Header.size() >= 2 && Header.front() == u'[' && Header.back() == u']') {
      const std::u16string_view Name = Header.substr(1, Header.size() - 2);
      // emplace adds only a new name. "[core]" after "[Core]" therefore goes back to the first
      // section, which keeps its name and line and receives the further entries.
      auto Found = Index.emplace(Folded(Name), File.Sections.size());
      if (Found.second) {
        File.Sections.emplace_back();
        File.Sections.back().Name = FString(Name);
        File.Sections.back().Line = Number;
      }
      Current = &File.Sections[Found.first->second];
      continue;
    }
    // Lines before the first header belong to no section and are dropped.
    if (!Current) continue;
    FLine Record;
    Record.Number = Number;
    const size_t Equals = Line.find(u'=');
    if (Equals == std::u16string_view::npos) {
      if (Header.empty()) continue;  // blanks only
      Record.Word = FString(Header);
    } else {
      // The index is taken before the entry is added, so it is that entry's own. The first "="
      // divides the line: "A=b=c" has key "A" and value "b=c". Blanks around the key are kept as
      // part of it.
      Record.Entry = static_cast<INT>(Current->Entries.size());
      Current->Entries.emplace_back(FString(Line.substr(0, Equals)), FString(CleanValue(Line.substr(Equals + 1))));
    }
    Current->Lines.push_back(std::move(Record));
  }
  return File;
}

FString FConfigCacheIni::NormalizeName(const FString& Filename) {
  const INT Len = Filename.Len();
  // A dot fourth or fifth from the end counts as an extension: "My.conf" stays, "Game" becomes
  // "Game.ini". The length test comes first and keeps both indexes from going negative.
  if (Len < 5 || (Filename[Len - 4] != u'.' && Filename[Len - 5] != u'.')) return Filename + TEXT(".ini");
  return Filename;
}

INT FConfigCacheIni::ParseInt(const FString& Value) {
  const std::u16string& V = Value.Raw();
  size_t I = 0;
  while (I < V.size() && IsBlank(V[I])) ++I;
  bool bNegative = false;
  if (I < V.size() && (V[I] == u'+' || V[I] == u'-')) bNegative = V[I++] == u'-';
  // Saturate instead of overflowing: a huge number stays huge, and never
  // wraps round to 1 or 0.
  long long Number = 0;
  // Reading stops at the first character that is no digit, so "12abc" is 12 and a text without
  // digits is 0.
  for (; I < V.size() && V[I] >= u'0' && V[I] <= u'9'; ++I) {
    Number = Number * 10 + (V[I] - u'0');
    // The cap is one above INT_MAX so that the lowest INT can still be reached by a minus sign; a
    // positive number is cut back to INT_MAX below.
    if (Number > static_cast<long long>(INT_MAX) + 1) Number = static_cast<long long>(INT_MAX) + 1;
  }
  if (bNegative) Number = -Number;
  if (Number > INT_MAX) Number = INT_MAX;
  return static_cast<INT>(Number);
}

INT FConfigCacheIni::ParseBool(const FString& Value) {
  if (Value == TEXT("True")) return 1;
  // Besides the word True only the number 1 counts: "01" gives 1, while "2", "Yes" and an empty
  // value give 0.
  return ParseInt(Value) == 1 ? 1 : 0;
}

const FConfigCacheIni::FFile* FConfigCacheIni::Load(const FString& Filename) {
  const FString Name = NormalizeName(Filename);
  auto It = Files.find(Name.Raw());
  if (It != Files.end()) return It->second.get();
  FString Text;
  // A failed load is not remembered, so a file that appears later is found by the next lookup.
  if (!appLoadFileToString(Text, Name)) return nullptr;
  auto File = std::make_unique<FFile>(ParseText(Text));
  // The pointer is taken before the move; the file stays at the same address when its owner goes
  // into the map.
  const FFile* Result = File.get();
  Files.emplace(Name.Raw(), std::move(File));
  return Result;
}

const FString* FConfigCacheIni::FindValue(const FString& Section, const FString& Key, const FString& Filename) {
  const FFile* File = Load(Filename);
  if (!File) return nullptr;
  for (const FSection& S : File->Sections) {
    if (S.Name != Section) continue;
    // The first entry with the key wins; GetSection returns repeated keys as well.
    for (const FEntry& Entry : S.Entries)
      if (Entry.first == Key) return &Entry.second;
    // Parsing merged sections of the same name, so no later one can match.
    return nullptr;
  }
  return nullptr;
}

bool FConfigCacheIni::Find(const FString& Filename) { return Load(Filename) != nullptr; }

bool FConfigCacheIni::GetBool(const FString& Section, const FString& Key, INT& Value, const FString& Filename) {
  const FString* Found = FindValue(Section, Key, Filename);
  if (!Found) return false;
  Value = ParseBool(*Found);
  return true;
}

bool FConfigCacheIni::GetInt(const FString& Section, const FString& Key, INT& Value, const FString& Filename) {
  const FString* Found = FindValue(Section, Key, Filename);
  if (!Found) return false;
  Value = ParseInt(*Found);
  return true;
}

bool FConfigCacheIni::GetString(const FString& Section, const FString& Key, FString& Value, const FString& Filename) {
  const FString* Found = FindValue(Section, Key, Filename);
  if (!Found) return false;
  Value = *Found;
  return true;
}

const FConfigCacheIni::FFile* FConfigCacheIni::GetFile(const FString& Filename) { return Load(Filename); }

// Returns a copy of the entries in file order. A missing file, a missing section and an empty
// section all give an empty list.
TArray<FConfigCacheIni::FEntry> FConfigCacheIni::GetSection(const FString& Section, const FString& Filename) {
  const FFile* File = Load(Filename);
  if (File)
    for (const FSection& S : File->Sections)
      if (S.Name == Section) return S.Entries;
  return {};
}
