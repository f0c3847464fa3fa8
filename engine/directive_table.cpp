#include "engine/directive_table.h"

// Block directives come first and run on every line, so that a conditional
// earlier on a line decides whether the directives after it run. "`else"
// also covers "`else if". The removal end follows the conditionals, and the
// log-call deletion sits between the block directives and the rest. The
// row of "`define" serves all its forms, "`define(" and "`define NAME", and
// the row of "`undef" serves "`undef(" and "`undefine(".
const FDirectiveRow GDirectiveTable[] = {
    {TEXT("`remove.start"), ETrigger::Text, ERun::Always, &FSourcePass::HandleRemoveStart},
    {TEXT("`ifndef("), ETrigger::Text, ERun::Always, &FSourcePass::HandleIfndef},
    {TEXT("`ifdef("), ETrigger::Text, ERun::Always, &FSourcePass::HandleIfdef},
    {TEXT("`if("), ETrigger::Text, ERun::Always, &FSourcePass::HandleIf},
    {TEXT("`else"), ETrigger::Text, ERun::Always, &FSourcePass::HandleElse},
    {TEXT("`endif"), ETrigger::Text, ERun::Always, &FSourcePass::HandleEndif},
    {TEXT("`remove.end"), ETrigger::Text, ERun::Always, &FSourcePass::HandleRemoveEnd},
    {TEXT("log("), ETrigger::LogCall, ERun::Always, &FSourcePass::HandleLogCall},
    {TEXT("`include("), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleInclude},
    {TEXT("`require("), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleRequire},
    {TEXT("`define"), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleDefine},
    {TEXT("`namespace("), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleNamespace},
    {TEXT(""), ETrigger::FunctionCall, ERun::NotSkipping, &FSourcePass::HandleFunctionCall},
    {TEXT("`undef"), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleUndef},
    {TEXT("`error("), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleError},
    {TEXT("`warn("), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleWarn},
    {TEXT("`log("), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleLog},
    {TEXT("`import("), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleImport},
    {TEXT("`write("), ETrigger::Text, ERun::NotSkipping, &FSourcePass::HandleWrite},
};

const size_t GDirectiveCount = sizeof(GDirectiveTable) / sizeof(GDirectiveTable[0]);

namespace {

// The backtick triggers with their row numbers, read once from the table.
struct FBacktickTrigger {
  std::u16string_view Text;
  uint32_t Bit;
};

TArray<FBacktickTrigger> BacktickTriggers() {
  TArray<FBacktickTrigger> Triggers;
  for (size_t R = 0; R < GDirectiveCount; ++R) {
    const std::u16string_view Text(GDirectiveTable[R].Trigger);
    if (GDirectiveTable[R].Kind == ETrigger::Text && !Text.empty() && Text[0] == u'`')
      Triggers.push_back({Text, uint32_t(1) << R});
  }
  return Triggers;
}

}  // namespace

uint32_t FindBacktickTriggers(std::u16string_view Line) {
  static_assert(sizeof(GDirectiveTable) / sizeof(GDirectiveTable[0]) <= 32, "one bit per row");
  static const TArray<FBacktickTrigger> Triggers = BacktickTriggers();
  uint32_t Found = 0;
  for (size_t P = Line.find(u'`'); P != std::u16string_view::npos; P = Line.find(u'`', P + 1)) {
    const std::u16string_view Rest = Line.substr(P);
    // Most backticks start no trigger: the second character rules out all
    // but a few.
    if (Rest.size() < 2) break;
    for (const FBacktickTrigger& Trigger : Triggers)
      if (Rest[1] == Trigger.Text[1] && Rest.size() >= Trigger.Text.size() &&
          Rest.compare(0, Trigger.Text.size(), Trigger.Text) == 0)
        Found |= Trigger.Bit;
  }
  return Found;
}
