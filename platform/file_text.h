// Whole-file text load and save over the file manager: free functions over
// the file interface, so a run may load and save through any manager (the
// deferred one of platform/deferred_file_manager.h saves through these on a
// thread of its own). The forms without a manager use GFileManager.
//
// Byte-order marks and encodings are handled here, once, so that the rest of
// the system only ever sees text; a mark is never part of the text:
//   - UTF-16 LE (FF FE) and BE (FE FF) with their mark and an even number of
//     bytes are read as 16-bit code units;
//   - a UTF-8 mark (EF BB BF) is set aside and the bytes after it are read one
//     character per byte, like any other 8-bit file;
//   - every other file (an odd-sized one behind a UTF-16 mark included) is
//     read byte for byte, one character per byte.
// Saving writes the form the text was loaded in, so unchanged text comes back
// byte-identical whatever the bytes (NUL included). 8-bit text holding a
// character above 255 is saved as UTF-16 LE with its mark instead. Saving is
// atomic: a temporary file beside the target, of a name that only this save
// uses, is written and renamed over it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fstring.h"
#include "platform/status.h"

class FFileManager;

class FFileManager;

enum class ETextEncoding { Bytes, Utf8Bom, Utf16LE, Utf16BE };

// How a text was stored on disk.
struct FTextForm {
  ETextEncoding Encoding = ETextEncoding::Bytes;
};

// The text held in file bytes; Form receives how it was stored.
FString DecodeText(std::string_view Bytes, FTextForm& Form);

// The line end a whole text is written with, decided once for the text: a
// text that holds one "\r\n" is a CR LF text, whatever else it holds; else
// one that holds a "\r" is a CR text (its bare "\n", if any, are ordinary
// characters of its lines); else one that holds a "\n" is an LF text. A text
// without any line break counts as CR LF.
enum class ELineEnd : uint8_t { CrLf, Cr, Lf };

// DecodeText with the text's line ends (of the form End receives) turned
// into "\r\n" on the way: the form the source pass reads, made in the one
// copy that decoding makes anyway, so that a file costs no more memory for
// ending its lines otherwise.
FString DecodeTextToCrLf(std::string_view Bytes, FTextForm& Form, ELineEnd& End);
// Loads a whole file as DecodeTextToCrLf gives it; the status as for
// appLoadFileToString.
FStatus appLoadFileToCrLf(FFileManager& Files, FString& Result, const FString& Filename, FTextForm& Form,
                          ELineEnd& End);
// The file bytes for Text in Form. An 8-bit form that cannot hold the text
// gives UTF-16 LE with mark; so does 8-bit text that would read back as
// something else (even-sized and starting like a UTF-16 mark), and 8-bit text
// starting like a UTF-8 mark gets that mark in front. DecodeText of the
// result is always Text again.
std::string EncodeText(const FString& Text, const FTextForm& Form);

// The name of a temporary file that a save of Filename writes first:
// "<Filename>.<process>-<count>.vellicor-tmp". The process number and a
// count of the process's own saves make it a name that no other run can
// choose, so concurrent runs on one project never share one.
FString appSaveTempName(const FString& Filename, unsigned long Process, unsigned Count);
// The process number in a temporary file's name; false for a name that holds
// none (one of an earlier version, "<Filename>.vellicor-tmp", or no
// temporary file at all).
bool appSaveTempOwner(const FString& Name, unsigned long& Process);
// Removes the temporary files in Folder (in the "/"-ending form) that runs
// left behind when they were stopped: every one whose process no longer
// runs, or that holds no process number. A run calls it before it saves.
void appRemoveLeftoverTemporaries(FFileManager& Files, const FString& Folder);
void appRemoveLeftoverTemporaries(const FString& Folder);

// Loads the whole file into Result (Form receives how it was stored). When
// the file cannot be read the status says why (the read's own failure) and
// Result and Form are left untouched.
FStatus appLoadFileToString(FFileManager& Files, FString& Result, const FString& Filename, FTextForm* Form = nullptr);
FStatus appLoadFileToString(FString& Result, const FString& Filename, FTextForm* Form = nullptr);

// What a save did with its target.
enum class ESaveOutcome {
  Written,    // the target now holds the new bytes, put there by this save
  Unchanged,  // the target held exactly these bytes already and was left alone
  NotSaved,   // the target could not be written and is as it was
};

// What a save did, and for NotSaved why: the status names the target (never
// the temporary file) and gives the system's reason ("Permission denied" for
// a read-only target or folder, "Is a directory" for a folder in the target's
// place, "Not a directory" for a file where one of its folders should be).
// Ok for Written and Unchanged.
struct FSaveResult {
  ESaveOutcome Outcome = ESaveOutcome::NotSaved;
  FStatus Status;
};

// Saves Text to Filename in Form (8-bit when none is given), creating missing
// folders. NotSaved when the file could not be written, leaving the target as
// it was and no temporary file behind: a read-only target (that holds other
// bytes), a folder, or a file that cannot be read is refused. The target is
// replaced only by the complete text; a target that holds exactly the bytes
// of the save already is left as it is (nothing is written), read-only or not.
// bSwept: the caller has removed the leftover temporary files of the folder
// (appRemoveLeftoverTemporaries) since this process began, so the save need
// not look for them. bFolderExists: the caller knows the target's folder is
// there (a save into it succeeded before), so it is not made again.
// bLikelyNew: the caller saw no target a moment ago, so the save first tries
// to make the file whole in one step (FFileManager::CreateWholeFile) and
// looks at the target only when that finds one. Safe on several threads at
// once, over a manager that is.
FSaveResult appSaveTextFile(FFileManager& Files, const FString& Text, const FString& Filename,
                            const FTextForm* Form = nullptr, bool bSwept = false, bool bFolderExists = false,
                            bool bLikelyNew = false);
// The same for bytes encoded already (EncodeText): a target that holds
// exactly them is left as it is.
FSaveResult appSaveBytesFile(FFileManager& Files, std::string_view Bytes, const FString& Filename, bool bSwept = false,
                             bool bFolderExists = false, bool bLikelyNew = false);
// The same through GFileManager, giving only the outcome.
ESaveOutcome appSaveTextFile(const FString& Text, const FString& Filename, const FTextForm* Form = nullptr,
                             bool bSwept = false);
// The same, true unless the outcome is NotSaved.
bool appSaveStringToFile(const FString& Text, const FString& Filename, const FTextForm* Form = nullptr);
