# Front door: every target configures and builds what it needs.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all build test test-unit demo clean

all: build

$(BUILD)/CMakeCache.txt:
	sh cmake/install-build-deps.sh --tests
	cmake -S . -B $(BUILD) $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Every test: the unit and end-to-end tests, the same under AddressSanitizer
# and UndefinedBehaviorSanitizer, and the end-to-end tests against the Windows
# build under Wine (test-wine installs MinGW and Wine when they are missing).
test: test-unit test-sanitize test-wine

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	rm -f examples/Demo/classes/*.uc
	$(BUILD)/ucc vellicor.parse project=examples/Demo/Demo.upc

clean:
	rm -rf $(BUILD)

# Further front doors, each in the folder of its own subject.
-include bench/bench.mk
-include fuzz/fuzz.mk
-include cmake/windows.mk
