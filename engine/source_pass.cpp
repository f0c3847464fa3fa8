// The source pass: one walk over the text of a source file, line by line.
//
// The text still to be processed is a stack of frames, so a processed
// embedded text is put in front of the rest without copying the rest, and
// the output goes into one buffer. Most lines hold nothing to do: the same
// scan that finds a line's end also notes every character that could start
// work (a backtick, "__", the first character of a namespace name or of a
// function key, a "log" call while log calls are deleted); a line without
// any is copied to the output directly, which is what all the searches
// would have left of it. The same scan notes the characters of literals and
// comments ('"', "/"), which start no work: only a line with work, or one
// that may open or close a block comment, is read for its code
// (engine/code_reading.cpp).
#include "engine/source_pass.h"
#include "text/class_name.h"
#include "platform/memory.h"
#include "engine/directive_table.h"
#include "engine/pass_state.h"
#include "platform/guard.h"
#include "platform/memory.h"
#include "symbols/macro_table.h"
#include "text/editor_lines.h"
#include "text/lines.h"
#include "text/plain_backticks.h"
#include "text/string_ops.h"

namespace {

// Adds the store's entry names from entry From on; returns the new number
// of entries seen.
size_t AddNamespaceNames(FWorkChars& Chars, const FSymbolStore& Store, size_t From) {
  const TArray<FSymbolStore::FEntry>& Entries = Store.Entries();
  for (size_t I = From; I < Entries.size(); ++I) Chars.AddNamespace(Entries[I].Name);
  return Entries.size();
}

// A frame for Text, which came from the file of index Source, read from
// its first line on.
FPassFrame NewFrame(FString Text, INT Source, INT PassLines) {
  FPassFrame Frame;
  // Lone line breaks make the editor's count of lines exceed the pass's.
  Frame.bLoneBreaks = CountEditorLines(Text.Raw()) != PassLines;
  Frame.Text = std::move(Text);
  Frame.Source = Source;
  return Frame;
}

// Moves the frame's read position to Pos, its line with it.
void AdvanceFrame(FPassFrame& Frame, size_t Pos) {
  Frame.Line += CountEditorLineEnds(std::u16string_view(Frame.Text.Raw()).substr(Frame.Pos, Pos - Frame.Pos));
  Frame.Pos = Pos;
}

// Drops the frames read to their end; the embedded texts among them (and
// those that ended with them) go to Ended, for their blocks. The source's
// own blocks are reported at the end of the pass.
void PopFinishedFrames(FPassState& S, TArray<uint32_t>& Ended) {
  while (!S.Frames.empty() && S.Frames.back().Pos >= S.Frames.back().Text.Raw().size()) {
    FPassFrame& Done = S.Frames.back();
    if (Done.Id != 0) Ended.push_back(Done.Id);
    Ended.insert(Ended.end(), Done.AlsoEnds.begin(), Done.AlsoEnds.end());
    S.Frames.pop_back();
  }
}

// Hands the read part of a large frame back to the system every few
// megabytes. Everything before Pos lies behind the current line, and nothing
// keeps a view into it.
void ReleaseReadText(FPassFrame& Frame) {
  std::u16string& Text = Frame.Text.Raw();
  const size_t ReadBytes = (Frame.Pos - Frame.Released) * sizeof(TCHAR);
  if (Text.size() * sizeof(TCHAR) < ReleaseFrameBytes || ReadBytes < ReleaseStepBytes) return;
  appReleaseMemory(Text.data() + Frame.Released, ReadBytes);
  Frame.Released = Frame.Pos;
}

// One line of a frame as the scan for its end found it.
struct FScannedLine {
  size_t End;     // after its "\r\n", or the end of the text
  bool bEnded;    // it ends with "\r\n" inside the text
  uint8_t Work;   // the kinds of work it may hold
};

// Finds the end of the line that starts at Start of Text and, in the same
// walk, the kinds of work its characters may start.
FScannedLine ScanLine(const FWorkChars& Chars, std::u16string_view Text, size_t Start) {
  uint8_t Work = 0;
  for (size_t I = Start; I < Text.size(); ++I) {
    uint8_t K = Chars.Of(Text[I]);
    if (!K) continue;
    if ((K & WORK_CarriageReturn) && I + 1 < Text.size() && Text[I + 1] == u'\n') return {I + 2, true, Work};
    K = static_cast<uint8_t>(K & ~WORK_CarriageReturn);
    if (K) Work |= Chars.Refine(Text, I, K);
  }
  return {Text.size(), false, Work};
}

// The top frame ends inside the current line: the line is the rest of the
// top frame, continued in the frames below up to its "\r\n" (a "\r" at the
// end of one frame and a "\n" at the start of the next are one line end).
// JoinTail is where the part of the last frame begins.
void JoinAcrossFrames(FPassState& S) {
  FPassFrame& Top = S.Frames.back();
  std::u16string& Line = S.Line.Raw();
  Line.assign(std::u16string_view(Top.Text.Raw()).substr(Top.Pos));
  Top.Pos = Top.Text.Raw().size();
  for (;;) {
    PopFinishedFrames(S, S.EndedTexts);
    S.JoinTail = Line.size();
    if (S.Frames.empty()) return;
    FPassFrame& Next = S.Frames.back();
    const std::u16string_view Rest = std::u16string_view(Next.Text.Raw()).substr(Next.Pos);
    if (!Line.empty() && Line.back() == u'\r' && Rest[0] == u'\n') {
      Line += u'\n';
      AdvanceFrame(Next, Next.Pos + 1);
      return;
    }
    const size_t P = Rest.find(u"\r\n");
    if (P != std::u16string_view::npos) {
      Line.append(Rest.substr(0, P + 2));
      AdvanceFrame(Next, Next.Pos + P + 2);
      return;
    }
    Line.append(Rest);
    AdvanceFrame(Next, Next.Text.Raw().size());
  }
}

}  // namespace

