/*
 * Checks the INI cache against a file manager held in memory: how values are typed, how lines and
 * sections are parsed, how file names are completed, and when a file is read again. Three tests
 * are tables whose rows go through the same steps: the row's text is stored under one fixed name,
 * read through a new FConfigCacheIni and compared with the expected result. The line-number test
 * calls ParseText directly and needs no file. The caching test depends on the order of its steps,
 * because it replaces a file after the cache has loaded it.
 */
#include "platform/config_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/file_manager_memory.h"
#include "fakes/memory_log.h"
#include "platform/globals.h"

namespace {

// googletest builds a new fixture for each test, so neither stored files nor cached ones carry
// over from one test to the next.
class ConfigCacheTest : public ::testing::Test {
 protected:
  // Log and Files stand before Platform, which takes their addresses: members are built in this
  // order and destroyed in reverse, so both outlive it.
  FMemoryLog Log;
  FMemoryFileManager Files;
  FScopedPlatform Platform{&Log, &Files};
  FConfigCacheIni Config;
};

// Puts each value through all three typed reads, since one stored text must give a sensible answer
// to each: "01" is true, 1 and the text "01".
TEST_F(ConfigCacheTest, ValueRules) {
  struct FCase {
    const char* name;
    const char* Value;  // as it stands in the file behind "key="
    INT Bool, Int;
    std::u16string Text;
  };
  // The whole leading number decides a boolean, so "11" is false although it starts with 1.
  // 4294967297 is 2^32 + 1 and would wrap to 1, hence true, in 32 bits; it must stop at 2147483647
  // instead. Trailing blanks go before the quotes are looked at, so a quoted x followed by blanks
  // gives x, while a blank inside the quotes stays.
  const FCase Cases[] = {
      {"true", "true", 1, 0, u"true"},
      {"True", "True", 1, 0, u"True"},
      {"TRUE", "TRUE", 1, 0, u"TRUE"},
      {"one", "1", 1, 1, u"1"},
      {"leading zero", "01", 1, 1, u"01"},
      {"one and letters", "1abc", 1, 1, u"1abc"},
      {"one with sign", "+1", 1, 1, u"+1"},
      {"yes", "yes", 0, 0, u"yes"},
      {"false", "false", 0, 0, u"false"},
      {"two", "2", 0, 2, u"2"},
      {"eleven", "11", 0, 11, u"11"},
      {"negative", "-42x", 0, -42, u"-42x"},
      {"lone sign", "-", 0, 0, u"-"},
      {"huge number saturates, never wraps to one", "4294967297", 0, 2147483647, u"4294967297"},
      {"huge negative", "-99999999999", 0, -2147483647 - 1, u"-99999999999"},
      {"trailing blanks removed", "classes  \t", 0, 0, u"classes"},
      {"true with trailing blank", "True ", 1, 0, u"True"},
      {"quotes removed", "\"a b \"", 0, 0, u"a b "},
      {"quoted true", "\"true\"", 1, 0, u"true"},
      {"quotes then blanks", "\"x\"   ", 0, 0, u"x"},
      {"lone quote kept", "\"", 0, 0, u"\""},
      {"inner quotes kept", "a\"b\"", 0, 0, u"a\"b\""},
      {"empty value", "", 0, 0, u""},
      {"leading blanks kept", "  5", 0, 5, u"  5"},
      {"second equals sign belongs to the value", "a=b", 0, 0, u"a=b"},
  };
  for (const FCase& c : Cases) {
    // The rows overwrite p.upc, and a cache shared between them would go on answering with the
    // first row's value.
    FConfigCacheIni Fresh;
    Files.AddFile(TEXT("p.upc"), std::string("[project]\r\nkey=") + c.Value + "\r\n");
    // No row expects -7, so a read that returns true without setting its result fails the
    // comparison below.
    INT Bool = -7, Int = -7;
    FString Text(TEXT("<preset>"));
    EXPECT_TRUE(Fresh.GetBool(TEXT("project"), TEXT("key"), Bool, TEXT("p.upc"))) << c.name;
    EXPECT_TRUE(Fresh.GetInt(TEXT("project"), TEXT("key"), Int, TEXT("p.upc"))) << c.name;
    EXPECT_TRUE(Fresh.GetString(TEXT("project"), TEXT("key"), Text, TEXT("p.upc"))) << c.name;
    EXPECT_EQ(Bool, c.Bool) << c.name;
    EXPECT_EQ(Int, c.Int) << c.name;
    EXPECT_EQ(Text.Raw(), c.Text) << c.name;
  }
}

// Each row asks for one key in one small file, and the rows for missing keys also check that the
// caller's value is left alone.
TEST_F(ConfigCacheTest, SyntaxRules) {
  struct FCase {
    const char* name;
    // Two rows contain NUL bytes and pass their length, as a C string would end at the first NUL:
    // the row with a NUL in its value counts 18 bytes, line end included.
    std::string File;
    const TCHAR* Section;
    const TCHAR* Key;
    bool bFound;
    // Rows with bFound false expect "<preset>", the text Value holds before the read.
    std::u16string Value;
  };
  // A header is judged by its first and last characters: "[a]b]" opens the section "a]b", while "
  // [globals]" starts with a blank and leaves the following key in project. The comment rows ask
  // for the key with its mark, such as ";key", so a comment wrongly kept as an entry would be
  // found.
  const FCase Cases[] = {
      {"LF lines", "[project]\nkey=a\nother=b\n", u"project", u"other", true, u"b"},
      {"CR lines", "[project]\rkey=a\rother=b", u"project", u"other", true, u"b"},
      {"CRLF lines and empty lines", "\r\n[project]\r\n\r\n\r\nkey=a\r\n", u"project", u"key", true, u"a"},
      {"first occurrence wins", "[project]\nkey=first\nkey=second\n", u"project", u"key", true, u"first"},
      {"repeated section is one", "[project]\na=1\n[globals]\nx=y\n[project]\nb=2\n", u"project", u"b", true, u"2"},
      {"first occurrence across repeated sections", "[p]\nk=1\n[q]\n[P]\nk=2\n", u"p", u"k", true, u"1"},
      {"section and key ignore case", "[Project]\nDebug=true\n", u"PROJECT", u"debug", true, u"true"},
      {"key not trimmed", "[project]\nkey =a\n", u"project", u"key", false, u"<preset>"},
      {"key with its blank", "[project]\nkey =a\n", u"project", u"key ", true, u"a"},
      {"line without equals ignored", "[project]\nkey\nkey=b\n", u"project", u"key", true, u"b"},
      {"entries before any section ignored", "key=a\n[project]\n", u"project", u"key", false, u"<preset>"},
      {"missing section", "[project]\nkey=a\n", u"globals", u"key", false, u"<preset>"},
      {"missing key", "[project]\nkey=a\n", u"project", u"path", false, u"<preset>"},
      {"blanks after a header", "[project]\na=1\n[globals]  \nkey=b\n", u"globals", u"key", true, u"b"},
      {"header with blank before is an entry-less line", "[project]\n [globals]\nkey=b\n", u"project", u"key", true,
       u"b"},
      {"brackets inside a header", "[a]b]\nkey=c\n", u"a]b", u"key", true, u"c"},
      {"empty section name", "[]\nkey=c\n", u"", u"key", true, u"c"},
      {"empty key", "[project]\n=v\n", u"project", u"", true, u"v"},
      {"NUL bytes in a value", std::string("[project]\nkey=a\0b\n", 18), u"project", u"key", true,
       std::u16string(u"a\0b", 3)},
      {"UTF-16 file", std::string("\xff\xfe[\0p\0]\0\n\0k\0=\0v\0", 16), u"p", u"k", true, u"v"},
      {"no sections at all", "just text\nand=more\n", u"", u"and", false, u"<preset>"},
      {"semicolon comment", "[project]\n;key=a\n", u"project", u";key", false, u"<preset>"},
      {"hash comment after blanks", "[project]\n \t#key=a\n", u"project", u" \t#key", false, u"<preset>"},
      {"a commented header opens no section", "[project]\n;[globals]\nkey=b\n", u"project", u"key", true, u"b"},
      {"semicolon inside a value is no comment", "[project]\nkey=a;b # c\n", u"project", u"key", true,
       u"a;b # c"},
      {"semicolon after the key's first character", "[project]\nk;ey=a\n", u"project", u"k;ey", true, u"a"},
  };
  for (const FCase& c : Cases) {
    FConfigCacheIni Fresh;
    Files.AddFile(TEXT("case.ini"), c.File);
    FString Value(TEXT("<preset>"));
    EXPECT_EQ(Fresh.GetString(c.Section, c.Key, Value, TEXT("case.ini")), c.bFound) << c.name;
    EXPECT_EQ(Value.Raw(), c.Value) << c.name;
  }
}

TEST_F(ConfigCacheTest, SectionsKeepFileOrderWithRepeatedKeys) {
  // The third header differs from the first only in case, so its b=3 joins globals behind a=1,
  // while f(x)=x stays in functions.
  Files.AddFile(TEXT("p.upc"), "[globals]\r\nb=2\r\na=1\r\n[functions]\r\nf(x)=x\r\n[Globals]\r\nb=3\r\n");
  const TArray<FConfigCacheIni::FEntry> Entries = Config.GetSection(TEXT("globals"), TEXT("p.upc"));
  std::string Shown;
  for (const FConfigCacheIni::FEntry& E : Entries) Shown += "[" + E.first.ToUtf8() + "=" + E.second.ToUtf8() + "]";
  EXPECT_EQ(Shown, "[b=2][a=1][b=3]") << "file order, repeated keys included";
  EXPECT_TRUE(Config.GetSection(TEXT("namespace"), TEXT("p.upc")).empty()) << "missing section is empty";
  EXPECT_TRUE(Config.GetSection(TEXT("globals"), TEXT("none.upc")).empty()) << "missing file is empty";
}

// Every entry and bare word keeps the line an editor shows it on: CR LF, a
// lone LF and a lone CR each end one line; comments and empty lines count.
TEST_F(ConfigCacheTest, LinesKeepTheirNumbers) {
  const FConfigCacheIni::FFile File = FConfigCacheIni::ParseText(
      FString::FromUtf8("\r\n[project]\na=1\rbare  \r\n\r\n; c=3\n[globals]  \r\n  # [x]\nk=v\n[PROJECT]\r\nz=\r\n"));
  std::vector<std::string> Shown;
  for (const FConfigCacheIni::FSection& S : File.Sections) {
    std::string Text = "[" + S.Name.ToUtf8() + "]@" + std::to_string(S.Line);
    for (const FConfigCacheIni::FLine& L : S.Lines) {
      // Entry is an index only when it is not negative, so it must be tested before Entries is
      // accessed.
      const std::string What = L.Entry >= 0 ? S.Entries[L.Entry].first.ToUtf8() + "=" : "bare:" + L.Word.ToUtf8();
      Text += " " + What + "@" + std::to_string(L.Number);
    }
    Shown.push_back(Text);
  }
  EXPECT_EQ(Shown, (std::vector<std::string>{"[project]@2 a=@3 bare:bare@4 z=@11", "[globals]@7 k=@9"}));
  // Bare words are no entries: the typed reads and GetSection never see them.
  EXPECT_EQ(File.Sections[0].Entries.size(), 2u);
}

TEST_F(ConfigCacheTest, FindAppliesTheIniRuleAndCaches) {
  struct FCase {
    const char* name;
    const TCHAR* Name;
    const TCHAR* Normal;
  };
  // In "name.uc" the dot is third from the end, so ".ini" is appended; in "x.abcd" it is fifth
  // from the end and the name stays.
  const FCase Cases[] = {
      {"project file", u"../MyProject.upc", u"../MyProject.upc"},
      {"ini file", u"Unreal.ini", u"Unreal.ini"},
      {"no extension", u"Unreal", u"Unreal.ini"},
      {"short name", u"a.b", u"a.b.ini"},
      {"four characters", u".upc", u".upc.ini"},
      {"five characters with a dot", u"a.upc", u"a.upc"},
      {"four-letter extension", u"x.abcd", u"x.abcd"},
      {"two-letter extension", u"name.uc", u"name.uc.ini"},
      {"empty", u"", u".ini"},
  };
  for (const FCase& c : Cases) EXPECT_TRUE(FConfigCacheIni::NormalizeName(c.Name).Exact(c.Normal)) << c.name;

  Files.AddFile(TEXT("Engine.ini"), "[FirstRun]\nFirstRun=451\n");
  EXPECT_TRUE(Config.Find(TEXT("Engine"))) << "found with .ini appended";
  EXPECT_FALSE(Config.Find(TEXT("Missing.upc"))) << "missing file";
  EXPECT_TRUE(Files.Directories.count(u"Missing.upc") == 0 && !Files.FileExists(TEXT("Missing.upc")))
      << "find does not create the file";
  // Replaces the file after Find has loaded it. The read below must still give 451, and it asks
  // for "Engine.ini" where Find was given "Engine", so both spellings have to reach the same
  // cached file.
  Files.AddFile(TEXT("Engine.ini"), "[FirstRun]\nFirstRun=1\n");
  INT Value = 0;
  EXPECT_TRUE(Config.GetInt(TEXT("FirstRun"), TEXT("FirstRun"), Value, TEXT("Engine.ini"))) << "cached read";
  EXPECT_EQ(Value, 451) << "loaded once and kept";
  // The count covers the whole test so far, so the failed search for Missing.upc must not add a
  // read either.
  EXPECT_EQ(Files.Reads.size(), 1u) << "one read of the file";
  Files.AddFile(TEXT("Missing.upc"), "[project]\n");
  EXPECT_TRUE(Config.Find(TEXT("Missing.upc"))) << "a missing file is looked for again";
}

TEST_F(ConfigCacheTest, BadFilesGiveSensibleResults) {
  std::string Garbage;
  // 131 is odd, so every run of 256 steps yields each byte value once, beginning 7, 138, 13; the
  // garbage is the same on every run.
  for (int I = 0; I < 200000; ++I) Garbage += static_cast<char>((I * 131 + 7) % 256);
  const std::string LongLine = "[project]\nkey=" + std::string(1 << 20, 'v') + "\n[x]\n";
  std::string ManySections;
  // The lookup below asks for the last section, s49999, whose value "49999" has the expected 5
  // characters.
  for (int I = 0; I < 50000; ++I) ManySections += "[s" + std::to_string(I) + "]\nk=" + std::to_string(I) + "\n";
  struct FCase {
    const char* name;
    std::string File;
    const TCHAR* Section;
    const TCHAR* Key;
    size_t ValueLength;  // 0: key missing
  };
  const FCase Cases[] = {
      {"empty file", "", u"project", u"path", 0},
      {"binary garbage", Garbage, u"project", u"path", 0},
      {"line of 1 MB", LongLine, u"project", u"key", 1 << 20},
      {"many sections", ManySections, u"s49999", u"k", 5},
  };
  for (const FCase& c : Cases) {
    FConfigCacheIni Fresh;
    Files.AddFile(TEXT("bad.upc"), c.File);
    // A file without any section, even an empty one, still counts as found; only its keys are
    // missing.
    EXPECT_TRUE(Fresh.Find(TEXT("bad.upc"))) << c.name;
    FString Value;
    EXPECT_EQ(Fresh.GetString(c.Section, c.Key, Value, TEXT("bad.upc")), c.ValueLength != 0) << c.name;
    // A missing key leaves Value empty, so length 0 fits those rows too. Comparing lengths keeps a
    // failure of the 1 MB row from printing its text.
    EXPECT_EQ(static_cast<size_t>(Value.Len()), c.ValueLength) << c.name;
  }
}

}  // namespace
