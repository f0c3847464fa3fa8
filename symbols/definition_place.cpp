// Where names were defined: how a trace names a place, and the questions
// that the run's settings and a file's scope answer about their symbols.
#include "symbols/definition_place.h"

#include "symbols/file_scope.h"
#include "symbols/run_settings.h"
#include "text/display_path.h"

FString DescribePlace(const SDefinitionPlace& Place, const FString& ProjectPath, TCHAR Separator) {
  switch (Place.In) {
    case EDefinedIn::SourceFile:
      return FString::Printf(TEXT("%s(%i)"), DisplayPath(ProjectPath, Place.File, Separator), Place.Line);
    case EDefinedIn::ProjectFile:
      return FString::Printf(TEXT("%s(%i)"), DisplaySeparators(Place.File, Separator), Place.Line);
    case EDefinedIn::CommandLine: return FString(TEXT("command line"));
    case EDefinedIn::Nowhere: break;
  }
  return FString(TEXT("unknown"));
}

std::optional<SDefinitionPlace> FRunSettings::DefinitionPlace(ESymbolKind Kind, std::u16string_view Name) const {
  switch (Kind) {
    case ESymbolKind::Variable: return GlobalVariables.PlaceOf(Name);
    case ESymbolKind::Namespace: return GlobalNamespaces.PlaceOf(Name);
    case ESymbolKind::Function:
      // An empty name is turned away before the scan, so it cannot match an empty key.
      if (Name.empty()) return std::nullopt;
      // The comparison is exact, so letter case counts: "Max" does not find "max".
      for (INT I = 0; I < UsedFunctions(); ++I)
        if (Functions[I].Key.Raw() == Name) return Functions[I].Place;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<SDefinitionPlace> FFileScope::DefinitionPlace(ESymbolKind Kind, std::u16string_view Name) const {
  // The run's symbols are looked up first, so a name of both is the run's.
  if (std::optional<SDefinitionPlace> Run = Settings.DefinitionPlace(Kind, Name)) return Run;
  // Reached when the run has no such symbol, so the answer comes from the file's own definitions.
  switch (Kind) {
    case ESymbolKind::Variable: return LocalVariables.PlaceOf(Name);
    case ESymbolKind::Namespace: return LocalNamespaces.PlaceOf(Name);
    case ESymbolKind::Function:
      if (const SFunction* F = FindFunctionNamed(Name)) return F->Place;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<SSymbolDefinition> FFileScope::FindDefinition(std::u16string_view Name) const {
  // Kind outranks scope, because each kind asks the run and the file before the next is tried: a
  // local variable is found before a project function of the same name.
  for (ESymbolKind Kind : {ESymbolKind::Variable, ESymbolKind::Function, ESymbolKind::Namespace})
    if (std::optional<SDefinitionPlace> Place = DefinitionPlace(Kind, Name)) return SSymbolDefinition{Kind, *Place};
  return std::nullopt;
}
