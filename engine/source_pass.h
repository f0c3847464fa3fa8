// The source pass: one file's text in, its output, the map of the output's
// lines and its report out. A pass reads the run's settings and the embedded
// files through the file manager it is given; it prints nothing, saves
// nothing and touches no global, so a run, a test, a fuzzer and the editor
// run it alike (the editor on an unsaved text, with a file manager that sees
// its open documents).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/pass_state.h"
#include "platform/clock.h"
#include "platform/file_manager.h"
#include "platform/file_text.h"
#include "platform/fstring.h"
#include "symbols/file_scope.h"
#include "symbols/line_map.h"
#include "symbols/report.h"
#include "symbols/run_settings.h"

// The seven arguments of one asset import.
struct SImportInfo {
  FString Directory, Extension, Type, Group, LodSet, Flags, Package;
};

// Small embedded files as a run read them, with the stamp they had: a later
// file of the same run embeds the same text without reading it again as long
// as the stamp has not changed. The run owns one and lends it to each pass;
// a pass without one reads every embedded file itself. Passes on several
// threads may share one.
class FEmbedCache {
 public:
  // The cached text of Path into Text when Stamp is the one it was read
  // with; false (Text untouched) otherwise.
  bool Find(const FString& Path, const FFileStamp& Stamp, FString& Text) const;
  // Keeps Text as read with Stamp, while the file and the cache are small.
  void Keep(const FString& Path, const FFileStamp& Stamp, const FString& Text);
  // Forgets every copy.
  void Clear();

 private:
  mutable std::mutex Lock;  // guards Copies
  struct FCopy {
    FFileStamp Stamp;
    FString Text;
  };
  std::map<std::u16string, FCopy> Copies;
};

// One file for a pass.
struct FPassInput {
  FString FileName;   // "__FILE__": the file's name, without folder
  FString ClassName;  // "__CLASS__": the class it declares
  FString Text;       // its text, as loaded
  FTextForm Form;     // how it was stored, which decides how names reach the file system
  // The text's lines end with "\r\n" already (appLoadFileToCrLf brought them
  // into that form as it loaded the file); LineEnd is the form they had.
  // Otherwise the pass finds the form itself and brings the text into it.
  bool bCrLf = false;
  ELineEnd LineEnd = ELineEnd::CrLf;
  INT NativeStart = 0;  // the next number of "__NUMERATE_CPP__" (numbering follows file order)
};

// Whether a run takes Text through the pass: it holds the marker "`process"
// anywhere, or every file is processed; any other file is copied.
bool IsMarkedForPass(const FString& Text, const FRunSettings& Settings);
// The input of a pass over the file Name with Text as loaded in Form, its
// class name read from the text; numbering starts at NativeStart.
FPassInput MakePassInput(const FString& Name, FString Text, const FTextForm& Form, INT NativeStart);

// What a pass gives back.
struct FPassResult {
  FString Text;          // the output
  FOutputLineMap Lines;  // where each output line came from
  FReport Report;        // every line the pass has to print and every diagnostic, in order
  EPassEnd End = EPassEnd::Finished;
  INT NativeEnd = 0;     // the next native number after this file
};

class FSourcePass : public FFileScope {
 public:
  // Files: where embedded files and listings are read. Cache: optional.
  FSourcePass(const FRunSettings& InSettings, FFileManager& InFiles, FClock& InClock, FEmbedCache* InCache = nullptr);

  // Processes one file. After it, the scope (locals, counters) still shows
  // how the pass left it.
  FPassResult Run(FPassInput Input);

  // ---- The line loop (engine/source_pass.cpp) ----
  // Takes the next line of the text still to be processed; 0 when none is left.
  INT TakeLine();
  // Runs one line through macros, namespaces and directives and writes it.
  void ProcessLine();
  // The per-line flags of a new line, and the block state it starts with.
  void StartLine();
  // The marker test, built-in macros and namespaces of a line, before its
  // directives run; false when namespace replacement ended the pass.
  [[nodiscard]] bool ReplaceBeforeDirectives();
  // Puts the text loaded on this line behind it: as it is, or in front of
  // the text still to be processed.
  void SpliceEmbeddedText();
  // Replaces the built-in macros of a line that is no directive line.
  void ReplaceLineMacros();
  // Ends the pass after the current directive, with How (not Finished),
  // after reporting Message and the error Located at the current line: the
  // one way a handler stops the pass.
  void EndPass(EPassEnd How, const FString& Message, const FString& Located);
  // Replaces the namespaces in Text; when replacement stops at one of its
  // bounds, the file fails and false comes back.
  [[nodiscard]] bool ReplaceNamespacesInPass(FString& Text);
  // Runs the directive handlers of the line in table order.
  void RunDirectives();
  // Appends the line to the output in the form its state asks for, its
  // directives commented out.
  void WriteLine();
  // Appends Text (Lines editor lines) as the line's state asks: as it is,
  // behind "//" in a skipped block, or not at all; what is written goes
  // into the line map from the line's origin.
  void AppendLine(std::u16string_view Text, INT Lines);
  // Brings the characters that can start work up to date with the stores;
  // called when a store has changed since the last time.
  void RefreshWorkChars();
  // After the line changed: what it may hold is looked at again, and the
  // backticks of its plain text are hidden.
  void RereadLine();

