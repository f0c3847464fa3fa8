// The state of one source pass: the text still to be processed, the output,
// the block state, the flags of the current line, and the table that tells
// which characters of a line can start any work at all (engine/work_chars.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/line_origin.h"
#include "engine/pass_blocks.h"
#include "engine/work_chars.h"
#include "platform/fstring.h"
#include "symbols/call_expansion.h"
#include "symbols/line_map.h"
#include "text/code_regions.h"

// How the work on one file ends, and so what the run does next.
enum class EPassEnd {
  Finished,    // the file is saved and the run goes on
  FileFailed,  // the file is not saved; the run goes on with the next one
  RunStopped   // this file is not saved and the run ends at once
};

// One text being read: the source itself at the bottom of the stack, and on
// top of it every processed embedded text, each with its read position. The
// text still to be processed is the rest of the top frame followed by the
// rests of the frames below it.
struct FPassFrame {
  FString Text;
  size_t Pos = 0;
  // Text before this position has been read and its memory handed back to
  // the system; nothing reads it again.
  size_t Released = 0;
  // The file the text came from (its index among the output's source names)
  // and the editor line that starts at Pos.
  INT Source = 0;
  INT Line = 1;
  // The text holds a lone "\n" or "\r" besides its "\r\n" line ends, so a
  // line of the pass may cover more than one editor line.
  bool bLoneBreaks = false;
  // How the line at Pos begins: inside a block comment or not. Each text
  // starts outside one, and an open one ends with its text.
  SCodeState Code{};
  // Which text this is, for the blocks opened in it: the source is 0,
  // every processed embedded text gets the next number.
  uint32_t Id = 0;
  // Texts that had ended already when this one was spliced in behind their
  // last line: they end, for their blocks, when this one ends.
  TArray<uint32_t> AlsoEnds{};
};

// A frame is read strictly forward and dropped at its end, so the part of a
// large text that has been read is handed back to the system as the pass goes
// on; the source and the output are then never both held in full.
constexpr size_t ReleaseFrameBytes = size_t(4) << 20;  // smallest text released
constexpr size_t ReleaseStepBytes = size_t(2) << 20;   // read between releases

// A line that a definition line took up with a "\" at its end: its text
// (with its line end) and where it came from.
struct FContinuedLine {
  FString Text;
  INT Line = 1;  // the editor line it starts on
  INT Span = 1;  // the editor lines it covers
};

struct FPassState {
  // Text still to be processed, as a stack of frames.
  TArray<FPassFrame> Frames;
  // The output assembled so far.
  FString Result;

  // The open blocks, innermost last (engine/pass_blocks.h).
  TArray<FBlock> Blocks;
  // Lines are skipped while the innermost open block is in an inactive
  // branch (which it always is inside an inactive region).
  bool SkippingBlock() const { return !Blocks.empty() && !Blocks.back().bActive; }
  // What this line's directives found wrong, for the diagnostics.
  TArray<FPassNote> Notes;

  // The current line, with its "\r\n" when it has one. For a line that needs
  // no work the text stays where it is read (LineView) and Line is not filled.
  FString Line;
  std::u16string_view LineView;
  bool bLineInView = false;
  // The kinds of work the current line may still hold.
  uint8_t Work = 0;

  // How the current line reads (text/code_regions.h), set for every line
  // that is read at all (one with work or a block-comment mark): the state
  // it starts in, the text it started in (for its blocks) and the frame it
  // ends in (which gets the state the line leaves; npos when no frame is
  // left). A line that runs on across the end of a text starts in that
  // text; its part in the last frame, from JoinTail on, gives that frame
  // its state.
  SCodeState CodeAtStart;
  uint32_t LineText = 0;
  size_t LineFrame = 0;
  size_t JoinTail = std::u16string_view::npos;
  // The regions of Line as last read; empty when the line is all code.
  TArray<SCodeRegion> Regions;
  // Line holds backticks of plain text hidden as PlainBacktick
  // (text/plain_backticks.h) while its directives run.
  bool bHidden = false;
  // Texts whose last line has been taken: their blocks are closed before
  // the next line, innermost text first.
  TArray<uint32_t> EndedTexts;
  // The number of the last embedded text spliced in; the source is 0.
  uint32_t LastTextId = 0;

  // Where the current line came from, and the line map of the output.
  FLineOrigin Origin;
  FOutputLineRecorder OutputLines;

  // Per-line flags.
  INT bKeepLine = 0;       // written even though lines are being skipped
  INT bDropLine = 0;       // clean mode leaves the rest of this line out
  INT bEmbedPending = 0;   // a file was loaded on this line
  INT bParseEmbedded = 0;  // and is to be processed as source
  FString EmbeddedText;
  FString EmbeddedPath;    // its path inside the project folder
  bool bLogsDeleted = false;   // log calls were deleted from this line
  bool bLogCallNoted = false;  // a log call of this line continues on the next one
  // The line holds a definition ("`define(", "`define NAME"): the text it
  // defines is data, so no directive inside that text runs and no call or
  // log call in it is met, and no macro use is inserted into the line.
  bool bDefinitionLine = false;
  size_t DefinitionAt = 0;    // the backtick of its "`define"
  // A backtick of the line may start a macro use (engine/macro_uses.cpp).
  bool bMayHoldUse = false;
  // A definition line that ends with "\" continues on the lines after it:
  // Line is then the joined definition, WrittenLine the first line as it
  // was taken, and Continued the lines it took up, each written after it
  // (and emptied once they are).
  FString WrittenLine;
  TArray<FContinuedLine> Continued;
  // The function tables as the expansion reads them (the project's, then
  // the file's), and the expansion of the current line; kept so their room
  // is reused line after line.
  TArray<SFunctionTable> FunctionTables;
  SCallExpansion Calls;
  // The expansion of one call written with a backtick, inside a line.
  SCallExpansion UseCalls;

  // How the pass ends. Anything but Finished ends it after the current
  // directive, and nothing of the line is written.
  EPassEnd End = EPassEnd::Finished;
  bool Ended() const { return End != EPassEnd::Finished; }
  // Processed embedded texts spliced in so far.
  INT Splices = 0;
  // Files loaded for embedding during this pass, by the path given to the
  // loader: a file embedded again is not read again. The first load waited
  // for the saves of the files before this one, and the run queues no save
  // while a pass runs, so the text cannot have changed.
  std::unordered_map<std::u16string, FString> LoadedFiles;

  // Characters that can start work, and what they were derived from.
  FWorkChars WorkChars;
  uint64_t GlobalNamespaceVersion = 0, LocalNamespaceVersion = 0;
  size_t GlobalNamespaceCount = 0, LocalNamespaceCount = 0;

  // Lines are being skipped: an inactive block, or clean mode dropping the
  // rest of this line.
  bool Skipping() const { return SkippingBlock() || bDropLine; }
};

// Most splices of processed embedded texts allowed in one pass; the next
// ends the pass (a file that embeds itself would never end otherwise).
constexpr INT MaxEmbeddedSplices = 1000;
