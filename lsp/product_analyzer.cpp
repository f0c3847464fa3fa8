#include "lsp/product_analyzer.h"

#include <utility>

#include "lsp/definition_sites.h"
#include "lsp/diagnostic_places.h"
#include "lsp/document_facts.h"
#include "lsp/document_outline.h"
#include "lsp/document_uri.h"
#include "lsp/rooted_file_manager.h"
#include "lsp/source_lines.h"
#include "platform/file_text.h"
#include "platform/globals.h"
#include "platform/guard.h"
#include "platform/path_style.h"
#include "text/class_name.h"
#include "text/display_path.h"

std::unique_ptr<FDocumentAnalyzer> MakeServerAnalyzer() { return MakeProductAnalyzer(); }

std::unique_ptr<FDocumentAnalyzer> MakeProductAnalyzer() { return std::make_unique<FProductAnalyzer>(); }

namespace {

bool EndsWithIgnoreCase(const FString& Text, const TCHAR* Suffix) {
  const FString End(Suffix);
  return Text.Len() >= End.Len() && Text.Right(End.Len()) == End;
}

// The line of the project file that a fault of its settings concerns: its
// "path" entry (the folders come from it), else its first line.
INT FaultLine(const FDocumentProject& Project) {
  for (const FConfigCacheIni::FSection& Section : Project.ProjectLines.Sections) {
    if (Section.Name != TEXT("project")) continue;
    for (const FConfigCacheIni::FLine& Line : Section.Lines) {
      if (Line.Entry >= 0 && Section.Entries[static_cast<size_t>(Line.Entry)].first == TEXT("path")) return Line.Number;
    }
  }
  return 1;
}

// A fault line of the run as a message: without its leading blank.
FString FaultText(const FString& Line) {
  const std::u16string_view Text = Line.Raw();
  const size_t First = Text.find_first_not_of(u' ');
  return First == std::u16string_view::npos ? Line : FString(Text.substr(First));
}

// The project's own findings: its diagnostics in the project file, its
// faults there (or, when it has no file to show them in, at the document's
// first line), and at the document's first line that the run would not
// process it.
void AddProjectFindings(const FDocumentProject& Project, FDiagnosticPlaces& Places, const FString& DocumentPath,
                        bool bWindows, FAnalysis& Out) {
  for (const SDiagnostic& D : Project.Diagnostics) Out.Diagnostics.push_back(Places.Place(D));
  const bool bInProjectFile = !Project.ProjectFile.IsEmpty() && !Project.ProjectLines.Sections.empty();
  const bool bProjectDocument =
      !Project.ProjectFile.IsEmpty() && DocumentKey(Project.ProjectFile, bWindows) == DocumentKey(DocumentPath, bWindows);
  // A fault that the run reports as a located error already needs no second
  // diagnostic of its own.
  bool bLocated = false;
  for (const SDiagnostic& D : Project.Diagnostics) bLocated = bLocated || D.Severity == EDiagnosticSeverity::Error;
  for (const FString& Fault : Project.Faults) {
    if (bLocated) break;
    SAnalysisDiagnostic D;
    D.Path = bInProjectFile ? Project.ProjectFile : DocumentPath;
    D.Line = bInProjectFile ? FaultLine(Project) : 1;
    D.EndColumn = 1 << 20;
    D.Severity = EAnalysisSeverity::Error;
    D.Text = FaultText(Fault);
    Out.Diagnostics.push_back(D);
  }
  if (!Project.bUsable && !bProjectDocument) {
    SAnalysisDiagnostic D;
    D.Path = DocumentPath;
    D.EndColumn = 1 << 20;
    D.Severity = EAnalysisSeverity::Warning;
    D.Text = FString(TEXT("not processed: the run stops at its project"));
    if (!Project.ProjectFile.IsEmpty()) D.Text += FString(TEXT(" ")) + Project.ProjectFile;
    if (!Project.Faults.empty()) D.Text += FString(TEXT(" (")) + FaultText(Project.Faults.front()) + TEXT(")");
    Out.Diagnostics.push_back(D);
  }
}

// The document's text as the run loads it, and the form it was stored in;
// the editor's bytes as they are when the file cannot be loaded.
FString LoadDocument(FFileManager& Files, const FAnalysisRequest& Request, FTextForm& Form) {
  FString Text;
  if (appLoadFileToString(Files, Text, Request.Path, &Form)) return Text;
  Form = FTextForm();
  return FString::FromBytes(Request.Text);
}

}  // namespace

bool FProductAnalyzer::DefaultWindowsPaths() { return UsesWindowsPaths(); }

FProductAnalyzer::FProductAnalyzer(FClock* InClock, bool bInWindows) : Clock(InClock), bWindows(bInWindows) {}

