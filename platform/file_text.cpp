#include "platform/file_text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/globals.h"
#include "platform/memory.h"
#include "platform/process_id.h"

namespace {

bool StartsWith(std::string_view Bytes, std::string_view Prefix) { return Bytes.substr(0, Prefix.size()) == Prefix; }

const std::string_view MarkUtf16LE("\xFF\xFE", 2);
const std::string_view MarkUtf16BE("\xFE\xFF", 2);
const std::string_view MarkUtf8("\xEF\xBB\xBF", 3);

// Code units are narrowed and checked in blocks: one loop without an early
// exit copies a block and collects its high bits, so the compiler vectorises
// it, and a unit above 255 is noticed at the end of its block.
constexpr size_t NarrowBlock = 4096;

// One character per byte: every byte becomes the code unit of its value.
FString WidenBytes(std::string_view Bytes) {
  std::u16string Out;
  Out.reserve(Bytes.size());
  appPrepareLargeBuffer(&Out[0], Bytes.size() * sizeof(TCHAR));
  Out.resize(Bytes.size());
  const unsigned char* Src = reinterpret_cast<const unsigned char*>(Bytes.data());
  TCHAR* Dst = &Out[0];
  for (size_t I = 0, Count = Bytes.size(); I < Count; ++I) Dst[I] = Src[I];
  return FString(std::move(Out));
}

FString DecodeUtf16(std::string_view Units, bool bBigEndian) {
  std::u16string Out;
  Out.resize(Units.size() / 2);
  const unsigned char* Src = reinterpret_cast<const unsigned char*>(Units.data());
  TCHAR* Dst = &Out[0];
  const size_t Count = Out.size();
  if (bBigEndian) {
    for (size_t I = 0; I < Count; ++I) Dst[I] = static_cast<TCHAR>((Src[2 * I] << 8) | Src[2 * I + 1]);
  } else {
    for (size_t I = 0; I < Count; ++I) Dst[I] = static_cast<TCHAR>((Src[2 * I + 1] << 8) | Src[2 * I]);
  }
  return FString(std::move(Out));
}

std::string EncodeUtf16(const std::u16string& Text, bool bBigEndian) {
  std::string Out;
  Out.resize(2 + 2 * Text.size());
  Out[0] = bBigEndian ? '\xFE' : '\xFF';
  Out[1] = bBigEndian ? '\xFF' : '\xFE';
  const TCHAR* Src = Text.data();
  unsigned char* Dst = reinterpret_cast<unsigned char*>(&Out[2]);
  const size_t Count = Text.size();
  if (bBigEndian) {
    for (size_t I = 0; I < Count; ++I) {
      Dst[2 * I] = static_cast<unsigned char>(Src[I] >> 8);
      Dst[2 * I + 1] = static_cast<unsigned char>(Src[I]);
    }
  } else {
    for (size_t I = 0; I < Count; ++I) {
      Dst[2 * I] = static_cast<unsigned char>(Src[I]);
      Dst[2 * I + 1] = static_cast<unsigned char>(Src[I] >> 8);
    }
  }
  return Out;
}

// The 8-bit bytes of Text behind Mark, checked while they are written; false
// (Out then holds nothing of use) when a code unit is above 255.
bool EncodeBytes(const std::u16string& Text, std::string_view Mark, std::string& Out) {
  Out.reserve(Mark.size() + Text.size());
  appPrepareLargeBuffer(&Out[0], Out.capacity());
  Out.resize(Mark.size() + Text.size());
  Out.replace(0, Mark.size(), Mark);
  const TCHAR* Src = Text.data();
  char* Dst = &Out[0] + Mark.size();
  for (size_t Left = Text.size(); Left > 0;) {
    const size_t Count = Left < NarrowBlock ? Left : NarrowBlock;
    unsigned High = 0;
    for (size_t I = 0; I < Count; ++I) {
      High |= Src[I];
      Dst[I] = static_cast<char>(Src[I]);
    }
    if (High > 0xFF) return false;
    Src += Count;
    Dst += Count;
    Left -= Count;
  }
  return true;
}

// True when the 8-bit text begins the way a marked file does, so that
// writing it bare would be read back differently.
bool LooksLikeMark(const std::u16string& Text, std::u16string_view Mark) {
  return Text.compare(0, Mark.size(), Mark) == 0;
}

// How a save lays the code units out: 8-bit behind Mark (UTF-16 LE instead
// when a unit is above 255), or UTF-16 in the given byte order.
enum class ELayout { Narrow, Utf16LE, Utf16BE };
struct FLayout {
  ELayout Kind;
  std::string_view Mark;
};

FLayout LayoutFor(const std::u16string& Units, const FTextForm& Form) {
  switch (Form.Encoding) {
    case ETextEncoding::Utf16LE:
      return {ELayout::Utf16LE, MarkUtf16LE};
    case ETextEncoding::Utf16BE:
      return {ELayout::Utf16BE, MarkUtf16BE};
    case ETextEncoding::Utf8Bom:
      return {ELayout::Narrow, MarkUtf8};
    case ETextEncoding::Bytes:
      break;
  }
  // A text loaded from an 8-bit file never begins like this; a changed one
  // might, and must still read back as itself.
  if (Units.size() % 2 == 0 && (LooksLikeMark(Units, u"\xFF\xFE") || LooksLikeMark(Units, u"\xFE\xFF")))
    return {ELayout::Utf16LE, MarkUtf16LE};
  if (LooksLikeMark(Units, u"\xEF\xBB\xBF")) return {ELayout::Narrow, MarkUtf8};
  return {ELayout::Narrow, std::string_view()};
}

bool FitsInBytes(const std::u16string& Text) {
  const TCHAR* Src = Text.data();
  for (size_t Left = Text.size(); Left > 0;) {
    const size_t Count = Left < NarrowBlock ? Left : NarrowBlock;
    unsigned High = 0;
    for (size_t I = 0; I < Count; ++I) High |= Src[I];
    if (High > 0xFF) return false;
    Src += Count;
    Left -= Count;
  }
  return true;
}

// True when Bytes are Mark followed by one byte per code unit of Text.
bool HoldsBytes(std::string_view Bytes, const std::u16string& Text, std::string_view Mark) {
  if (Bytes.size() != Mark.size() + Text.size() || !StartsWith(Bytes, Mark)) return false;
  const TCHAR* Src = Text.data();
  const unsigned char* Old = reinterpret_cast<const unsigned char*>(Bytes.data()) + Mark.size();
  for (size_t Left = Text.size(); Left > 0;) {
    const size_t Count = Left < NarrowBlock ? Left : NarrowBlock;
    unsigned Diff = 0;
    for (size_t I = 0; I < Count; ++I) Diff |= static_cast<unsigned>(Src[I] ^ Old[I]);
    if (Diff != 0) return false;
    Src += Count;
    Old += Count;
    Left -= Count;
  }
  return true;
}

// True when Bytes are the UTF-16 form of Text with its mark.
bool HoldsUtf16(std::string_view Bytes, const std::u16string& Text, bool bBigEndian) {
  if (Bytes.size() != 2 + 2 * Text.size() || !StartsWith(Bytes, bBigEndian ? MarkUtf16BE : MarkUtf16LE))
    return false;
  const TCHAR* Src = Text.data();
  const unsigned char* Old = reinterpret_cast<const unsigned char*>(Bytes.data()) + 2;
  const int High = bBigEndian ? 0 : 1;
  for (size_t Left = Text.size(); Left > 0;) {
    const size_t Count = Left < NarrowBlock ? Left : NarrowBlock;
    unsigned Diff = 0;
    for (size_t I = 0; I < Count; ++I)
      Diff |= static_cast<unsigned>(Src[I] ^ ((Old[2 * I + High] << 8) | Old[2 * I + 1 - High]));
    if (Diff != 0) return false;
    Src += Count;
    Old += 2 * Count;
    Left -= Count;
  }
  return true;
}

// Every temporary file of a save ends in this.
const TCHAR TempSuffix[] = TEXT(".vellicor-tmp");

// Temporary names this process hands out, numbered from 0 in the order of
// the saves.
// Saves may run on several threads at once.
std::atomic<unsigned> NextTempCount{0};
// How many names a save tries before it gives up: a name is only taken when
// an earlier process with this one's number left its file behind.
constexpr int TempNameTries = 16;

// The number of decimal digits right before End.
size_t DigitsBefore(const std::u16string& Units, size_t End) {
  size_t Count = 0;
  while (Count < End && Units[End - Count - 1] >= u'0' && Units[End - Count - 1] <= u'9') ++Count;
  return Count;
}

// The name an earlier version wrote every save of Filename to; a leftover of
// it goes whenever Filename is saved.
FString FixedTempName(const FString& Filename) { return Filename + TempSuffix; }

// Writes Bytes to a new temporary file beside Filename, whose name Temp
// receives; on failure (nothing of ours left) the status of the last write
// tried. bSwept: no name of this process's number is in use in the folder.
FStatus WriteTemporary(FFileManager& Files, const FString& Filename, std::string_view Bytes, FString& Temp,
                       bool bSwept) {
  FStatus Written = FStatus::Failed(Filename, appSystemReason(EEXIST));
  for (int Try = 0; Try < TempNameTries; ++Try) {
    Temp = appSaveTempName(Filename, appProcessId(), NextTempCount++);
    // A name in use was left by an earlier process with this one's number.
    if (!bSwept && Files.FileExists(Temp)) continue;
    Written = Files.WriteNewFile(Temp, Bytes);
    if (Written) return Written;
    if (Files.IsDirectory(Temp)) continue;
    // A failed write may leave what it created behind; no other process
    // can have a file of this name.
    Files.Delete(Temp);
    return Written;
  }
  return Written;
}

// A save of Filename that failed for Reason.
FSaveResult NotSaved(const FString& Filename, const FString& Reason) {
  return FSaveResult{ESaveOutcome::NotSaved, FStatus::Failed(Filename, Reason)};
}

// True when a save of Text in Form would write exactly Bytes; told without
// building the bytes of the save.
bool SavesAs(const FString& Text, const FTextForm& Form, std::string_view Bytes) {
  const std::u16string& Units = Text.Raw();
  const FLayout Layout = LayoutFor(Units, Form);
  if (Layout.Kind != ELayout::Narrow) return HoldsUtf16(Bytes, Units, Layout.Kind == ELayout::Utf16BE);
  // Equal bytes mean that every unit fits in one, so the 8-bit form is the
  // one a save writes.
  if (HoldsBytes(Bytes, Units, Layout.Mark)) return true;
  return Bytes.size() == 2 + 2 * Units.size() && !FitsInBytes(Units) && HoldsUtf16(Bytes, Units, false);
}

}  // namespace

