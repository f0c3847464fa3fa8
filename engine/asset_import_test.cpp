// Asset import: the argument reader and the "#exec" lines written behind the
// directive, over a small project tree in memory.
#include <gtest/gtest.h>

#include "engine/pass_fixture.h"

using namespace passtest;

TEST(AssetImport, GetExecParams) {
  // For "d,,t" the second comma is found at position 0, so Extension becomes an empty piece and
  // Type still gets "t". For "d," nothing is left after the first comma, the loop stops and the
  // other six fields keep their empty default. With nine pieces the seventh field sees "7,8,9" and
  // takes just "7".
  struct {
    const char* name;
    const char* args;
    std::vector<std::string> fields;  // Directory, Extension, Type, Group, LodSet, Flags, Package
  } Cases[] = {
      {"all seven", "d,e,t,g,l,f,p", {"d", "e", "t", "g", "l", "f", "p"}},
      {"empty pieces stay empty", "d,,t", {"d", "", "t", "", "", "", ""}},
      {"blanks are kept", " d , e", {" d ", " e", "", "", "", "", ""}},
      {"text behind the seventh comma is ignored", "1,2,3,4,5,6,7,8,9", {"1", "2", "3", "4", "5", "6", "7"}},
      {"trailing comma", "d,", {"d", "", "", "", "", "", ""}},
      {"nothing", "", {"", "", "", "", "", "", ""}},
  };
  for (const auto& C : Cases) {
    const SImportInfo Info = FSourcePass::GetExecParams(Text(C.args));
    const std::vector<std::string> Got = {Utf8(Info.Directory), Utf8(Info.Extension), Utf8(Info.Type),
                                          Utf8(Info.Group),     Utf8(Info.LodSet),    Utf8(Info.Flags),
                                          Utf8(Info.Package)};
    // Compares all seven fields at once, so a piece that slipped into a neighbouring field shows
    // up in one message.
    EXPECT_EQ(Got, C.fields) << C.name;
  }
}

namespace {
// The names differ in the letter case of their extensions on purpose: .PCX, .UTX and .Utx show
// that the listing ignores case while the cut of the stem does not. Readme.txt shares a folder
// with the textures and must stay out of their lines. A file added to Textures would change the
// expected output of several cases.
FPassCase Tree(std::string Name) {
  return Case(std::move(Name))
      .File("Textures/Oak.pcx", "x")
      .File("Textures/Pine.pcx", "x")
      .File("Textures/Readme.txt", "x")
      .File("Sounds/Ambient.uax", "x")
      .File("Caps/Oak.PCX", "x")
      .File("Pkgs/Trees.UTX", "x")
      .File("More/Rocks.Utx", "x");
}
}  // namespace

