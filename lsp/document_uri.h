// Documents are named by file URIs in the protocol and by paths in the
// system (platform/file_manager.h: "/" separators). This turns one into the
// other and gives each file one key, whatever form its path was written in.
//
// bWindows chooses the path rules: drive letters ("C:/x"), network paths
// ("//server/share"), "\" as a separator too and letter case ignored; POSIX
// paths otherwise. The server uses the rules of the system it runs on
// (UsesWindowsPaths); tests name them.
#pragma once

#include <string>
#include <string_view>

#include "platform/fstring.h"

// True on Windows.
bool UsesWindowsPaths();

// The path of a "file:" URI, percent-decoded: "file:///home/a%20b/X.uc" gives
// "/home/a b/X.uc"; with bWindows "file:///c%3A/Mod/X.uc" gives "c:/Mod/X.uc"
// and "file://server/share/X.uc" gives "//server/share/X.uc". The decoded
// bytes are the path's bytes (FString::FromBytes). False for any other
// scheme, for a path that is not absolute, and for a host on POSIX.
bool UriToPath(std::string_view Uri, bool bWindows, FString& Path);
// The "file:" URI of an absolute path: every byte outside the unreserved
// characters and "/" (and a drive's ":") percent-encoded.
std::string PathToUri(const FString& Path, bool bWindows);

// Path with runs of separators made one, "." segments dropped and ".."
// segments applied (never above the root), and no trailing "/" except the
// root's. With bWindows "\" counts as "/" and a leading "//" stays.
FString NormalizeDocumentPath(const FString& Path, bool bWindows);
// The key of the file at Path: its normalised path, with ASCII letters in
// lower case when bWindows. Two paths of one file have one key.
std::u16string DocumentKey(const FString& Path, bool bWindows);
// True for "/x" (and with bWindows "C:/x" or "//server/x").
bool IsAbsoluteDocumentPath(const FString& Path, bool bWindows);
// The folder part of a normalised path up to and with its last "/"; ""
// when there is none.
FString DocumentFolder(const FString& Path);
