// The base protocol reader: frames out of a byte stream, whatever its pieces.
#include "lsp/message_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame in a form a test can write: "M:<body>" or "X" for Malformed.
std::vector<std::string> ReadAll(FMessageFramer& Framer) {
  std::vector<std::string> Out;
  FFrame Frame;
  while (Framer.Next(Frame)) Out.push_back(Frame.Kind == EFrameKind::Message ? "M:" + Frame.Body : "X");
  return Out;
}

// The frames of Stream fed whole, and fed in pieces of Piece bytes.
std::vector<std::string> Frames(const std::string& Stream, size_t Piece = 0) {
  FMessageFramer Framer;
  if (Piece == 0) {
    Framer.Feed(Stream);
    return ReadAll(Framer);
  }
  std::vector<std::string> Out;
  for (size_t At = 0; At < Stream.size(); At += Piece) {
    // substr clips the last piece to what is left: 5 bytes in pieces of 3 are fed as 3 and 2.
    Framer.Feed(std::string_view(Stream).substr(At, Piece));
    // Draining after each piece makes the framer stop and resume at every cut.
    for (std::string& F : ReadAll(Framer)) Out.push_back(std::move(F));
  }
  return Out;
}

// Brackets keep frame borders visible in a failure message: M:a and M:b become [M:a][M:b], and no
// frames give an empty string.
std::string Show(const std::vector<std::string>& Frames) {
  std::string Out;
  for (const std::string& F : Frames) Out += "[" + F + "]";
  return Out;
}

TEST(MessageFramerTest, ReadsFramesAlikeWhateverThePieces) {
  struct FCase {
    const char* name;
    std::string Stream;
    std::vector<std::string> Expected;
  };
  const std::string LongLine(FMessageFramer::MaxHeaderLine + 1, 'x');
  // "X-Pad: " has 7 characters, so with 8185 more the line is exactly 8192 long and still taken;
  // LongLine, at 8193, is just too long.
  const std::string LongestLine = "X-Pad: " + std::string(FMessageFramer::MaxHeaderLine - 7, 'p');
  // The body with a zero byte needs explicit sizes, or the literal would end there: 21 header
  // bytes and 5 of body make 26, and "M:" with the 5 makes 7. In the last case the garbage {"x":1}
  // has a colon and passes as a header line, so its block fails for want of a length, which is the
  // second X.
  const FCase Cases[] = {
      {"one message", "Content-Length: 2\r\n\r\n{}", {"M:{}"}},
      {"two messages back to back", "Content-Length: 1\r\n\r\naContent-Length: 2\r\n\r\nbc", {"M:a", "M:bc"}},
      {"empty body", "Content-Length: 0\r\n\r\nContent-Length: 1\r\n\r\nz", {"M:", "M:z"}},
      {"name in any case, blanks around the value", "content-LENGTH:\t 3 \r\n\r\nabc", {"M:abc"}},
      {"other headers ignored", "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\nContent-Length: 1\r\n\r\nq",
       {"M:q"}},
      {"lone newlines as line ends", "Content-Length: 1\n\nq", {"M:q"}},
      {"blank lines between messages", "\r\n\r\nContent-Length: 1\r\n\r\na\r\n\nContent-Length: 1\r\n\r\nb", {"M:a", "M:b"}},
      {"body bytes taken as they are", std::string("Content-Length: 5\r\n\r\n\r\n\0\xff:", 26), {std::string("M:\r\n\0\xff:", 7)}},
      {"leading zeros", "Content-Length: 002\r\n\r\nab", {"M:ab"}},
      {"the same length twice", "Content-Length: 1\r\nContent-Length: 1\r\n\r\na", {"M:a"}},
      {"no length: malformed, then the next message", "Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\na", {"X", "M:a"}},
      {"a line without a colon", "Content-Length: 1\r\nnonsense\r\n\r\nContent-Length: 1\r\n\r\na", {"X", "M:a"}},
      {"a colon without a name", " : 3\r\nContent-Length: 1\r\n\r\n", {"X"}},
      {"length no number", "Content-Length: 1a\r\n\r\nContent-Length: 1\r\n\r\nb", {"X", "M:b"}},
      {"negative length", "Content-Length: -1\r\n\r\n", {"X"}},
      {"empty length", "Content-Length:\r\n\r\n", {"X"}},
      {"two different lengths", "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", {"X"}},
      {"length above the largest body", "Content-Length: 67108865\r\n\r\nContent-Length: 1\r\n\r\nz", {"X", "M:z"}},
      {"length of many digits", "Content-Length: 99999999999999999999999999\r\n\r\n", {"X"}},
      {"overlong line, then the next message", LongLine + "\r\n\r\nContent-Length: 1\r\n\r\nz", {"X", "M:z"}},
      {"overlong line without a line end yet", LongLine + LongLine, {}},
      {"the longest line taken", LongestLine + "\r\nContent-Length: 1\r\n\r\nz", {"M:z"}},
      {"one fault per block", "a\r\nb\r\nc\r\n\r\n", {"X"}},
      {"unfinished body", "Content-Length: 5\r\n\r\nab", {}},
      {"unfinished header", "Content-Length: 5\r\n", {}},
      {"garbage body after a bad block resyncs", "Bad\r\n\r\n{\"x\":1}\r\n\r\nContent-Length: 1\r\n\r\nk", {"X", "X", "M:k"}},
  };
  for (const FCase& c : Cases) {
    EXPECT_EQ(Show(Frames(c.Stream)), Show(c.Expected)) << c.name << " (whole)";
    // A piece of 1 cuts at every byte, between "\r" and "\n" too. It also sends the overlong line
    // down the other path: with its "\r" 8194 bytes are held, so it is dropped before its "\n"
    // arrives.
    for (size_t Piece : {1, 2, 3, 7}) {
      EXPECT_EQ(Show(Frames(c.Stream, Piece)), Show(c.Expected)) << c.name << " (pieces of " << Piece << ")";
    }
  }
}

