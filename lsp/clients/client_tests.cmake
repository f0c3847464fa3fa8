# The language server driven by real editor clients, as ctest tests, against
# the built `vellicor lsp`:
#   LanguageServer.NeovimClient  Neovim's own client, headless (neovim/)
#   LanguageServer.NodeClient    the protocol library of VS Code's language
#                                client under Node's test runner (node/)
# and the VS Code extension's wiring, with stand-ins for the editor:
#   LanguageServer.VSCodeExtension  editors/vscode/extension_test.js
# Each is left out, with a note, when its program is not found; `make test`
# installs both, and the Node test's packages (cmake/install-lsp-deps.sh).
#
# Both run the stand-in analysis (VELLICOR_LSP_ANALYZER=stand-in,
# lsp/stand_in_analyzer.h), whose answers they check; the switch is set here
# once for both.
set(VELLICOR_LSP_CLIENT_ENV VELLICOR_LSP_PROGRAM=$<TARGET_FILE:vellicor> VELLICOR_LSP_ANALYZER=stand-in)

find_program(VELLICOR_NVIM nvim)
if(VELLICOR_NVIM)
  add_test(NAME LanguageServer.NeovimClient
           COMMAND ${CMAKE_COMMAND} -E env ${VELLICOR_LSP_CLIENT_ENV}
                   ${VELLICOR_NVIM} --headless --clean -u NONE -i NONE
                   -c "luafile ${CMAKE_SOURCE_DIR}/lsp/clients/neovim/client_test.lua")
  set_tests_properties(LanguageServer.NeovimClient PROPERTIES TIMEOUT 180)
else()
  message(STATUS "Neovim not found: the Neovim client test of the language server is left out (`make test` installs it)")
endif()

find_program(VELLICOR_NODE node)
if(VELLICOR_NODE)
  add_test(NAME LanguageServer.NodeClient
           COMMAND ${CMAKE_COMMAND} -E env ${VELLICOR_LSP_CLIENT_ENV}
                   ${VELLICOR_NODE} --test ${CMAKE_SOURCE_DIR}/lsp/clients/node/client_test.js)
  set_tests_properties(LanguageServer.NodeClient PROPERTIES TIMEOUT 180)
  add_test(NAME LanguageServer.VSCodeExtension
           COMMAND ${VELLICOR_NODE} --test ${CMAKE_SOURCE_DIR}/editors/vscode/extension_test.js)
else()
  message(STATUS "Node.js not found: the Node client test of the language server is left out (`make test` installs it)")
endif()
