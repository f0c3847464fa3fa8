// The protocol library of VS Code's language client (vscode-jsonrpc and
// vscode-languageserver-protocol) against `vellicor lsp`:
//   VELLICOR_LSP_PROGRAM=build/vellicor VELLICOR_LSP_ANALYZER=stand-in node --test client_test.js
// One session as VS Code holds it (open, diagnostics of the class and of the
// file it embeds, an edit that clears them, hover, definition, the outline,
// the processed text, shutdown and exit with status 0), and the answers to
// what a client should not send.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { pathToFileURL } = require('node:url');
const rpc = require('vscode-jsonrpc/node');
const protocol = require('vscode-languageserver-protocol');

const program = process.env.VELLICOR_LSP_PROGRAM;
// How long a test waits for the server before it fails.
const patience = 15000;

// A running server and its connection.
function startServer() {
  assert.ok(program, 'VELLICOR_LSP_PROGRAM names the program');
  const child = spawn(program, ['lsp', '--stdio'], { stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const connection = rpc.createMessageConnection(
    new rpc.StreamMessageReader(child.stdout),
    new rpc.StreamMessageWriter(child.stdin),
  );
  const published = new Map();  // URI -> every list published, in order
  const waiters = [];
  connection.onNotification(protocol.PublishDiagnosticsNotification.type, (params) => {
    if (!published.has(params.uri)) published.set(params.uri, []);
    published.get(params.uri).push(params.diagnostics);
    for (const waiter of waiters.splice(0)) waiter();
  });
  connection.listen();
  // Resolves once the lists published for uri satisfy ready.
  function waitFor(uri, ready, what) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${what}: ${JSON.stringify([...published])}`)), patience);
      const look = () => {
        const lists = published.get(uri) || [];
        if (ready(lists)) {
          clearTimeout(timer);
          resolve(lists[lists.length - 1]);
        } else {
          waiters.push(look);
        }
      };
      look();
    });
  }
  return { child, connection, exited, published, waitFor };
}

function writeProject() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'vellicor lsp '));
  fs.mkdirSync(path.join(root, 'classes'));
  fs.writeFileSync(path.join(root, 'Demo.upc'), '[project]\n');
  const include = path.join(root, 'classes', 'Shared.uci');
  fs.writeFileSync(include, 'var int Shared;\n`bogus\n');
  const cls = path.join(root, 'classes', 'Demo.uc');
  const text = '`define(LEVEL, 3)\n\u00e9\u{1F600} `bogus\nvar int X; // `LEVEL\n`include(Shared.uci)\n';
  fs.writeFileSync(cls, text);
  return { root, cls, include, text };
}

async function initialize(connection, root) {
  const result = await connection.sendRequest(protocol.InitializeRequest.type, {
    processId: process.pid,
    rootUri: pathToFileURL(root).href,
    workspaceFolders: [{ uri: pathToFileURL(root).href, name: 'project' }],
    capabilities: {},
  });
  await connection.sendNotification(protocol.InitializedNotification.type, {});
  return result;
}

test('a session as an editor holds it', async () => {
  const project = writeProject();
  const server = startServer();
  const { connection } = server;
  try {
    const init = await initialize(connection, project.root);
    assert.equal(init.capabilities.textDocumentSync.change, protocol.TextDocumentSyncKind.Full);
    assert.deepEqual(init.capabilities.executeCommandProvider.commands, ['vellicor.showProcessed']);
    assert.equal(init.serverInfo.name, 'vellicor');

    const uri = pathToFileURL(project.cls).href;
    const includeUri = pathToFileURL(project.include).href;
    await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type, {
      textDocument: { uri, languageId: 'unrealscript', version: 1, text: project.text },
    });
    const own = await server.waitFor(uri, (lists) => lists.length > 0, 'diagnostics of the class');
    assert.equal(own.length, 1);
    // After a two-unit and a one-unit character and a blank: UTF-16 column 4.
    assert.deepEqual(own[0].range, { start: { line: 1, character: 4 }, end: { line: 1, character: 10 } });
    assert.equal(own[0].severity, protocol.DiagnosticSeverity.Warning);
    assert.equal(own[0].source, 'vellicor');
    const embedded = await server.waitFor(includeUri, (lists) => lists.length > 0, 'diagnostics of the embedded file');
    assert.equal(embedded.length, 1);
    assert.equal(embedded[0].range.start.line, 1);

    // The edit removes the mistake: an empty list clears it.
    const seen = server.published.get(uri).length;
    await connection.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
      textDocument: { uri, version: 2 },
      contentChanges: [{ text: project.text.replace('`bogus', 'fixed') }],
    });
    const cleared = await server.waitFor(uri, (lists) => lists.length > seen, 'diagnostics after the edit');
    assert.deepEqual(cleared, []);

    const where = (line, character) => ({ textDocument: { uri }, position: { line, character } });
    const hover = await connection.sendRequest(protocol.HoverRequest.type, where(2, 15));
    assert.deepEqual(hover.contents, { kind: 'markdown', value: 'LEVEL = 3' });
    assert.equal(await connection.sendRequest(protocol.HoverRequest.type, where(2, 0)), null);

    const definition = await connection.sendRequest(protocol.DefinitionRequest.type, where(2, 15));
    assert.equal(definition.uri, uri);
    assert.equal(definition.range.start.line, 0);
    const toInclude = await connection.sendRequest(protocol.DefinitionRequest.type, where(3, 12));
    assert.equal(toInclude.uri, includeUri);

    const symbols = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } });
    assert.deepEqual(symbols.map((s) => [s.name, s.kind]),
      [['LEVEL', protocol.SymbolKind.Constant], ['Shared.uci', protocol.SymbolKind.File]]);

    const processed = await connection.sendRequest(protocol.ExecuteCommandRequest.type, {
      command: 'vellicor.showProcessed', arguments: [uri],
    });
    assert.equal(typeof processed, 'string');
    assert.ok(processed.startsWith(`// project: ${path.join(project.root, 'Demo.upc').split(path.sep).join('/')}\n`), processed);
    assert.ok(processed.includes('\u00e9\u{1F600} fixed\nvar int X; // 3\n'), processed);

    await connection.sendNotification(protocol.DidCloseTextDocumentNotification.type, { textDocument: { uri } });
    await connection.sendRequest(protocol.ShutdownRequest.type);
    await connection.sendNotification(protocol.ExitNotification.type);
    assert.equal(await server.exited, 0);
    // The server wrote no file into the project.
    assert.deepEqual(fs.readdirSync(path.join(project.root, 'classes')).sort(), ['Demo.uc', 'Shared.uci']);
  } finally {
    connection.dispose();
    server.child.kill();
    fs.rmSync(project.root, { recursive: true, force: true });
  }
});

