#include "engine/directive_table.h"

// Block directives come first and run on every line, so that a conditional
// earlier on a line decides whether the directives after it run. "`else"
// also covers "`else if". The removal end follows the conditionals, and the
// log-call deletion sits between the block directives and the rest.
const FDirectiveRow GDirectiveTable[] = {
    {TEXT("`remove.start"), ETrigger::Text, ERun::Always, &UParse::HandleRemoveStart},
    {TEXT("`ifndef("), ETrigger::Text, ERun::Always, &UParse::HandleIfndef},
    {TEXT("`ifdef("), ETrigger::Text, ERun::Always, &UParse::HandleIfdef},
    {TEXT("`if("), ETrigger::Text, ERun::Always, &UParse::HandleIf},
    {TEXT("`else"), ETrigger::Text, ERun::Always, &UParse::HandleElse},
    {TEXT("`endif"), ETrigger::Text, ERun::Always, &UParse::HandleEndif},
    {TEXT("`remove.end"), ETrigger::Text, ERun::Always, &UParse::HandleRemoveEnd},
    {TEXT("log("), ETrigger::LogCall, ERun::Always, &UParse::HandleLogCall},
    {TEXT("`include("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleInclude},
    {TEXT("`require("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleRequire},
    {TEXT("`define("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleDefine},
    {TEXT("`namespace("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleNamespace},
    {TEXT(""), ETrigger::FunctionCall, ERun::NotSkipping, &UParse::HandleFunctionCall},
    {TEXT("`undef("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleUndef},
    {TEXT("`error("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleError},
    {TEXT("`warn("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleWarn},
    {TEXT("`log("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleLog},
    {TEXT("`import("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleImport},
    {TEXT("`write("), ETrigger::Text, ERun::NotSkipping, &UParse::HandleWrite},
};

const size_t GDirectiveCount = sizeof(GDirectiveTable) / sizeof(GDirectiveTable[0]);

uint32_t FindBacktickTriggers(std::u16string_view Line) {
  static_assert(sizeof(GDirectiveTable) / sizeof(GDirectiveTable[0]) <= 32, "one bit per row");
  uint32_t Found = 0;
  for (size_t P = Line.find(u'`'); P != std::u16string_view::npos; P = Line.find(u'`', P + 1)) {
    const std::u16string_view Rest = Line.substr(P);
    for (size_t R = 0; R < GDirectiveCount; ++R) {
      const std::u16string_view Trigger(GDirectiveTable[R].Trigger);
      if (GDirectiveTable[R].Kind == ETrigger::Text && !Trigger.empty() && Trigger[0] == u'`' &&
          Rest.size() >= Trigger.size() && Rest.compare(0, Trigger.size(), Trigger) == 0)
        Found |= uint32_t(1) << R;
    }
  }
  return Found;
}
