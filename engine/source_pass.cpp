// The source pass: one walk over the text of a source file, line by line.
//
// The text still to be processed is a stack of frames, so a processed
// embedded text is put in front of the rest without copying the rest, and
// the output goes into one buffer. Most lines hold nothing to do: the same
// scan that finds a line's end also notes every character that could start
// work (a backtick, "__", the first character of a namespace name or of a
// function key, "log(" while log calls are deleted); a line without any is
// copied to the output directly, which is what all the searches would have
// left of it.
#include "core/parse.h"
#include "engine/directive_table.h"
#include "engine/pass_state.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/memory.h"
#include "text/lines.h"
#include "text/string_ops.h"

INT UParse::IsDirective(const FString& Line) {
  INT First = Line.InStr(u"`");
  if (First == -1) return 0;
  return (First <= 1 || Line.Contains(u"`write")) ? 1 : 0;
}

namespace {

// Adds the store's entry names from entry From on; returns the new number
// of entries seen.
size_t AddNamespaceNames(FWorkChars& Chars, const FSymbolStore& Store, size_t From) {
  const TArray<FSymbolStore::FEntry>& Entries = Store.Entries();
  for (size_t I = From; I < Entries.size(); ++I) Chars.AddNamespace(Entries[I].Name);
  return Entries.size();
}

void PopFinishedFrames(FPassState& S) {
  while (!S.Frames.empty() && S.Frames.back().Pos >= S.Frames.back().Text.Raw().size()) S.Frames.pop_back();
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

}  // namespace

void UParse::RefreshWorkChars(FPassState& S) {
  guard(UParse::RefreshWorkChars);
  // Namespace stores only grow during a pass, so only new entries need
  // adding; a store that shrank is read anew.
  if (GlobalNamespaces.Entries().size() < S.GlobalNamespaceCount ||
      LocalNamespaces.Entries().size() < S.LocalNamespaceCount) {
    S.WorkChars.ClearNamespaces();
    S.GlobalNamespaceCount = S.LocalNamespaceCount = 0;
  }
  S.GlobalNamespaceCount = AddNamespaceNames(S.WorkChars, GlobalNamespaces, S.GlobalNamespaceCount);
  S.LocalNamespaceCount = AddNamespaceNames(S.WorkChars, LocalNamespaces, S.LocalNamespaceCount);
  S.GlobalNamespaceVersion = GlobalNamespaces.Version();
  S.LocalNamespaceVersion = LocalNamespaces.Version();
  unguard;
}

INT UParse::TakeLine(FPassState& S) {
  guard(UParse::TakeLine);
  PopFinishedFrames(S);
  if (S.Frames.empty()) return 0;
  // Most lines define no namespace: the table is rebuilt only after one did.
  if (GlobalNamespaces.Version() != S.GlobalNamespaceVersion || LocalNamespaces.Version() != S.LocalNamespaceVersion)
    RefreshWorkChars(S);

  FPassFrame& Top = S.Frames.back();
  ReleaseReadText(Top);
  const std::u16string_view Text(Top.Text.Raw());
  const size_t Start = Top.Pos;
  uint8_t Work = 0;
  size_t End = Text.size();
  bool bEnded = false;
  for (size_t I = Start; I < Text.size(); ++I) {
    uint8_t K = S.WorkChars.Of(Text[I]);
    if (!K) continue;
    if ((K & WORK_CarriageReturn) && I + 1 < Text.size() && Text[I + 1] == u'\n') {
      End = I + 2;
      bEnded = true;
      break;
    }
    K = static_cast<uint8_t>(K & ~WORK_CarriageReturn);
    if (K) Work |= S.WorkChars.Refine(Text, I, K);
  }

  if (bEnded || S.Frames.size() == 1) {
    // The whole line lies in this frame: read it where it stands.
    S.LineView = Text.substr(Start, End - Start);
    S.bLineInView = true;
    S.Work = Work;
    Top.Pos = End;
    return 1;
  }

  // The frame ends inside the line: the line goes on in the text below,
  // and a "\r" here with a "\n" there is one line end.
  std::u16string& Line = S.Line.Raw();
  Line.assign(Text.substr(Start));
  Top.Pos = Text.size();
  for (;;) {
    PopFinishedFrames(S);
    if (S.Frames.empty()) break;
    FPassFrame& Next = S.Frames.back();
    const std::u16string_view Rest = std::u16string_view(Next.Text.Raw()).substr(Next.Pos);
    if (!Line.empty() && Line.back() == u'\r' && Rest[0] == u'\n') {
      Line += u'\n';
      Next.Pos += 1;
      break;
    }
    size_t P = Rest.find(u"\r\n");
    if (P != std::u16string_view::npos) {
      Line.append(Rest.substr(0, P + 2));
      Next.Pos += P + 2;
      break;
    }
    Line.append(Rest);
    Next.Pos = Next.Text.Raw().size();
  }
  S.bLineInView = false;
  S.Work = S.WorkChars.Scan(Line);
  return 1;
  unguard;
}

void UParse::ReplaceLineMacros(FPassState& S) {
  guard(UParse::ReplaceLineMacros);
  static const TCHAR* const Names[] = {
      TEXT("__FILE__"),  TEXT("__LINE__"), TEXT("__RELATIVE_LINE__"), TEXT("__TOTAL_LINES__"),
      TEXT("__CLASS__"), TEXT("__DATE__"), TEXT("__SELF__"),          TEXT("__UENGINEVERSION__")};
  static const TCHAR* const Messages[] = {
      TEXT("...macro __FILE__ found. Value inserted: %s"),
      TEXT("...macro __LINE__ found. Value inserted: %s"),
      TEXT("...macro __RELATIVE_LINE__ found. Value inserted: %s"),
      TEXT("...macro __TOTAL_LINES__ found. Value inserted: %s"),
      TEXT("...macro __CLASS__ found. Value inserted: %s"),
      TEXT("...macro __DATE__ found. Value inserted: %s"),
      TEXT("...macro __SELF__ found. Value inserted: %s"),
      TEXT("...macro __UENGINEVERSION__ found. Value inserted: %s")};
  bool bChanged = false;
  for (size_t M = 0; M < 8; ++M) {
    // A value inserted by an earlier macro may make the line a directive
    // line, so the test is made afresh for every macro.
    if (!S.Line.Contains(Names[M]) || IsDirective(S.Line)) continue;
    FString Value;
    switch (M) {
      case 0: Value = FileName; break;
      case 1: Value = FString::Printf(TEXT("%i"), LineNumber); break;
      case 2: Value = FString::Printf(TEXT("%i"), RelativeLine); break;
      case 3: Value = FString::Printf(TEXT("%i"), TotalLines); break;
      case 4: Value = ClassName; break;
      case 5: Value = GetTime(); break;
      case 6: Value = PackageName; break;
      default: Value = EngineVersionText; break;
    }
    S.Line = FStrReplace(S.Line, Names[M], Value);
    bChanged = true;
    if (bDebug) GWarn->Logf(Messages[M], Value);
  }
  if (bChanged) S.Work = S.WorkChars.Scan(S.Line);
  unguard;
}

INT UParse::EndPassIfTextTooLong(FPassState& S) {
  guard(UParse::EndPassIfTextTooLong);
  if (!NamespaceStop) return 0;
  if (NamespaceStop == 1)
    GWarn->Logf(TEXT("...ERROR: namespaces make a line grow by more than %i characters: %s"),
                static_cast<INT>(MaxNamespaceGrowth), FileName);
  else
    GWarn->Logf(TEXT("...ERROR: namespace replacement does not come to an end: %s"), FileName);
  S.bFileError = 1;
  S.bEndPass = 1;
  return 1;
  unguard;
}

void UParse::RunDirectives(FPassState& S) {
  guard(UParse::RunDirectives);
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
        bFound = bDeleteLog && (S.Work & WORK_LogCall) && S.Line.Contains(Row.Trigger);
        break;
      case ETrigger::FunctionCall:
        bFound = (S.Work & WORK_Function) && MatchFunctionCall(S);
        break;
    }
    if (!bFound) continue;
    (this->*Row.Handler)(S);
    if (S.bEndPass) return;
    // The handler may have changed the line: what it may still hold is
    // looked at again.
    S.Work = S.WorkChars.Scan(S.Line);
    Present = (S.Work & WORK_Backtick) ? FindBacktickTriggers(S.Line) : 0;
  }
  unguard;
}

