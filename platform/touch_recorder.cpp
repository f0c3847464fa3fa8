#include "platform/touch_recorder.h"

FFileManager& FTouchRecorder::Note(const FString& Path) {
  Touched.push_back(Path);
  return Inner;
}

TArray<FString> FTouchRecorder::FindFiles(const FString& Pattern) {
  const size_t Slash = Pattern.Raw().rfind(u'/');
  Note(Slash == std::u16string::npos ? FString(TEXT(".")) : FString(Pattern.Raw().substr(0, Slash == 0 ? 1 : Slash)));
  return Inner.FindFiles(Pattern);
}
FStatus FTouchRecorder::ReadFile(const FString& Path, std::string& Bytes) { return Note(Path).ReadFile(Path, Bytes); }
FStatus FTouchRecorder::WriteFile(const FString& Path, std::string_view Bytes) {
  return Note(Path).WriteFile(Path, Bytes);
}
FStatus FTouchRecorder::WriteNewFile(const FString& Path, std::string_view Bytes) {
  return Note(Path).WriteNewFile(Path, Bytes);
}
FStatus FTouchRecorder::CreateWholeFile(const FString& Path, std::string_view Bytes) {
  return Note(Path).CreateWholeFile(Path, Bytes);
}
FStatus FTouchRecorder::Rename(const FString& From, const FString& To) {
  Note(From);
  return Note(To).Rename(From, To);
}
FStatus FTouchRecorder::Delete(const FString& Path) { return Note(Path).Delete(Path); }
FStatus FTouchRecorder::MakeDirectory(const FString& Path) { return Note(Path).MakeDirectory(Path); }
bool FTouchRecorder::IsDirectory(const FString& Path) { return Note(Path).IsDirectory(Path); }
bool FTouchRecorder::CanList(const FString& Folder) { return Note(Folder).CanList(Folder); }
bool FTouchRecorder::FileExists(const FString& Path) { return Note(Path).FileExists(Path); }
bool FTouchRecorder::FileStamp(const FString& Path, FFileStamp& Stamp) { return Note(Path).FileStamp(Path, Stamp); }
bool FTouchRecorder::IsReadOnly(const FString& Path) { return Note(Path).IsReadOnly(Path); }
bool FTouchRecorder::SameDirectory(const FString& A, const FString& B) {
  Note(A);
  return Note(B).SameDirectory(A, B);
}
