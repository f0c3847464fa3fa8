-- Neovim's own language client against `vellicor lsp`, headless:
--   VELLICOR_LSP_PROGRAM=build/vellicor \
--     nvim --headless --clean -u NONE -i NONE -c "luafile lsp/clients/neovim/client_test.lua"
-- It copies the example project into a temporary folder, runs `vellicor` on
-- it, opens a class in a buffer with a mistyped directive, and checks what
-- the editor gets: the diagnostic at its line, its clearing once the mistake
-- is edited away, hover, definition, the outline, the processed text (what
-- `vellicor` wrote for the class), and the server's end with status 0, having
-- written no file. Runs on Neovim 0.7 and later. Exits 0 when every check
-- passed.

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

local function read(path)
  local file = assert(io.open(path, 'rb'))
  local text = file:read('*a')
  file:close()
  return text
end

local function write(path, text)
  local file = assert(io.open(path, 'wb'))
  file:write(text)
  file:close()
end

-- Copies the folder or file From to To, byte for byte.
local function copy(from, to)
  if vim.fn.isdirectory(from) == 1 then
    vim.fn.mkdir(to, 'p')
    for _, name in ipairs(vim.fn.readdir(from)) do copy(from .. '/' .. name, to .. '/' .. name) end
  else
    write(to, read(from))
  end
end

-- The example project, copied into a folder whose name needs encoding in a
-- URI, and what `vellicor` itself writes for DemoActor.uc there.
local source = vim.fn.fnamemodify(debug.getinfo(1, 'S').source:sub(2), ':p:h') .. '/../../../examples/Demo'
local root = vim.fn.tempname() .. ' project'
local demo = root .. '/examples/Demo'
vim.fn.mkdir(demo .. '/classes', 'p')
for _, entry in ipairs({ 'Demo.upc', 'DemoGame.upc', 'classes/preprocessor', 'inc', 'Textures', 'Sounds' }) do
  copy(source .. '/' .. entry, demo .. '/' .. entry)
end
local build = vim.fn.jobstart({ program, 'project=examples/Demo/Demo.upc' }, { cwd = root })
check('vellicor runs on the copy', vim.fn.jobwait({ build }, 30000)[1] == 0)
local class_path = demo .. '/classes/preprocessor/DemoActor.uc'
local written = read(demo .. '/classes/DemoActor.uc')
local outputs = table.concat(vim.fn.readdir(demo .. '/classes'), ',')
local class_uri = vim.uri_from_fname(class_path)
local include_uri = vim.uri_from_fname(demo .. '/inc/DemoCommon.uci')

-- Every list of diagnostics the server published, per URI, in order.
local published = {}
local exit_code = nil

-- The class, with a mistyped directive on line 8, before the server sees it.
vim.cmd('edit ' .. vim.fn.fnameescape(class_path))
local buffer = vim.api.nvim_get_current_buf()
vim.bo[buffer].filetype = 'unrealscript'
local original = vim.api.nvim_buf_get_lines(buffer, 7, 8, false)[1]
check('line 8 defines TRACE', original == '`define(TRACE)', original)
vim.api.nvim_buf_set_lines(buffer, 7, 8, false, { '`defnie(TRACE)' })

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

-- Opening the class: the mistake at its line, over the directive.
check('diagnostics arrive for the class', vim.wait(15000, function() return last(class_uri) ~= nil end, 20))
local own = last(class_uri) or {}
check('the class has its one mistake', #own == 1, vim.inspect(own))
if own[1] then
  check('it says what is wrong', own[1].message == 'unknown directive `defnie', own[1].message)
  check('it covers the directive', own[1].range.start.line == 7 and own[1].range.start.character == 0 and
    own[1].range['end'].character == 14, vim.inspect(own[1].range))
  check('its source is vellicor', own[1].source == 'vellicor')
  check('it is a warning', own[1].severity == 2)
end
local shown = vim.diagnostic.get(buffer)
check('Neovim shows it on line 8', #shown == 1 and shown[1].lnum == 7 and shown[1].col == 0, vim.inspect(shown))
check('the embedded file gets no diagnostics', last(include_uri) == nil or #last(include_uri) == 0,
  vim.inspect(published))

-- Editing the mistake away clears the class's list.
local before = #lists(class_uri)
vim.api.nvim_buf_set_lines(buffer, 7, 8, false, { original })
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
local function starts(text, prefix) return type(text) == 'string' and text:sub(1, #prefix) == prefix end

-- `if(VERSION>=2) stands on line 17, `ifdef(TRACE) on line 11.
local hover = request('textDocument/hover', at(16, 6))
check('hover over a global shows its value and its entry',
  hover and hover.contents and starts(hover.contents.value, '`VERSION` = `2` (global, Demo.upc line 13 [globals])'),
  vim.inspect(hover))
local trace = request('textDocument/hover', at(10, 8))
check('hover over a name of the class shows its define line',
  trace and trace.contents and starts(trace.contents.value, '`TRACE` = `null` (defined in this file at line 8'),
  vim.inspect(trace))
check('hover over plain code is empty', request('textDocument/hover', at(4, 0)) == nil)

local definition = request('textDocument/definition', at(16, 6))
check('definition of a global is its entry in the project file',
  definition and definition.uri == vim.uri_from_fname(demo .. '/Demo.upc') and definition.range.start.line == 12,
  vim.inspect(definition))
local local_definition = request('textDocument/definition', at(10, 8))
check('definition of a name of the class is its define line',
  local_definition and local_definition.uri == class_uri and local_definition.range.start.line == 7,
  vim.inspect(local_definition))
local embedded = request('textDocument/definition', at(6, 12))
check('definition of an include is the embedded file',
  embedded and embedded.uri == include_uri and embedded.range.start.line == 0, vim.inspect(embedded))

local symbols = request('textDocument/documentSymbol', { textDocument = { uri = class_uri } }) or {}
local names = {}
for _, symbol in ipairs(symbols) do table.insert(names, symbol.name) end
check('the outline lists the include, the definition and the blocks',
  table.concat(names, ',') == 'inc/DemoCommon.uci,TRACE,ifdef(TRACE),if(VERSION>=2),remove.start', vim.inspect(names))

local answer = client.request_sync('workspace/executeCommand',
  { command = 'vellicor.showProcessed', arguments = { class_uri } }, 10000, buffer) or {}
check('the processed text is what vellicor writes', answer.result == written, vim.inspect(answer))

-- The end: shutdown, then exit, and status 0.
client.stop()
check('the server ends', vim.wait(10000, function() return exit_code ~= nil end, 20))
check('with status 0', exit_code == 0, tostring(exit_code))
check('the server wrote no file', table.concat(vim.fn.readdir(demo .. '/classes'), ',') == outputs and
  read(demo .. '/classes/DemoActor.uc') == written)
vim.fn.delete(vim.fn.fnamemodify(root, ':p'), 'rf')
finish()
