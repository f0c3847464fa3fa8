# The Windows build, cross-compiled with MinGW-w64, and its end-to-end run
# under Wine. Included by the top Makefile, whose BUILD, JOBS and GENERATOR
# it uses.
WINDOWS_BUILD ?= build-windows

.PHONY: windows test-wine

# build-windows/vellicor.exe: 32-bit, statically linked, no tests, with the
# language server (whose header-only JSON library is installed when missing).
# There is no ucc.exe: on Windows the engine's own ucc.exe is the one "-make"
# starts.
windows:
	sh cmake/install-mingw.sh
	sh cmake/install-lsp-deps.sh
	cmake -S . -B $(WINDOWS_BUILD) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DVELLICOR_TESTS=OFF >/dev/null
	cmake --build $(WINDOWS_BUILD) --target vellicor -j $(JOBS)

# The Windows side of the platform layer tested on its own, then the
# end-to-end tests of the Linux build run against vellicor.exe, all under Wine,
# with a Windows stand-in for the engine's ucc.exe.
test-wine: windows test-build
	sh cmake/install-test-deps.sh cmake/mingw-w64-i686.cmake
	cmake -S tests/wine -B $(WINDOWS_BUILD)/platform-tests $(GENERATOR) \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-i686.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DVELLICOR_CORE_LIBRARY=$(abspath $(WINDOWS_BUILD))/libvellicor_core.a >/dev/null
	cmake --build $(WINDOWS_BUILD)/platform-tests -j $(JOBS)
	sh tests/wine/run.sh $(BUILD) $(WINDOWS_BUILD)