TEST(MessageFramerTest, SaysWhyABlockIsMalformed) {
  FMessageFramer Framer;
  // This header line is well formed, so the fault is found only when the blank line ends the block
  // without a length.
  Framer.Feed("Content-Type: x\r\n\r\n");
  FFrame Frame;
  ASSERT_TRUE(Framer.Next(Frame));
  EXPECT_EQ(Frame.Kind, EFrameKind::Malformed);
  EXPECT_EQ(Frame.Body, "no Content-Length header");
}

TEST(MessageFramerTest, TellsAnUnfinishedMessageFromTheEndOfOne) {
  struct FCase {
    const char* name;
    std::string Stream;
    bool bPartial;
  };
  const FCase Cases[] = {
      {"nothing", "", false},
      {"a whole message", "Content-Length: 1\r\n\r\na", false},
      {"a whole message and blank lines", "Content-Length: 1\r\n\r\na\r\n", false},
      {"half a header line", "Content-Len", true},
      {"headers without their blank line", "Content-Length: 1\r\n", true},
      {"half a body", "Content-Length: 4\r\n\r\nab", true},
  };
  for (const FCase& c : Cases) {
    FMessageFramer Framer;
    Framer.Feed(c.Stream);
    // Complete frames must be taken out first, since an unread message would count as partial too.
    ReadAll(Framer);
    // True has three grounds here: "Content-Len" is still unread in the buffer, the finished
    // header line has opened a block, and the half body leaves the framer waiting for 4 bytes.
    EXPECT_EQ(Framer.HoldsPartialMessage(), c.bPartial) << c.name;
  }
}

TEST(MessageFramerTest, DropsAnOverlongLineWithoutKeepingIt) {
  // A stream of noise without line ends: the framer must not hold it all.
  FMessageFramer Framer;
  // 65536 bytes are eight times the longest header line, so the first piece already starts the
  // skipping; 64 of them make 4 MiB.
  const std::string Noise(1 << 16, 'n');
  FFrame Frame;
  for (int I = 0; I < 64; ++I) {
    Framer.Feed(Noise);
    EXPECT_FALSE(Framer.Next(Frame));
  }
  // The first line end closes the noise and the second is the blank line that ends its block.
  Framer.Feed("\r\n\r\nContent-Length: 2\r\n\r\nok");
  ASSERT_TRUE(Framer.Next(Frame));
  EXPECT_EQ(Frame.Kind, EFrameKind::Malformed);
  ASSERT_TRUE(Framer.Next(Frame));
  EXPECT_EQ(Frame.Body, "ok");
}

}  // namespace