FString DecodeText(std::string_view Bytes, FTextForm& Form) {
  // An odd-sized file cannot be UTF-16, whatever it begins with.
  const bool bEven = Bytes.size() % 2 == 0;
  if (bEven && StartsWith(Bytes, MarkUtf16LE)) {
    Form.Encoding = ETextEncoding::Utf16LE;
    return DecodeUtf16(Bytes.substr(2), false);
  }
  if (bEven && StartsWith(Bytes, MarkUtf16BE)) {
    Form.Encoding = ETextEncoding::Utf16BE;
    return DecodeUtf16(Bytes.substr(2), true);
  }
  if (StartsWith(Bytes, MarkUtf8)) {
    Form.Encoding = ETextEncoding::Utf8Bom;
    return WidenBytes(Bytes.substr(3));
  }
  Form.Encoding = ETextEncoding::Bytes;
  return WidenBytes(Bytes);
}

namespace {

// The line end of a text of code units (bytes or UTF-16 units), by the rule
// of ELineEnd.
template <class FUnit>
ELineEnd LineEndOfUnits(const FUnit* Units, size_t Size) {
  const std::basic_string_view<FUnit> Text(Units, Size);
  for (size_t Cr = Text.find(FUnit('\r')); Cr != Text.npos; Cr = Text.find(FUnit('\r'), Cr + 1))
    if (Cr + 1 < Size && Text[Cr + 1] == FUnit('\n')) return ELineEnd::CrLf;
  if (Text.find(FUnit('\r')) != Text.npos) return ELineEnd::Cr;
  return Text.find(FUnit('\n')) != Text.npos ? ELineEnd::Lf : ELineEnd::CrLf;
}

// Units widened to UTF-16 with every line end of the form End (not CR LF)
// made "\r\n", in one exactly sized copy: runs between the line ends are
// widened whole, which the compiler turns into wide moves.
template <class FUnit>
FString WidenToCrLf(const FUnit* Units, size_t Size, ELineEnd End) {
  const FUnit Break = End == ELineEnd::Cr ? FUnit('\r') : FUnit('\n');
  const std::basic_string_view<FUnit> Text(Units, Size);
  const size_t Breaks = static_cast<size_t>(std::count(Text.begin(), Text.end(), Break));
  std::u16string Out;
  Out.reserve(Size + Breaks);
  appPrepareLargeBuffer(&Out[0], (Size + Breaks) * sizeof(TCHAR));
  Out.resize(Size + Breaks);
  TCHAR* Dst = &Out[0];
  size_t From = 0;
  while (From <= Size) {
    size_t To = Text.find(Break, From);
    const bool bBreak = To != Text.npos;
    if (!bBreak) To = Size;
    for (size_t I = From; I < To; ++I) *Dst++ = static_cast<TCHAR>(Units[I]);
    if (!bBreak) break;
    *Dst++ = u'\r';
    *Dst++ = u'\n';
    From = To + 1;
  }
  return FString(std::move(Out));
}

}  // namespace