void FSourcePass::RefreshWorkChars() {
  guard(FSourcePass::RefreshWorkChars);
  // Namespace stores only grow during a pass, so only new entries need
  // adding; a store that shrank is read anew.
  if (Settings.GlobalNamespaces.Entries().size() < S.GlobalNamespaceCount ||
      LocalNamespaces.Entries().size() < S.LocalNamespaceCount) {
    S.WorkChars.ClearNamespaces();
    S.GlobalNamespaceCount = S.LocalNamespaceCount = 0;
  }
  S.GlobalNamespaceCount = AddNamespaceNames(S.WorkChars, Settings.GlobalNamespaces, S.GlobalNamespaceCount);
  S.LocalNamespaceCount = AddNamespaceNames(S.WorkChars, LocalNamespaces, S.LocalNamespaceCount);
  S.GlobalNamespaceVersion = Settings.GlobalNamespaces.Version();
  S.LocalNamespaceVersion = LocalNamespaces.Version();
  unguard;
}

INT FSourcePass::TakeLine() {
  guard(FSourcePass::TakeLine);
  // Texts that ended with the lines before: at their end, or inside the
  // last line (which ran on across it).
  if (S.Frames.empty() || S.Frames.back().Pos >= S.Frames.back().Text.Raw().size() || !S.EndedTexts.empty()) {
    PopFinishedFrames(S, S.EndedTexts);
    CloseEndedTexts();
  }
  if (S.Frames.empty()) return 0;
  // Most lines define no namespace: the table is rebuilt only after one did.
  if (Settings.GlobalNamespaces.Version() != S.GlobalNamespaceVersion || LocalNamespaces.Version() != S.LocalNamespaceVersion)
    RefreshWorkChars();

  FPassFrame& Top = S.Frames.back();
  ReleaseReadText(Top);
  const std::u16string_view Text(Top.Text.Raw());
  const size_t Start = Top.Pos;
  const FScannedLine Scanned = ScanLine(S.WorkChars, Text, Start);
  S.Origin.Source = Top.Source;
  S.Origin.Line = Top.Line;
  if (Scanned.bEnded || S.Frames.size() == 1) {
    // The whole line lies in this frame: read it where it stands.
    S.LineView = Text.substr(Start, Scanned.End - Start);
    S.bLineInView = true;
    S.Work = Scanned.Work;
    S.Origin.bJoined = false;
    if (Top.bLoneBreaks) {
      S.Origin.Span = CountEditorLines(S.LineView);
      AdvanceFrame(Top, Scanned.End);
    } else {
      S.Origin.Span = 1;
      Top.Line += Scanned.bEnded ? 1 : 0;
      Top.Pos = Scanned.End;
    }
    return 1;
  }
  // The line starts in the top frame, and ends in the frame below that the
  // join stops in; in none when it runs on to the end of the text.
  S.CodeAtStart = Top.Code;
  S.LineText = Top.Id;
  JoinAcrossFrames(S);
  S.LineFrame = S.Frames.empty() ? std::u16string_view::npos : S.Frames.size() - 1;
  S.bLineInView = false;
  S.Work = S.WorkChars.Scan(S.Line);
  S.Origin.bJoined = true;
  S.Origin.Span = CountEditorLines(S.Line.Raw());
  return 1;
  unguard;
}

