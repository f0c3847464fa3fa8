/*
 * Two independent text rewrites; ConvertSlash must run first, or a path ending in a backslash
 * gains a second separator.
 */
#include "text/paths.h"

#include "text/string_ops.h"

FString ConvertSlash(const FString& Path) { return FStrReplace(Path, u"\\", u"/"); }

FString WithTrailingSlash(const FString& Path) {
  if (Path.Len() > 0 && Path[Path.Len() - 1] == u'/') return Path;
  return Path + TEXT("/");
}