FString DecodeTextToCrLf(std::string_view Bytes, FTextForm& Form, ELineEnd& End) {
  const bool bEven = Bytes.size() % 2 == 0;
  if (bEven && (StartsWith(Bytes, MarkUtf16LE) || StartsWith(Bytes, MarkUtf16BE))) {
    // Wide files are rare: decoded, then brought into form.
    FString Text = DecodeText(Bytes, Form);
    End = LineEndOfUnits(Text.Raw().data(), Text.Raw().size());
    if (End == ELineEnd::CrLf) return Text;
    return WidenToCrLf(Text.Raw().data(), Text.Raw().size(), End);
  }
  std::string_view Body = Bytes;
  Form.Encoding = ETextEncoding::Bytes;
  if (StartsWith(Bytes, MarkUtf8)) {
    Form.Encoding = ETextEncoding::Utf8Bom;
    Body = Bytes.substr(3);
  }
  const unsigned char* Units = reinterpret_cast<const unsigned char*>(Body.data());
  End = LineEndOfUnits(Units, Body.size());
  if (End == ELineEnd::CrLf) return WidenBytes(Body);
  return WidenToCrLf(Units, Body.size(), End);
}

FStatus appLoadFileToCrLf(FFileManager& Files, FString& Result, const FString& Filename, FTextForm& Form,
                          ELineEnd& End) {
  FString Text;
  {
    std::string Bytes;
    const FStatus Read = Files.ReadFile(Filename, Bytes);
    if (!Read) return Read;
    Text = DecodeTextToCrLf(Bytes, Form, End);
  }
  Result = std::move(Text);
  return FStatus::Ok();
}

