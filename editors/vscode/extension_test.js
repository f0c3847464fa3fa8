// The extension's wiring, with stand-ins for VS Code and its language client
// (neither exists outside the editor):
//   node --test editors/vscode/extension_test.js
// Checks that activation starts `vellicor lsp` with the configured program,
// project and document selectors, that "Vellicor: Show Processed File" opens
// the server's processed text beside the source, read-only, and that a change
// of vellicor.path starts a new server.
'use strict';

const assert = require('node:assert/strict');
const Module = require('node:module');
const path = require('node:path');
const { test } = require('node:test');

// What the stand-ins saw.
const seen = { clients: [], commands: new Map(), providers: new Map(), shown: [], languages: [], configListeners: [] };
const settings = { path: '/games/System/vellicor', project: 'Demo/Demo.upc' };

class FakeUri {
  constructor(scheme, path, query) { Object.assign(this, { scheme, path, query }); }
  static from(parts) { return new FakeUri(parts.scheme, parts.path, parts.query || ''); }
  static parse(text) { return new FakeUri('file', text.replace(/^file:\/\//, ''), ''); }
  toString() { return `${this.scheme}://${this.path}${this.query ? `?${this.query}` : ''}`; }
  get fsPath() { return this.path; }
}

const vscode = {
  Uri: FakeUri,
  ViewColumn: { Beside: -2 },
  EventEmitter: class { constructor() { this.fired = []; this.event = () => {}; } fire(x) { this.fired.push(x); } },
  workspace: {
    getConfiguration: (section) => ({ get: (key) => (section === 'vellicor' ? settings[key] : undefined) }),
    registerTextDocumentContentProvider: (scheme, provider) => { seen.providers.set(scheme, provider); return {}; },
    onDidChangeTextDocument: () => ({}),
    onDidChangeConfiguration: (listener) => { seen.configListeners.push(listener); return {}; },
    textDocuments: [],
    openTextDocument: async (uri) => ({ uri, text: await seen.providers.get(uri.scheme).provideTextDocumentContent(uri) }),
  },
  languages: { setTextDocumentLanguage: async (document, id) => { seen.languages.push(id); return document; } },
  window: {
    activeTextEditor: { document: { uri: new FakeUri('file', '/mod/classes/Demo.uc', '') } },
    showTextDocument: async (document, options) => { seen.shown.push({ document, options }); },
    showInformationMessage: () => {},
  },
  commands: { registerCommand: (name, handler) => { seen.commands.set(name, handler); return {}; } },
};

class FakeLanguageClient {
  constructor(id, name, serverOptions, clientOptions) {
    Object.assign(this, { id, name, serverOptions, clientOptions, requests: [], stopped: false });
    seen.clients.push(this);
  }
  async start() {}
  async stop() { this.stopped = true; }
  async sendRequest(type, params) {
    this.requests.push({ method: type.method, params });
    return `// processed ${params.arguments[0]}\n`;
  }
}
const languageClient = {
  LanguageClient: FakeLanguageClient,
  TransportKind: { stdio: 0 },
  ExecuteCommandRequest: { type: { method: 'workspace/executeCommand' } },
};

// `require` of the two modules gets the stand-ins.
const load = Module._load;
Module._load = function (request, ...rest) {
  if (request === 'vscode') return vscode;
  if (request === 'vscode-languageclient/node') return languageClient;
  return load.call(this, request, ...rest);
};
const extension = require(path.join(__dirname, 'extension.js'));

test('activation starts vellicor lsp for UnrealScript and project files', async () => {
  await extension.activate({ subscriptions: [] });
  assert.equal(seen.clients.length, 1);
  const client = seen.clients[0];
  assert.deepEqual(client.serverOptions, { command: '/games/System/vellicor', args: ['lsp'], transport: 0 });
  assert.deepEqual(client.clientOptions.documentSelector,
    [{ scheme: 'file', language: 'unrealscript' }, { scheme: 'file', pattern: '**/*.upc' }]);
  assert.deepEqual(client.clientOptions.initializationOptions, { project: 'Demo/Demo.upc' });
  assert.equal(client.clientOptions.synchronize.configurationSection, 'vellicor');
  assert.ok(seen.commands.has('vellicor.showProcessedFile'));
});

test('the command shows the processed text beside the source', async () => {
  await seen.commands.get('vellicor.showProcessedFile')();
  const client = seen.clients[seen.clients.length - 1];
  assert.deepEqual(client.requests.at(-1),
    { method: 'workspace/executeCommand', params: { command: 'vellicor.showProcessed', arguments: ['file:///mod/classes/Demo.uc'] } });
  const shown = seen.shown.at(-1);
  assert.equal(shown.document.uri.scheme, 'vellicor-processed');
  assert.equal(shown.document.text, '// processed file:///mod/classes/Demo.uc\n');
  assert.equal(shown.options.viewColumn, vscode.ViewColumn.Beside);
  assert.deepEqual(seen.languages, ['unrealscript']);
});

test('the package declares what the code uses', () => {
  const manifest = require(path.join(__dirname, 'package.json'));
  const commands = manifest.contributes.commands.map((c) => c.command);
  assert.deepEqual(commands, [...seen.commands.keys()]);
  assert.ok(commands.every((c) => c !== 'vellicor.showProcessed'), 'the server registers its own command');
  assert.deepEqual(Object.keys(manifest.contributes.configuration.properties).sort(), ['vellicor.path', 'vellicor.project']);
  const languages = manifest.contributes.languages;
  assert.deepEqual(languages.find((l) => l.id === 'unrealscript').extensions, ['.uc', '.uci']);
  assert.deepEqual(languages.find((l) => l.id === 'ini').extensions, ['.upc']);
});

test('a new program path starts a new server', async () => {
  const before = seen.clients.at(-1);
  settings.path = '/other/vellicor';
  for (const listener of seen.configListeners) await listener({ affectsConfiguration: (key) => key === 'vellicor.path' });
  assert.equal(before.stopped, true);
  assert.equal(seen.clients.at(-1).serverOptions.command, '/other/vellicor');
  await extension.deactivate();
  assert.equal(seen.clients.at(-1).stopped, true);
});
