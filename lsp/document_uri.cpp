/*
 * Converts between "file:" URIs and "/"-separated paths, and gives paths one form in which they
 * can be compared. UriToPath cuts, decodes and checks a URI but does not resolve its "." and ".."
 * segments; PathToUri normalises first and then encodes. NormalizeDocumentPath works on the text
 * alone, without asking the file system, and DocumentKey builds on it. The platform's rules come
 * in through bWindows, so both sets can be used on either platform.
 */
#include "lsp/document_uri.h"

#include <cctype>

#include "platform/path_style.h"

namespace {

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// "%XX" sequences as their byte; a "%" that starts none stays as it is.
std::string PercentDecode(std::string_view Text) {
  // One pass only: "%41" gives 4 * 16 + 1 = 65, "A", while "%2541" gives "%41" and is not decoded
  // again.
  std::string Out;
  Out.reserve(Text.size());
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '%' && I + 2 < Text.size() && HexValue(Text[I + 1]) >= 0 && HexValue(Text[I + 2]) >= 0) {
      Out += static_cast<char>(HexValue(Text[I + 1]) * 16 + HexValue(Text[I + 2]));
      I += 2;
    } else {
      Out += Text[I];
    }
  }
  return Out;
}

bool IsDriveLetter(TCHAR C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

// True when Path begins "X:" and then ends or goes on with "/".
bool StartsWithDrive(std::u16string_view Path) {
  // "C:" and "C:/a" pass, "C:a" does not, since it names no place from the drive's root.
  return Path.size() >= 2 && IsDriveLetter(Path[0]) && Path[1] == ':' && (Path.size() == 2 || Path[2] == '/');
}

bool IsUnreserved(unsigned char C) {
  return std::isalnum(C) || C == '-' || C == '.' || C == '_' || C == '~';
}

}  // namespace

bool UsesWindowsPaths() { return appPathSeparator() == '\\'; }

bool UriToPath(std::string_view Uri, bool bWindows, FString& Path) {
  if (Uri.size() < 5) return false;
  for (size_t I = 0; I < 5; ++I) {
    if (std::tolower(static_cast<unsigned char>(Uri[I])) != "file:"[I]) return false;
  }
  std::string_view Rest = Uri.substr(5);
  // Cut before decoding, so that a "%23" or "%3F" inside a file name stays part of the path.
  const size_t End = Rest.find_first_of("?#");
  if (End != std::string_view::npos) Rest = Rest.substr(0, End);
  std::string Host;
  if (Rest.substr(0, 2) == "//") {
    Rest.remove_prefix(2);
    const size_t Slash = Rest.find('/');
    Host = PercentDecode(Rest.substr(0, Slash));
    Rest = Slash == std::string_view::npos ? std::string_view() : Rest.substr(Slash);
  }
  for (char& C : Host) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  // "localhost" means this machine, the same as an empty host.
  if (Host == "localhost") Host.clear();
  FString Decoded = FString::FromBytes(PercentDecode(Rest));
  if (bWindows) {
    for (TCHAR& C : Decoded.Raw()) {
      if (C == '\\') C = '/';
    }
    if (!Host.empty()) {
      Decoded = FString(TEXT("//")) + FString::FromBytes(Host) + Decoded;
    } else if (Decoded.Len() >= 3 && Decoded[0] == '/' && StartsWithDrive(std::u16string_view(Decoded).substr(1))) {
      // A URI writes a drive as "/C:/a"; the leading "/" belongs to the URI and not to the path.
      Decoded = Decoded.Mid(1);
    }
  } else if (!Host.empty()) {
    return false;
  }
  if (!IsAbsoluteDocumentPath(Decoded, bWindows)) return false;
  Path = Decoded;
  return true;
}

