// STUB: replaced by the platform room.
#include "platform/file_text.h"
FString DecodeText(std::string_view Bytes, FTextForm& Form) { Form = FTextForm(); return FString::FromBytes(Bytes); }
std::string EncodeText(const FString& Text, const FTextForm&) { return Text.ToBytes(); }
bool appLoadFileToString(FString&, const FString&, FTextForm*) { return false; }
bool appSaveStringToFile(const FString&, const FString&, const FTextForm*) { return false; }
