#include "platform/file_text.h"

#include <utility>

#include "platform/globals.h"

namespace {

bool StartsWith(std::string_view Bytes, std::string_view Prefix) { return Bytes.substr(0, Prefix.size()) == Prefix; }

const std::string_view MarkUtf16LE("\xFF\xFE", 2);
const std::string_view MarkUtf16BE("\xFE\xFF", 2);
const std::string_view MarkUtf8("\xEF\xBB\xBF", 3);

FString DecodeUtf16(std::string_view Units, bool bBigEndian) {
  std::u16string Out;
  Out.resize(Units.size() / 2);
  const int High = bBigEndian ? 0 : 1;
  for (size_t I = 0; I < Out.size(); ++I) {
    const unsigned char H = static_cast<unsigned char>(Units[2 * I + High]);
    const unsigned char L = static_cast<unsigned char>(Units[2 * I + 1 - High]);
    Out[I] = static_cast<TCHAR>((H << 8) | L);
  }
  return FString(std::move(Out));
}

std::string EncodeUtf16(const std::u16string& Text, bool bBigEndian) {
  std::string Out;
  Out.resize(2 + 2 * Text.size());
  Out[0] = bBigEndian ? '\xFE' : '\xFF';
  Out[1] = bBigEndian ? '\xFF' : '\xFE';
  const int High = bBigEndian ? 0 : 1;
  for (size_t I = 0; I < Text.size(); ++I) {
    Out[2 + 2 * I + High] = static_cast<char>(Text[I] >> 8);
    Out[2 + 2 * I + 1 - High] = static_cast<char>(Text[I] & 0xFF);
  }
  return Out;
}

// The 8-bit bytes of Text behind an optional mark; Text holds no code unit
// above 255.
std::string EncodeBytes(const std::u16string& Text, std::string_view Mark) {
  std::string Out;
  Out.resize(Mark.size() + Text.size());
  Out.replace(0, Mark.size(), Mark);
  for (size_t I = 0; I < Text.size(); ++I) Out[Mark.size() + I] = static_cast<char>(Text[I]);
  return Out;
}

bool FitsInBytes(const std::u16string& Text) {
  for (TCHAR C : Text)
    if (C > 0xFF) return false;
  return true;
}

// True when the 8-bit text begins the way a marked file does, so that
// writing it bare would be read back differently.
bool LooksLikeMark(const std::u16string& Text, std::u16string_view Mark) {
  return Text.compare(0, Mark.size(), Mark) == 0;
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
    return FString::FromBytes(Bytes.substr(3));
  }
  Form.Encoding = ETextEncoding::Bytes;
  return FString::FromBytes(Bytes);
}

std::string EncodeText(const FString& Text, const FTextForm& Form) {
  const std::u16string& Units = Text.Raw();
  switch (Form.Encoding) {
    case ETextEncoding::Utf16LE:
      return EncodeUtf16(Units, false);
    case ETextEncoding::Utf16BE:
      return EncodeUtf16(Units, true);
    case ETextEncoding::Utf8Bom:
      if (!FitsInBytes(Units)) return EncodeUtf16(Units, false);
      return EncodeBytes(Units, MarkUtf8);
    case ETextEncoding::Bytes:
      break;
  }
  if (!FitsInBytes(Units)) return EncodeUtf16(Units, false);
  // A text loaded from an 8-bit file never begins like this; a changed one
  // might, and must still read back as itself.
  if (Units.size() % 2 == 0 && (LooksLikeMark(Units, u"\xFF\xFE") || LooksLikeMark(Units, u"\xFE\xFF")))
    return EncodeUtf16(Units, false);
  if (LooksLikeMark(Units, u"\xEF\xBB\xBF")) return EncodeBytes(Units, MarkUtf8);
  return EncodeBytes(Units, std::string_view());
}

FString appSaveTempName(const FString& Filename) { return Filename + TEXT(".vellicor-tmp"); }

bool appLoadFileToString(FString& Result, const FString& Filename, FTextForm* Form) {
  FTextForm Found;
  FString Text;
  {
    std::string Bytes;
    if (!GFileManager->ReadFile(Filename, Bytes)) return false;
    Text = DecodeText(Bytes, Found);
  }
  Result = std::move(Text);
  if (Form) *Form = Found;
  return true;
}

bool appSaveStringToFile(const FString& Text, const FString& Filename, const FTextForm* Form) {
  // A rename replaces read-only files too, so their protection is kept here.
  if (GFileManager->IsDirectory(Filename)) return false;
  if (GFileManager->FileExists(Filename) && GFileManager->IsReadOnly(Filename)) return false;

  const INT Slash = static_cast<INT>(Filename.Raw().rfind(u'/'));
  if (Slash > 0 && !GFileManager->MakeDirectory(Filename.Left(Slash))) return false;

  const FString Temp = appSaveTempName(Filename);
  // A temporary file left by an earlier, interrupted run may be read-only.
  GFileManager->Delete(Temp);
  bool bSaved;
  {
    const std::string Bytes = EncodeText(Text, Form ? *Form : FTextForm());
    bSaved = GFileManager->WriteFile(Temp, Bytes);
  }
  if (bSaved) bSaved = GFileManager->Rename(Temp, Filename);
  if (!bSaved) GFileManager->Delete(Temp);
  return bSaved;
}
