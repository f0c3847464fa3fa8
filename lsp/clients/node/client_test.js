// The protocol library of VS Code's language client (vscode-jsonrpc and
// vscode-languageserver-protocol) against `vellicor lsp`:
//   VELLICOR_LSP_PROGRAM=build/vellicor node --test client_test.js
// One session on a copy of the example project as VS Code holds it (a class
// opened with a mistake, its diagnostic and that of the file it embeds, an
// edit that clears it, hover, definition, the outline, the processed text,
// which is what `vellicor` writes, shutdown and exit with status 0), and the
// answers to what a client should not send.
'use strict';

const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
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

// A copy of the example project in a folder whose name needs encoding in a
// URI, with a warning of its own in the file that every class embeds, and
// what `vellicor` itself writes for DemoActor.uc there.
function copyExample() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'vellicor lsp '));
  const demo = path.join(root, 'examples', 'Demo');
  const source = path.join(__dirname, '..', '..', '..', 'examples', 'Demo');
  fs.mkdirSync(path.join(demo, 'classes'), { recursive: true });
  for (const entry of ['Demo.upc', 'DemoGame.upc', 'classes/preprocessor', 'inc', 'Textures', 'Sounds']) {
    fs.cpSync(path.join(source, entry), path.join(demo, entry), { recursive: true });
  }
  const include = path.join(demo, 'inc', 'DemoCommon.uci');
  fs.appendFileSync(include, '`warn(check the demo constants)\r\n');
  const run = spawnSync(program, ['project=examples/Demo/Demo.upc'], { cwd: root, encoding: 'utf8' });
  assert.equal(run.status, 0, run.stdout);
  const cls = path.join(demo, 'classes', 'preprocessor', 'DemoActor.uc');
  return {
    root,
    demo,
    cls,
    include,
    text: fs.readFileSync(cls, 'utf8'),
    written: fs.readFileSync(path.join(demo, 'classes', 'DemoActor.uc'), 'utf8'),
  };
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

test('a session on the example project as an editor holds it', async () => {
  const project = copyExample();
  const outputs = fs.readdirSync(path.join(project.demo, 'classes')).sort();
  const server = startServer();
  const { connection } = server;
  try {
    const init = await initialize(connection, project.root);
    assert.equal(init.capabilities.textDocumentSync.change, protocol.TextDocumentSyncKind.Full);
    assert.deepEqual(init.capabilities.executeCommandProvider.commands, ['vellicor.showProcessed']);
    assert.equal(init.serverInfo.name, 'vellicor');

    // The class opens with a mistyped directive on line 8.
    const uri = pathToFileURL(project.cls).href;
    const includeUri = pathToFileURL(project.include).href;
    await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type, {
      textDocument: { uri, languageId: 'unrealscript', version: 1, text: project.text.replace('`define(TRACE)', '`defnie(TRACE)') },
    });
    const own = await server.waitFor(uri, (lists) => lists.length > 0, 'diagnostics of the class');
    assert.equal(own.length, 1, JSON.stringify(own));
    assert.deepEqual(own[0].range, { start: { line: 7, character: 0 }, end: { line: 7, character: 14 } });
    assert.equal(own[0].message, 'unknown directive `defnie');
    assert.equal(own[0].severity, protocol.DiagnosticSeverity.Warning);
    assert.equal(own[0].source, 'vellicor');
    // The embedded file's warning is shown in that file, at its own line.
    const embedded = await server.waitFor(includeUri, (lists) => lists.length > 0, 'diagnostics of the embedded file');
    assert.deepEqual(embedded.map((d) => [d.range.start.line, d.message]), [[5, 'check the demo constants']]);

    // The edit puts the directive right: an empty list clears it.
    const seen = server.published.get(uri).length;
    await connection.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
      textDocument: { uri, version: 2 },
      contentChanges: [{ text: project.text }],
    });
    const cleared = await server.waitFor(uri, (lists) => lists.length > seen, 'diagnostics after the edit');
    assert.deepEqual(cleared, []);

    const where = (line, character) => ({ textDocument: { uri }, position: { line, character } });
    // `if(VERSION>=2) on line 17, `ifdef(TRACE) on line 11.
    const version = await connection.sendRequest(protocol.HoverRequest.type, where(16, 6));
    assert.equal(version.contents.kind, 'markdown');
    assert.ok(version.contents.value.startsWith('`VERSION` = `2` (global, Demo.upc line 13 [globals])'), version.contents.value);
    const trace = await connection.sendRequest(protocol.HoverRequest.type, where(10, 8));
    assert.ok(trace.contents.value.startsWith('`TRACE` = `null` (defined in this file at line 8'), trace.contents.value);
    assert.equal(await connection.sendRequest(protocol.HoverRequest.type, where(4, 0)), null);

    const global = await connection.sendRequest(protocol.DefinitionRequest.type, where(16, 6));
    assert.equal(global.uri, pathToFileURL(path.join(project.demo, 'Demo.upc')).href);
    assert.equal(global.range.start.line, 12);
    const local = await connection.sendRequest(protocol.DefinitionRequest.type, where(10, 8));
    assert.deepEqual([local.uri, local.range.start.line], [uri, 7]);
    const toInclude = await connection.sendRequest(protocol.DefinitionRequest.type, where(6, 12));
    assert.equal(toInclude.uri, includeUri);

    const symbols = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } });
    assert.deepEqual(symbols.map((s) => [s.name, s.kind]), [
      ['inc/DemoCommon.uci', protocol.SymbolKind.File],
      ['TRACE', protocol.SymbolKind.Constant],
      ['ifdef(TRACE)', protocol.SymbolKind.Namespace],
      ['if(VERSION>=2)', protocol.SymbolKind.Namespace],
      ['remove.start', protocol.SymbolKind.Namespace],
    ]);

    const processed = await connection.sendRequest(protocol.ExecuteCommandRequest.type, {
      command: 'vellicor.showProcessed', arguments: [uri],
    });
    assert.equal(processed, project.written);

    await connection.sendNotification(protocol.DidCloseTextDocumentNotification.type, { textDocument: { uri } });
    await connection.sendRequest(protocol.ShutdownRequest.type);
    await connection.sendNotification(protocol.ExitNotification.type);
    assert.equal(await server.exited, 0);
    // The server wrote no file into the project.
    assert.deepEqual(fs.readdirSync(path.join(project.demo, 'classes')).sort(), outputs);
    assert.equal(fs.readFileSync(path.join(project.demo, 'classes', 'DemoActor.uc'), 'utf8'), project.written);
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