  // ---- Definition lines (engine/definition_lines.cpp) ----
  // One walk over the backticks of the line: marks a line whose code holds
  // a definition ("`define(", "`define NAME") as a definition line and,
  // when it ends with "\", takes up the lines that continue it into one
  // line (S.Continued, S.WrittenLine); notes whether a backtick before it
  // may start a macro use. S.Regions must be the line's; after a join they
  // are read again.
  void ReadLineBackticks();
  // On a definition line whose plain text is hidden: hides the backticks
  // of the text it defines too, so that no directive inside it runs.
  void HideDefinitionText();
  // On a definition line, S.Regions (read from the line as it now stands)
  // are changed so that the text the definition defines reads as no code:
  // the calls and log calls in it stay for where it is used, those around
  // it on the line are met as usual.
  void SetDefinitionTextApart();
  // Writes the lines a definition took up, after its own line: commented
  // out with it, or left out with it, each mapped to its own source line.
  void WriteContinuedLines();

  // ---- Macro uses (engine/macro_uses.cpp) ----
  // Inserts the macro uses of the line ("`NAME", "`{NAME}", "`NAME(args)",
  // "`__LINE__") in code, strings and comments, and again in what they
  // insert; S.Regions must be the line's. With bCallsPending, a call in code
  // that the function row will meet is only freed of its backtick. True
  // when the line changed (it has then been read again); a use that runs
  // away ends the pass.
  bool InsertMacroUses(bool bCallsPending);
  // Hides the backticks inside the conditions of "`if(" and "`else if("
  // ("`if(`isdefined(A))"): they only mark names, so they start no
  // directive and stay as written in the output.
  void HideConditionMarks();
  // The function tables of the expansion: the project's, then the file's.
  const TArray<SFunctionTable>& FunctionTables();
  // Traces, in debug mode, a call of F that was expanded.
  void TraceCall(const SFunction& F);

  // ---- How a line reads (engine/code_reading.cpp) ----
  // Reads Text, the line as it was taken, from the state it starts in into
  // S.Regions, and hands the state it leaves to the frame it ends in; for a
  // line that may open or close a block comment, skipped or not.
  void CarryCodeState(std::u16string_view Text);
  // The regions of the line as it now stands into S.Regions, read from the
  // state the line started in; empty when the line is all code for certain
  // (no literal or comment character, and no block comment running on).
  void ReadLineRegions();
  // Hides the backticks of the line's plain text (by S.Regions, which must
  // be the line's); a line with no backtick left visible loses
  // WORK_Backtick.
  void HidePlainText();
  // The texts that ended with the lines before: the blocks still open in
  // each are closed, with an error at their openers.
  void CloseEndedTexts();

  // ---- Diagnostics of the pass (engine/pass_location.cpp) ----
  // PathInProject (a path inside the project folder) as diagnostics show
  // it: from the project folder, with the separators of the system.
  FString ShownPath(const FString& PathInProject) const;
  // The file the current line came from, as a path inside the project.
  FString OriginPath() const;
  // A warning or an error at the file and line the current line came from.
  void WarnAtLine(const FString& Text);
  void ErrorAtLine(const FString& Text);
  // Warns about every backtick of the line that starts no directive, and
  // every directive written with blanks before its "(".
  void CheckDirectiveNames();
  // Leaves a note when the condition after Trigger cannot be read, without
  // evaluating it.
  void NoteUnreadableCondition(const TCHAR* Trigger);
  // After the directives of a line: its notes become warnings at the line,
  // and the blocks it opened learn where their opener stands.
  void ReportLineNotes();
  // At the end of the source: an error at the opener of every block still
  // open, in the order they were opened.
  void ReportOpenBlocks();
  // Closes the blocks that the text Text opened and left open, innermost
  // last in the stack, with an error at each opener in the order they were
  // opened.
  void CloseBlocksOfText(uint32_t Text);