std::string EncodeText(const FString& Text, const FTextForm& Form) {
  const std::u16string& Units = Text.Raw();
  const FLayout Layout = LayoutFor(Units, Form);
  if (Layout.Kind != ELayout::Narrow) return EncodeUtf16(Units, Layout.Kind == ELayout::Utf16BE);
  std::string Out;
  if (EncodeBytes(Units, Layout.Mark, Out)) return Out;
  // A character above 255 has no 8-bit form.
  Out = std::string();
  return EncodeUtf16(Units, false);
}

FString appSaveTempName(const FString& Filename, unsigned long Process, unsigned Count) {
  return Filename + FString::Printf(TEXT(".%i-%i"), Process, Count) + TempSuffix;
}

bool appSaveTempOwner(const FString& Name, unsigned long& Process) {
  const std::u16string& Units = Name.Raw();
  const std::u16string Suffix = FString(TempSuffix).Raw();
  if (Units.size() < Suffix.size() || Units.compare(Units.size() - Suffix.size(), Suffix.size(), Suffix) != 0)
    return false;
  // Back from the suffix: the count, a "-", the process number, a ".".
  size_t End = Units.size() - Suffix.size();
  const size_t CountDigits = DigitsBefore(Units, End);
  if (CountDigits == 0 || End <= CountDigits || Units[End - CountDigits - 1] != u'-') return false;
  End -= CountDigits + 1;
  const size_t ProcessDigits = DigitsBefore(Units, End);
  if (ProcessDigits == 0 || ProcessDigits > 10 || End <= ProcessDigits || Units[End - ProcessDigits - 1] != u'.')
    return false;
  unsigned long long Number = 0;
  for (size_t I = End - ProcessDigits; I < End; ++I) Number = Number * 10 + (Units[I] - u'0');
  if (Number > 0xFFFFFFFFull) return false;
  Process = static_cast<unsigned long>(Number);
  return true;
}

