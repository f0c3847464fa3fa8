/*
 * Swaps plain-text backticks for PlainBacktick in place, one code unit for one, so the positions
 * in Regions stay valid during the scan and the swap can be reversed.
 */
#include "text/plain_backticks.h"

namespace {

// The directives that count wherever their backtick stands.
bool CountsAnywhere(std::u16string_view Rest) {
  // The first form needs its parenthesis, so "`writer(" does not match; the second is a bare
  // prefix, so longer words match too.
  return Rest.substr(0, 7) == u"`write(" || Rest.substr(0, 8) == u"`process";
}

}  // namespace

SHiddenBackticks HidePlainBackticks(std::u16string& Line, const TArray<SCodeRegion>& Regions) {
  SHiddenBackticks Out;
  const bool bMayHide = Line.find(PlainBacktick) == std::u16string::npos;
  const std::u16string_view View(Line);
  for (size_t P = View.find(u'`'); P != std::u16string_view::npos; P = View.find(u'`', P + 1)) {
    if (!bMayHide || IsDirectiveBacktick(View, P, Regions) || CountsAnywhere(View.substr(P))) {
      Out.bVisible = true;
      continue;
    }
    Line[P] = PlainBacktick;
    Out.bHidden = true;
  }
  return Out;
}

void RevealBackticks(std::u16string& Text) {
  for (TCHAR& C : Text)
    if (C == PlainBacktick) C = u'`';
}
