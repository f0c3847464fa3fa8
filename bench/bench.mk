# make bench: the speed benchmark. Builds ucc and the language server's timing
# driver in release mode in their own folder (the JSON library of the server
# is installed when missing), generates the inputs in a temporary folder and
# prints the tables.
# BENCH_ARGS passes options to the runner, e.g. BENCH_ARGS="--reps 3 --keep".
BENCH_BUILD ?= build-release
BENCH_ARGS ?=

.PHONY: bench

bench:
	sh cmake/install-lsp-deps.sh
	cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVELLICOR_TESTS=OFF >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target ucc vellicor_lsp_bench
	python3 bench/run_bench.py --ucc $(BENCH_BUILD)/ucc --lsp-bench $(BENCH_BUILD)/vellicor_lsp_bench $(BENCH_ARGS)