void appRemoveLeftoverTemporaries(FFileManager& Files, const FString& Folder) {
  const unsigned long Self = appProcessId();
  for (const FString& Name : Files.FindFiles(Folder + TEXT("*") + TempSuffix)) {
    // A file of a run that is still busy stays. One that names this process
    // was left by an earlier one that had the same number: this process has
    // none of its own open when it sweeps.
    unsigned long Owner = 0;
    if (appSaveTempOwner(Name, Owner) && Owner != Self && appProcessRunning(Owner)) continue;
    Files.Delete(Folder + Name);
  }
}

void appRemoveLeftoverTemporaries(const FString& Folder) { appRemoveLeftoverTemporaries(*GFileManager, Folder); }

FStatus appLoadFileToString(FFileManager& Files, FString& Result, const FString& Filename, FTextForm* Form) {
  FTextForm Found;
  FString Text;
  {
    std::string Bytes;
    const FStatus Read = Files.ReadFile(Filename, Bytes);
    if (!Read) return Read;
    Text = DecodeText(Bytes, Found);
  }
  Result = std::move(Text);
  if (Form) *Form = Found;
  return FStatus::Ok();
}

FStatus appLoadFileToString(FString& Result, const FString& Filename, FTextForm* Form) {
  return appLoadFileToString(*GFileManager, Result, Filename, Form);
}

namespace {

// What a save writes, as its caller has it: a text and the form it is saved
// in (encoded once, when the bytes are needed), or the bytes themselves.
class FSaveBytes {
 public:
  FSaveBytes(const FString& InText, const FTextForm& InForm) : Text(&InText), Form(InForm) {}
  explicit FSaveBytes(std::string_view InBytes) : Ready(InBytes), bReady(true) {}

  // True when Old are exactly the bytes of the save; for a text, told
  // without building them.
  bool AreIn(std::string_view Old) const { return bReady ? Old == Ready : SavesAs(*Text, Form, Old); }
  // The bytes of the save.
  std::string_view Get() {
    if (!bReady) {
      Built = EncodeText(*Text, Form);
      Ready = Built;
      bReady = true;
    }
    return Ready;
  }

