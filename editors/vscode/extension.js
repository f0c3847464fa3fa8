// The Vellicor extension: starts `vellicor lsp` for UnrealScript sources
// (.uc, .uci) and project files (.upc), and shows the processed text of a
// source beside it, read-only.
'use strict';

const vscode = require('vscode');
const { LanguageClient, TransportKind, ExecuteCommandRequest } = require('vscode-languageclient/node');

// The server's command that answers with a document's processed text.
const SHOW_PROCESSED = 'vellicor.showProcessed';
// The scheme of the read-only documents that hold processed texts; the
// source's URI rides in the query.
const PROCESSED_SCHEME = 'vellicor-processed';
// How long an edit of a source waits before its processed view follows.
const REFRESH_PAUSE_MS = 300;

let client;

function startClient() {
  const config = vscode.workspace.getConfiguration('vellicor');
  const serverOptions = {
    command: config.get('path') || 'vellicor',
    args: ['lsp'],
    transport: TransportKind.stdio,
  };
  const clientOptions = {
    documentSelector: [
      { scheme: 'file', language: 'unrealscript' },
      { scheme: 'file', pattern: '**/*.upc' },
    ],
    initializationOptions: { project: config.get('project') || '' },
    synchronize: { configurationSection: 'vellicor' },
  };
  client = new LanguageClient('vellicor', 'Vellicor', serverOptions, clientOptions);
  return client.start();
}

// The read-only document of a source's processed text.
function processedUri(source) {
  return vscode.Uri.from({
    scheme: PROCESSED_SCHEME,
    path: source.path + ' (processed)',
    query: source.toString(),
  });
}

class ProcessedTextProvider {
  constructor() {
    this.changed = new vscode.EventEmitter();
    this.onDidChange = this.changed.event;
  }

  async provideTextDocumentContent(uri) {
    if (!client) return '';
    try {
      return await client.sendRequest(ExecuteCommandRequest.type, { command: SHOW_PROCESSED, arguments: [uri.query] });
    } catch (failure) {
      return `// Vellicor could not process ${vscode.Uri.parse(uri.query).fsPath}: ${failure.message}\n`;
    }
  }

  refresh(source) {
    this.changed.fire(processedUri(source));
  }
}

async function showProcessedFile() {
  const editor = vscode.window.activeTextEditor;
  if (!editor || editor.document.uri.scheme !== 'file') {
    vscode.window.showInformationMessage('Vellicor: open an UnrealScript file to see it processed.');
    return;
  }
  const document = await vscode.workspace.openTextDocument(processedUri(editor.document.uri));
  await vscode.languages.setTextDocumentLanguage(document, 'unrealscript');
  await vscode.window.showTextDocument(document, { viewColumn: vscode.ViewColumn.Beside, preview: false, preserveFocus: true });
}

async function activate(context) {
  const provider = new ProcessedTextProvider();
  const timers = new Map();
  context.subscriptions.push(
    vscode.workspace.registerTextDocumentContentProvider(PROCESSED_SCHEME, provider),
    vscode.commands.registerCommand('vellicor.showProcessedFile', showProcessedFile),
    // An open processed view follows the edits of its source once they pause.
    vscode.workspace.onDidChangeTextDocument((event) => {
      const source = event.document.uri;
      if (source.scheme !== 'file') return;
      const shown = vscode.workspace.textDocuments.some((d) => d.uri.toString() === processedUri(source).toString());
      if (!shown) return;
      clearTimeout(timers.get(source.toString()));
      timers.set(source.toString(), setTimeout(() => provider.refresh(source), REFRESH_PAUSE_MS));
    }),
    // A new program is a new server.
    vscode.workspace.onDidChangeConfiguration(async (event) => {
      if (!event.affectsConfiguration('vellicor.path')) return;
      if (client) await client.stop();
      await startClient();
    }),
  );
  await startClient();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
