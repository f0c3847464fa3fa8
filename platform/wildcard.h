// File-name wildcards and the order of file listings.
//
// Shared by every file manager, so that the disk of each operating system and
// the in-memory tree list the same names in the same order.
#pragma once

#include <string_view>

#include "platform/fstring.h"

// True when Name matches Pattern: "*" stands for any run of characters (also
// none), "?" for exactly one, every other character for itself ignoring ASCII
// letter case. Names reach us as their bytes (code units up to 255), so only
// ASCII letters are folded: folding Latin-1 would pair unrelated UTF-8 bytes.
bool appWildcardMatch(std::u16string_view Pattern, std::u16string_view Name);

// Splits a listing pattern at its last "/": Folder is everything before it
// ("" when there is none, "/" for a pattern right below the root), Name the
// wildcard part after it.
void appSplitWildcardPath(const FString& Pattern, FString& Folder, FString& Name);

// Sorts file names ascending ignoring ASCII letter case; names that differ
// only in case are ordered by their code units, so the order is total and the
// same on every system.
void appSortFileNames(TArray<FString>& Names);
