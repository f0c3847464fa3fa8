#include "platform/windows_path.h"

#include <vector>

namespace {

bool IsSeparator(char16_t C) { return C == u'/' || C == u'\\'; }

// Length of the run of separators that starts at From.
size_t RunLength(const std::u16string& Text, size_t From) {
  size_t End = From;
  while (End < Text.size() && IsSeparator(Text[End])) ++End;
  return End - From;
}

}  // namespace

std::u16string WindowsText(const FString& Text) { return FString::FromUtf8(Text.ToBytes()).Raw(); }

std::u16string WindowsPath(const FString& Path) {
  if (Path.IsEmpty()) return u".";
  const std::u16string Text = WindowsText(Path);

  size_t Lead = RunLength(Text, 0);
  bool bJoined = false;
  for (size_t I = Lead; I < Text.size() && !bJoined; ++I) {
    if (IsSeparator(Text[I])) {
      size_t Run = RunLength(Text, I);
      bJoined = Run >= 2;
      I += Run - 1;
    }
  }
  if (bJoined) Lead = (Lead + 1) / 2;

  std::u16string Out(Lead >= 2 ? 2 : Lead, u'\\');
  Out.reserve(Text.size());
  for (size_t I = RunLength(Text, 0); I < Text.size(); ++I) {
    if (IsSeparator(Text[I])) {
      Out += u'\\';
      I += RunLength(Text, I) - 1;
    } else {
      Out += Text[I];
    }
  }
  return Out;
}

FString FromWindowsText(std::u16string_view Units) { return FString::FromBytes(FString(Units).ToUtf8()); }

namespace {

const std::u16string ExtendedPrefix = u"\\\\?\\";
const std::u16string ExtendedUncPrefix = u"\\\\?\\UNC\\";

bool StartsWith(const std::u16string& Text, const std::u16string& Prefix) {
  return Text.compare(0, Prefix.size(), Prefix) == 0;
}

bool HasDrive(const std::u16string& Path) {
  return Path.size() >= 2 && Path[1] == u':' &&
         ((Path[0] >= u'A' && Path[0] <= u'Z') || (Path[0] >= u'a' && Path[0] <= u'z'));
}

// "C:" alone or followed by a name, without a separator: relative to the
// drive's working folder.
bool IsDriveRelative(const std::u16string& Path) {
  return HasDrive(Path) && (Path.size() == 2 || !IsSeparator(Path[2]));
}

char16_t Upper(char16_t C) { return C >= u'a' && C <= u'z' ? static_cast<char16_t>(C - u'a' + u'A') : C; }

// Length of the root of a path: "C:" or "\\server\share"; 0 for none.
size_t RootOf(const std::u16string& Path) {
  if (HasDrive(Path)) return 2;
  if (Path.size() >= 2 && IsSeparator(Path[0]) && IsSeparator(Path[1])) {
    const size_t Server = Path.find(u'\\', 2);
    if (Server == std::u16string::npos) return Path.size();
    const size_t Share = Path.find(u'\\', Server + 1);
    return Share == std::u16string::npos ? Path.size() : Share;
  }
  return 0;
}

// A fully given path: a drive with its separator, or a network path.
bool IsFull(const std::u16string& Path) { return RootOf(Path) > 0 && !IsDriveRelative(Path); }

// The working folder without an extended prefix.
std::u16string PlainFolder(const std::u16string& Folder) {
  if (StartsWith(Folder, ExtendedUncPrefix)) return u"\\\\" + Folder.substr(ExtendedUncPrefix.size());
  if (StartsWith(Folder, ExtendedPrefix)) return Folder.substr(ExtendedPrefix.size());
  return Folder;
}

// Root, "\", then the segments of Base followed by those of Rest, "." left
// out and ".." taking the segment before it away.
std::u16string Join(const std::u16string& Root, const std::u16string& Base, const std::u16string& Rest) {
  std::vector<std::u16string> Parts;
  for (const std::u16string* Text : {&Base, &Rest}) {
    size_t I = 0;
    while (I < Text->size()) {
      while (I < Text->size() && IsSeparator((*Text)[I])) ++I;
      const size_t Start = I;
      while (I < Text->size() && !IsSeparator((*Text)[I])) ++I;
      const std::u16string Part = Text->substr(Start, I - Start);
      if (Part.empty() || Part == u".") continue;
      if (Part == u"..") {
        if (!Parts.empty()) Parts.pop_back();
        continue;
      }
      Parts.push_back(Part);
    }
  }
  std::u16string Out = Root + u'\\';
  for (size_t K = 0; K < Parts.size(); ++K) {
    if (K) Out += u'\\';
    Out += Parts[K];
  }
  if (!Parts.empty() && !Rest.empty() && IsSeparator(Rest.back())) Out += u'\\';
  return Out;
}

}  // namespace

std::u16string AbsoluteWindowsPath(const std::u16string& Path, const std::u16string& WorkingFolder) {
  if (StartsWith(Path, ExtendedPrefix)) return Path;
  const size_t Root = RootOf(Path);
  if (IsFull(Path)) return Join(Path.substr(0, Root), std::u16string(), Path.substr(Root));
  const std::u16string Folder = PlainFolder(WorkingFolder);
  const size_t FolderRoot = RootOf(Folder);
  const std::u16string Base = Folder.substr(FolderRoot);
  if (IsDriveRelative(Path)) {
    const bool bSameDrive = HasDrive(Folder) && Upper(Folder[0]) == Upper(Path[0]);
    return Join(Path.substr(0, 2), bSameDrive ? Base : std::u16string(), Path.substr(2));
  }
  const std::u16string FolderRootText = Folder.substr(0, FolderRoot);
  if (!Path.empty() && IsSeparator(Path[0])) return Join(FolderRootText, std::u16string(), Path);
  return Join(FolderRootText, Base, Path);
}

std::u16string ApiWindowsPath(const std::u16string& Path, const std::u16string& WorkingFolder) {
  if (StartsWith(Path, ExtendedPrefix)) return Path;
  // A short full path is measured without the working folder.
  if (Path.size() < ExtendedPathFrom && IsFull(Path)) return Path;
  const std::u16string Full = AbsoluteWindowsPath(Path, WorkingFolder);
  if (Full.size() < ExtendedPathFrom) return Path;
  if (HasDrive(Full)) return ExtendedPrefix + Full;
  return ExtendedUncPrefix + Full.substr(2);
}
