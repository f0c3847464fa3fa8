// How a pass ends early: the one door through which a handler stops the
// pass, and namespace replacement, the one step of a line that can stop it
// on its own (at its bounds).
#include "engine/source_pass.h"
#include "platform/guard.h"

void FSourcePass::EndPass(EPassEnd How, const FString& Message, const FString& Located) {
  Report.Log(Message);
  ErrorAtLine(Located);
  S.End = How;
}

bool FSourcePass::ReplaceNamespacesInPass(FString& Text) {
  if (LocalNamespaces.IsEmpty() && Settings.GlobalNamespaces.IsEmpty()) return true;
  SReplacedText Replaced = ReplaceNamespaceBounded(std::move(Text));
  Text = std::move(Replaced.Text);
  if (Replaced.Stop == NS_None) return true;
  const FString Shown = ShownPath(Settings.InputDir + FileName);
  if (Replaced.Stop == NS_Growth) {
    const FString Text = FString::Printf(TEXT("namespaces make a line grow by more than %i characters: "),
                                         static_cast<INT>(MaxNamespaceGrowth));
    EndPass(EPassEnd::FileFailed, FString(TEXT("...ERROR: ")) + Text + FileName, Text + Shown);
  } else {
    const FString Text = TEXT("namespace replacement does not come to an end: ");
    EndPass(EPassEnd::FileFailed, FString(TEXT("...ERROR: ")) + Text + FileName, Text + Shown);
  }
  return false;
}
