/*
 * Builds the form of a path that is shown to the user. DisplayPath starts with the root of the
 * first non-empty part, then appends the segments of both parts to the same string.
 * DisplaySeparators changes separators only and keeps every segment.
 */
#include "text/display_path.h"

#include <string>
#include <utility>

namespace {

bool IsSeparator(TCHAR C) { return C == u'/' || C == u'\\'; }

// Appends the segments of Path to Out, each behind one Separator, leaving out
// empty and "." segments.
void AppendSegments(std::u16string_view Path, TCHAR Separator, std::u16string& Out) {
  size_t I = 0;
  while (I < Path.size()) {
    while (I < Path.size() && IsSeparator(Path[I])) ++I;
    size_t End = I;
    while (End < Path.size() && !IsSeparator(Path[End])) ++End;
    const std::u16string_view Segment = Path.substr(I, End - I);
    // Trailing separators leave an empty segment at the end.
    if (!Segment.empty() && Segment != u".") {
      // A root already ends in a separator and must not get a second one.
      if (!Out.empty() && !IsSeparator(Out.back())) Out += Separator;
      Out += Segment;
    }
    I = End;
  }
}

// The separators a path begins with, in their shortest form.
std::u16string Root(std::u16string_view Path, TCHAR Separator) {
  size_t Lead = 0;
  while (Lead < Path.size() && IsSeparator(Path[Lead])) ++Lead;
  if (Lead == 0) return std::u16string();
  if (Lead >= 2 && Separator == u'\\') return std::u16string(2, Separator);
  return std::u16string(1, Separator);
}

}  // namespace

FString DisplayPath(const FString& ProjectFolder, const FString& PathInProject, TCHAR Separator) {
  // With a project folder given, separators that PathInProject begins with do not make the result
  // absolute.
  const std::u16string_view First = ProjectFolder.IsEmpty() ? PathInProject.Raw() : ProjectFolder.Raw();
  std::u16string Out = Root(First, Separator);
  AppendSegments(ProjectFolder, Separator, Out);
  AppendSegments(PathInProject, Separator, Out);
  // Reached for "./" joined with ".", where every segment is dropped.
  if (Out.empty()) Out.assign(1, u'.');
  return FString(std::move(Out));
}

FString DisplaySeparators(const FString& Path, TCHAR Separator) {
  std::u16string Out = Path.Raw();
  for (TCHAR& C : Out)
    if (C == u'/' || C == u'\\') C = Separator;
  return FString(std::move(Out));
}
