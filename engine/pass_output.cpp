// Writing to the output: a line as its state asks for it, and its place in
// the output's line map.
#include "engine/source_pass.h"

void FSourcePass::AppendLine(std::u16string_view Text, INT Lines) {
  const size_t From = S.Result.Raw().size();
  if (!S.Skipping() || S.bKeepLine) {
    S.Result += Text;
    LineNumber += 1;
  } else if (!S.Blocks.empty() && !Settings.bClean) {
    S.Result += u"//";
    S.Result += Text;
    LineNumber += 1;
  } else {
    return;
  }
  S.OutputLines.Record(std::u16string_view(S.Result.Raw()).substr(From), Lines, S.Origin);
}