void FSourcePass::ReplaceLineMacros() {
  guard(FSourcePass::ReplaceLineMacros);
  // A value inserted by an earlier macro may make the line a directive
  // line, so that test is made afresh for every macro.
  if (InsertMacros(S.Line, GLineMacroOrder, true, true)) RereadLine();
  unguard;
}

void FSourcePass::RunDirectives() {
  guard(FSourcePass::RunDirectives);
  uint32_t Present = (S.Work & WORK_Backtick) ? FindBacktickTriggers(S.Line) : 0;
  for (size_t R = 0; R < GDirectiveCount; ++R) {
    const FDirectiveRow& Row = GDirectiveTable[R];
    // Tested when the row comes up, so a conditional earlier on the line
    // decides whether the directives after it run.
    if (Row.Run == ERun::NotSkipping && S.Skipping()) continue;
    bool bFound = false;
    switch (Row.Kind) {
      case ETrigger::Text:
        bFound = Row.Trigger[0] == u'`' ? ((Present >> R) & 1) != 0 : S.Line.Contains(Row.Trigger);
        break;
      case ETrigger::LogCall:
        bFound = Settings.bDeleteLog && (S.Work & WORK_LogCall);
        break;
      case ETrigger::FunctionCall:
        bFound = (S.Work & WORK_Function) != 0;
        break;
    }
    if (!bFound) continue;
    (this->*Row.Handler)();
    if (S.Ended()) return;
    // The handler may have changed the line: what it may still hold is
    // looked at again.
    RereadLine();
    Present = (S.Work & WORK_Backtick) ? FindBacktickTriggers(S.Line) : 0;
  }
  unguard;
}

void FSourcePass::WriteLine() {
  guard(FSourcePass::WriteLine);
  // A definition that took up the lines after it is written as its first
  // line was taken, and the lines it took up after it.
  if (!S.Continued.empty()) S.Line = std::move(S.WrittenLine);
  // Directive text becomes an UnrealScript comment from its backtick on;
  // a line that already holds "//`" is written as it stands. The backticks
  // of plain text are hidden, so they stay as they are.
  if ((!S.Skipping() || S.bKeepLine) && S.Line.Contains(u"`") && !S.Line.Contains(u"//`"))
    S.Line = FStrReplace(S.Line, u"`", u"//`");
  if (S.bHidden) RevealBackticks(S.Line.Raw());
  AppendLine(S.Line.Raw(), CountEditorLines(S.Line.Raw()));
  if (!S.Continued.empty()) {
    WriteContinuedLines();
    S.Continued.clear();
  }
  unguard;
}

void FSourcePass::StartLine() {
  S.EmbeddedText.Empty();
  S.bEmbedPending = S.bParseEmbedded = S.bKeepLine = 0;
  S.bHidden = S.bLogsDeleted = S.bLogCallNoted = S.bDefinitionLine = false;
  S.Notes.clear();
  // A line that clean mode left out does not change the block state of the
  // lines after it.
  S.bDropLine = 0;
}