void UParse::WriteLine(FPassState& S) {
  guard(UParse::WriteLine);
  if (!S.Skipping() || S.bKeepLine) {
    // Directive text becomes an UnrealScript comment from its backtick on;
    // a line that already holds "//`" is written as it stands.
    if (S.Line.Contains(u"`") && !S.Line.Contains(u"//`")) S.Line = FStrReplace(S.Line, u"`", u"//`");
    S.Result += S.Line;
    LineNumber += 1;
  } else if (S.bLogEmptied) {
    // Nothing is left of the line; "//" alone would comment out the next one.
  } else if (S.BlockDepth > 0 && !bClean) {
    S.Result += u"//";
    S.Result += S.Line;
    LineNumber += 1;
  }
  unguard;
}

void UParse::ProcessLine(FPassState& S) {
  guard(UParse::ProcessLine);
  S.EmbeddedText.Empty();
  S.bEmbedPending = S.bParseEmbedded = S.bKeepLine = S.bLogEmptied = 0;
  S.FunctionIndex = -1;
  if (S.BlockDepth <= 0 && S.bSkip) S.bSkip = 0;
  // A line that clean mode left out does not change the block state of the
  // lines after it.
  S.bDropLine = 0;

  if (S.Work == 0 && S.bLineInView) {
    // Nothing to do on this line.
    RelativeLine += 1;
    if (!S.bSkip) {
      S.Result += S.LineView;
      LineNumber += 1;
    } else if (S.BlockDepth > 0 && !bClean) {
      S.Result += u"//";
      S.Result += S.LineView;
      LineNumber += 1;
    }
    return;
  }
  if (S.bLineInView) {
    S.Line.Raw().assign(S.LineView);
    S.bLineInView = false;
  }

  // The marker line is left out in clean mode.
  if (bClean && (S.Work & WORK_Backtick) && S.Line.Contains(u"`process")) S.bDropLine = 1;
  if (S.Work & WORK_Macro) ReplaceLineMacros(S);
  if ((S.Work & WORK_Namespace) && (!LocalNamespaces.IsEmpty() || !GlobalNamespaces.IsEmpty()) && !S.Skipping() &&
      !IsDirective(S.Line)) {
    FString Replaced = ReplaceNamespace(S.Line);
    if (EndPassIfTextTooLong(S)) return;
    if (!Replaced.Exact(S.Line)) {
      S.Line = std::move(Replaced);
      S.Work = S.WorkChars.Scan(S.Line);
    }
  }

  RunDirectives(S);
  if (S.bEndPass) return;

  RelativeLine += 1;
  WriteLine(S);

  if (S.bEmbedPending) {
    const INT Lines = NumLines(S.EmbeddedText);
    if (!S.bParseEmbedded) {
      // Embedded as it is, right behind the directive line.
      S.Result += S.EmbeddedText;
      LineNumber += Lines;
    } else {
      // Processed: its lines come next, before the rest of the text. The
      // main file's line count does not include them.
      PopFinishedFrames(S);
      NamespaceBudget += NamespaceWorkPerChar * S.EmbeddedText.Raw().size();
      S.Frames.push_back(FPassFrame{std::move(S.EmbeddedText), 0});
      S.EmbeddedText.Empty();
      S.Splices += 1;
      RelativeLine -= Lines;
    }
  }
  unguard;
}

