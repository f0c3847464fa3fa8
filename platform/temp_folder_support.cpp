#include "platform/temp_folder_support.h"

#ifndef _WIN32
#include <ftw.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

int RemoveEntry(const char* Path, const struct stat*, int Kind, struct FTW*) {
  if (Kind == FTW_DP) {
    ::rmdir(Path);
  } else {
    ::unlink(Path);
  }
  return 0;
}

}  // namespace

FTempFolder::FTempFolder() {
  char Template[] = "/tmp/vellicor-platform-XXXXXX";
  if (!::mkdtemp(Template)) throw std::runtime_error("mkdtemp failed");
  Root = Template;
}

FTempFolder::~FTempFolder() {
  // Depth first, never following links, so a link loop or a link to a
  // folder outside is removed as the link it is.
  ::nftw(Root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

FString FTempFolder::At(const std::string& Relative) const { return FString::FromBytes(Root + "/" + Relative); }

void FTempFolder::Write(const std::string& Relative, const std::string& Bytes) const {
  std::ofstream Out(Root + "/" + Relative, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!Out) throw std::runtime_error("cannot write test file " + Relative);
}

bool FTempFolder::Read(const std::string& Relative, std::string& Bytes) const {
  std::ifstream In(Root + "/" + Relative, std::ios::binary);
  if (!In) return false;
  Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  return true;
}

FScopedWorkingFolder::FScopedWorkingFolder(const std::string& Folder) {
  char Buffer[PATH_MAX];
  if (!::getcwd(Buffer, sizeof Buffer) || ::chdir(Folder.c_str()) != 0)
    throw std::runtime_error("cannot change the working folder");
  Previous = Buffer;
}

FScopedWorkingFolder::~FScopedWorkingFolder() {
  if (::chdir(Previous.c_str()) != 0) std::perror("chdir back");
}
#endif
