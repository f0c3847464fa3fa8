// JSON-RPC 2.0 as the language server protocol uses it: requests (with an
// id, answered by exactly one response), notifications (no id, no answer) and
// the responses that come back to the server's own requests. The JSON values
// are nlohmann::json; every text in them is UTF-8.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

using FJson = nlohmann::json;

// The error codes the server answers with.
namespace ERpcError {
constexpr int ParseError = -32700;            // the body is no JSON
constexpr int InvalidRequest = -32600;        // JSON, but no message; or a request out of turn
constexpr int MethodNotFound = -32601;        // a request the server does not serve
constexpr int InvalidParams = -32602;         // the request's parameters do not fit it
constexpr int InternalError = -32603;         // the server failed while answering
constexpr int ServerNotInitialized = -32002;  // a request before "initialize"
constexpr int RequestFailed = -32803;         // well-formed, but it could not be done
}  // namespace ERpcError

// What kind of message a body holds.
enum class ERpcKind { Request, Notification, Response };

// One message read from a body.
struct FRpcMessage {
  ERpcKind Kind = ERpcKind::Notification;
  FJson Id;            // a request's or response's id: a number or a string (null for none)
  std::string Method;  // a request's or notification's method
  FJson Params;        // its parameters (null when absent)
};

// Why a body is no message: the error answer it gets.
struct FRpcFault {
  int Code = 0;
  std::string Text;
  FJson Id;  // the id to answer: the message's own when it has a valid one, else null
};

// Reads a message from a body; false with Fault set when the body is no JSON
// (ParseError) or no JSON-RPC 2.0 message (InvalidRequest).
bool ParseRpcMessage(std::string_view Body, FRpcMessage& Message, FRpcFault& Fault);

// The answer to the request Id.
FJson MakeResponse(const FJson& Id, FJson Result);
// The error answer to the request Id (null when it is unknown).
FJson MakeErrorResponse(const FJson& Id, int Code, const std::string& Text);
FJson MakeNotification(const std::string& Method, FJson Params);

// The bytes of one message on the wire: its headers and its body. A text that
// is no valid UTF-8 has its stray bytes replaced, so this never fails.
std::string FrameMessage(const FJson& Message);
