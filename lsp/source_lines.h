// A source as the editor's answers read it: its text as loaded, split into
// the lines an editor counts, and on each line the directives written there
// (a backtick in code, or right behind the "//" of a line comment, followed
// by a word). The ranges of diagnostics, the outline and the hover facts
// all come from here; the columns they report are the editor's.
#pragma once

#include <string_view>

#include "platform/file_text.h"
#include "platform/fstring.h"

// One directive as written on a line. Positions are code units of the
// loaded line.
struct SWrittenDirective {
  FString Name;        // the word after the backtick ("define", "remove.start", an unknown word); "else if" for that one
  size_t Start = 0;    // the backtick
  size_t NameEnd = 0;  // after the word (after "if" for "else if")
  // After the ")" that closes the "(" written right after the word (nested
  // parentheses counted); the line's end when that ")" is missing; NameEnd
  // for a directive without "(".
  size_t End = 0;
  bool bArgument = false;  // a "(" follows the word directly
  bool bClosed = false;    // and its ")" is on the line
  size_t ArgumentStart = 0, ArgumentEnd = 0;  // the text between "(" and ")" (or the line's end)

  std::u16string_view Argument(std::u16string_view Line) const {
    return Line.substr(ArgumentStart, ArgumentEnd - ArgumentStart);
  }
};

// One editor line.
struct SSourceLine {
  std::u16string_view Text;  // without its line end
  TArray<SWrittenDirective> Directives;
};

class FSourceLines {
 public:
  // Text: as appLoadFileToString gives it; Encoding: the form it was loaded
  // from, which decides how its units become the editor's columns.
  FSourceLines(FString InText, ETextEncoding InEncoding);
  FSourceLines(const FSourceLines&) = delete;
  FSourceLines& operator=(const FSourceLines&) = delete;

  // The number of lines ("a\n" has two, the second empty).
  INT Count() const { return static_cast<INT>(Lines.size()); }
  // Line Number (1-based); an empty line beyond the end.
  const SSourceLine& Line(INT Number) const;
  // The editor's column of code unit Unit of line Number.
  INT Column(INT Number, size_t Unit) const;
  // The editor's length of line Number.
  INT Length(INT Number) const { return Column(Number, Line(Number).Text.size()); }
  const FString& Text() const { return Loaded; }
  ETextEncoding Encoding() const { return Form; }

 private:
  FString Loaded;
  ETextEncoding Form;
  TArray<SSourceLine> Lines;
  SSourceLine Beyond;
};

// The directives written on Line (one line, without its line end).
TArray<SWrittenDirective> FindWrittenDirectives(std::u16string_view Line);