  // ---- Conditional blocks (engine/conditional_blocks.cpp) ----
  // Pushes a block of Kind opened by Opener (as written), in no branch
  // yet; it remembers whether the region around it is active and the text
  // it was opened in.
  FBlock& OpenBlock(EBlockKind Kind, FString Opener);
  // Whether the innermost open block was opened in the text of the current
  // line, the only blocks that its closers and "`else" reach.
  bool HasOwnBlock() const;
  // Whether the condition of Trigger on the line holds; one that cannot be
  // read does not, and leaves a note.
  bool BranchCondition(const TCHAR* Trigger);
  // Opens the block of "`ifdef(" / "`ifndef(" (Directive, without its
  // "("): its lines are skipped when the name is defined and
  // bSkipWhenDefined is 1, or when it is not and bSkipWhenDefined is 0.
  void OpenDefinedTest(const TCHAR* Directive, INT bSkipWhenDefined);
  void HandleIfndef();
  void HandleIfdef();
  void HandleIf();
  void HandleElse();
  void HandleEndif();
  // A block directive line: kept as a comment, or emptied in clean mode.
  void KeepBlockLine();
  // Closes the innermost open block of either kind for Closer ("`endif",
  // which Closes conditional blocks, or "`remove.end", which Closes
  // removal blocks); a closer without an open block changes nothing. Both
  // mistakes leave a note.
  void CloseBlock(const TCHAR* Closer, EBlockKind Closes);

  // ---- File embedding (engine/embedding.cpp) ----
  void HandleInclude();
  void HandleRequire();
  // Loads the file that the directive Trigger names; a required file that
  // cannot be loaded ends the pass.
  void EmbedFile(const TCHAR* Trigger, INT bRequired);

  // ---- Definitions (engine/definitions.cpp) ----
  // "`define(NAME)", "`define(NAME,value)", "`define(NAME(p1,...),body)",
  // "`define NAME text" and "`define NAME(p1,...) text".
  void HandleDefine();
  void HandleNamespace();
  // "`undef(" and "`undefine(".
  void HandleUndef();
  // Defines the local variable Name (bValue: a value was written), with a
  // warning when the name is defined already.
  void DefineVariable(const FString& Name, const FString& Value, bool bValue);
  // Defines the local function that the declaration Key ("NAME(p1,...)")
  // and Body give; a declaration that cannot be read is a warning.
  void DefineFunction(const FString& Key, const FString& Body);
  // Removes the local variable and the local function that the directive
  // Trigger ("`undef(", "`undefine(") names.
  void Undefine(const TCHAR* Trigger);
  // Where the current line defines a name, and how a trace shows a place.
  SDefinitionPlace PlaceOfLine() const;
  FString ShownPlace(const SDefinitionPlace& Place) const;
  // Clean mode leaves the rest of a definition, message or embedding line out.
  void DropLineInCleanMode();

  // ---- Messages (engine/messages.cpp) ----
  void HandleError();
  void HandleWarn();
  void HandleLog();

  // ---- Function expansion (engine/function_calls.cpp) ----
  // Expands the calls of the line's code (symbols/call_expansion.h), reports
  // calls with the wrong number of arguments at the line and ends the pass
  // when expansion runs away; an expanded line gets its namespaces and
  // macros, and loses its log calls when they are deleted.
  void HandleFunctionCall();

  // ---- Inline write (engine/inline_write.cpp) ----
  void HandleWrite();

  // ---- Asset import (engine/asset_import.cpp) ----
  void HandleImport();
  // Splits the argument text of "`import(" into its seven fields.
  static SImportInfo GetExecParams(FString Args);

  // ---- Code removal (engine/code_removal.cpp) ----
  void HandleRemoveStart();
  void HandleRemoveEnd();
  // Deletes the UnrealScript "log(...);" calls of the line's code, where the
  // "log" is no function's name in its declaration.
  void HandleLogCall();

  FFileManager& Files;   // embedded files and listings
  FEmbedCache* Cache;    // the run's copies of small embedded files; may be null
  FPassState S;          // the text still to read, the output and the state of the current line
  FOutputLineMap OutputLines;  // the map of the output, filled as lines are written
};