bool FSourcePass::ReplaceBeforeDirectives() {
  // The marker line is left out in clean mode.
  if (Settings.bClean && (S.Work & WORK_Backtick) && S.Line.Contains(u"`process")) S.bDropLine = 1;
  if (S.Work & WORK_Macro) ReplaceLineMacros();
  if (!(S.Work & WORK_Namespace) || (LocalNamespaces.IsEmpty() && Settings.GlobalNamespaces.IsEmpty()) || S.Skipping() ||
      IsDirective(S.Line))
    return true;
  FString Replaced = S.Line;
  if (!ReplaceNamespacesInPass(Replaced)) return false;
  if (!Replaced.Exact(S.Line)) {
    S.Line = std::move(Replaced);
    RereadLine();
  }
  return true;
}

void FSourcePass::SpliceEmbeddedText() {
  const INT Lines = NumLines(S.EmbeddedText);
  if (!S.bParseEmbedded) {
    // Embedded as it is, right behind the directive line: its lines are
    // those of the embedded file.
    const size_t From = S.Result.Raw().size();
    S.Result += S.EmbeddedText;
    LineNumber += Lines;
    S.OutputLines.RecordLines(std::u16string_view(S.Result.Raw()).substr(From), CountEditorLines(S.EmbeddedText.Raw()),
                              OutputLines.SourceIndex(S.EmbeddedPath), 1);
    return;
  }
  // Processed: its lines come next, before the rest of the text. The main
  // file's line count does not include them. A text whose last line this
  // was (or that ended inside it) ends, for its blocks, with the text
  // spliced in behind it.
  TArray<uint32_t> Ended = std::move(S.EndedTexts);
  S.EndedTexts.clear();
  PopFinishedFrames(S, Ended);
  NamespaceBudget += NamespaceWorkPerChar * S.EmbeddedText.Raw().size();
  S.Frames.push_back(NewFrame(std::move(S.EmbeddedText), OutputLines.SourceIndex(S.EmbeddedPath), Lines));
  S.Frames.back().Id = ++S.LastTextId;
  S.Frames.back().AlsoEnds = std::move(Ended);
  S.EmbeddedText.Empty();
  S.Splices += 1;
  RelativeLine -= Lines;
}

void FSourcePass::ProcessLine() {
  guard(FSourcePass::ProcessLine);
  StartLine();
  // Where a line that is read starts; a joined line has it from TakeLine.
  if (!S.Origin.bJoined && (S.Work & ~WORK_Literal)) {
    const FPassFrame& Top = S.Frames.back();
    S.CodeAtStart = Top.Code;
    S.LineText = Top.Id;
    S.LineFrame = S.Frames.size() - 1;
    S.JoinTail = std::u16string_view::npos;
  }
  // A line that may open or close a block comment is read as it was taken,
  // skipped or not, so that the lines after it read on from its end.
  const bool bRead = (S.Work & WORK_BlockMark) != 0;
  if (bRead) CarryCodeState(S.bLineInView ? S.LineView : std::u16string_view(S.Line.Raw()));
  if ((S.Work & ~WORK_Reading) == 0 && S.bLineInView) {
    // Nothing to do on this line, and no backtick to comment out.
    RelativeLine += 1;
    AppendLine(S.LineView, S.Origin.Span);
    return;
  }
  if (S.bLineInView) {
    S.Line.Raw().assign(S.LineView);
    S.bLineInView = false;
  }
  if (S.Work & WORK_Backtick) {
    if (!bRead) ReadLineRegions();
    ReadLineBackticks();
    HidePlainText();
    if (S.bDefinitionLine) HideDefinitionText();
    if (!S.Skipping()) {
      // Macro uses are inserted before anything else reads the line, so the
      // line reads as if their values stood there; a definition keeps its
      // own for later.
      if (S.bMayHoldUse && !S.bDefinitionLine) InsertMacroUses(true);
      if (S.Ended()) return;
      // A mistyped directive is reported where the user wrote it.
      if (S.Work & WORK_Backtick) CheckDirectiveNames();
    }
  }
  if (!ReplaceBeforeDirectives()) return;
  RunDirectives();
  if (!S.Notes.empty() || (!S.Blocks.empty() && S.Blocks.back().OpenerLine == 0)) ReportLineNotes();
  if (S.Ended()) return;
  RelativeLine += 1;
  WriteLine();
  if (S.bEmbedPending) SpliceEmbeddedText();
  unguard;
}