bool FProductAnalyzer::ProjectServes(const FString& Project, const FString& Path, FFileManager& Files) {
  return ProjectFileServes(Project, Path, Files, bWindows);
}

FAnalysis FProductAnalyzer::Analyze(const FAnalysisRequest& Request) {
  try {
    return AnalyzeDocument(Request);
  } catch (...) {
    // The server goes on after a failed analysis: the frames that the
    // failure passed leave no trace behind for a later report.
    appResetUnwindTrace();
    throw;
  }
}

FAnalysis FProductAnalyzer::AnalyzeDocument(const FAnalysisRequest& Request) {
  FAnalysis Out;
  const FString Path = NormalizeDocumentPath(Request.Path, bWindows);
  const bool bProjectDocument = EndsWithIgnoreCase(Path, TEXT(".upc"));
  const FDocumentProject Project =
      SettleDocumentProject(Path, bProjectDocument ? Path : Request.Project, *Request.Files, bWindows);
  if (bProjectDocument) {
    FRootedFileManager Files(*Request.Files, Project.WorkingFolder, bWindows);
    FTextForm Form;
    const FSourceLines Lines(LoadDocument(Files, Request, Form), Form.Encoding);
    FDiagnosticPlaces Places(Project, Path, Path, Lines, Files, bWindows);
    AddProjectFindings(Project, Places, Path, bWindows, Out);
    Out.ProcessedText = Lines.Text();
    return Out;
  }
  AnalyzeSource(Request, Project, Out);
  return Out;
}

void FProductAnalyzer::AnalyzeSource(const FAnalysisRequest& Request, const FDocumentProject& Project, FAnalysis& Out) {
  const FString Path = NormalizeDocumentPath(Request.Path, bWindows);
  FRootedFileManager Files(*Request.Files, Project.WorkingFolder, bWindows);
  FClock& PassClock = Clock ? *Clock : *GClock;
  FTextForm Form;
  FString Text = LoadDocument(Files, Request, Form);
  const FSourceLines Lines(Text, Form.Encoding);
  const FString FileName = Path.Mid(DocumentFolder(Path).Len());
  const FRunSettings& Settings = Project.Settings;
  // The pass names the document as a file of the input folder.
  const FString Shown = DisplayPath(Settings.ProjectPath, Settings.InputDir + FileName, appPathSeparator());
  FDiagnosticPlaces Places(Project, Path, Shown, Lines, Files, bWindows);
  AddProjectFindings(Project, Places, Path, bWindows, Out);
  Out.Symbols = OutlineOf(Lines);
  if (!EmbedFolder.Exact(Project.WorkingFolder)) {
    EmbedCache.Clear();
    EmbedFolder = Project.WorkingFolder;
  }

  // An embedded file is processed wherever it is embedded as source; a class
  // only with the marker (or when the project forces every file).
  const bool bClass = !EndsWithIgnoreCase(Path, TEXT(".uci"));
  const bool bProcessed = !bClass || IsMarkedForPass(Text, Settings);
  FSourcePass Pass(Settings, Files, PassClock, &EmbedCache);
  auto RunPass = [&](INT NativeStart) {
    return Pass.Run(MakePassInput(FileName, Text, Form, NativeStart));
  };
  INT NativeStart = Project.NativeOffset;
  FPassResult Result = RunPass(NativeStart);
  // The numbers of "__NUMERATE_CPP__" go on from the classes the run
  // processes before this one; they are counted only when this one uses any.
  const bool bInInput = DocumentKey(DocumentFolder(Path), bWindows) == DocumentKey(Project.InputFolderPath(bWindows), bWindows);
  if (Project.bUsable && bClass && bInInput && Result.NativeEnd != NativeStart) {
    const INT Start = Numbering.StartOf(Project, FileName, Files, PassClock, EmbedCache, bWindows);
    if (Start != NativeStart) {
      NativeStart = Start;
      Result = RunPass(NativeStart);
    }
  }
  if (Project.bUsable && bProcessed) {
    for (const FReportEntry& Entry : Result.Report.Entries()) {
      if (Entry.bDiagnostic) Out.Diagnostics.push_back(Places.Place(Entry.Diagnostic));
    }
  }
  Out.ProcessedText = bProcessed ? std::move(Result.Text) : Text;

  const FDefinitionSites Sites(Project, Path, Lines, &Pass, bWindows);
  FFactSources Sources;
  Sources.Project = &Project;
  Sources.Document = &Lines;
  Sources.Scope = &Pass;
  Sources.Sites = &Sites;
  Sources.Files = &Files;
  Sources.NativeStart = NativeStart;
  Sources.Date = Pass.GetTime();
  Sources.bWindows = bWindows;
  Out.Facts = FindPositionFacts(Sources);
}
