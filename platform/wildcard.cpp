#include "platform/wildcard.h"

#include <algorithm>

namespace {

inline TCHAR AsciiUpper(TCHAR C) { return (C >= u'a' && C <= u'z') ? static_cast<TCHAR>(C - 32) : C; }

// Case-insensitive order first, exact code units to break ties.
bool NameLess(const FString& A, const FString& B) {
  const std::u16string& X = A.Raw();
  const std::u16string& Y = B.Raw();
  const size_t Common = std::min(X.size(), Y.size());
  for (size_t I = 0; I < Common; ++I) {
    const TCHAR U = AsciiUpper(X[I]), V = AsciiUpper(Y[I]);
    if (U != V) return U < V;
  }
  if (X.size() != Y.size()) return X.size() < Y.size();
  return X < Y;
}

}  // namespace

bool appWildcardMatch(std::u16string_view Pattern, std::u16string_view Name) {
  // Greedy scan that remembers the last "*": on a mismatch the star takes one
  // more character and the rest of the pattern is tried again from there.
  // Worst case is length times length, never exponential.
  size_t P = 0, N = 0;
  size_t StarP = std::u16string_view::npos, StarN = 0;
  while (N < Name.size()) {
    if (P < Pattern.size() && Pattern[P] == u'*') {
      StarP = P++;
      StarN = N;
    } else if (P < Pattern.size() && (Pattern[P] == u'?' || AsciiUpper(Pattern[P]) == AsciiUpper(Name[N]))) {
      ++P;
      ++N;
    } else if (StarP != std::u16string_view::npos) {
      P = StarP + 1;
      N = ++StarN;
    } else {
      return false;
    }
  }
  while (P < Pattern.size() && Pattern[P] == u'*') ++P;
  return P == Pattern.size();
}

void appSplitWildcardPath(const FString& Pattern, FString& Folder, FString& Name) {
  const size_t Slash = Pattern.Raw().rfind(u'/');
  if (Slash == std::u16string::npos) {
    Folder = FString();
    Name = Pattern;
    return;
  }
  // Drop the whole run of separators before the name ("a//*.uc" lists "a"),
  // but keep a lone leading one: "/x*" lists the root.
  size_t End = Slash;
  while (End > 0 && Pattern[static_cast<INT>(End) - 1] == u'/') --End;
  Folder = End == 0 ? FString(TEXT("/")) : Pattern.Left(static_cast<INT>(End));
  Name = Pattern.Mid(static_cast<INT>(Slash) + 1);
}

void appSortFileNames(TArray<FString>& Names) { std::sort(Names.begin(), Names.end(), NameLess); }
