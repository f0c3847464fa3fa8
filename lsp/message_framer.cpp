/*
 * Turns buffered bytes into frames with a loop over three states: header lines are taken until a
 * blank line ends their block, then either the body is awaited or one Malformed frame is given
 * out. Pos marks how far the buffer is read, and a call that returns false leaves the state in
 * place for the next Feed. The first fault of a block is the one reported, since later ones don't
 * overwrite it.
 */
#include "lsp/message_framer.h"

#include <cctype>

namespace {

std::string_view TrimBlanks(std::string_view Text) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  return Text;
}

bool EqualsIgnoreCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I) {
    // tolower is undefined for a negative char, so the bytes are made unsigned first.
    if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I]))) return false;
  }
  return true;
}

// Digits that make a length no message reaches; more of them are not added up.
constexpr size_t MaxLengthDigits = 12;

}  // namespace

void FMessageFramer::Feed(std::string_view Bytes) { Buffer.append(Bytes.data(), Bytes.size()); }

bool FMessageFramer::Next(FFrame& Frame) {
  for (;;) {
    if (State == EState::Body) {
      // Pos never passes the buffer's end, so the subtraction can't wrap; a Length of 0 gives an
      // empty body at once.
      if (Buffer.size() - Pos < Length) return false;
      Frame.Kind = EFrameKind::Message;
      Frame.Body.assign(Buffer, Pos, Length);
      Pos += Length;
      State = EState::Headers;
      StartBlock();
      Compact();
      return true;
    }
    const size_t LineEnd = Buffer.find('\n', Pos);
    if (State == EState::SkipLine) {
      if (LineEnd == std::string::npos) {
        Pos = Buffer.size();
        Compact();
        return false;
      }
      Pos = LineEnd + 1;
      State = EState::Headers;
      continue;
    }
    if (LineEnd == std::string::npos) {
      // An unfinished line that is already too long (one more byte allowed
      // for the "\r" of its line end) is dropped as it arrives.
      if (Buffer.size() - Pos > MaxHeaderLine + 1) {
        // The block counts as begun though its line is dropped, so the blank line that follows
        // still yields a Malformed frame.
        bInBlock = true;
        if (Fault.empty()) Fault = "header line too long";
        State = EState::SkipLine;
        Pos = Buffer.size();
      }
      Compact();
      return false;
    }
    std::string_view Line(Buffer.data() + Pos, LineEnd - Pos);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    Pos = LineEnd + 1;
    if (Line.size() > MaxHeaderLine) {
      bInBlock = true;
      if (Fault.empty()) Fault = "header line too long";
      continue;
    }
    if (TakeHeaderLine(Line, Frame)) {
      Compact();
      return true;
    }
  }
}

bool FMessageFramer::TakeHeaderLine(std::string_view Line, FFrame& Frame) {
  if (Line.empty()) {
    if (!bInBlock) return false;  // a blank line between messages
    if (Fault.empty() && !bHaveLength) Fault = "no Content-Length header";
    if (Fault.empty() && Length > MaxBody) Fault = "Content-Length above the largest message taken";
    if (!Fault.empty()) {
      Frame.Kind = EFrameKind::Malformed;
      Frame.Body = Fault;
      StartBlock();
      return true;
    }
    State = EState::Body;
    return false;
  }
  bInBlock = true;
  const size_t Colon = Line.find(':');
  if (Colon == std::string_view::npos || TrimBlanks(Line.substr(0, Colon)).empty()) {
    if (Fault.empty()) Fault = "header line without a name and a value";
    return false;
  }
  if (EqualsIgnoreCase(TrimBlanks(Line.substr(0, Colon)), "Content-Length")) {
    ReadContentLength(TrimBlanks(Line.substr(Colon + 1)));
  }
  return false;
}

void FMessageFramer::ReadContentLength(std::string_view Value) {
  bool bDigits = !Value.empty();
  for (char C : Value) bDigits = bDigits && C >= '0' && C <= '9';
  if (!bDigits) {
    if (Fault.empty()) Fault = "Content-Length is no number";
    return;
  }
  while (Value.size() > 1 && Value.front() == '0') Value.remove_prefix(1);
  size_t Read = 0;
  if (Value.size() > MaxLengthDigits) {
    // Thirteen digits or more become 67108865, one above MaxBody, which the blank line refuses.
    // Shorter values are added up: "052" loses its zero and gives 5 * 10 + 2 = 52.
    Read = MaxBody + 1;
  } else {
    for (char C : Value) Read = Read * 10 + static_cast<size_t>(C - '0');
  }
  // A repeated header passes when its number agrees, so 1 and 01 don't conflict.
  if (bHaveLength && Read != Length && Fault.empty()) Fault = "two different Content-Length headers";
  bHaveLength = true;
  Length = Read;
}

void FMessageFramer::StartBlock() {
  bInBlock = false;
  bHaveLength = false;
  Length = 0;
  Fault.clear();
}

void FMessageFramer::Compact() {
  if (Pos == Buffer.size()) {
    Buffer.clear();
    Pos = 0;
  } else if (Pos > 65536 && Pos > Buffer.size() / 2) {
    // Erasing moves the unread rest forward; as that rest is smaller than the part dropped, the
    // cost of moving stays in proportion to the bytes read.
    Buffer.erase(0, Pos);
    Pos = 0;
  }
}

bool FMessageFramer::HoldsPartialMessage() const {
  // Line ends alone don't count, as they may be the blank lines between messages.
  return bInBlock || State != EState::Headers || Buffer.find_first_not_of("\r\n", Pos) != std::string::npos;
}
