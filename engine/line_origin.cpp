#include "engine/line_origin.h"

void FOutputLineRecorder::Record(std::u16string_view Appended, INT Lines, const FLineOrigin& Origin) {
  Append(Appended, Lines, Origin.Source, Origin.Line, Origin.bJoined || Lines != Origin.Span);
}

void FOutputLineRecorder::RecordLines(std::u16string_view Appended, INT Lines, INT Source, INT FirstLine) {
  Append(Appended, Lines, Source, FirstLine, false);
}

void FOutputLineRecorder::Append(std::u16string_view Appended, INT Lines, INT Source, INT FirstLine,
                                 bool bRepeated) {
  if (Appended.empty()) return;
  // A first line that continues the output's open line (or only ends it,
  // joining a "\r" before it into one "\r\n") is no new output line.
  const INT Joined = (bOpen || (bEndsWithCr && Appended[0] == u'\n')) ? 1 : 0;
  const TCHAR Last = Appended.back();
  bOpen = Last != u'\n' && Last != u'\r';
  bEndsWithCr = Last == u'\r';
  if (Map) Map->AppendAt(Source, bRepeated ? FirstLine : FirstLine + Joined, Lines - Joined, bRepeated);
}