 private:
  const FString* Text = nullptr;
  FTextForm Form;
  std::string Built;       // the text's bytes, once built
  std::string_view Ready;  // the bytes, once there are any
  bool bReady = false;
};

// The save of What to Filename, as appSaveTextFile describes it.
FSaveResult SaveFile(FFileManager& Files, FSaveBytes& What, const FString& Filename, bool bSwept, bool bFolderExists,
                     bool bLikelyNew) {
  // The one look that a new file needs: its folder is known and nothing is
  // left to sweep, so the file is made at once; a name taken meanwhile
  // (or a manager that cannot) leads to the full save below.
  if (bLikelyNew && bFolderExists && bSwept && Files.CreateWholeFile(Filename, What.Get()))
    return FSaveResult{ESaveOutcome::Written, FStatus::Ok()};
  const FString Leftover = FixedTempName(Filename);
  bool bExists = false;
  {
    // A target that holds these very bytes already is left as it is, even a
    // read-only one: one read instead of a write and a rename, and the same
    // file in the end.
    //
    // A folder is never replaced, and neither is a file that is there but
    // cannot be read: that is a fault of the disk, and writing over the
    // file would hide it. The look comes before the read because another
    // run may save the target at any moment: its rename always leaves a
    // whole file under the name, so a file seen here can still be read,
    // whereas a read that failed on a missing file could be followed by a
    // look that finds the other run's file.
    std::string Old;
    bExists = Files.FileExists(Filename);
    if (bExists) {
      const FStatus Read = Files.ReadFile(Filename, Old);
      if (!Read) return NotSaved(Filename, Read.Reason());
      if (What.AreIn(Old)) {
        // A temporary file left by an earlier, interrupted run goes all the same.
        if (!bSwept) Files.Delete(Leftover);
        return FSaveResult{ESaveOutcome::Unchanged, FStatus::Ok()};
      }
    }
  }
  // A rename replaces read-only files too, so their protection is kept here
  // (a missing file is never read-only), with the reason the system gives a
  // write that it refuses.
  if (bExists && Files.IsReadOnly(Filename)) return NotSaved(Filename, appSystemReason(EACCES));

  const INT Slash = static_cast<INT>(Filename.Raw().rfind(u'/'));
  if (Slash > 0 && !bFolderExists) {
    const FStatus Made = Files.MakeDirectory(Filename.Left(Slash));
    if (!Made) return NotSaved(Filename, Made.Reason());
  }

  // A temporary file left by an earlier, interrupted run may be read-only.
  if (!bSwept) Files.Delete(Leftover);
  FString Temp;
  {
    const std::string_view Bytes = What.Get();
    // A new file appears whole in one step where the manager can do that;
    // a file that is there (or came meanwhile) is replaced by a rename.
    if (!bExists && Files.CreateWholeFile(Filename, Bytes)) return FSaveResult{ESaveOutcome::Written, FStatus::Ok()};
    if (!bExists && Files.IsDirectory(Filename)) return NotSaved(Filename, appSystemReason(EISDIR));
    const FStatus Written = WriteTemporary(Files, Filename, Bytes, Temp, bSwept);
    if (!Written) return NotSaved(Filename, Written.Reason());
  }
  const FStatus Moved = Files.Rename(Temp, Filename);
  if (Moved) return FSaveResult{ESaveOutcome::Written, FStatus::Ok()};
  Files.Delete(Temp);
  return NotSaved(Filename, Moved.Reason());
}

}  // namespace

FSaveResult appSaveTextFile(FFileManager& Files, const FString& Text, const FString& Filename, const FTextForm* Form,
                            bool bSwept, bool bFolderExists, bool bLikelyNew) {
  FSaveBytes What(Text, Form ? *Form : FTextForm());
  return SaveFile(Files, What, Filename, bSwept, bFolderExists, bLikelyNew);
}

FSaveResult appSaveBytesFile(FFileManager& Files, std::string_view Bytes, const FString& Filename, bool bSwept,
                             bool bFolderExists, bool bLikelyNew) {
  FSaveBytes What(Bytes);
  return SaveFile(Files, What, Filename, bSwept, bFolderExists, bLikelyNew);
}

ESaveOutcome appSaveTextFile(const FString& Text, const FString& Filename, const FTextForm* Form, bool bSwept) {
  return appSaveTextFile(*GFileManager, Text, Filename, Form, bSwept).Outcome;
}

bool appSaveStringToFile(const FString& Text, const FString& Filename, const FTextForm* Form) {
  return appSaveTextFile(Text, Filename, Form) != ESaveOutcome::NotSaved;
}
