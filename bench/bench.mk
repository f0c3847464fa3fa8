# make bench: the speed benchmark. Builds ucc in release mode in its own
# folder, generates the inputs in a temporary folder and prints one table.
# BENCH_ARGS passes options to the runner, e.g. BENCH_ARGS="--reps 3 --keep".
BENCH_BUILD ?= build-release
BENCH_ARGS ?=

.PHONY: bench

bench:
	cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVELLICOR_TESTS=OFF >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target ucc
	python3 bench/run_bench.py --ucc $(BENCH_BUILD)/ucc $(BENCH_ARGS)
