/*
 * Reads JSON-RPC bodies into messages and builds the ones to send. ParseRpcMessage checks from the
 * outside in and stops at the first fault, giving a code, a text and the id to answer. The Make
 * functions build the JSON values, and FrameMessage turns one into wire bytes.
 */
#include "lsp/json_rpc.h"

namespace {

// An id as JSON-RPC allows it: a number (the protocol's integers) or a text.
bool IsValidId(const FJson& Id) { return Id.is_number_integer() || Id.is_string(); }

}  // namespace

bool ParseRpcMessage(std::string_view Body, FRpcMessage& Message, FRpcFault& Fault) {
  // With exceptions off, bad input, an empty body included, gives a discarded value instead of a
  // throw.
  FJson Value = FJson::parse(Body.begin(), Body.end(), nullptr, /*allow_exceptions=*/false);
  if (Value.is_discarded()) {
    Fault = {ERpcError::ParseError, "the message is no JSON", FJson()};
    return false;
  }
  if (!Value.is_object()) {
    Fault = {ERpcError::InvalidRequest, "the message is no JSON object", FJson()};
    return false;
  }
  const auto Id = Value.find("id");
  const bool bHasId = Id != Value.end() && !Id->is_null();
  // A fault is answered to the message's own id when it has a valid one.
  const FJson AnswerId = bHasId && IsValidId(*Id) ? *Id : FJson();
  const auto Version = Value.find("jsonrpc");
  if (Version == Value.end() || *Version != "2.0") {
    Fault = {ERpcError::InvalidRequest, "the message is no JSON-RPC 2.0 message", AnswerId};
    return false;
  }
  const auto Method = Value.find("method");
  // Without a method, a result or an error makes the message a response, whose id isn't checked
  // for its type.
  if (Method == Value.end()) {
    if (Value.contains("result") || Value.contains("error")) {
      Message.Kind = ERpcKind::Response;
      Message.Id = bHasId ? *Id : FJson();
      Message.Method.clear();
      Message.Params = FJson();
      return true;
    }
    Fault = {ERpcError::InvalidRequest, "the message has no method", AnswerId};
    return false;
  }
  if (!Method->is_string()) {
    Fault = {ERpcError::InvalidRequest, "the method is no text", AnswerId};
    return false;
  }
  // A null id has already counted as none. An id such as 1.5 can't be echoed, so the fault carries
  // null.
  if (bHasId && !IsValidId(*Id)) {
    Fault = {ERpcError::InvalidRequest, "the id is neither a number nor a text", FJson()};
    return false;
  }
  const auto Params = Value.find("params");
  if (Params != Value.end() && !Params->is_object() && !Params->is_array() && !Params->is_null()) {
    Fault = {ERpcError::InvalidRequest, "the parameters are neither an object nor an array", AnswerId};
    return false;
  }
  // A message with "id": null is therefore a notification and gets no answer.
  Message.Kind = bHasId ? ERpcKind::Request : ERpcKind::Notification;
  Message.Id = bHasId ? *Id : FJson();
  Message.Method = Method->get<std::string>();
  // Moved, not copied: a copy of a deeply nested value would recurse as deep.
  Message.Params = Params != Value.end() ? std::move(*Params) : FJson();
  return true;
}

FJson MakeResponse(const FJson& Id, FJson Result) {
  return FJson{{"jsonrpc", "2.0"}, {"id", Id}, {"result", std::move(Result)}};
}

FJson MakeErrorResponse(const FJson& Id, int Code, const std::string& Text) {
  return FJson{{"jsonrpc", "2.0"}, {"id", Id}, {"error", {{"code", Code}, {"message", Text}}}};
}

FJson MakeNotification(const std::string& Method, FJson Params) {
  return FJson{{"jsonrpc", "2.0"}, {"method", Method}, {"params", std::move(Params)}};
}

std::string FrameMessage(const FJson& Message) {
  const std::string Body = Message.dump(-1, ' ', false, FJson::error_handler_t::replace);
  // The length counts bytes of the finished body, after replacement, since one stray byte may grow
  // to three.
  return "Content-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body;
}
