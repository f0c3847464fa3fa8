/*
 * Runs source lines through the expansion of function calls and checks the resulting text, the
 * changed flag, the reported problems and the recorded call sites. A table case goes through
 * ExpandLine, which reads the code regions of the line and then expands it against the given
 * tables; ExpectCases compares the outcome once NewLine and Problems have turned it into plain
 * strings. The order in which tables are passed matters, as the first one holding a name wins.
 * Tables are handed over as views of the records of an FTable, so that FTable has to outlive the
 * expansion.
 */
#include "symbols/call_expansion.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "symbols/function_declaration.h"

namespace {

FString U(const std::string& Utf8) { return FString::FromUtf8(Utf8); }

// A function table filled from "functions" entries.
struct FTable {
  // View hands out the address of these records, so adding one later could move them and leave an
  // earlier view dangling.
  std::vector<SFunction> Records;
  // The first text of an entry is the declaration with its parameters, the second the body:
  // {"One(x)", "[x]"} makes One(5) become [5].
  explicit FTable(const std::vector<std::pair<std::string, std::string>>& Entries) {
    for (const auto& E : Entries) {
      SFunction F;
      // A declaration that is not accepted fails the test without stopping it: F is still added,
      // and the message names the declaration.
      EXPECT_EQ(ParseFunctionDeclaration(U(E.first), U(E.second), F).Result, EFunctionDeclaration::Accepted) << E.first;
      Records.push_back(F);
    }
  }
  SFunctionTable View() const { return {Records.data(), static_cast<INT>(Records.size())}; }
};

const FTable& Project() {
  // Built on first use and kept until the program ends, so views of it stay valid across tests.
  // The bodies of One and Pair put marks around their arguments, which makes stray blanks and
  // empty arguments visible: Pair(,2) gives <|2>.
  static const FTable Table({
      {"Max2(a,b)", "(a>b?a:b)"},
      {"F(a)", "Clamp(a,0,1)"},
      {"Dbg(Msg)", "Log(\"__CLASS__: Msg\")"},
      {"Pair(a,b)", "<a|b>"},
      {"Where()", "log(here)"},
      {"One(x)", "[x]"},
      {"Twice(v)", "Max2(v,v)"},
      {"Short(v)", "Max2(v)"},
      {"Again(x)", "Again(x)+1"},
      {"Pre(a,ab)", "a-ab"},
      {"Apply(f)", "f(1)"},
      {"Quote(x)", "\"Max2(x,x)\""},
      {"Named(n)", "name=n;__CLASS__.CLASS"},
      {"Cls(CLASS)", "__CLASS__.CLASS"},
      {"Breaks(x)", "x\r\n+x"},
  });
  return Table;
}

// The expansion of Line with the regions it is read with.
SCallExpansion ExpandLine(const std::string& Line, const TArray<SFunctionTable>& Tables, bool bInComment = false) {
  const FString Text = U(Line);
  SCodeState State;
  State.bInBlockComment = bInComment;
  TArray<SCodeRegion> Regions;
  // The regions have to be read before the expansion: with an empty list the expander takes
  // strings and comments for code too.
  ReadCodeRegions(Text.Raw(), State, Regions);
  SCallExpansion Out;
  ExpandCalls(Text.Raw(), Regions, Tables, Out);
  return Out;
}

// An unchanged line leaves Out.Text empty, so the line itself is taken then; otherwise a case that
// expects no expansion would be compared with an empty text.
std::string NewLine(const std::string& Line, const SCallExpansion& Out) {
  return Out.bChanged ? Out.Text.ToUtf8() : Line;
}

// Columns count from 0 in the line as written: in "x = Max2(1);" the call starts at column 4,
// which gives "Max2 takes 2 argument(s), 1 given @4".
std::vector<std::string> Problems(const SCallExpansion& Out) {
  std::vector<std::string> Texts;
  for (const SCallProblem& P : Out.Problems)
    Texts.push_back(P.Text.ToUtf8() + " @" + std::to_string(P.Column) + (P.bStops ? " stops" : ""));
  return Texts;
}

struct FCallCase {
  const char* name;
  std::string Line;
  std::string Expected;                // the line after expansion
  std::vector<std::string> Problems;  // "<text> @<column>", " stops" behind one that ends the expansion
  bool bInComment = false;             // the line starts inside a block comment
};

// The changed flag is derived from the case: where the expected text equals the line, bChanged
// must be clear, so reporting a change that altered nothing fails as well.
void ExpectCases(const std::vector<FCallCase>& Cases, const TArray<SFunctionTable>& Tables) {
  for (const FCallCase& c : Cases) {
    const SCallExpansion Out = ExpandLine(c.Line, Tables, c.bInComment);
    EXPECT_EQ(NewLine(c.Line, Out), c.Expected) << c.name;
    EXPECT_EQ(Out.bChanged, c.Expected != c.Line) << c.name;
    EXPECT_EQ(Problems(Out), c.Problems) << c.name;
  }
}

// A name counts as a call when it is a whole word in code, not behind a dot, with "(" directly
// after it and the matching ")" in code on the same line. In One('a)') the quote does not hide the
// bracket, so the argument is 'a and the rest, '), stays behind the result.
TEST(CallExpansion, WhereACallIs) {
  ExpectCases(
      {
          {"in place, code kept around it", "x = Max2(1,2) + 3;\r\n", "x = (1>2?1:2) + 3;\r\n", {}},
          {"at the line start", "Max2(1,2)+1", "(1>2?1:2)+1", {}},
          {"at the line end without a line end", "1+Max2(1,2)", "1+(1>2?1:2)", {}},
          {"every call, left to right", "x = Max2(1,2) + Max2(3,4);\r\n", "x = (1>2?1:2) + (3>4?3:4);\r\n", {}},
          {"inside a longer name", "MyMax2(1,2); Max2x(1,2); _Max2(1,2); 2Max2(1,2);\r\n",
           "MyMax2(1,2); Max2x(1,2); _Max2(1,2); 2Max2(1,2);\r\n", {}},
          {"letter case matters", "max2(1,2);\r\n", "max2(1,2);\r\n", {}},
          {"a blank before the bracket", "x = Max2 (1,2);\r\n", "x = Max2 (1,2);\r\n", {}},
          {"after a member access", "Other.Max2(1,2);\r\n", "Other.Max2(1,2);\r\n", {}},
          {"after other punctuation", "x=-Max2(1,2)*(Max2(3,4));\r\n", "x=-(1>2?1:2)*((3>4?3:4));\r\n", {}},
          {"in a string or a line comment", "s = \"Max2(1,2)\"; // Max2(3,4)\r\n", "s = \"Max2(1,2)\"; // Max2(3,4)\r\n",
           {}},
          {"after an escaped quote", "t = \"a\\\"Max2(5,6)\"; Max2(7,8);\r\n", "t = \"a\\\"Max2(5,6)\"; (7>8?7:8);\r\n",
           {}},
          {"in a block comment", "/* Max2(1,2) */ Max2(3,4) /* Max2(5,6)\r\n",
           "/* Max2(1,2) */ (3>4?3:4) /* Max2(5,6)\r\n", {}},
          {"in a comment carried from the line before", "Max2(1,2) */ x = Max2(3,4);\r\n",
           "Max2(1,2) */ x = (3>4?3:4);\r\n", {}, true},
          {"without its bracket on the line", "x = Max2(1,\r\n", "x = Max2(1,\r\n", {}},
          {"with its bracket only in a comment", "x = Max2(1,2 // )\r\n", "x = Max2(1,2 // )\r\n", {}},
          {"a quote that opens no name literal is code", "x = One('a)');\r\n", "x = ['a]');\r\n", {}},
          {"a name literal as an argument", "x = One('a.b');\r\n", "x = ['a.b'];\r\n", {}},
      },
      {Project().View()});
}

// A call that has the line to itself, apart from blanks and one optional semicolon, is rewritten
// as a statement: leading blanks stay, and whatever follows becomes ";\r\n". This is why cases
// elsewhere put "+0" behind a single call, which keeps the rule from adding a semicolon and line
// end to their expected text.
TEST(CallExpansion, AStatementOfItsOwn) {
  ExpectCases(
      {
          {"the semicolon written", "\tMax2(1,2);\r\n", "\t(1>2?1:2);\r\n", {}},
          {"the semicolon missing, blanks around", "  Max2(1,2)  \r\n", "  (1>2?1:2);\r\n", {}},
          {"blanks before the semicolon", "\t Max2(3,4) ; \r\n", "\t (3>4?3:4);\r\n", {}},
          {"the last line gets its line end", "Max2(1,2);", "(1>2?1:2);\r\n", {}},
          {"a lone line feed", "Max2(1,2)\n", "(1>2?1:2);\r\n", {}},
          {"a comment behind it is code left in place", "Max2(1,2) // why\r\n", "(1>2?1:2) // why\r\n", {}},
          {"a second statement", "Dbg(start); Count++;\r\n", "Log(\"__CLASS__: start\"); Count++;\r\n", {}},
          {"a wrong call stays", "  Max2(1);\r\n", "  Max2(1);\r\n", {"Max2 takes 2 argument(s), 1 given @2"}},
      },
      {Project().View()});
}

// Parameters are replaced in one pass over the body. For Max2(b, 1), replacing a and then b in
// turn would also hit the inserted b and give (1>1?1:1) instead of (b>1?b:1). Words are matched
// whole: Pre(1,2) turns "a-ab" into "1-2", not "1-1b", and __CLASS__ is one word, so a parameter
// named CLASS leaves it alone.
TEST(CallExpansion, ArgumentsAndParameters) {
  ExpectCases(
      {
          {"an inserted argument is not read for parameters", "x = Max2(b, 1);\r\n", "x = (b>1?b:1);\r\n", {}},
          {"a parameter only as a whole word", "y = F(q);\r\n", "y = Clamp(q,0,1);\r\n", {}},
          {"a parameter inside a body string", "\tDbg(start);\r\n", "\tLog(\"__CLASS__: start\");\r\n", {}},
          {"a parameter that begins another", "Pre(1,2)+0", "1-2+0", {}},
          {"no parameter inside longer words", "Named(7)+0", "name=7;__CLASS__.CLASS+0", {}},
          {"a parameter inside a macro name stays", "Cls(x)+0", "__CLASS__.x+0", {}},
          {"nested brackets and strings", "s = Pair(f(1,2), \"a,b)\\\"c\");\r\n", "s = <f(1,2)|\"a,b)\\\"c\">;\r\n",
           {}},
          {"a string comma is one argument", "s = One(\",\") + Pair(\",\", x);\r\n", "s = [\",\"] + <\",\"|x>;\r\n", {}},
          {"a comment in an argument", "x = Pair(a /* ,) */, b);\r\n", "x = <a /* ,) */|b>;\r\n", {}},
          {"arguments trimmed of blanks", "y = Pair( 1 ,\t2\t);\r\n", "y = <1|2>;\r\n", {}},
          {"an empty argument", "z = Pair(,2);\r\n", "z = <|2>;\r\n", {}},
          {"line breaks leave arguments and bodies", "x = Pair(1,\r\n2) + Breaks(3);", "x = <1|2> + 3+3;", {}},
          {"no parameter, empty list", "x = Where() + Where( );\r\n", "x = log(here) + log(here);\r\n", {}},
          {"one parameter, empty list", "x = One() + One( );\r\n", "x = [] + [];\r\n", {}},
      },
      {Project().View()});
}

// A call with the wrong count stays as written together with its arguments, so the One(1) inside
// Max2(One(1)) is not expanded, while an outer call that fits still is. An empty list counts as 0
// arguments for Max2, but One() is accepted with one empty argument. A problem found in a body has
// no place in the line and takes the column of the written call: Short(5) becomes Max2(5),
// reported at 4, where Short starts.
TEST(CallExpansion, ArgumentCountsThatDoNotFit) {
  ExpectCases(
      {
          {"too few", "x = Max2(1);\r\n", "x = Max2(1);\r\n", {"Max2 takes 2 argument(s), 1 given @4"}},
          {"too many", "x = Max2(1,2,3);\r\n", "x = Max2(1,2,3);\r\n", {"Max2 takes 2 argument(s), 3 given @4"}},
          {"none for two", "x = Max2();\r\n", "x = Max2();\r\n", {"Max2 takes 2 argument(s), 0 given @4"}},
          {"two empty ones for one", "x = One(,);\r\n", "x = One(,);\r\n", {"One takes 1 argument(s), 2 given @4"}},
          {"one for none", "x = Where(1);\r\n", "x = Where(1);\r\n", {"Where takes 0 argument(s), 1 given @4"}},
          {"nine for two, no slot limit", "x = Max2(1,2,3,4,5,6,7,8,9);\r\n", "x = Max2(1,2,3,4,5,6,7,8,9);\r\n",
           {"Max2 takes 2 argument(s), 9 given @4"}},
          {"the wrong call stays whole, the others expand", "x = Max2(One(1)) + One(2);\r\n",
           "x = Max2(One(1)) + [2];\r\n", {"Max2 takes 2 argument(s), 1 given @4"}},
          {"a wrong call in an argument is reported once", "x = Pair(Max2(1), 2);\r\n", "x = <Max2(1)|2>;\r\n",
           {"Max2 takes 2 argument(s), 1 given @9"}},
          {"a wrong call in a body is reported at the line's call", "q = Short(5);\r\n", "q = Max2(5);\r\n",
           {"Max2 takes 2 argument(s), 1 given @4"}},
          {"each wrong call once", "Max2(1) + Max2(2)\r\n", "Max2(1) + Max2(2)\r\n",
           {"Max2 takes 2 argument(s), 1 given @0", "Max2 takes 2 argument(s), 1 given @10"}},
      },
      {Project().View()});
}

// Arguments are expanded first, then inserted, and the result is read again for calls. That second
// reading lets Apply(One) form One(1) and end as [1]. It has to skip the function being expanded,
// or Again(3) would grow without end, and also text that an argument's expansion produced, or
// Pair(Again(1), 2) would gain a second +1.
TEST(CallExpansion, NestedCalls) {
  ExpectCases(
      {
          {"arguments first", "z = Max2(Max2(a,b),c);\r\n", "z = ((a>b?a:b)>c?(a>b?a:b):c);\r\n", {}},
          {"an argument expanded inside a body string", "Dbg(Max2(a,b))+0", "Log(\"__CLASS__: (a>b?a:b)\")+0", {}},
          {"a body calls another function", "q = Twice(5);\r\n", "q = (5>5?5:5);\r\n", {}},
          {"a body names its own function", "q = Again(3);\r\n", "q = Again(3)+1;\r\n", {}},
          {"an expanded argument is not expanded again", "q = Pair(Again(1), 2);\r\n", "q = <Again(1)+1|2>;\r\n", {}},
          {"an own call in an argument of the own call", "q = Again(Again(1));\r\n", "q = Again(Again(1)+1)+1;\r\n",
           {}},
          {"a call made of an argument and the body", "q = Apply(One);\r\n", "q = [1];\r\n", {}},
          {"a call in a body string stays", "q = Quote(1);\r\n", "q = \"Max2(1,1)\";\r\n", {}},
      },
      {Project().View()});
}

TEST(CallExpansion, TheProjectComesBeforeTheFile) {
  // The body WRONG would show up in the result if the file's Max2 were taken before the project's.
  const FTable Local({{"Max2(a,b)", "WRONG"}, {"Wrap(x)", "<<x>>"}, {"Calls(x)", "One(x)"}});
  ExpectCases(
      {
          {"a file function", "Wrap(1)+0", "<<1>>+0", {}},
          {"the project's function of the same name", "Wrap(Max2(1,2))+0", "<<(1>2?1:2)>>+0", {}},
          {"a file function calls a project function", "Calls(2)+0", "[2]+0", {}},
      },
      {Project().View(), Local.View()});
  // With no table to search, the line comes back untouched and without a problem, although it
  // looks like a call.
  ExpectCases({{"no tables", "Max2(1,2)+0", "Max2(1,2)+0", {}}}, {});
  // A record without a name is never called, also not by "(".
  std::vector<SFunction> Nameless(1);
  // The value makes a false match visible: X would appear in place of "(1)".
  Nameless[0].Value = TEXT("X");
  ExpectCases({{"a record without a name", "(1)+f(2)", "(1)+f(2)", {}}}, {{Nameless.data(), 1}});
}

// Line with Depth calls of One nested in each other around "x".
std::string NestedOnes(int Depth) {
  std::string Line;
  // A depth of 2 gives "One(One(x))".
  for (int I = 0; I < Depth; ++I) Line += "One(";
  Line += "x";
  Line.append(Depth, ')');
  return Line;
}

// The expected columns are fixed numbers that fit a limit of 64: "One(" is four characters long,
// so the first call past it starts at 4 + 64 * 4 = 260 behind "y = " and at 9 + 256 = 265 behind
// "One(1) + ". They have to change together with MaxCallNesting. The whole nest stays as written,
// and the One(2) after it is no longer expanded.
TEST(CallExpansion, NestingStopsPastTheLimit) {
  const std::string Deepest = NestedOnes(MaxCallNesting);
  // An expanded One leaves one bracket on either side of x, so the allowed depth gives as many "["
  // as "]".
  std::string Expanded(MaxCallNesting, '[');
  Expanded += "x" + std::string(MaxCallNesting, ']');
  ExpectCases(
      {
          {"as deep as allowed", Deepest + "+0", Expanded + "+0", {}},
          {"one deeper", "y = " + NestedOnes(MaxCallNesting + 1) + " + One(2);",
           "y = " + NestedOnes(MaxCallNesting + 1) + " + One(2);", {"function calls nested too deep: One @260 stops"}},
          {"the calls before stay expanded", "One(1) + " + NestedOnes(200) + ";",
           "[1] + " + NestedOnes(200) + ";", {"function calls nested too deep: One @265 stops"}},
      },
      {Project().View()});
}

TEST(CallExpansion, ATextThatGrowsTooLongStops) {
  // Every level of Max2 doubles the text: 25 levels would be 2^25 times "v".
  std::string Line = "v";
  // The first argument lands twice in the body: Max2(v,1) becomes (v>1?v:1). The written line
  // grows by just 8 characters a level, and 25 levels stay within the nesting limit, so it is the
  // length of the result that stops the expansion.
  for (int I = 0; I < 25; ++I) Line = "Max2(" + Line + ",1)";
  Line = "x = " + Line + ";";
  const SCallExpansion Out = ExpandLine(Line, {Project().View()});
  EXPECT_FALSE(Out.bChanged);
  // One problem, at the Max2 whose text first grows past the limit.
  ASSERT_EQ(Out.Problems.size(), 1u);
  EXPECT_TRUE(Out.Problems[0].Text.Exact(u"function call expansion too long: Max2")) << Out.Problems[0].Text;
  EXPECT_TRUE(Out.Problems[0].bStops);
  // The check accepts whichever Max2 is reported, so it does not depend on the exact length limit.
  EXPECT_EQ(Line.compare(Out.Problems[0].Column, 5, "Max2("), 0);
}

TEST(CallExpansion, CallsWrittenInTheLine) {
  // Covers a call that is kept, a call inside an argument and one whose body calls another
  // function. Positions refer to the line as written: Twice is expected at 34 although Pair before
  // it shrinks from 17 to 13 characters.
  const SCallExpansion Out = ExpandLine("x = Max2(1) + Pair(Max2(1,2),3) + Twice(4);", {Project().View()});
  struct FSite {
    std::string Name;
    // End is one past the closing bracket: Max2(1) starts at 4, is 7 characters long and ends at
    // 11.
    size_t Begin, End;
    bool bExpanded;
    bool operator==(const FSite& O) const {
      return Name == O.Name && Begin == O.Begin && End == O.End && bExpanded == O.bExpanded;
    }
  };
  std::vector<FSite> Sites;
  for (const SCallSite& S : Out.Calls) Sites.push_back({S.Function->Key.ToUtf8(), S.Begin, S.End, S.bExpanded});
  // The Max2 in the body of Twice is no call written in the line.
  const std::vector<FSite> Expected = {
      {"Max2", 4, 11, false}, {"Pair", 14, 31, true}, {"Max2", 19, 28, true}, {"Twice", 34, 42, true}};
  // A failed EXPECT_TRUE would print no sites, so they are spelled out here, as in "Max2[4,11)
  // kept Pair[14,31) ".
  std::string Shown;
  for (const FSite& S : Sites)
    Shown += S.Name + "[" + std::to_string(S.Begin) + "," + std::to_string(S.End) + (S.bExpanded ? ") " : ") kept ");
  EXPECT_TRUE(Sites == Expected) << Shown;
}

TEST(CallExpansion, WithoutRegionsTheWholeLineIsCode) {
  const FString Line = TEXT("s = \"Max2(1,2)\";");
  SCallExpansion Out;
  // The empty region list makes the text between the quotes count as code, unlike the string case
  // in WhereACallIs.
  ExpandCalls(Line.Raw(), {}, {Project().View()}, Out);
  EXPECT_TRUE(Out.Text.Exact(u"s = \"(1>2?1:2)\";")) << Out.Text;
  // The same record is handed in again: nothing of the last line remains.
  ExpandCalls(u"plain;", {}, {Project().View()}, Out);
  EXPECT_FALSE(Out.bChanged);
  EXPECT_TRUE(Out.Text.IsEmpty() && Out.Problems.empty() && Out.Calls.empty());
}

}  // namespace
