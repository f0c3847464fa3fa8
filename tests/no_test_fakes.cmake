# Checks that the product programs hold none of the test fakes: a program
# that linked the in-memory file manager, log, launcher or fixed clock could
# write to memory instead of the disk without anyone noticing.
#   cmake -DNM=<nm> -P no_test_fakes.cmake <program>...
# The programs must carry their symbols (any build but a stripped one); the
# commandlet's own class is looked for as proof that the table was read.
set(fakes FMemoryFileManager FMemoryLog FFakeLauncher FFixedClock)

# The programs are the words after the script's own name.
set(programs "")
set(after_script OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
  if(after_script)
    list(APPEND programs "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} MATCHES "no_test_fakes\\.cmake$")
    set(after_script ON)
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no program to check")
endif()

set(failed OFF)
foreach(program ${programs})
  execute_process(COMMAND ${NM} -C ${program} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT symbols MATCHES "UParse")
    message(NOTICE "${program}: no symbol table to check (nm status ${status})")
    set(failed ON)
  endif()
  foreach(fake ${fakes})
    if(symbols MATCHES "${fake}")
      message(NOTICE "${program} holds the test fake ${fake}")
      set(failed ON)
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "the product programs must not link the test-support library")
endif()
