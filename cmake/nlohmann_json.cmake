# Finds the header of nlohmann-json, which the language server needs, and
# copies its folder into the build: the include path then holds that library
# alone, so a cross build (MinGW) can use the host's header-only copy without
# seeing the host's other headers. Sets VELLICOR_LANGUAGE_SERVER (ON when
# found) and VELLICOR_NLOHMANN_INCLUDE (the folder to put on the include path).
macro(vellicor_find_nlohmann_json)
  find_path(VELLICOR_NLOHMANN_HEADER_ROOT nlohmann/json.hpp
            PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH
            DOC "Folder that holds nlohmann/json.hpp (the language server is built when it is found)")
  if(VELLICOR_NLOHMANN_HEADER_ROOT)
    set(VELLICOR_NLOHMANN_INCLUDE ${CMAKE_BINARY_DIR}/nlohmann-json/include)
    file(COPY ${VELLICOR_NLOHMANN_HEADER_ROOT}/nlohmann DESTINATION ${VELLICOR_NLOHMANN_INCLUDE})
    set(VELLICOR_LANGUAGE_SERVER ON)
  else()
    set(VELLICOR_LANGUAGE_SERVER OFF)
    message(STATUS "nlohmann-json not found: `vellicor lsp` is left out (`make test` installs it)")
  endif()
endmacro()
