// The open blocks of a source pass and the notes its directives leave about
// mistakes they met, which the diagnostics turn into located warnings.
#pragma once

#include <cstdint>

#include "platform/fstring.h"

// What opened a block.
enum class EBlockKind : uint8_t {
  Ifdef,   // "`ifdef("
  Ifndef,  // "`ifndef("
  If,      // "`if("
  Remove   // "`remove.start": its lines are always inactive
};

// One open block. A block inside an inactive region is inactive in all of
// its branches; otherwise exactly one of its branches is active at most.
struct FBlock {
  EBlockKind Kind = EBlockKind::If;
  // The opening directive as written, trigger and argument with its ")",
  // for example "`ifdef(DEBUG)" or "`remove.start".
  FString Opener;
  // Where the opener stands: the file and its 1-based line; empty and 0
  // until the pass tracks where its lines come from.
  FString OpenerFile;
  INT OpenerLine = 0;
  // The text of the pass it was opened in (FPassFrame::Id): only lines of
  // that text close it or change its branch, and it closes at that text's end.
  uint32_t Text = 0;
  bool bOuterActive = true;   // the region around the block is active
  bool bBranchTaken = false;  // one of its branches was active
  bool bActive = false;       // its current branch is active
  bool bElseSeen = false;     // its "`else" was met
};

// Kinds of mistakes that a directive met on the current line.
enum class ENoteKind : uint8_t {
  UnreadableCondition,  // Subject: the condition as written
  WithoutOpenBlock,     // Subject: the stray directive ("`endif", "`else", "`else if", "`remove.end")
  ClosesOtherKind,      // Subject: the closer; Other: the trigger of the block it closed
  ElseAfterElse,        // a second "`else" in one block
  LogCallNotDeleted     // a log call continues on the next line
};

struct FPassNote {
  ENoteKind Kind;
  FString Subject;
  FString Other;
};

// The trigger of a block kind as a user writes it: "`ifdef", "`ifndef",
// "`if" or "`remove.start".
const TCHAR* BlockTrigger(EBlockKind Kind);