// "Tex\Sub" is listed as Tex/Sub, but its line keeps the backslash and gains a "/" before the file
// name. A trailing backslash does not count as the closing slash, so "Tex\" gives "Tex\/Oak.pcx".
TEST(AssetImport, BackslashSeparatesFoldersOfTheListingOnly) {
  // The folder is listed with "\\" read as "/"; the lines name it as written.
  const FPassCase Cases[] = {
      Case("folder below a folder")
          .File("Tex/Sub/Oak.pcx", "x")
          .In("`import(Tex\\Sub,pcx,TEXTURE)\r\n")
          .Out("//`import(Tex\\Sub,pcx,TEXTURE)\r\n#exec TEXTURE IMPORT NAME=Oak FILE=\"Tex\\Sub/Oak.pcx\"\r\n"),
      Case("folder with a trailing backslash")
          .File("Tex/Oak.pcx", "x")
          .In("`import(Tex\\,pcx,TEXTURE)\r\n")
          .Out("//`import(Tex\\,pcx,TEXTURE)\r\n#exec TEXTURE IMPORT NAME=Oak FILE=\"Tex\\/Oak.pcx\"\r\n"),
      Case("packages of a mixed-separator folder")
          .File("A/B/C/Trees.utx", "x")
          .In("`import(A/B\\C,utx,TEXTURE)\r\n")
          .Out("//`import(A/B\\C,utx,TEXTURE)\r\n#exec TEXTURE obj load FILE=\"A/B\\C/Trees.utx\" PACKAGE=Trees\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}

// Without CLEAN the directive stays, commented out, with the generated lines behind it; with CLEAN
// the line is emptied first and only the generated ones remain. When no file matches either,
// nothing is written, yet the directive still counts as a line: "x=__LINE__" below it gives 2. Two
// generated lines do not raise that number.
TEST(AssetImport, Lines) {
  // An empty type leaves two blanks after "#exec". For More/Rocks.Utx both "Utx" and "utx" select
  // the package form, as that comparison ignores case, but cutting ".utx" from "Rocks.Utx" finds
  // nothing, so PACKAGE becomes Rocks.Utx instead of Rocks. In the same way Caps/Oak.PCX imported
  // with "pcx" is named Oak.PCX. " pcx" keeps its blank and so matches no file. Without a final
  // line break the first "#exec" follows the closing parenthesis directly, because the generated
  // text is simply appended.
  const FPassCase Cases[] = {
      Tree("import lines with optional fields")
          .In("`import(Textures,pcx,TEXTURE,Wood,,2,MyPkg)\r\n")
          .Out("//`import(Textures,pcx,TEXTURE,Wood,,2,MyPkg)\r\n"
               "#exec TEXTURE IMPORT NAME=Oak FILE=\"Textures/Oak.pcx\" GROUP=Wood FLAGS=2 PACKAGE=MyPkg\r\n"
               "#exec TEXTURE IMPORT NAME=Pine FILE=\"Textures/Pine.pcx\" GROUP=Wood FLAGS=2 PACKAGE=MyPkg\r\n"),
      Tree("import lines without optional fields, clean")
          .With(CLEAN)
          .In("`import(Textures,pcx,TEXTURE,,,,)\r\n")
          .Out("#exec TEXTURE IMPORT NAME=Oak FILE=\"Textures/Oak.pcx\"\r\n"
               "#exec TEXTURE IMPORT NAME=Pine FILE=\"Textures/Pine.pcx\"\r\n"),
      Tree("lodset without flags")
          .With(CLEAN)
          .In("`import(Textures/,pcx,TEXTURE,,1,,)\r\n")
          .Out("#exec TEXTURE IMPORT NAME=Oak FILE=\"Textures/Oak.pcx\" LODSET=1\r\n"
               "#exec TEXTURE IMPORT NAME=Pine FILE=\"Textures/Pine.pcx\" LODSET=1\r\n"),
      Tree("sound package, stem as package")
          .In("`import(Sounds,uax,,,,,)\r\n")
          .Out("//`import(Sounds,uax,,,,,)\r\n#exec  obj load FILE=\"Sounds/Ambient.uax\" PACKAGE=Ambient\r\n"),
      Tree("texture package in any letter case, package given")
          .With(CLEAN)
          .In("`import(Pkgs,UTX,,,,,Shared)\r\n`import(More,Utx,,,,,)\r\n`import(More,utx,,,,,)\r\n")
          .Out("#exec  obj load FILE=\"Pkgs/Trees.UTX\" PACKAGE=Shared\r\n"
               "#exec  obj load FILE=\"More/Rocks.Utx\" PACKAGE=Rocks\r\n"
               "#exec  obj load FILE=\"More/Rocks.Utx\" PACKAGE=Rocks.Utx\r\n"),
      Tree("stem cut with the extension as written")
          .With(CLEAN)
          .In("`import(Caps,pcx,TEXTURE,,,,)\r\n")
          .Out("#exec TEXTURE IMPORT NAME=Oak.PCX FILE=\"Caps/Oak.PCX\"\r\n"),
      Tree("a blank after a comma matches nothing").In("`import(Textures, pcx,TEXTURE,,,,)\r\n").Out("//`import(Textures, pcx,TEXTURE,,,,)\r\n"),
      Tree("missing folder, clean: nothing, line still counted")
          .With(CLEAN)
          .In("`import(None,pcx,,,,,)\r\nx=__LINE__\r\n")
          .Out("x=2\r\n"),
      Tree("directive and its lines count as one line")
          .In("`import(Textures,pcx,,,,,)\r\nx=__LINE__\r\n")
          .Out("//`import(Textures,pcx,,,,,)\r\n#exec  IMPORT NAME=Oak FILE=\"Textures/Oak.pcx\"\r\n"
               "#exec  IMPORT NAME=Pine FILE=\"Textures/Pine.pcx\"\r\nx=2\r\n"),
      Tree("no closing parenthesis: seven empty arguments").In("`import(Textures\r\n").Out("//`import(Textures\r\n"),
      Tree("debug messages")
          .With(DEBUG | CLEAN)
          .In("`import(Textures,pcx,,,,,)\r\n")
          .Out("#exec  IMPORT NAME=Oak FILE=\"Textures/Oak.pcx\"\r\n#exec  IMPORT NAME=Pine FILE=\"Textures/Pine.pcx\"\r\n")
          .Log({"...directive `import found", "......creating #exec for file: Oak.pcx",
                "......creating #exec for file: Pine.pcx"}),
      Tree("not in a skipped block").In("`ifdef(NO)\r\n`import(Textures,pcx,,,,,)\r\n`endif\r\n").Out("//`ifdef(NO)\r\n//`import(Textures,pcx,,,,,)\r\n//`endif\r\n"),
      Tree("last line without break: the lines follow the directive text")
          .In("`import(Sounds,uax,,,,,)")
          .Out("//`import(Sounds,uax,,,,,)#exec  obj load FILE=\"Sounds/Ambient.uax\" PACKAGE=Ambient\r\n"),
  };
  for (const FPassCase& C : Cases) ExpectPass(C);
}