std::string PathToUri(const FString& Path, bool bWindows) {
  FString Normal = NormalizeDocumentPath(Path, bWindows);
  std::string Uri = "file://";
  std::u16string_view Rest = Normal;
  if (bWindows && Rest.substr(0, 2) == u"//") {
    // A network path: its server is the URI's host.
    Rest.remove_prefix(2);
  } else if (bWindows && StartsWithDrive(Rest)) {
    Uri += '/';
    Uri += static_cast<char>(Rest[0]);
    Uri += ':';
    Rest.remove_prefix(2);
  }
  static const char Hex[] = "0123456789ABCDEF";
  for (char C : FString(Rest).ToBytes()) {
    // Unsigned, so that bytes from 128 up give table indexes between 0 and 15.
    const unsigned char Byte = static_cast<unsigned char>(C);
    if (IsUnreserved(Byte) || Byte == '/') {
      Uri += C;
    } else {
      Uri += '%';
      Uri += Hex[Byte >> 4];
      Uri += Hex[Byte & 15];
    }
  }
  return Uri;
}

// Drops empty and "." segments and a trailing "/", so "/W//Mod/./" gives "/W/Mod"; a bare root
// keeps its "/".
FString NormalizeDocumentPath(const FString& Path, bool bWindows) {
  std::u16string Text = Path.Raw();
  if (bWindows) {
    for (TCHAR& C : Text) {
      if (C == '\\') C = '/';
    }
  }
  // The part that ".." never climbs above: the root, a drive or a server.
  std::u16string Root;
  std::u16string_view Rest = Text;
  if (bWindows && Rest.substr(0, 2) == u"//" && Rest.substr(0, 3) != u"///") {
    Root = u"//";
    Rest.remove_prefix(2);
  } else if (bWindows && StartsWithDrive(Rest)) {
    Root = std::u16string(Rest.substr(0, 2)) + u"/";
    Rest.remove_prefix(2);
  } else if (!Rest.empty() && Rest[0] == '/') {
    Root = u"/";
  }
  // These views point into Text, which must stay unchanged until Out is built.
  TArray<std::u16string_view> Segments;
  while (!Rest.empty()) {
    const size_t Slash = Rest.find('/');
    const std::u16string_view Segment = Rest.substr(0, Slash);
    Rest = Slash == std::u16string_view::npos ? std::u16string_view() : Rest.substr(Slash + 1);
    if (Segment.empty() || Segment == u".") continue;
    if (Segment == u"..") {
      if (!Segments.empty() && Segments.back() != u"..") {
        Segments.pop_back();
      } else if (Root.empty()) {
        // Only a relative path keeps a leading "..": "a/../../b" gives "../b", but "/../b" gives
        // "/b".
        Segments.push_back(Segment);
      }
      continue;
    }
    Segments.push_back(Segment);
  }
  std::u16string Out = Root;
  for (size_t I = 0; I < Segments.size(); ++I) {
    if (I > 0) Out += u'/';
    Out += Segments[I];
  }
  return FString(std::move(Out));
}

// For comparing, not for showing: under the Windows rules A to Z are folded to lower case, other
// letters stay as they are.
std::u16string DocumentKey(const FString& Path, bool bWindows) {
  std::u16string Key = NormalizeDocumentPath(Path, bWindows).Raw();
  if (bWindows) {
    for (TCHAR& C : Key) {
      if (C >= 'A' && C <= 'Z') C = static_cast<TCHAR>(C - 'A' + 'a');
    }
  }
  return Key;
}

bool IsAbsoluteDocumentPath(const FString& Path, bool bWindows) {
  const std::u16string_view Text = Path;
  if (!Text.empty() && (Text[0] == '/' || (bWindows && Text[0] == '\\'))) return true;
  return bWindows && Text.size() >= 3 && IsDriveLetter(Text[0]) && Text[1] == ':' && (Text[2] == '/' || Text[2] == '\\');
}

// Keeps the final "/", so a name can be appended directly. "/W/Mod/" therefore returns itself, and
// a caller wanting the parent must first remove that "/".
FString DocumentFolder(const FString& Path) {
  const size_t Slash = Path.Raw().rfind('/');
  return Slash == std::u16string::npos ? FString() : Path.Left(static_cast<INT>(Slash + 1));
}
