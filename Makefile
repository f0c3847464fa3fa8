# Front door: every target configures and builds what it needs.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all build test test-deps test-build test-unit test-sanitize demo clean

all: build

# A plain build needs CMake and a C++17 compiler and installs nothing else;
# its tests are configured only when GoogleTest is already there.
$(BUILD)/CMakeCache.txt:
	sh cmake/install-build-deps.sh
	cmake -S . -B $(BUILD) $(GENERATOR)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Every test: the unit and end-to-end tests, the same under AddressSanitizer
# and UndefinedBehaviorSanitizer, the end-to-end tests against the Windows
# build under Wine (test-wine installs MinGW and Wine when they are missing),
# and the release archives unpacked into a game folder and run there.
test: test-unit test-sanitize test-wine dist-test

# GoogleTest, installed when the build cannot find it.
test-deps: build
	sh cmake/install-test-deps.sh

# The build with its tests switched on.
test-build: test-deps
	cmake -S . -B $(BUILD) -DVELLICOR_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test-unit: test-build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own folder: a memory error or undefined
# behaviour fails it.
SANITIZE_BUILD ?= build-asan
test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_BUILD) $(GENERATOR) -DVELLICOR_SANITIZE=ON -DVELLICOR_TESTS=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS)

demo: build
	rm -f examples/Demo/classes/*.uc
	$(BUILD)/ucc vellicor.parse project=examples/Demo/Demo.upc

clean:
	rm -rf $(BUILD)

# Further front doors, each in the folder of its own subject.
-include bench/bench.mk
-include fuzz/fuzz.mk
-include cmake/windows.mk
-include cmake/dist.mk
-include editors/vscode/vscode.mk
