// Macros where they are used, end to end on the pass: functions a file
// defines, the definition forms and backtick uses of Unreal Engine 3, the
// name tests of conditions and where each name was defined.
#include <gtest/gtest.h>

#include <string>

#include "engine/pass_fixture.h"

using namespace passtest;

namespace {
// The body is put in as text, with no parentheses added around it or its arguments. So max(1,2)
// must come out as 1>2?1:2, and B(x)+max(x,0) called with 3 as 3*2+3>0?3:0. Several tests below
// spell out this exact text, so a change to the body changes their expected output too.
const FFunctionDef Max{"max(a,b)", "max", "a>b?a:b", {"a", "b"}};
}  // namespace

// These functions are defined with the parenthesised form and mostly called without a backtick.
// FunctionTables lists the project's functions before those of the file, which is why a local max
// never replaces the project's one and is reported as having no effect. A call that can't be
// expanded, because the name is unknown at that point or the argument count is wrong, stays in the
// output as written.
TEST(Macros, FunctionsOfTheFile) {
  // Line numbers in the expected warnings count from 1 over the input of the case. Where a
  // function and a variable are both named A, the character after the name decides: A(2) is the
  // function and gives [2], while `A has no "(" and takes the variable's 1. A call alone on its
  // line gains a semicolon, so SQR(2) becomes 2*2; there.
  const FPassCase Cases[] = {
      Case("called in code from its definition on, not before")
          .In("y = SQR(1);\r\n`define(SQR(x),x*x)\r\ny = SQR(3) + SQR( 4 );\r\n")
          .Out("y = SQR(1);\r\n//`define(SQR(x),x*x)\r\ny = 3*3 + 4*4;\r\n"),
      Case("a call alone on its line is a statement").In("`define(SQR(x),x*x)\r\n\tSQR(2)\r\n").Out("//`define(SQR(x),x*x)\r\n\t2*2;\r\n"),
      Case("the body runs to the parenthesis that closes the directive, strings read as strings")
          .In("`define( Dbg ( m ) , Log(\"(\" $ m $ \")\") )\r\nDbg(x);\r\n")
          .Out("//`define( Dbg ( m ) , Log(\"(\" $ m $ \")\") )\r\nLog(\"(\" $ x $ \")\");\r\n"),
      Case("no parameter, and no body")
          .In("`define(Now(),Level.TimeSeconds)\r\n`define(Nop(x))\r\nt = Now(); Nop(1);\r\n")
          .Out("//`define(Now(),Level.TimeSeconds)\r\n//`define(Nop(x))\r\nt = Level.TimeSeconds; ;\r\n"),
      Case("eight parameters, not nine")
          .In("`define(F(a,b,c,d,e,f,g,h),a+h)\r\n`define(G(a,b,c,d,e,f,g,h,i),i)\r\nF(1,2,3,4,5,6,7,8); G(1,2,3,4,5,6,7,8,9);\r\n")
          .Out("//`define(F(a,b,c,d,e,f,g,h),a+h)\r\n//`define(G(a,b,c,d,e,f,g,h,i),i)\r\n1+8; G(1,2,3,4,5,6,7,8,9);\r\n")
          .Log({WarningAt(2, "G(a,b,c,d,e,f,g,h,i) has more than 8 parameters")}),
      Case("a declaration that cannot be read defines nothing")
          .In("`define(H(a,),a)\r\n`define(K(a a),a)\r\n`define(L(a)\r\nH(1);\r\n")
          .Out("//`define(H(a,),a)\r\n//`define(K(a a),a)\r\n//`define(L(a)\r\nH(1);\r\n")
          .Log({WarningAt(1, "H(a,) is no function declaration"), WarningAt(2, "K(a a) is no function declaration")}),
      Case("project functions are looked up first: a local of their name has no effect")
          .Function(Max)
          .In("`define(max(a,b),LOCAL)\r\nx = max(1,2);\r\n")
          .Out("//`define(max(a,b),LOCAL)\r\nx = 1>2?1:2;\r\n")
          .Log({WarningAt(1, "`define(max) has no effect: max is already defined")}),
      Case("the first local definition holds")
          .In("`define(F(x),[x])\r\n`define(F(x,y),<x>)\r\nF(1);\r\n")
          .Out("//`define(F(x),[x])\r\n//`define(F(x,y),<x>)\r\n[1];\r\n")
          .Log({WarningAt(2, "`define(F) has no effect: F is already defined")}),
      Case("undef and undefine remove a local function; a project one stays")
          .Function(Max)
          .In("`define(F(x),[x])\r\n`define(G(x),<x>)\r\nF(1); G(1);\r\n`undef(F)\r\n`undefine(G)\r\n`undef(max)\r\n"
              "F(2); G(2); max(1,2);\r\n")
          .Out("//`define(F(x),[x])\r\n//`define(G(x),<x>)\r\n[1]; <1>;\r\n//`undef(F)\r\n//`undefine(G)\r\n//`undef(max)\r\n"
               "F(2); G(2); 1>2?1:2;\r\n"),
      Case("defined in an embedded file, it holds in the file that embeds it")
          .File("inc/F.uci", "`define(TWICE(x),x+x)\r\n")
          .In("`include(inc/F.uci,true)\r\ny = TWICE(2);\r\n")
          .Out("//`include(inc/F.uci,true)\r\n//`define(TWICE(x),x+x)\r\ny = 2+2;\r\n"),
      Case("local functions call each other and the project's")
          .Function(Max)
          .In("`define(A(x),B(x)+max(x,0))\r\n`define(B(x),x*2)\r\nz = A(3);\r\n")
          .Out("//`define(A(x),B(x)+max(x,0))\r\n//`define(B(x),x*2)\r\nz = 3*2+3>0?3:0;\r\n"),
      Case("calls with the wrong count, and calls in strings and comments")
          .In("`define(F(x),[x])\r\nF(1,2); s = \"F(1)\"; // F(2)\r\n")
          .Out("//`define(F(x),[x])\r\nF(1,2); s = \"F(1)\"; // F(2)\r\n")
          .Log({ErrorAt(2, "F takes 1 argument(s), 2 given")}),
      Case("a definition in a skipped block defines nothing")
          .In("`ifdef(NO)\r\n`define(F(x),[x])\r\n`endif\r\nF(1);\r\n")
          .Out("//`ifdef(NO)\r\n//`define(F(x),[x])\r\n//`endif\r\nF(1);\r\n"),
      Case("clean mode leaves the definition out").With(CLEAN).In("`define(F(x),[x])\r\nF(1);\r\n").Out("[1];\r\n"),
      Case("a function and a variable may share a name")
          .In("`define(A,1)\r\n`define(A(x),[x])\r\nx = A(2) + `A;\r\n")
          .Out("//`define(A,1)\r\n//`define(A(x),[x])\r\nx = [2] + 1;\r\n"),
      Case("the trace of a definition, with its place, and of a call")
          .With(DEBUG)
          .In("`define(SQR(x),x*x)\r\n`define(SQR(y),y)\r\nSQR(2);\r\n")
          .Out("//`define(SQR(x),x*x)\r\n//`define(SQR(y),y)\r\n2*2;\r\n")
          .Log({"...directive `define found. Local function SQR(x) defined.", "......value: x*x", DefinedAt(1),
                "...directive `define found. Local function SQR(y) defined.", "......value: y",
                WarningAt(2, "`define(SQR) has no effect: SQR is already defined"), AlreadyDefinedAt(1),
                "...function detected: SQR(x).", "......key: SQR", "......value: x*x", "......parameters: 1"}),
      Case("where a function of an embedded file was defined")
          .With(DEBUG)
          .File("inc/F.uci", "\r\n`define(F(),1)\r\n")
          .In("`include(inc/F.uci,true)\r\n")
          .Out("//`include(inc/F.uci,true)\r\n\r\n//`define(F(),1)\r\n")
          .Log({"...directive `include found", "......embedding file: inc/F.uci", ".........parsing file: true",
                ".........successful", "...directive `define found. Local function F() defined.", "......value: 1",
                DefinedAt(2, "inc/F.uci")}),
  };
  // F, G and SQR are defined again in case after case with no warning expected for it, so a
  // definition made in one pass must not be visible in the next.
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// This test pins the limit from both sides: the 1024th function still works, and the 1025th is
// refused with a warning while the pass goes on and writes the rest of the file.
TEST(Macros, ManyFunctionsOfOneFile) {
  // 256 functions at least; past the room of the table a definition is a
  // warning and defines nothing.
  std::string In, Out;
  // The bound is inclusive, so this writes 1025 definitions, F0 to F1024, and exactly the last one
  // is over the limit.
  for (int I = 0; I <= 1024; ++I) {
    // Each function gets a body of its own, so the expanded call shows which definition was found:
    // F255() can only become v255 if the lookup reached the right row.
    In += "`define(F" + std::to_string(I) + "(),v" + std::to_string(I) + ")\r\n";
    // A definition line is commented out whether or not it took effect, so the refused F1024 looks
    // like the others in the output.
    Out += "//`define(F" + std::to_string(I) + "(),v" + std::to_string(I) + ")\r\n";
  }
  // The calls pick the edges: the first function, the 256th, the last one that fits and the first
  // one that doesn't.
  In += "x = F0() + F255() + F1023() + F1024();\r\n";
  // F1024() stays as written because no function of that name exists, and an unknown call in code
  // isn't a problem of its own.
  Out += "x = v0 + v255 + v1023 + F1024();\r\n";
  ExpectPass(Case("1024 functions, not 1025")
                 .In(In)
                 .Out(Out)
                 .Log({WarningAt(1025, "`define(F1024) has no effect: a file defines at most 1024 functions")}));
}

// In this form the value is the rest of the line with blanks trimmed at both ends, and a "("
// directly after the name makes it a function. A blank before the "(" leaves no name to define,
// which gives a warning. The Locals text holds each variable as name=value followed by ||, in the
// order of definition.
TEST(Macros, DefinitionFormsOfUnrealEngine3) {
  // Values are stored with their backticks and inserted only at the use, so a name may be defined
  // after the value that mentions it. With A as `B + 1 and C as `A, the use `C goes through `A and
  // `B and ends as 2 + 1, although B is defined last. The same holds for log calls: the one inside
  // L is left alone in the definition and deleted only where `L inserts it, hence two log messages
  // in that case.
  const FPassCase Cases[] = {
      Case("a variable with the rest of the line, trimmed")
          .In("`define MAXP 16\r\n`define\tA \t 1 + 2 \t\r\nvar int P[`MAXP];\r\n")
          .Out("//`define MAXP 16\r\n//`define\tA \t 1 + 2 \t\r\nvar int P[16];\r\n")
          .Locals("MAXP=16||A=1 + 2||"),
      Case("nothing after the name: the value null")
          .In("`define DEBUG\r\n`ifdef(DEBUG)\r\nx = `DEBUG;\r\n`endif\r\n")
          .Out("//`define DEBUG\r\n//`ifdef(DEBUG)\r\nx = null;\r\n//`endif\r\n")
          .Locals("DEBUG=null||"),
      Case("the text is taken as written: a backslash inside it and a comment after it")
          .In("`define P a\\b\r\n`define Q 1 // one\r\n")
          .Out("//`define P a\\b\r\n//`define Q 1 // one\r\n")
          .Locals("P=a\\b||Q=1 // one||"),
      Case("a function")
          .In("`define SQR(x) ((x)*(x))\r\ny = `SQR(a+1) + SQR(2);\r\n")
          .Out("//`define SQR(x) ((x)*(x))\r\ny = ((a+1)*(a+1)) + ((2)*(2));\r\n"),
      Case("a function without its parenthesis is no declaration")
          .In("`define F(a b\r\n`define G(a b) x\r\n")
          .Out("//`define F(a b\r\n//`define G(a b) x\r\n")
          .Log({WarningAt(1, "F(a b is no function declaration"), WarningAt(2, "G(a b) is no function declaration")}),
      Case("blanks before the parenthesis: the warning, and nothing defined")
          .In("`define (X)\r\n`define\t(Y)\r\n")
          .Out("//`define (X)\r\n//`define\t(Y)\r\n")
          .Log({WarningAt(1, "`define needs its \"(\" right after the name"),
                WarningAt(2, "`define needs its \"(\" right after the name")})
          .Locals(""),
      Case("a second definition has no effect, as in the other form")
          .Global("G", "1")
          .In("`define A 1\r\n`define(A,2)\r\n`define A 3\r\n`define G 4\r\n")
          .Out("//`define A 1\r\n//`define(A,2)\r\n//`define A 3\r\n//`define G 4\r\n")
          .Log({WarningAt(2, "`define(A) has no effect: A is already defined"),
                WarningAt(3, "`define(A) has no effect: A is already defined"),
                WarningAt(4, "`define(G) has no effect: G is already defined")}),
      Case("undefine is undef")
          .In("`define A\r\n`undefine( A )\r\n`ifdef(A)\r\nx\r\n`endif\r\n")
          .Out("//`define A\r\n//`undefine( A )\r\n//`ifdef(A)\r\n//x\r\n//`endif\r\n")
          .Locals(""),
      Case("both spellings on one line; a word that only begins like them is neither")
          .With(CLEAN)
          .In("`define A\r\n`define B\r\n`undef(A) `undefine(B)\r\n`define C\r\n`undefx(C)\r\n")
          .Out("//`undefx(C)\r\n")
          .Log({WarningAt(5, "unknown directive `undefx")})
          .Locals("C=null||"),
      Case("undefine in debug mode, of a function and of a variable")
          .With(DEBUG)
          .In("`define F(x) x\r\n`define F 1\r\n`undefine(F)\r\n`undefine(G)\r\n")
          .Out("//`define F(x) x\r\n//`define F 1\r\n//`undefine(F)\r\n//`undefine(G)\r\n")
          .Log({"...directive `define found. Local function F(x) defined.", "......value: x", DefinedAt(1),
                "...directive `define found. Local variable F defined.", "......defined value equals 1.", DefinedAt(2),
                "...directive `undefine found. Local function F undefined.",
                "...directive `undefine found. Local variable F undefined.",
                "...directive `undefine found. Local variable G undefined."})
          .Locals(""),
      Case("what a definition defines is data: its uses wait, its directives do not run")
          .In("`define A `B + 1\r\n`define E `endif\r\n`define(C,`A)\r\n`define B 2\r\nx = `C;\r\n")
          .Out("//`define A `B + 1\r\n//`define E `endif\r\n//`define(C,`A)\r\n//`define B 2\r\nx = 2 + 1;\r\n")
          .Locals("A=`B + 1||E=`endif||C=`A||B=2||"),
      Case("calls around a definition on its line are expanded, those it defines are not")
          .Function(Max)
          .In("x = max(1,2); `define M max(3,4)\r\n`define(A,1) y = max(5,6);\r\n")
          .Out("x = 1>2?1:2; //`define M max(3,4)\r\n//`define(A,1) y = 5>6?5:6;\r\n")
          .Locals("M=max(3,4)||A=1||"),
      Case("log calls around a definition on its line are deleted, those it defines are not")
          .With(DELETELOG)
          .In("log(\"a\"); `define L log(\"b\");\r\n\t`L\r\n")
          .Out("; //`define L log(\"b\");\r\n\t;\r\n")
          .Log({"...UScript log function found and deleted.", "...UScript log function found and deleted."})
          .Locals("L=log(\"b\");||"),
      Case("a line before the definition runs as usual")
          .With(DEBUG)
          .In("`log(hi) `define A 1\r\n")
          .Out("//`log(hi) //`define A 1\r\n")
          .Log({"...directive `define found. Local variable A defined.", "......defined value equals 1.", DefinedAt(1),
                "...hi"}),
  };
  // In the debug case `undefine(F) removes the function and the variable of that name and traces
  // both, while `undefine(G) traces a variable even though G was never defined.
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// A definition goes on when its line ends in a backslash, and blanks after the backslash don't
// matter. The pieces are trimmed and joined with one blank, so "[x \" followed by "]" is the body
// "[x ]" and G(3) gives [3 ]. The physical lines are still written one by one behind "//", which
// keeps the line count of the output equal to that of the input outside clean mode.
TEST(Macros, DefinitionsContinuedWithABackslash) {
  // Line macros count physical lines, not joined ones: after a definition over three lines,
  // __LINE__ gives 4. Clean mode drops the definition's lines but not their numbers, so
  // __RELATIVE_LINE__ is 4 on what is only the second line written. In the skipped block the first
  // `endif belongs to the continued definition and must not close the block; the second one does.
  const FPassCase Cases[] = {
      Case("the pieces joined with one blank; the lines stay, commented out")
          .In("`define LONG a \\\r\n   b \\  \r\n c\r\nx = `LONG; y = __LINE__;\r\n")
          .Out("//`define LONG a \\\r\n//   b \\  \r\n// c\r\nx = a b c; y = 4;\r\n")
          .Locals("LONG=a b c||")
          .Counters(5, 5, 4),
      Case("clean mode leaves them out with it; the lines after keep their numbers")
          .With(CLEAN)
          .In("a\r\n`define L 1 \\\r\n2\r\nb=`L r=__RELATIVE_LINE__\r\n")
          .Out("a\r\nb=1 2 r=4\r\n")
          .Counters(3, 5, 4),
      Case("a function, either form")
          .In("`define(F(x), x + \\\r\n 1)\r\n`define G(x) [x \\\r\n]\r\ny = F(2) + G(3);\r\n")
          .Out("//`define(F(x), x + \\\r\n// 1)\r\n//`define G(x) [x \\\r\n//]\r\ny = 2 + 1 + [3 ];\r\n"),
      Case("a continued line is no line of its own: its directive does not run")
          .In("`ifdef(NO)\r\n`define A 1 \\\r\n`endif\r\n`endif\r\nx\r\n")
          .Out("//`ifdef(NO)\r\n//`define A 1 \\\r\n//`endif\r\n//`endif\r\nx\r\n")
          .Locals(""),
      Case("in an active block, a continued directive is text too")
          .In("`define A 1 \\\r\n`endif \\\r\n`log(x)\r\n")
          .Out("//`define A 1 \\\r\n//`endif \\\r\n//`log(x)\r\n")
          .Locals("A=1 `endif `log(x)||"),
      Case("a backslash on the last line continues nothing").In("`define A 1 \\").Out("//`define A 1 \\").Locals("A=1 \\||"),
      Case("a backslash at the end of a line that defines nothing is text")
          .In("x = 1; \\\r\n`log(a) \\\r\ny\r\n")
          .Out("x = 1; \\\r\n//`log(a) \\\r\ny\r\n")
          .Log({"...a"}),
      Case("a string on a continued line is read as a string")
          .In("`define S \"a`b\" \\\r\n \"c\"\r\ns = `S;\r\n")
          .Out("//`define S \"a`b\" \\\r\n// \"c\"\r\ns = \"a`b\" \"c\";\r\n"),
      Case("the lines of an embedded file continue inside it")
          .File("inc/D.uci", "`define D 1 \\\r\n2\r\n")
          .In("`include(inc/D.uci,true)\r\nx = `D;\r\n")
          .Out("//`include(inc/D.uci,true)\r\n//`define D 1 \\\r\n//2\r\nx = 1 2;\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Each written line has its own entry in the map, and the pieces of a continued definition must
// not all point at the line where it begins.
TEST(Macros, ContinuedLinesMapToTheirOwnLines) {
  const FPassOutcome Out = RunPass(Case("map").In("`define A 1 \\\r\n2 \\\r\n3\r\nx\r\n"));
  // This is the path the fixture gives the file under test; the same file shows up as Test.uc and
  // Test where the tests insert __FILE__ and __CLASS__.
  const std::string Input = "classes/preprocessor/Test.uc";
  EXPECT_EQ(Out.Map, (std::vector<std::string>{Input + ":1", Input + ":2", Input + ":3", Input + ":4"}));
}

// InsertMacroUses does this work: Expand finds each backtick and Insert chooses by a fixed order,
// first a name already being inserted, then the nesting bound, built-in macros, functions and last
// variables. Insert returns the position it was given when the name is nothing it knows. Expand
// then keeps the backtick, and in code the name is later reported as an unknown directive.
TEST(Macros, BacktickUses) {
  // The brackets show where the argument landed and that the body was used. With one parameter,
  // Q() is a call with an empty argument and gives [], while Q(1,2) is an error.
  const FFunctionDef Q{"Q(x)", "Q", "[x]", {"x"}};
  // In code, `Q(1) just loses its backtick and the line's later call step expands it. After "." or
  // a name character that step would see no call, so a.`Q(3) and b`Q(4) are expanded in place to
  // a.[3] and b[4]. A call with no closing parenthesis shows the same split: in code it becomes
  // Q(1, without the backtick, but in a string the backtick stays. With S as `S+`A, the inner S is
  // active and turns into plain text, so `S ends as S+2+1.
  const FPassCase Cases[] = {
      Case("a variable in code: the line is code")
          .In("`define(A,5)\r\nx = `A; y = 1;\r\n`A = 2;\r\n")
          .Out("//`define(A,5)\r\nx = 5; y = 1;\r\n5 = 2;\r\n"),
      Case("braces let a use stand inside a word").In("`define(X,pot)\r\nhippo`{X}amus = `{X}`{X};\r\n").Out("//`define(X,pot)\r\nhippopotamus = potpot;\r\n"),
      Case("in strings and comments").In("`define(V,7)\r\ns = \"v`{V} `V\"; // `V\r\n/* `V */\r\n").Out("//`define(V,7)\r\ns = \"v7 7\"; // 7\r\n/* 7 */\r\n"),
      Case("a global variable").Global("VERSION", "2").In("v = `VERSION;\r\n").Out("v = 2;\r\n"),
      Case("a call in code, in a string and inside a word")
          .Function(Q)
          .In("y = `Q(1); s = \"`Q(2)\"; a.`Q(3); b`Q(4);\r\n")
          .Out("y = [1]; s = \"[2]\"; a.[3]; b[4];\r\n"),
      Case("a function used without parentheses is called with none")
          .In("`define(Now(),T)\r\n`define(One(x),<x>)\r\nx = `Now + `{Now} + `One;\r\n")
          .Out("//`define(Now(),T)\r\n//`define(One(x),<x>)\r\nx = T + T + <>;\r\n"),
      Case("built-in macros written with a backtick")
          .In("x = `__LINE__;\r\n`__LINE__\r\nf = \"`__FILE__ `{__CLASS__}\";\r\n")
          .Out("x = 1;\r\n2\r\nf = \"Test.uc Test\";\r\n"),
      Case("directive names come first").Global("if", "1").Global("write", "2").In("x = `if;\r\n").Out("x = //`if;\r\n"),
      Case("unknown names: a warning in code, text in strings and comments")
          .In("x = `NOPE + `{NOPE}; s = \"`NOPE `{NOPE}\"; // `NOPE\r\n")
          .Out("x = //`NOPE + //`{NOPE}; s = \"`NOPE `{NOPE}\"; // `NOPE\r\n")
          .Log({WarningAt(1, "unknown directive `NOPE"), WarningAt(1, "unknown directive `{NOPE}")}),
      Case("the word of a use ends at a dot").In("`define(Obj,Pawn)\r\nx = `Obj.Health;\r\n").Out("//`define(Obj,Pawn)\r\nx = Pawn.Health;\r\n"),
      Case("uses inside values are inserted; a name is text inside its own value")
          .In("`define A `B+1\r\n`define B 2\r\n`define S `S+`A\r\nx = `A; y = `S;\r\n")
          .Out("//`define A `B+1\r\n//`define B 2\r\n//`define S `S+`A\r\nx = 2+1; y = S+2+1;\r\n"),
      Case("an inserted value reads as written there: calls, macros, namespaces")
          .Function(Max)
          .Namespace("TAG", "MyTag")
          .In("`define M max(1,2)\r\n`define L __LINE__ TAG\r\nx = `M; y = `L;\r\n")
          .Out("//`define M max(1,2)\r\n//`define L __LINE__ TAG\r\nx = 1>2?1:2; y = 3 MyTag;\r\n"),
      Case("a use in a body is inserted where the body goes")
          .In("`define(F(x),x+`K)\r\n`define K 5\r\ny = F(1); z = `F(2);\r\n")
          .Out("//`define(F(x),x+`K)\r\n//`define K 5\r\ny = 1+5; z = 2+5;\r\n"),
      Case("a call written with a backtick in code is the call: its own name inside stays")
          .In("`define(Clamp(x),Clamp(x,0,1))\r\ny = `Clamp(v);\r\n")
          .Out("//`define(Clamp(x),Clamp(x,0,1))\r\ny = Clamp(v,0,1);\r\n"),
      Case("a call with the wrong count stays without its backtick, an error")
          .Function(Q)
          .In("x = `Q(1,2); s = \"`Q()`Q(3,4)\";\r\n")
          .Out("x = Q(1,2); s = \"[]Q(3,4)\";\r\n")
          .Log({ErrorAt(1, "Q takes 1 argument(s), 2 given"), ErrorAt(1, "Q takes 1 argument(s), 2 given")}),
      Case("a call without its parenthesis on the line")
          .Function(Q)
          .In("x = `Q(1,\r\ns = \"`Q(2\";\r\n")
          .Out("x = Q(1,\r\ns = \"`Q(2\";\r\n"),
      Case("not inserted in skipped lines").In("`ifdef(NO)\r\nx = `A;\r\n`endif\r\n").Out("//`ifdef(NO)\r\n//x = `A;\r\n//`endif\r\n"),
      Case("an embedded file's name from a use")
          .File("inc/A.uci", "a\r\n")
          .In("`define DIR inc\r\n`include(`DIR/A.uci)\r\n")
          .Out("//`define DIR inc\r\n//`include(inc/A.uci)\r\na\r\n"),
      Case("a message from a use").In("`define WHO Ann\r\n`log(by `WHO)\r\n").Out("//`define WHO Ann\r\n//`log(by Ann)\r\n").Log({"...by Ann"}),
      Case("the trace of a use")
          .With(DEBUG)
          .Global("A", "5")
          .In("x = `A + `{A} + `__LINE__;\r\n")
          .Out("x = 5 + 5 + 1;\r\n")
          .Log({"...macro use `A found. Value inserted: 5", "...macro use `{A} found. Value inserted: 5",
                "...macro __LINE__ found. Value inserted: 1"}),
      Case("a log call that a use inserts is deleted")
          .With(DELETELOG)
          .In("`define L log(\"x\");\r\n\t`L\r\n")
          .Out("//`define L log(\"x\");\r\n\t;\r\n")
          .Log({"...UScript log function found and deleted."}),
      Case("a numbered name hands out a number per use").In("a = `__NUMERATE_CPP__; b = `{__NUMERATE_CPP__};\r\n").Out("a = 0; b = 1;\r\n"),
  };
  // In the last case each use draws a fresh number, 0 and then 1, so a use has to be evaluated
  // exactly once; a second evaluation would skip a number.
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// The two cases hit the two separate bounds of FUseExpander: the length, checked in Expand after
// each insertion, and the depth, checked in Insert before the name is looked up. Both end in Stop,
// which names the use written in the line itself. The errors therefore show `V0 and `{C0}, with
// the braces as written, and not the inner name at which the bound was reached.
TEST(Macros, RunawayUsesEndTheFile) {
  // Each value holds the next name twice: 2^21 characters by the 21st.
  std::string Doubling;
  // These are V0 to V20. The nesting stays shallow at 22 names, so the length bound is the one
  // that is reached and not the depth bound.
  for (int I = 0; I < 21; ++I)
    Doubling += "`define V" + std::to_string(I) + " `V" + std::to_string(I + 1) + "`V" + std::to_string(I + 1) + "\r\n";
  Doubling += "`define V21 x\r\n";
  std::string Chain;
  for (int I = 0; I <= 64; ++I) Chain += "`define C" + std::to_string(I) + " `C" + std::to_string(I + 1) + "\r\n";
  const FPassCase Cases[] = {
      Case("grown past the bound")
          .In(Doubling + "y = `V0;\r\n")
          .FileError()
          .Out([&] {
            std::string Out;
            for (int I = 0; I < 21; ++I)
              Out += "//`define V" + std::to_string(I) + " `V" + std::to_string(I + 1) + "`V" + std::to_string(I + 1) + "\r\n";
            // The line with the failing use is not written at all; the output stops after the
            // definitions before it.
            return Out + "//`define V21 x\r\n";
          }())
          .Log({"...ERROR: macro use expansion too long: `V0", ErrorAt(23, "macro use expansion too long: `V0")}),
      Case("nested past the bound")
          .In(Chain + "y = `{C0};\r\n")
          .FileError()
          .Out([&] {
            std::string Out;
            for (int I = 0; I <= 64; ++I) Out += "//`define C" + std::to_string(I) + " `C" + std::to_string(I + 1) + "\r\n";
            // Here too the output ends with the last definition, without the line that holds
            // `{C0}.
            return Out;
          }())
          .Log({"...ERROR: macro uses nested too deep: `{C0}", ErrorAt(66, "macro uses nested too deep: `{C0}")}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Inside a condition Expand skips uses, because there a backtick only marks a name that the
// condition reads itself. The directive line is therefore written with `V and not with 2, and the
// trace shows the test as it stands in the source. This holds only if the condition has its
// closing parenthesis; otherwise `A is an ordinary unknown name and gets its own warning.
TEST(Macros, NameTestsOfConditions) {
  const FPassCase Cases[] = {
      Case("isdefined and notdefined, with and without a backtick")
          .In("`define(A)\r\n`if(`isdefined(A) && notdefined(B))\r\n1\r\n`endif\r\n`if(isdefined(B) || `notdefined(A))\r\n2\r\n"
              "`else if(!`notdefined(A))\r\n3\r\n`endif\r\n")
          .Out("//`define(A)\r\n//`if(`isdefined(A) && notdefined(B))\r\n1\r\n//`endif\r\n//`if(isdefined(B) || "
               "`notdefined(A))\r\n//2\r\n//`else if(!`notdefined(A))\r\n3\r\n//`endif\r\n"),
      Case("a backtick before a name of a condition only marks it")
          .In("`define(V,2)\r\n`if(`V == 2 && `{V})\r\nyes\r\n`endif\r\n`if(`__LINE__ > 5)\r\nno\r\n`endif\r\n")
          .Out("//`define(V,2)\r\n//`if(`V == 2 && `{V})\r\nyes\r\n//`endif\r\n//`if(`__LINE__ > 5)\r\n//no\r\n//`endif\r\n"),
      Case("outside a condition, isdefined is no directive")
          .In("x = `isdefined(A);\r\n")
          .Out("x = //`isdefined(A);\r\n")
          .Log({WarningAt(1, "unknown directive `isdefined")}),
      Case("a condition without its parenthesis marks nothing")
          .In("`if(`A `endif\r\nx\r\n")
          .Out("//`if(//`A //`endif\r\nx\r\n")
          .Log({WarningAt(1, "unknown directive `A"), WarningAt(1, "can not read condition: `A `endif")}),
      Case("the trace shows the test as written")
          .With(DEBUG)
          .In("`if(`notdefined(A))\r\n`endif\r\n")
          .Out("//`if(`notdefined(A))\r\n//`endif\r\n")
          .Log({"...directive `if found", "......statement (`notdefined(A)) evaluates to true"}),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// The class text is full of near misses. The `define(A) inside a string must not run: if it did,
// the `A in the comment two lines further down would be replaced by a value. The escaped quotes
// and backslashes check that the end of each string is found correctly, since a string read too
// far would turn the code after it into text.
TEST(Macros, OrdinaryCodeIsUnchanged) {
  // A class that uses backticks only as directives, in strings and in
  // comments, with a backslash at the ends of lines: every line is as it
  // was, except that the directive lines are comments.
  const std::string Class =
      "class MyHud extends HUD;\r\n"
      "\r\n"
      "var string Keys; // the key `\r\n"
      "var config float Scale;\r\n"
      "\r\n"
      "function PostBeginPlay()\r\n"
      "{\r\n"
      "\tif (Key != Asc(\"`\") && Key != Asc(\"\\\\\"))\r\n"
      "\t\tKeys = Keys $ \"`define(A) `X `{Y} \\\\\";\r\n"
      "\tPath = \"C:\\\\Games\\\\\";\r\n"
      "\t/* `A `{B} `C(1) */ Scale = FMax(Scale, 1.0);\r\n"
      "\tlog(\"Scale\" @ Scale, 'MyHud');\r\n"
      "}\r\n";
  // These follow the class, so real directives are still recognised after all the backticks that
  // are only text.
  const std::string Directives =
      "`define(DEBUG)\r\n"
      "`ifdef(DEBUG)\r\n"
      "var int DebugLevel;\r\n"
      "`else\r\n"
      "var int Unused;\r\n"
      "`endif\r\n";
  // DEBUG has no value but counts as defined, so the first branch stays live. The line of the
  // `else branch is commented out and not dropped, which keeps the number of lines the same.
  const std::string Written =
      "//`define(DEBUG)\r\n"
      "//`ifdef(DEBUG)\r\n"
      "var int DebugLevel;\r\n"
      "//`else\r\n"
      "//var int Unused;\r\n"
      "//`endif\r\n";
  // The same Class string is used in the input and in the expected output, so one changed
  // character anywhere in it fails the test.
  ExpectPass(Case("an ordinary class").In("`process\r\n" + Class + Directives).Out("//`process\r\n" + Class + Written));
}
