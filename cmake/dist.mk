# The release archives and their test (included by the top Makefile, whose
# BUILD, JOBS and GENERATOR it uses, after cmake/windows.mk).
#
#   make dist        dist/vellicor-<version>-linux-<machine>.tar.gz and
#                    dist/vellicor-<version>-windows-x86.zip
#   make dist-test   unpacks both into a game folder as the guide's install
#                    section says and runs the example project there
DIST ?= dist
# A release build of its own, without tests (the benchmark uses the same
# folder for ucc). Its vellicor is linked statically: the Linux archive's
# program needs no shared library of the system it is unpacked on.
DIST_BUILD ?= build-release

.PHONY: dist dist-test

dist: windows
	sh cmake/install-build-deps.sh
	sh cmake/install-lsp-deps.sh
	cmake -S . -B $(DIST_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVELLICOR_TESTS=OFF \
	  -DVELLICOR_STATIC=ON >/dev/null
	cmake --build $(DIST_BUILD) -j $(JOBS) --target vellicor
	sh cmake/make-dist.sh $(DIST_BUILD) $(WINDOWS_BUILD)/vellicor.exe $(DIST)

dist-test: dist
	sh tests/wine/install-wine.sh
	sh tests/dist/run.sh $(DIST_BUILD) $(DIST)