bool IsMarkedForPass(const FString& Text, const FRunSettings& Settings) {
  return Settings.bForce || Text.InStr(TEXT("`process")) != -1;
}

FPassInput MakePassInput(const FString& Name, FString Text, const FTextForm& Form, INT NativeStart) {
  FPassInput Input;
  Input.FileName = Name;
  Input.ClassName = ClassNameOfText(Text);
  Input.Text = std::move(Text);
  Input.Form = Form;
  Input.NativeStart = NativeStart;
  return Input;
}

FSourcePass::FSourcePass(const FRunSettings& InSettings, FFileManager& InFiles, FClock& InClock, FEmbedCache* InCache)
    : FFileScope(InSettings, InClock), Files(InFiles), Cache(InCache) {}

FPassResult FSourcePass::Run(FPassInput Input) {
  guard(FSourcePass::Run);
  S = FPassState();
  Report = FReport();
  FileName = std::move(Input.FileName);
  ClassName = std::move(Input.ClassName);
  bWideText = Input.Form.Encoding == ETextEncoding::Utf16LE || Input.Form.Encoding == ETextEncoding::Utf16BE;
  NativeOffset = Input.NativeStart;
  FString Source = std::move(Input.Text);
  // The pass splits at "\r\n": a text with bare "\r" or "\n" line ends is
  // brought into that form and the result taken back into its own, unless
  // every result is to end its lines with "\r\n".
  const ELineEnd SourceForm = Input.bCrLf ? Input.LineEnd : LineEndOf(Source.Raw());
  const ELineEnd ResultForm = Settings.bNormalizeEOL ? ELineEnd::CrLf : SourceForm;
  if (!Input.bCrLf) Source = ToCrLf(std::move(Source), SourceForm);
  ResetFileState(Source.Raw().size(), NumLines(Source));

  // Room for the text and a "//" in front of every line, which covers what
  // commenting adds to most files, so the output is not moved while it grows.
  S.Result.Raw().reserve(Source.Raw().size() + 2 * static_cast<size_t>(TotalLines) + 256);
  appPrepareLargeBuffer(&S.Result.Raw()[0], S.Result.Raw().capacity() * sizeof(TCHAR));
  S.WorkChars.Reset(Settings.bDeleteLog != 0);
  for (INT F = 0; F < Settings.UsedFunctions(); ++F) S.WorkChars.AddFunction(Settings.Functions[F].Key);
  S.GlobalNamespaceVersion = Settings.GlobalNamespaces.Version() + 1;
  S.LocalNamespaceVersion = LocalNamespaces.Version() + 1;
  // The lines of the result are mapped as they are written.
  OutputLines = FOutputLineMap();
  S.OutputLines = FOutputLineRecorder(&OutputLines);
  S.Frames.push_back(NewFrame(std::move(Source), OutputLines.SourceIndex(Settings.InputDir + FileName), TotalLines));

  while (TakeLine()) {
    ProcessLine();
    if (S.Ended()) break;
  }
  if (!S.Ended()) ReportOpenBlocks();
  RestoreLineEnds(S.Result, ResultForm);
  FPassResult Result;
  Result.Text = std::move(S.Result);
  Result.Lines = std::move(OutputLines);
  OutputLines = FOutputLineMap();
  S.OutputLines = FOutputLineRecorder();
  Result.Report = std::move(Report);
  Report = FReport();
  Result.End = S.End;
  Result.NativeEnd = NativeOffset;
  return Result;
  unguard;
}