FString UParse::ParseSource(FString Source, INT& bFileError, INT& bStopAll) {
  guard(UParse::ParseSource);
  FPassState S(bFileError, bStopAll);
  // The pass splits at "\r\n": a text with bare "\r" or "\n" line ends is
  // brought into that form and the result taken back into its own, unless
  // every result is to end its lines with "\r\n".
  const ELineEnd SourceForm = LineEndOf(Source.Raw());
  const ELineEnd ResultForm = bNormalizeEOL ? ELineEnd::CrLf : SourceForm;
  Source = ToCrLf(std::move(Source), SourceForm);
  LocalVariables.Clear();
  LocalNamespaces.Clear();
  NamespaceStop = 0;
  NamespaceWork = 0;
  NamespaceBudget = NamespaceWorkBase + NamespaceWorkPerChar * Source.Raw().size();
  LineNumber = 1;
  RelativeLine = 1;
  TotalLines = NumLines(Source);

  // Room for the text and a "//" in front of every line, which covers what
  // commenting adds to most files, so the output is not moved while it grows.
  S.Result.Raw().reserve(Source.Raw().size() + 2 * static_cast<size_t>(TotalLines) + 256);
  appPrepareLargeBuffer(&S.Result.Raw()[0], S.Result.Raw().capacity() * sizeof(TCHAR));
  S.WorkChars.Reset(bDeleteLog != 0);
  for (INT F = 0; F < NumFunctions && F < 32; ++F) S.WorkChars.AddFunction(Functions[F].Key);
  S.GlobalNamespaceVersion = GlobalNamespaces.Version() + 1;
  S.LocalNamespaceVersion = LocalNamespaces.Version() + 1;
  S.Frames.push_back(FPassFrame{std::move(Source), 0});

  while (TakeLine(S)) {
    ProcessLine(S);
    if (S.bEndPass) break;
  }
  RestoreLineEnds(S.Result, ResultForm);
  return std::move(S.Result);
  unguard;
}
