# Fuzzing (included by the top Makefile).
#
#   make fuzz                   build the fuzz targets, run each FUZZ_SECONDS
#   make fuzz FUZZ_SECONDS=600  a longer run; targets run in parallel with -j
#   make fuzz-build             only build them (build-fuzz/fuzz_<target>)
#
# Inputs that a run finds interesting are kept in build-fuzz/corpus/<target>
# and reused by the next run; the seeds in fuzz/corpus/<target> are read only.
# A finding is written as build-fuzz/crash-* (or leak-, timeout-, oom-) and
# fails the make target.

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++
FUZZ_TARGETS := source_pass project_file text lsp_reader
# Per-input limits: a run above these counts as a finding (hang, runaway
# memory). The sanitizer and coverage instrumentation make the pass some fifty
# times slower than a release build, so a minute per input still means a
# real hang (the slowest seed takes under a second in a release build).
FUZZ_FLAGS ?= -timeout=60 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1

.PHONY: fuzz fuzz-build $(addprefix fuzz-run-,$(FUZZ_TARGETS))

# clang and its libFuzzer runtime, and the JSON library of the language
# server, are installed here when missing.
$(FUZZ_BUILD)/CMakeCache.txt:
	sh cmake/install-build-deps.sh
	sh cmake/install-fuzz-deps.sh $(FUZZ_CXX)
	sh cmake/install-lsp-deps.sh
	cmake -S fuzz -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX)

fuzz-build: $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: $(addprefix fuzz-run-,$(FUZZ_TARGETS))

# One target's run: fresh findings go into the build folder, not the sources.
$(addprefix fuzz-run-,$(FUZZ_TARGETS)): fuzz-run-%: fuzz-build
	mkdir -p $(FUZZ_BUILD)/corpus/$*
	cd $(FUZZ_BUILD) && ./fuzz_$* $(FUZZ_FLAGS) -max_total_time=$(FUZZ_SECONDS) \
	  -dict=$(CURDIR)/fuzz/$*.dict -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/$*- \
	  corpus/$* $(CURDIR)/fuzz/corpus/$*
