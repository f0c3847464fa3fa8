// A fresh folder on disk for the tests of the real file manager, the file
// text functions and the launcher; removed with everything in it (read-only
// files, links and link loops included) when the object goes away.
#pragma once

#include <string>

#include "platform/fstring.h"

class FTempFolder {
 public:
  FTempFolder();
  ~FTempFolder();
  FTempFolder(const FTempFolder&) = delete;
  FTempFolder& operator=(const FTempFolder&) = delete;

  // The folder's path, without a trailing "/".
  const std::string& Path() const { return Root; }
  // Root + "/" + Relative, as the system's text.
  FString At(const std::string& Relative) const;
  // Writes a file below the folder directly, past the file manager.
  void Write(const std::string& Relative, const std::string& Bytes) const;
  // The bytes of a file below the folder; false when it cannot be read.
  bool Read(const std::string& Relative, std::string& Bytes) const;

 private:
  std::string Root;
};

// Makes a folder the working folder for the lifetime of the object.
class FScopedWorkingFolder {
 public:
  explicit FScopedWorkingFolder(const std::string& Folder);
  ~FScopedWorkingFolder();
  FScopedWorkingFolder(const FScopedWorkingFolder&) = delete;
  FScopedWorkingFolder& operator=(const FScopedWorkingFolder&) = delete;

 private:
  std::string Previous;
};
