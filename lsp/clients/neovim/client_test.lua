-- Neovim's own language client against `vellicor lsp`, headless:
--   VELLICOR_LSP_PROGRAM=build/vellicor VELLICOR_LSP_ANALYZER=stand-in \
--     nvim --headless --clean -u NONE -i NONE -c "luafile lsp/clients/neovim/client_test.lua"
-- It writes a small project into a temporary folder, opens a class in a
-- buffer, and checks what the editor gets: the diagnostics of the class and
-- of the file it embeds (with their columns where Neovim puts them), their
-- clearing once the mistake is edited away, hover, definition, the outline,
-- the processed text, and the server's end with status 0. Runs on Neovim 0.7
-- and later. Exits 0 when every check passed.

local program = os.getenv('VELLICOR_LSP_PROGRAM')
local passed, failed = 0, 0

local function check(name, ok, detail)
  if ok then
    passed = passed + 1
    io.stdout:write('ok     ' .. name .. '\n')
  else
    failed = failed + 1
    io.stdout:write('FAILED ' .. name .. (detail and (': ' .. detail) or '') .. '\n')
  end
end

local function finish()
  io.stdout:write(string.format('%d passed, %d failed\n', passed, failed))
  io.stdout:flush()
  os.exit(failed == 0 and passed > 0 and 0 or 1)
end

if not program or program == '' then
  check('VELLICOR_LSP_PROGRAM names the program', false)
  finish()
end

local function write(path, text)
  local file = assert(io.open(path, 'wb'))
  file:write(text)
  file:close()
end

-- The project: a class that defines, uses and embeds, with one mistake in
-- itself (behind a two-byte character) and one in the embedded file.
local root = vim.fn.tempname() .. ' project'
vim.fn.mkdir(root .. '/classes', 'p')
local class_path = root .. '/classes/Demo.uc'
local include_path = root .. '/classes/Shared.uci'
write(root .. '/Demo.upc', '[project]\n')
write(include_path, 'var int Shared;\n`bogus\n')
write(class_path, table.concat({
  '`define(LEVEL, 3)',
  '\xc3\xa9 `bogus',
  'var int X; // `LEVEL',
  '`include(Shared.uci)',
  '',
}, '\n'))
local class_uri = vim.uri_from_fname(class_path)
local include_uri = vim.uri_from_fname(include_path)

-- Every list of diagnostics the server published, per URI, in order.
local published = {}
local exit_code = nil

vim.cmd('edit ' .. vim.fn.fnameescape(class_path))
local buffer = vim.api.nvim_get_current_buf()
vim.bo[buffer].filetype = 'unrealscript'

local client_id = vim.lsp.start_client({
  name = 'vellicor',
  cmd = { program, 'lsp' },
  root_dir = root,
  handlers = {
    ['textDocument/publishDiagnostics'] = function(err, result, ctx, config)
      published[result.uri] = published[result.uri] or {}
      table.insert(published[result.uri], result.diagnostics)
      return vim.lsp.handlers['textDocument/publishDiagnostics'](err, result, ctx, config)
    end,
  },
  on_exit = function(code)
    exit_code = code
  end,
})
check('the client starts the server', client_id ~= nil)
if not client_id then finish() end
vim.lsp.buf_attach_client(buffer, client_id)
local client = vim.lsp.get_client_by_id(client_id)

local function lists(uri) return published[uri] or {} end
local function last(uri) local l = lists(uri); return l[#l] end

-- Opening the class: its own mistake and the embedded file's, each in its file.
check('diagnostics arrive for the class', vim.wait(15000, function() return last(class_uri) ~= nil end, 20))
local own = last(class_uri) or {}
check('the class has its one mistake', #own == 1, vim.inspect(own))
if own[1] then
  check('its column counts UTF-16 units', own[1].range.start.character == 2, vim.inspect(own[1].range))
  check('its source is vellicor', own[1].source == 'vellicor')
  check('it is a warning', own[1].severity == 2)
end
check('the embedded file has its own', vim.wait(5000, function()
  local l = last(include_uri); return l ~= nil and #l == 1
end, 20), vim.inspect(published))
local shown = vim.diagnostic.get(buffer)
check('Neovim shows it after the two-byte character', #shown == 1 and shown[1].col == 3 and shown[1].lnum == 1,
  vim.inspect(shown))

-- Editing the mistake away clears the class's list.
local before = #lists(class_uri)
vim.api.nvim_buf_set_lines(buffer, 1, 2, false, { '\xc3\xa9 fixed' })
check('the fix clears the diagnostics', vim.wait(15000, function()
  return #lists(class_uri) > before and #last(class_uri) == 0
end, 20), vim.inspect(lists(class_uri)))

local function request(method, params)
  local answers = vim.lsp.buf_request_sync(buffer, method, params, 10000) or {}
  local answer = answers[client_id] or {}
  return answer.result, answer.err
end
local function at(line, character)
  return { textDocument = { uri = class_uri }, position = { line = line, character = character } }
end

local hover = request('textDocument/hover', at(2, 15))
check('hover over a use shows the definition', hover and hover.contents and hover.contents.value == 'LEVEL = 3',
  vim.inspect(hover))
check('hover over nothing is empty', request('textDocument/hover', at(2, 0)) == nil)

local definition = request('textDocument/definition', at(2, 15))
check('definition of a use is its define line',
  definition and definition.uri == class_uri and definition.range.start.line == 0, vim.inspect(definition))
local embedded = request('textDocument/definition', at(3, 12))
check('definition of an include is the embedded file',
  embedded and embedded.uri == include_uri and embedded.range.start.line == 0, vim.inspect(embedded))

local symbols = request('textDocument/documentSymbol', { textDocument = { uri = class_uri } }) or {}
local names = {}
for _, symbol in ipairs(symbols) do table.insert(names, symbol.name) end
check('the outline lists the definition and the include', table.concat(names, ',') == 'LEVEL,Shared.uci',
  vim.inspect(names))

local answer = client.request_sync('workspace/executeCommand',
  { command = 'vellicor.showProcessed', arguments = { class_uri } }, 10000, buffer) or {}
local processed = answer.result
check('the processed text is a text', type(processed) == 'string', vim.inspect(answer))
if type(processed) == 'string' then
  check('the project file was found above the class',
    processed:find('// project: ' .. root .. '/Demo.upc', 1, true) == 1, processed)
  check('the processed text has the edit and the value',
    processed:find('\xc3\xa9 fixed\nvar int X; // 3\n', 1, true) ~= nil, processed)
end

-- The end: shutdown, then exit, and status 0.
client.stop()
check('the server ends', vim.wait(10000, function() return exit_code ~= nil end, 20))
check('with status 0', exit_code == 0, tostring(exit_code))
vim.fn.delete(vim.fn.fnamemodify(root, ':p'), 'rf')
finish()
