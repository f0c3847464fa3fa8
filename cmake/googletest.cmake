# Makes GoogleTest's targets GTest::gtest and GTest::gtest_main available:
# an installed GoogleTest that find_package finds first, else the sources of
# the distribution's package (Debian's googletest, /usr/src/googletest),
# built here. Sets VELLICOR_GTEST_FOUND; with REQUIRED a missing GoogleTest
# stops the configuration with a hint.
set(VELLICOR_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources, used when find_package finds none")

macro(vellicor_find_googletest)
  set(VELLICOR_GTEST_FOUND OFF)
  find_package(GTest QUIET)
  if(TARGET GTest::gtest AND TARGET GTest::gtest_main)
    set(VELLICOR_GTEST_FOUND ON)
  elseif(EXISTS ${VELLICOR_GTEST_SOURCE}/CMakeLists.txt)
    if(NOT TARGET gtest)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
      add_subdirectory(${VELLICOR_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    endif()
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
    set(VELLICOR_GTEST_FOUND ON)
  endif()
  if(NOT VELLICOR_GTEST_FOUND AND "${ARGV0}" STREQUAL "REQUIRED")
    message(FATAL_ERROR "GoogleTest not found: install it (Debian: libgtest-dev), "
                        "let `make test` install it, or set VELLICOR_GTEST_SOURCE to its sources")
  endif()
endmacro()
