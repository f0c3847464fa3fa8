# A fully static program on a GNU/Linux toolchain: glibc, libstdc++ and
# libgcc linked in, no NEEDED entry left, so it starts on any kernel of its
# processor whatever libraries the system has. (The MinGW toolchain file links
# the Windows program statically on its own.)
include(CheckCXXSourceCompiles)

# vellicor_link_statically(<target>): links <target> with -static. The output
# saver runs on a thread of its own, so the thread library must be linked in
# whole: since glibc 2.34 it is part of libc and -pthread is enough; before,
# libstdc++ finds pthread_create through weak references that a static link
# leaves unresolved unless all of libpthread.a is pulled in.
function(vellicor_link_statically target)
  check_cxx_source_compiles("
    #include <cstdio>
    #if defined(__GLIBC__) && (__GLIBC__ < 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ < 34))
    #error libpthread is a library of its own
    #endif
    int main() { return 0; }" VELLICOR_PTHREAD_IN_LIBC)
  target_link_options(${target} PRIVATE -static -pthread)
  if(NOT VELLICOR_PTHREAD_IN_LIBC)
    target_link_libraries(${target} PRIVATE -Wl,--whole-archive pthread -Wl,--no-whole-archive)
  endif()
endfunction()
