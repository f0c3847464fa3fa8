#include "symbols/line_map_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const TCHAR* const Magic = TEXT("Vellicor line map 2");
// The form before outputs carried the stamp of their text: still read, its
// outputs unstamped (so never trusted).
const TCHAR* const FirstMagic = TEXT("Vellicor line map 1");
// The last line: a map cut short is no map.
const TCHAR* const End = TEXT("end");

// True for the characters a field of the map cannot hold as they are.
bool NeedsEscape(TCHAR C) { return C == u'%' || C == u'\t' || C == u'\r' || C == u'\n'; }

void AppendEscaped(std::u16string& Out, std::u16string_view Text) {
  size_t Start = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    const TCHAR C = Text[I];
    // Paths seldom hold such a character: the text between goes in one piece.
    if (C > u'%' || !NeedsEscape(C)) continue;
    Out.append(Text.substr(Start, I - Start));
    Out += C == u'%' ? u"%25" : C == u'\t' ? u"%09" : C == u'\r' ? u"%0D" : u"%0A";
    Start = I + 1;
  }
  Out.append(Text.substr(Start));
}

// The text behind its escapes; false for a "%" that starts none of them.
bool Unescape(std::u16string_view Text, FString& Out) {
  std::u16string Plain;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != u'%') {
      Plain += Text[I];
      continue;
    }
    const std::u16string_view Code = Text.substr(I + 1, 2);
    if (Code == u"25") Plain += u'%';
    else if (Code == u"09") Plain += u'\t';
    else if (Code == u"0D") Plain += u'\r';
    else if (Code == u"0A") Plain += u'\n';
    else return false;
    I += 2;
  }
  Out = FString(std::move(Plain));
  return true;
}

void AppendUnsigned(std::u16string& Out, uint64_t Value) {
  TCHAR Digits[20];
  size_t Count = 0;
  do {
    Digits[Count++] = static_cast<TCHAR>(u'0' + Value % 10);
    Value /= 10;
  } while (Value != 0);
  while (Count > 0) Out += Digits[--Count];
}

void AppendNumber(std::u16string& Out, INT Value) {
  if (Value < 0) Out += u'-';
  AppendUnsigned(Out, Value < 0 ? uint64_t(0) - static_cast<uint64_t>(static_cast<int64_t>(Value)) : static_cast<uint64_t>(Value));
}

// A decimal number of up to 20 digits that fits 64 bits; false otherwise.
bool ReadUnsigned(std::u16string_view Text, uint64_t& Value) {
  if (Text.empty() || Text.size() > 20) return false;
  uint64_t Result = 0;
  for (TCHAR C : Text) {
    if (C < u'0' || C > u'9') return false;
    const uint64_t Digit = static_cast<uint64_t>(C - u'0');
    if (Result > (UINT64_MAX - Digit) / 10) return false;
    Result = Result * 10 + Digit;
  }
  Value = Result;
  return true;
}

void AppendRecord(std::u16string& Out, const TCHAR* Key, const FString& Value) {
  Out += Key;
  Out += u'\t';
  AppendEscaped(Out, Value.Raw());
  Out += u"\r\n";
}

// A positive decimal number that fits an INT; false otherwise.
bool ReadNumber(std::u16string_view Text, INT& Value) {
  if (Text.empty() || Text.size() > 9) return false;
  INT Result = 0;
  for (TCHAR C : Text) {
    if (C < u'0' || C > u'9') return false;
    Result = Result * 10 + (C - u'0');
  }
  if (Result < 1) return false;
  Value = Result;
  return true;
}

// The fields of one line, split at tabs.
TArray<std::u16string_view> Fields(std::u16string_view Line) {
  TArray<std::u16string_view> Out;
  size_t Start = 0;
  for (;;) {
    const size_t Tab = Line.find(u'\t', Start);
    Out.push_back(Line.substr(Start, Tab == std::u16string_view::npos ? std::u16string_view::npos : Tab - Start));
    if (Tab == std::u16string_view::npos) return Out;
    Start = Tab + 1;
  }
}

// Reads the records of a map text one line at a time.
class FReader {
 public:
  explicit FReader(std::u16string_view Text) : Rest(Text) {}
  // The next line without its line end; false at the end of the text.
  bool Next(std::u16string_view& Line) {
    if (Rest.empty()) return false;
    size_t End = Rest.find_first_of(u"\r\n");
    if (End == std::u16string_view::npos) End = Rest.size();
    Line = Rest.substr(0, End);
    size_t Skip = End;
    if (Skip < Rest.size() && Rest[Skip] == u'\r') ++Skip;
    if (Skip < Rest.size() && Rest[Skip] == u'\n') ++Skip;
    Rest = Rest.substr(Skip);
    return true;
  }

