/*
 * Makes one forward pass over a request's text and gathers diagnostics, outline symbols, hover
 * facts and the processed text. Each call of Analyze builds a new run, so definitions and visited
 * files do not carry over between requests. Run splits the text into lines, finds the backtick
 * words of each and hands them to a handler that appends to the shared Result. Definitions are
 * stored as they are met, so a use resolves only below or to the right of its definition. Embedded
 * files are searched for "`bogus" and further includes only; their definitions do not reach the
 * document.
 */
#include "lsp/stand_in_analyzer.h"

#include <map>
#include <set>
#include <string_view>

#include "lsp/document_uri.h"
#include "lsp/editor_text.h"

namespace {

// The embedding depth followed; deeper files are not read.
constexpr int MaxEmbedDepth = 8;

// A word listed here gets its whole line commented out in the processed text. What the word does
// is chosen separately in Run, so a new directive needs an entry in both places.
const char* const DirectiveWords[] = {"define", "include", "ifdef", "ifndef", "endif", "bogus"};

bool IsNameChar(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_';
}

bool IsDirectiveWord(std::string_view Word) {
  for (const char* Directive : DirectiveWords) {
    if (Word == Directive) return true;
  }
  return false;
}

// The editor lines of a UTF-8 text.
TArray<std::string_view> SplitLines(std::string_view Text) {
  // The views point into Text, which must outlive them. There is always at least one line, and a
  // final line end adds an empty one: "a\r\nb\n" gives "a", "b" and "".
  TArray<std::string_view> Lines;
  size_t Start = 0;
  for (;;) {
    const size_t End = Text.find_first_of("\r\n", Start);
    if (End == std::string_view::npos) {
      Lines.push_back(Text.substr(Start));
      return Lines;
    }
    Lines.push_back(Text.substr(Start, End - Start));
    // CR LF is skipped as one line end; taken as two it would add an empty line and shift every
    // later line number.
    Start = End + (Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n' ? 2 : 1);
  }
}

// A name after a backtick: its byte range in the line.
struct FWord {
  // Start is the backtick itself and End is one past the name, while Text leaves the backtick out:
  // "  `bogus here" gives 2, 8 and "bogus".
  size_t Start = 0, End = 0;
  std::string_view Text;
};

// The word behind each backtick of Line.
TArray<FWord> BacktickWords(std::string_view Line) {
  TArray<FWord> Words;
  for (size_t At = Line.find('`'); At != std::string_view::npos; At = Line.find('`', At + 1)) {
    size_t End = At + 1;
    while (End < Line.size() && IsNameChar(Line[End])) ++End;
    // A backtick with no name behind it gives no word. Words come out from left to right, which
    // the copying in Run relies on.
    if (End > At + 1) Words.push_back({At, End, Line.substr(At + 1, End - At - 1)});
  }
  return Words;
}

// The argument text of a directive word: what stands between its "(" and
// ")" (or the line's end); Start receives its byte position.
std::string_view Argument(std::string_view Line, const FWord& Word, size_t& Start) {
  // The parenthesis must touch the word: "`define (X)" has an empty argument, and Start is then
  // left as the caller set it.
  if (Word.End >= Line.size() || Line[Word.End] != '(') return {};
  Start = Word.End + 1;
  const size_t Close = Line.find(')', Start);
  return Line.substr(Start, Close == std::string_view::npos ? std::string_view::npos : Close - Start);
}

std::string_view Trim(std::string_view Text, size_t* Skipped = nullptr) {
  size_t Lead = 0;
  while (Lead < Text.size() && (Text[Lead] == ' ' || Text[Lead] == '\t')) ++Lead;
  Text.remove_prefix(Lead);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  // The count of leading blanks lets the caller turn a position in the trimmed text back into one
  // in the line.
  if (Skipped) *Skipped = Lead;
  return Text;
}

FString TextOf(std::string_view Utf8) { return FString::FromBytes(Utf8); }

// Byte offsets become UTF-16 columns here: a two-byte letter and a four-byte emoji before a word
// put it at byte 6 but column 1 + 2 = 3.
INT Column(std::string_view Line, size_t Byte) { return Utf16Length(Line.substr(0, Byte)); }

struct FDefinition {
  std::string Value;
  INT Line = 1;
};

// One run of the stand-in over a request.
class FStandInRun {
 public:
  // Only a reference is kept, so the request must outlive the run.
  explicit FStandInRun(const FAnalysisRequest& InRequest) : Request(InRequest) {}

  FAnalysis Run() {
    const TArray<std::string_view> Lines = SplitLines(Request.Text);
    std::string Processed = "// project: " + (Request.Project.IsEmpty() ? std::string("none") : Request.Project.ToBytes());
    TArray<std::pair<size_t, FWord>> OpenBlocks;  // line index and opening word
    // The document counts as visited from the start, so a file that includes it back does not have
    // it searched a second time.
    Visited.insert(DocumentKey(Request.Path, false));
    for (size_t Index = 0; Index < Lines.size(); ++Index) {
      const std::string_view Line = Lines[Index];
      const INT LineNumber = static_cast<INT>(Index + 1);
      bool bDirective = false;
      std::string Replaced;
      // Copied is the first byte of Line not yet in Replaced. With LEVEL as 3, "X = `LEVEL;"
      // appends "X = " and "3", sets Copied to 10, and the rest ";" follows after the loop.
      size_t Copied = 0;
      for (const FWord& Word : BacktickWords(Line)) {
        if (Word.Text == "bogus") {
          Warn(Request.Path, LineNumber, Line, Word);
        } else if (Word.Text == "define") {
          Define(Line, LineNumber, Word);
        } else if (Word.Text == "include") {
          Include(Line, LineNumber, Word);
        } else if (Word.Text == "ifdef" || Word.Text == "ifndef") {
          OpenBlocks.push_back({Index, Word});
        } else if (Word.Text == "endif") {
          if (OpenBlocks.empty()) {
            Error(LineNumber, Line, Word, "`endif without `ifdef");
          } else {
            // The innermost open block is closed first. Its symbol is added only now, so an outer
            // block follows its contents in the outline.
            CloseBlock(Lines, OpenBlocks.back(), LineNumber);
            OpenBlocks.pop_back();
          }
        } else {
          // A name with no definition so far yields no fact and stays in the text as written.
          const auto Found = Definitions.find(std::string(Word.Text));
          if (Found != Definitions.end()) {
            Use(Line, LineNumber, Word, Found->first, Found->second);
            Replaced.append(Line.substr(Copied, Word.Start - Copied));
            Replaced += Found->second.Value;
            Copied = Word.End;
          }
        }
        bDirective = bDirective || IsDirectiveWord(Word.Text);
      }
      Replaced.append(Line.substr(Copied));
      // The line feed goes before each line because the project line comes first. CR LF thus
      // becomes LF, and document line N is line N + 1 of the processed text.
      Processed += "\n";
      Processed += bDirective ? "//" + std::string(Line) : Replaced;
    }
    // Blocks still open are reported after all other findings, outermost first, at their opening
    // words.
    for (const auto& Open : OpenBlocks) {
      Error(static_cast<INT>(Open.first + 1), Lines[Open.first], Open.second,
            "`" + std::string(Open.second.Text) + " without `endif");
    }
    Result.ProcessedText = TextOf(Processed);
    // A member is not moved implicitly on return. The move empties Result, so Run serves once per
    // object.
    return std::move(Result);
  }

 private:
  // The path is a parameter because embedded files report here too; Error is used for the document
  // alone.
  void Warn(const FString& Path, INT LineNumber, std::string_view Line, const FWord& Word) {
    Result.Diagnostics.push_back({Path, LineNumber, Column(Line, Word.Start), Column(Line, Word.End),
                                  EAnalysisSeverity::Warning, TEXT("unknown directive `bogus")});
  }

  void Error(INT LineNumber, std::string_view Line, const FWord& Word, const std::string& Text) {
    Result.Diagnostics.push_back({Request.Path, LineNumber, Column(Line, Word.Start), Column(Line, Word.End),
                                  EAnalysisSeverity::Error, TextOf(Text)});
  }

  void Define(std::string_view Line, INT LineNumber, const FWord& Word) {
    size_t Start = 0;
    const std::string_view Args = Argument(Line, Word, Start);
    const size_t Comma = Args.find(',');
    size_t Lead = 0;
    // Without a comma the count is npos and the whole argument is the name. For "`define(LEVEL,
    // 3)" the name covers columns 8 to 13 and the value is "3".
    const std::string_view Name = Trim(Args.substr(0, Comma), &Lead);
    if (Name.empty()) return;
    // "null" stands for a missing comma only; "`define(A,)" has an empty value.
    const std::string Value = Comma == std::string_view::npos ? "null" : std::string(Trim(Args.substr(Comma + 1)));
    const size_t NameStart = Start + Lead;
    const INT From = Column(Line, NameStart), To = Column(Line, NameStart + Name.size());
    // insert leaves an existing entry alone, so a repeated name keeps its first value and line,
    // and the hover of the repeat shows those.
    Definitions.insert({std::string(Name), {Value, LineNumber}});
    const FDefinition& Kept = Definitions[std::string(Name)];
    Result.Symbols.push_back({TextOf(Name), EDocumentSymbolKind::Definition, LineNumber, LineNumber, From, To});
    Result.Facts.push_back({LineNumber, From, To, TextOf(std::string(Name) + " = " + Kept.Value),
                            SDefinitionTarget{Request.Path, Kept.Line}});
  }

  void Use(std::string_view Line, INT LineNumber, const FWord& Word, const std::string& Name,
           const FDefinition& Definition) {
    Result.Facts.push_back({LineNumber, Column(Line, Word.Start), Column(Line, Word.End),
                            TextOf(Name + " = " + Definition.Value), SDefinitionTarget{Request.Path, Definition.Line}});
  }

  void Include(std::string_view Line, INT LineNumber, const FWord& Word) {
    size_t Start = 0;
    const std::string_view Args = Argument(Line, Word, Start);
    size_t Lead = 0;
    const std::string_view Name = Trim(Args, &Lead);
    if (Name.empty()) return;
    const INT From = Column(Line, Start + Lead), To = Column(Line, Start + Lead + Name.size());
    const FString Path = Resolve(Request.Path, TextOf(Name));
    // The symbol and the fact are added before the read, so an unreadable file still has its
    // outline entry and hover.
    Result.Symbols.push_back({TextOf(Name), EDocumentSymbolKind::Include, LineNumber, LineNumber, From, To});
    Result.Facts.push_back({LineNumber, From, To, TextOf("embeds " + std::string(Name)), SDefinitionTarget{Path, 1}});
    std::string Bytes;
    if (!Request.Files->ReadFile(Path, Bytes)) {
      Result.Diagnostics.push_back({Request.Path, LineNumber, From, To, EAnalysisSeverity::Error,
                                    TextOf("cannot read " + std::string(Name))});
      return;
    }
    Embed(Path, Bytes, 1);
  }

  // The findings of an embedded file: its "`bogus" words, and those of the
  // files it embeds in turn.
  void Embed(const FString& Path, const std::string& Bytes, int Depth) {
    // The depth is tested first, so a file refused for its depth is not marked as visited and can
    // still be searched through a shorter path.
    if (Depth > MaxEmbedDepth || !Visited.insert(DocumentKey(Path, false)).second) return;
    const TArray<std::string_view> Lines = SplitLines(Bytes);
    for (size_t Index = 0; Index < Lines.size(); ++Index) {
      for (const FWord& Word : BacktickWords(Lines[Index])) {
        if (Word.Text == "bogus") Warn(Path, static_cast<INT>(Index + 1), Lines[Index], Word);
        size_t Start = 0;
        const std::string_view Name = Word.Text == "include" ? Trim(Argument(Lines[Index], Word, Start)) : "";
        std::string Inner;
        // Inner names are resolved beside the embedding file, not beside the document.
        const FString InnerPath = Resolve(Path, TextOf(Name));
        // An inner file that cannot be read is passed over silently; only the document's own
        // includes report that error.
        if (!Name.empty() && Request.Files->ReadFile(InnerPath, Inner)) Embed(InnerPath, Inner, Depth + 1);
      }
    }
  }

  void CloseBlock(const TArray<std::string_view>& Lines, const std::pair<size_t, FWord>& Open, INT EndLine) {
    size_t Start = 0;
    const std::string_view Line = Lines[Open.first];
    // A block is named by word and argument, such as "ifdef(DEBUG)", or "ifdef()" when it has no
    // argument.
    const std::string Name = std::string(Open.second.Text) + "(" + std::string(Trim(Argument(Line, Open.second, Start))) + ")";
    Result.Symbols.push_back({TextOf(Name), EDocumentSymbolKind::Block, static_cast<INT>(Open.first + 1), EndLine,
                              Column(Line, Open.second.Start), Column(Line, Open.second.End)});
  }

  // Name beside the file From, unless it is absolute.
  static FString Resolve(const FString& From, const FString& Name) {
    if (IsAbsoluteDocumentPath(Name, UsesWindowsPaths())) return Name;
    return DocumentFolder(NormalizeDocumentPath(From, UsesWindowsPaths())) + Name;
  }

  const FAnalysisRequest& Request;
  FAnalysis Result;
  std::map<std::string, FDefinition> Definitions;
  std::set<std::u16string> Visited;  // embedded files, against cycles
};

}  // namespace

FAnalysis FStandInAnalyzer::Analyze(const FAnalysisRequest& Request) { return FStandInRun(Request).Run(); }
