// JSON-RPC messages out of bodies, and what goes on the wire.
#include "lsp/json_rpc.h"

#include <gtest/gtest.h>

#include "lsp/message_framer.h"

namespace {

// The kind follows from the fields: a method with an id is a request, a method without one a
// notification, and a result or an error without a method a response. A null id counts as no id.
TEST(JsonRpcTest, ReadsEachKindOfMessage) {
  struct FCase {
    const char* name;
    std::string Body;
    ERpcKind Kind;
    std::string Method;
    std::string Id;  // dump of the id
  };
  const FCase Cases[] = {
      {"request, number id", R"({"jsonrpc":"2.0","id":7,"method":"shutdown"})", ERpcKind::Request, "shutdown", "7"},
      {"request, text id", R"({"jsonrpc":"2.0","id":"a","method":"m","params":{}})", ERpcKind::Request, "m", "\"a\""},
      {"request, array params", R"({"jsonrpc":"2.0","id":1,"method":"m","params":[1]})", ERpcKind::Request, "m", "1"},
      {"notification", R"({"jsonrpc":"2.0","method":"exit"})", ERpcKind::Notification, "exit", "null"},
      {"notification with a null id", R"({"jsonrpc":"2.0","id":null,"method":"n"})", ERpcKind::Notification, "n", "null"},
      {"response", R"({"jsonrpc":"2.0","id":3,"result":null})", ERpcKind::Response, "", "3"},
      {"error response", R"({"jsonrpc":"2.0","id":3,"error":{"code":1,"message":"x"}})", ERpcKind::Response, "", "3"},
      {"blanks around", " \r\n{\"jsonrpc\":\"2.0\",\"method\":\"x\"}\n", ERpcKind::Notification, "x", "null"},
  };
  for (const FCase& c : Cases) {
    FRpcMessage Message;
    FRpcFault Fault;
    ASSERT_TRUE(ParseRpcMessage(c.Body, Message, Fault)) << c.name << ": " << Fault.Text;
    EXPECT_EQ(Message.Kind, c.Kind) << c.name;
    EXPECT_EQ(Message.Method, c.Method) << c.name;
    // Dumping lets one column hold both id types: 7 stays 7, while a text id shows its quotes.
    EXPECT_EQ(Message.Id.dump(), c.Id) << c.name;
  }
}

// A fault is answered to the message's own id where that is a number or a text. A missing version
// with id 1 is answered to 1, but ids that are an object or 1.5 give null, as does a body that is
// no object.
TEST(JsonRpcTest, RefusesWhatIsNoMessageWithTheRightAnswer) {
  struct FCase {
    const char* name;
    std::string Body;
    int Code;
    std::string Id;  // dump of the id the answer goes to
  };
  // A byte ff inside a text already fails the parser, so it counts as a parse error. A batch is
  // valid JSON but an array, and is refused whole.
  const FCase Cases[] = {
      {"no JSON", "{\"jsonrpc\":", ERpcError::ParseError, "null"},
      {"empty body", "", ERpcError::ParseError, "null"},
      {"bytes that are no UTF-8 in a text", "{\"jsonrpc\":\"2.0\",\"method\":\"\xff\"}", ERpcError::ParseError, "null"},
      {"a batch", R"([{"jsonrpc":"2.0","method":"exit"}])", ERpcError::InvalidRequest, "null"},
      {"a number", "5", ERpcError::InvalidRequest, "null"},
      {"no version", R"({"id":1,"method":"m"})", ERpcError::InvalidRequest, "1"},
      {"another version", R"({"jsonrpc":"1.0","id":"r","method":"m"})", ERpcError::InvalidRequest, "\"r\""},
      {"no method", R"({"jsonrpc":"2.0","id":2})", ERpcError::InvalidRequest, "2"},
      {"method no text", R"({"jsonrpc":"2.0","id":2,"method":5})", ERpcError::InvalidRequest, "2"},
      {"id an object", R"({"jsonrpc":"2.0","id":{},"method":"m"})", ERpcError::InvalidRequest, "null"},
      {"id a fraction", R"({"jsonrpc":"2.0","id":1.5,"method":"m"})", ERpcError::InvalidRequest, "null"},
      {"params a text", R"({"jsonrpc":"2.0","id":4,"method":"m","params":"x"})", ERpcError::InvalidRequest, "4"},
  };
  for (const FCase& c : Cases) {
    FRpcMessage Message;
    FRpcFault Fault;
    ASSERT_FALSE(ParseRpcMessage(c.Body, Message, Fault)) << c.name;
    EXPECT_EQ(Fault.Code, c.Code) << c.name;
    EXPECT_EQ(Fault.Id.dump(), c.Id) << c.name;
    EXPECT_FALSE(Fault.Text.empty()) << c.name;
  }
}

TEST(JsonRpcTest, FramesWhatTheReaderReadsBack) {
  // A text that is no UTF-8 must still give one readable frame.
  const FJson Sent = MakeNotification("window/logMessage", {{"message", "caf\xc3\xa9 \xff"}});
  // Both messages go in as one chunk, so the framer has to find the border between them by
  // Content-Length.
  const std::string Wire = FrameMessage(Sent) + FrameMessage(MakeResponse(1, nullptr));
  FMessageFramer Framer;
  Framer.Feed(Wire);
  FFrame Frame;
  ASSERT_TRUE(Framer.Next(Frame));
  FRpcMessage Message;
  FRpcFault Fault;
  ASSERT_TRUE(ParseRpcMessage(Frame.Body, Message, Fault)) << Fault.Text;
  EXPECT_EQ(Message.Method, "window/logMessage");
  // The valid two-byte character survives, and the stray ff has become the three bytes of U+FFFD.
  EXPECT_EQ(Message.Params["message"], "caf\xc3\xa9 \xef\xbf\xbd");
  ASSERT_TRUE(Framer.Next(Frame));
  // Message still holds the notification here; parsing has to overwrite its kind.
  ASSERT_TRUE(ParseRpcMessage(Frame.Body, Message, Fault));
  EXPECT_EQ(Message.Kind, ERpcKind::Response);
}

// Parsing, moving the parameters into Message and destroying them at the end must all manage
// 200000 levels without a stack frame for each level.
TEST(JsonRpcTest, TakesDeeplyNestedParametersWithoutRecursing) {
  const int Depth = 200000;
  // Opening and closing brackets match in number, so the body is valid JSON and has to be
  // accepted.
  const std::string Body = R"({"jsonrpc":"2.0","method":"m","params":)" + std::string(Depth, '[') + std::string(Depth, ']') + "}";
  FRpcMessage Message;
  FRpcFault Fault;
  EXPECT_TRUE(ParseRpcMessage(Body, Message, Fault));
}

}  // namespace