test('answers what a client should not send, and goes on', async () => {
  const server = startServer();
  const { connection } = server;
  try {
    await assert.rejects(connection.sendRequest(protocol.HoverRequest.type, {
      textDocument: { uri: 'file:///x.uc' }, position: { line: 0, character: 0 },
    }), (e) => e.code === protocol.ErrorCodes.ServerNotInitialized);
    await initialize(connection, os.tmpdir());
    await assert.rejects(connection.sendRequest('textDocument/rename', {}),
      (e) => e.code === protocol.ErrorCodes.MethodNotFound);
    await assert.rejects(connection.sendRequest(protocol.ExecuteCommandRequest.type, { command: 'rm', arguments: [] }),
      (e) => e.code === protocol.ErrorCodes.InvalidParams);
    // Still serving.
    assert.equal(await connection.sendRequest(protocol.ShutdownRequest.type), null);
    await connection.sendNotification(protocol.ExitNotification.type);
    assert.equal(await server.exited, 0);
  } finally {
    connection.dispose();
    server.child.kill();
  }
});

test('a malformed message gets a parse error with a null id', async () => {
  const child = spawn(program, ['lsp'], { stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  let output = '';
  child.stdout.on('data', (chunk) => { output += chunk.toString('utf8'); });
  child.stdin.write('Content-Type: nothing else\r\n\r\n');
  child.stdin.write('Content-Length: 5\r\n\r\n{oops');
  const exit = '{"jsonrpc":"2.0","method":"exit"}';
  child.stdin.end(`Content-Length: ${exit.length}\r\n\r\n${exit}`);
  // exit without shutdown: status 1.
  assert.equal(await exited, 1);
  const bodies = output.split(/Content-Length: \d+\r\n\r\n/).filter((b) => b !== '').map((b) => JSON.parse(b));
  assert.equal(bodies.length, 2);
  for (const body of bodies) {
    assert.equal(body.id, null);
    assert.equal(body.error.code, protocol.ErrorCodes.ParseError);
  }
});
