// The base protocol of the language server: messages on a byte stream, each
// a block of header lines and a body of the length that its Content-Length
// header gives,
//
//     Content-Length: 52\r\n
//     \r\n
//     {"jsonrpc":"2.0","id":1,"method":"initialize",...}
//
// The framer takes the bytes as they arrive, in pieces of any size, and
// hands out one frame at a time. What it hands out depends on the bytes
// alone, never on where the pieces were cut, so a slow pipe and a fast one
// read the same.
//
// It reads leniently and never gives up on the stream: a header line may end
// in "\n" as well as "\r\n", header names are matched ignoring letter case,
// blank lines between messages are passed over, and headers other than
// Content-Length are ignored. A header block that cannot be read (a line that
// is no "Name: value", no or a conflicting Content-Length, a line longer than
// MaxHeaderLine, a length above MaxBody) becomes one Malformed frame at its
// blank line, and reading goes on behind it: the bytes that follow are read as
// the next header block, so the stream finds its footing again at the next
// message whatever came before. No input makes the framer hold more than
// MaxBody bytes, or a header line longer than MaxHeaderLine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the framer found.
enum class EFrameKind {
  Message,    // Body holds one message body
  Malformed,  // a header block that could not be read; Body says why
};

// One frame of the stream.
struct FFrame {
  EFrameKind Kind = EFrameKind::Message;
  std::string Body;
};

class FMessageFramer {
 public:
  // The longest header line read (without its line end); headers are short,
  // so a longer line is taken for noise rather than buffered.
  static constexpr size_t MaxHeaderLine = 8192;
  // The longest body taken; a larger length makes the block Malformed.
  static constexpr size_t MaxBody = size_t(64) << 20;

  // Appends the next bytes of the stream.
  void Feed(std::string_view Bytes);
  // Takes the next complete frame into Frame; false when the bytes fed so far
  // hold none (more must be fed).
  bool Next(FFrame& Frame);
  // True when bytes of an unfinished message are held: at the end of the
  // input they are a message cut short.
  bool HoldsPartialMessage() const;

 private:
  enum class EState {
    Headers,   // reading header lines
    SkipLine,  // dropping the rest of an overlong header line
    Body,      // waiting for the Length bytes of the body
  };

  // One complete header line (line end removed) of the block being read;
  // true when it ended a block that cannot be read (Frame is then the
  // Malformed frame). A readable block's end switches to the body.
  bool TakeHeaderLine(std::string_view Line, FFrame& Frame);
  void ReadContentLength(std::string_view Value);
  void StartBlock();
  // Drops the bytes before Pos from the buffer once they are many.
  void Compact();

  std::string Buffer;
  size_t Pos = 0;  // first unread byte of Buffer
  EState State = EState::Headers;
  // The header block being read.
  bool bInBlock = false;       // a header line of this block was read
  bool bHaveLength = false;
  size_t Length = 0;
  std::string Fault;           // why the block cannot be read; empty when it can
};