 private:
  std::u16string_view Rest;
};

// A header record "Key<TAB>value".
bool ReadRecord(FReader& Reader, std::u16string_view Key, FString& Value) {
  std::u16string_view Line;
  if (!Reader.Next(Line)) return false;
  const TArray<std::u16string_view> Parts = Fields(Line);
  return Parts.size() == 2 && Parts[0] == Key && Unescape(Parts[1], Value);
}

// One run line, appended to Lines; false when it does not continue them.
bool ReadRun(const TArray<std::u16string_view>& Parts, FOutputLineMap& Lines) {
  INT OutputLine = 0, Count = 0, SourceLine = 0;
  FString Source;
  if (Parts.size() != 5 || !ReadNumber(Parts[0], OutputLine) || !ReadNumber(Parts[1], Count) ||
      !ReadNumber(Parts[2], SourceLine) || (Parts[3] != u"+" && Parts[3] != u"=") || !Unescape(Parts[4], Source) ||
      Source.IsEmpty() || OutputLine != Lines.NumLines() + 1 || Count > MAXINT - OutputLine)
    return false;
  if (Parts[3] == u"+") {
    if (SourceLine > MAXINT - Count) return false;
    Lines.AppendLines(Source, SourceLine, Count);
  } else {
    Lines.AppendRepeated(Source, SourceLine, Count);
  }
  return true;
}

}  // namespace

namespace {

// The "file" record of one output and its runs.
void AppendOutputRecord(std::u16string& Out, std::u16string_view Name, const FOutputLineMap& Lines) {
  Out += u"file\t";
  AppendEscaped(Out, Name);
  if (Lines.IsStamped()) {
    Out += u'\t';
    AppendUnsigned(Out, Lines.StampSize());
    Out += u'\t';
    AppendUnsigned(Out, Lines.StampHash());
  }
  Out += u"\r\n";
  for (const FLineRun& Run : Lines.GetRuns()) {
    AppendNumber(Out, Run.OutputLine);
    Out += u'\t';
    AppendNumber(Out, Run.Count);
    Out += u'\t';
    AppendNumber(Out, Run.FirstLine);
    Out += Run.bRepeated ? u"\t=\t" : u"\t+\t";
    AppendEscaped(Out, Lines.GetSources()[static_cast<size_t>(Run.Source)].Raw());
    Out += u"\r\n";
  }
}

}  // namespace

std::u16string OutputRecordText(std::u16string_view Name, const FOutputLineMap& Lines) {
  std::u16string Out;
  AppendOutputRecord(Out, Name, Lines);
  return Out;
}

FString LineMapText(const FProjectLineMap& Map) {
  std::u16string Out = Magic;
  Out += u"\r\n";
  AppendRecord(Out, TEXT("project"), Map.ProjectFolder);
  AppendRecord(Out, TEXT("output"), Map.OutputFolder);
  for (const auto& [Name, Lines] : Map.Outputs) {
    auto Record = Map.Records.find(Name);
    if (Record != Map.Records.end())
      Out += Record->second;
    else
      AppendOutputRecord(Out, Name, Lines);
  }
  Out += End;
  Out += u"\r\n";
  return FString(std::move(Out));
}

bool ReadLineMapText(std::u16string_view Text, FProjectLineMap& Map) {
  FReader Reader(Text);
  std::u16string_view Line;
  if (!Reader.Next(Line) || (Line != std::u16string_view(Magic) && Line != std::u16string_view(FirstMagic)))
    return false;
  FProjectLineMap Read;
  if (!ReadRecord(Reader, u"project", Read.ProjectFolder) || !ReadRecord(Reader, u"output", Read.OutputFolder))
    return false;
  FOutputLineMap* Current = nullptr;
  bool bEnded = false;
  while (!bEnded && Reader.Next(Line)) {
    const TArray<std::u16string_view> Parts = Fields(Line);
    if (Line == std::u16string_view(End)) {
      bEnded = true;
    } else if (Parts[0] == u"file") {
      FString Name;
      uint64_t Size = 0, Hash = 0;
      const bool bStamped = Parts.size() == 4;
      if ((Parts.size() != 2 && !bStamped) || !Unescape(Parts[1], Name) || Name.IsEmpty() ||
          Read.Outputs.count(Name.Raw()))
        return false;
      if (bStamped && (!ReadUnsigned(Parts[2], Size) || !ReadUnsigned(Parts[3], Hash))) return false;
      Current = &Read.Outputs[Name.Raw()];
      if (bStamped) Current->SetStamp(Size, Hash);
    } else if (!Current || !ReadRun(Parts, *Current)) {
      return false;
    }
  }
  if (!bEnded || Reader.Next(Line)) return false;
  Map = std::move(Read);
  return true;
}
