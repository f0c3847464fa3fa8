#!/usr/bin/env python3
"""The speed benchmark: times `ucc vellicor.parse` against a plain copy and cpp.

Generates the inputs (gen_inputs.py) into a temporary folder, runs every
case in rounds -- ucc, then `cp` of the same files (the I/O floor), then GNU
`cpp -P -traditional-cpp` over the #ifdef/#define twin -- and prints one table
of medians with the goals beside the figures. Peak memory is the largest
resident set of the ucc runs of a case, read from the kernel when the run is
reaped (wait4), so no extra tool is needed.

It reports and does not judge: a missed goal still exits 0. It exits 1 only
when ucc itself cannot run a case (missing, crashed, timed out).
"""

import argparse
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# The generator sits beside this file; no bytecode cache is left in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_inputs  # noqa: E402

MB = gen_inputs.MB

# Goals shown next to the figures.
GOAL_COPY_RATIO = 1.5      # warm project run / copy floor
GOAL_COLD_COPY_RATIO = 1.1  # cold project run / copy floor
GOAL_CPU_RATIO = 1.3       # CPU time of a project run / the same run with every save in line
GOAL_SCALE_48 = 4.4        # 48 MB time / 12 MB time
GOAL_CPP_RATIO = 20.0      # cpp time / ucc time
GOAL_RSS_FACTOR = 3        # peak memory <= factor x largest file + slack
GOAL_RSS_SLACK = 32 * MB


class Run:
    """Outcome of one timed program run."""

    def __init__(self, seconds, max_rss_bytes, status, timed_out=False, cpu=0.0):
        self.seconds = seconds
        self.cpu = cpu  # user plus system time of the program and the children it reaped
        self.max_rss = max_rss_bytes
        self.status = status
        self.timed_out = timed_out

    @property
    def ok(self):
        return self.status == 0 and not self.timed_out


def timed(argv, cwd, timeout, stdout=subprocess.DEVNULL, env=None):
    """Runs argv to its end; wall time, CPU time, peak memory of it and its children, exit status."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=stdout,
                            stderr=subprocess.STDOUT, env=env)
    killed = []

    def kill():
        killed.append(True)
        try:
            os.kill(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    timer = threading.Timer(timeout, kill)
    timer.start()
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    timer.cancel()
    proc.returncode = os.waitstatus_to_exitcode(status)
    # ru_maxrss is in KiB on Linux and covers the children the program reaped.
    return Run(elapsed, usage.ru_maxrss * 1024, proc.returncode, bool(killed), usage.ru_utime + usage.ru_stime)


def timed_each(argvs, cwd, timeout):
    """Runs several programs one after another as one measurement (cpp once per file)."""
    start = time.perf_counter()
    peak = 0
    for argv in argvs:
        r = timed(argv, cwd, timeout)
        peak = max(peak, r.max_rss)
        if not r.ok:
            return Run(time.perf_counter() - start, peak, r.status, r.timed_out)
    return Run(time.perf_counter() - start, peak, 0)


class Case:
    """One benchmark input with its three commands and the runs collected so far.

    A cold case removes what its previous runs wrote before each timed run
    (outputs, line map, the copy's target), so that every run writes all of
    its files; a warm one finds them up to date.
    """

    def __init__(self, info, root, ucc, cpp, cold=False, in_line=False, cores=None):
        self.info = info
        self.root = root
        self.cold = cold
        self.in_line = in_line  # every save in line (VELLICOR_SAVE_IN_LINE=1): the reference of the CPU goal
        self.cores = cores      # the cores the run may use (taskset -c), None for all
        self.name = info["name"] + (" cold" if cold else "") + (f" {cores}" if cores else "") + \
            (" in line" if in_line else "")
        self.env = dict(os.environ, VELLICOR_SAVE_IN_LINE="1") if in_line else None
        self.dir = info["dir"]
        self.bytes = info["bytes"]
        self.files = info["files"]
        self.size_mb = info.get("size_mb")
        self.ucc_argv = ([shutil.which("taskset"), "-c", cores] if cores else []) + \
            [ucc, "vellicor.parse", f"project={self.dir}/Bench.upc"]
        self.copy_to = os.path.join(root, "copy-cold" if cold else "copy", self.dir)
        os.makedirs(self.copy_to, exist_ok=True)
        self.cp_argv = ["cp", "-r", os.path.join(info["input"], "."), self.copy_to]
        self.cpp_argvs = []
        # cpp has no warm or cold: a cold twin leaves it to the warm case.
        if cpp and not cold and not in_line and not cores:
            out_dir = os.path.join(root, "cpp-out", self.dir)
            os.makedirs(out_dir, exist_ok=True)
            for path in info["cpp_inputs"]:
                self.cpp_argvs.append([cpp, "-P", "-traditional-cpp", "-I", "cpp",
                                       "-include", "cpp/prelude.h", path,
                                       "-o", os.path.join(out_dir, os.path.basename(path))])
        self.runs = {"ucc": [], "cp": [], "cpp": []}
        self.problem = None   # why the ucc figures are not to be trusted
        self.broken = False   # ucc cannot run this case: it is not timed further

    def before_ucc(self):
        """Untimed: a cold case starts without outputs and without line map."""
        if not self.cold:
            return
        out_dir = os.path.join(self.root, self.dir, "classes")
        for name in os.listdir(out_dir):
            if name.endswith(".uc"):
                os.remove(os.path.join(out_dir, name))
        line_map = os.path.join(self.root, self.dir, "Bench.linemap")
        if os.path.exists(line_map):
            os.remove(line_map)

    def before_cp(self):
        """Untimed: a cold copy goes into an empty folder."""
        if self.cold:
            shutil.rmtree(self.copy_to, ignore_errors=True)
            os.makedirs(self.copy_to)

    def median(self, tool):
        times = [r.seconds for r in self.runs[tool] if r.ok]
        return statistics.median(times) if times else None

    def median_cpu(self):
        times = [r.cpu for r in self.runs["ucc"] if r.ok]
        return statistics.median(times) if times else None

    def peak(self, tool):
        peaks = [r.max_rss for r in self.runs[tool] if r.ok]
        return max(peaks) if peaks else None

    def rss_goal(self):
        return GOAL_RSS_FACTOR * self.info["largest"] + GOAL_RSS_SLACK


def check_ucc_output(case, root, log_path):
    """After the first ucc run: did it really process every file? A text saying why not, or None."""
    with open(log_path, "rb") as f:
        log = f.read().decode("latin-1")
    expected = f"{case.files} uc files parsed."
    # The generated project is correct code: any diagnostic is a false alarm.
    diagnostics = [l for l in log.splitlines() if ": Warning, " in l or ": Error, " in l]
    if diagnostics:
        return f"{len(diagnostics)} diagnostics on correct code (first: {diagnostics[0]})"
    if expected not in log:
        tail = " | ".join(log.strip().splitlines()[-3:])
        return f"log lacks '{expected}' (last lines: {tail})"
    out_dir = os.path.join(root, case.dir, "classes")
    outputs = [n for n in os.listdir(out_dir) if n.endswith(".uc")]
    if len(outputs) != case.files:
        return f"{len(outputs)} output files instead of {case.files}"
    with open(os.path.join(out_dir, sorted(outputs)[0]), "rb") as f:
        head = f.read(64)
    if not head.startswith(b"//`process"):
        return "output is not processed (no //`process at its start)"
    return None


def fmt(value, digits=2, width=0):
    if value is None:
        return "-".rjust(width)
    return f"{value:.{digits}f}".rjust(width)


def mark(ok):
    return "ok" if ok else "MISS"


def machine_line():
    cpu = platform.processor() or "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"machine: {cpu}, nproc {os.cpu_count()}, {platform.system()} {platform.release()}"


def print_table(cases, args, cpp, stats, load, out=sys.stdout):
    base12 = next((c for c in cases if c.size_mb == 12), None)
    t12 = base12.median("ucc") if base12 else None
    header = (f"{'case':<34} {'input':>8} {'ucc s':>8} {'cpu s':>7} {'MB/s':>7} {'cp s':>7} "
              f"{'x copy':>10} {'cpp s':>8} {'cpp/ucc':>11} {'vs 12 MB':>10} "
              f"{'peak mem':>9} {'mem goal':>12}")
    goals = (f"{'goal:':<34} {'':>8} {'':>8} {'':>7} {'':>7} {'':>7} "
             f"{'<=' + str(GOAL_COLD_COPY_RATIO) + '/' + str(GOAL_COPY_RATIO):>10} {'':>8} "
             f"{'>=' + str(int(GOAL_CPP_RATIO)):>11} "
             f"{'48: <=' + str(GOAL_SCALE_48):>10} {'':>9} {'3xfile+32':>12}")
    print("Vellicor speed benchmark", file=out)
    print(machine_line() + f"; load average {load[0]:.1f} before, {load[1]:.1f} after", file=out)
    print(f"runs: median of {args.reps} (cpp: {min(args.cpp_reps, args.reps)}), alternating ucc/cp/cpp; "
          f"MB = 10^6 bytes; peak mem = max RSS of the ucc runs", file=out)
    print(f"input: {stats['lines']} lines in the project, "
          f"{100.0 * stats['directive_lines'] / max(1, stats['lines']):.1f}% directive lines, "
          f"{stats['macro_lines']} macro lines, {stats['namespace_lines']} namespace lines, "
          f"{stats['function_calls']} function calls; CRLF; seed {args.seed}", file=out)
    print(header, file=out)
    print(goals, file=out)
    print("-" * len(header), file=out)
    for c in cases:
        t = c.median("ucc")
        cp_t = c.median("cp")
        cpp_t = c.median("cpp")
        mbs = c.bytes / MB / t if t else None
        copy_ratio = t / cp_t if t and cp_t else None
        cpp_ratio = cpp_t / t if t and cpp_t else None
        scale = t / t12 if t and t12 and c.size_mb else None
        peak = c.peak("ucc")
        goal_mem = c.rss_goal()

        copy_cell = fmt(copy_ratio)
        if copy_ratio is not None and c.size_mb is None and "lf_twin_of" not in c.info and not c.in_line:
            copy_cell += " " + mark(copy_ratio <= (GOAL_COLD_COPY_RATIO if c.cold else GOAL_COPY_RATIO))
        cpp_cell = fmt(cpp_ratio, 1)
        if cpp_ratio is not None:
            cpp_cell += " " + mark(cpp_ratio >= GOAL_CPP_RATIO)
        scale_cell = fmt(scale)
        if scale is not None and c.size_mb == 48:
            scale_cell += " " + mark(scale <= GOAL_SCALE_48)
        peak_cell = f"{peak / MB:.1f}" if peak else "-"
        mem_cell = f"{goal_mem / MB:.0f}"
        if peak:
            mem_cell += " " + mark(peak <= goal_mem)
        print(f"{c.name:<34} {c.bytes / MB:>5.1f} MB {fmt(t, 3, 8)} {fmt(c.median_cpu(), 3, 7)} "
              f"{fmt(mbs, 1, 7)} {fmt(cp_t, 3, 7)} "
              f"{copy_cell:>10} {fmt(cpp_t, 3, 8)} {cpp_cell:>11} {scale_cell:>10} "
              f"{peak_cell:>9} {mem_cell:>12}", file=out)
    notes = []
    # The saver's cost: CPU time of the project run beside the same run with
    # every save in line, with all cores and with two.
    for c in cases:
        if c.in_line:
            continue
        twin = next((o for o in cases if o.in_line and o.dir == c.dir and o.cold == c.cold and o.cores == c.cores),
                    None)
        if twin and c.median_cpu() and twin.median_cpu():
            ratio = c.median_cpu() / twin.median_cpu()
            notes.append(f"{c.name}: CPU {ratio:.2f} x the run with saves in line "
                         f"(goal <={GOAL_CPU_RATIO}) {mark(ratio <= GOAL_CPU_RATIO)}")
    # Line ends: a file with LF costs what the same text with CR LF costs.
    for c in cases:
        twin_dir = c.info.get("lf_twin_of")
        twin = next((o for o in cases if o.dir == twin_dir), None)
        if twin and c.median("ucc") and twin.median("ucc") and c.peak("ucc") and twin.peak("ucc"):
            ok = c.median("ucc") <= twin.median("ucc") * 1.1 and c.peak("ucc") <= twin.peak("ucc") * 1.05
            notes.append(f"{c.name}: {c.median('ucc') / twin.median('ucc'):.2f} x the time and "
                         f"{c.peak('ucc') / twin.peak('ucc'):.2f} x the memory of its CR LF twin "
                         f"(goal: no more) {mark(ok)}")
    if not cpp:
        notes.append("cpp was not found on this machine: its columns are skipped")
    for c in cases:
        if c.problem:
            notes.append(f"{c.name}: {c.problem}")
        bad_cpp = [r for r in c.runs["cpp"] if not r.ok]
        if bad_cpp and not any(r.ok for r in c.runs["cpp"]):
            r = bad_cpp[0]
            notes.append(f"{c.name}: cpp " + ("timed out" if r.timed_out else f"exited with status {r.status}"))
    for n in notes:
        print(f"note: {n}", file=out)


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--ucc", required=True, help="the ucc executable to time")
    p.add_argument("--reps", type=int, default=int(os.environ.get("BENCH_REPS", 7)),
                   help="rounds of ucc and cp per case (median)")
    p.add_argument("--cpp-reps", type=int, default=int(os.environ.get("BENCH_CPP_REPS", 3)),
                   help="rounds that also run cpp (it is slow on the project)")
    p.add_argument("--timeout", type=float, default=600.0, help="seconds allowed for one run")
    p.add_argument("--seed", type=int, default=gen_inputs.DEFAULT_SEED)
    p.add_argument("--workdir", help="generate into this folder and keep it")
    p.add_argument("--keep", action="store_true", help="keep the temporary folder")
    p.add_argument("--only", help="comma-separated case folders to run (project,single12,...)")
    return p.parse_args(argv)


def main(argv):
    args = parse_args(argv)
    ucc = os.path.abspath(args.ucc)
    if not os.access(ucc, os.X_OK):
        print(f"bench: no executable ucc at {ucc}", file=sys.stderr)
        return 1
    cpp = shutil.which("cpp")
    if args.workdir:
        root = os.path.abspath(args.workdir)
        os.makedirs(root, exist_ok=True)
    else:
        root = tempfile.mkdtemp(prefix="vellicor-bench-")
    try:
        print(f"bench: generating inputs in {root}", file=sys.stderr)
        info = gen_inputs.generate(root, args.seed)
        cases = []
        for ci in info["cases"]:
            # The project runs both cold (outputs absent) and warm (up to date).
            if ci.get("size_mb") is None and "lf_twin_of" not in ci:
                cases.append(Case(ci, root, ucc, cpp, cold=True))
                cases.append(Case(ci, root, ucc, cpp, cold=True, in_line=True))
                # The saver on a machine of two cores, as many players have.
                if shutil.which("taskset") and (os.cpu_count() or 1) >= 2:
                    cases.append(Case(ci, root, ucc, cpp, cold=True, cores="0,1"))
                    cases.append(Case(ci, root, ucc, cpp, cold=True, in_line=True, cores="0,1"))
                ci = dict(ci, name=ci["name"] + " warm")
            cases.append(Case(ci, root, ucc, cpp))
        if args.only:
            wanted = set(args.only.split(","))
            cases = [c for c in cases if c.dir in wanted]
        failed = False
        load_before = os.getloadavg()[0]

        # Warm-up: fills the page cache and checks that ucc really works.
        for c in cases:
            log_path = os.path.join(root, f"ucc-{c.dir}.log")
            c.before_ucc()
            with open(log_path, "wb") as log:
                r = timed(c.ucc_argv, root, args.timeout, stdout=log, env=c.env)
            if not r.ok:
                c.problem = "ucc " + ("timed out" if r.timed_out else f"exited with status {r.status}")
                c.broken = failed = True
            else:
                c.problem = check_ucc_output(c, root, log_path)
            c.before_cp()
            timed(c.cp_argv, root, args.timeout)
            if c.cpp_argvs:
                timed(c.cpp_argvs[0], root, args.timeout)

        for rnd in range(args.reps):
            print(f"bench: round {rnd + 1} of {args.reps}", file=sys.stderr)
            for c in cases:
                if not c.broken:
                    c.before_ucc()
                    r = timed(c.ucc_argv, root, args.timeout, env=c.env)
                    c.runs["ucc"].append(r)
                    if not r.ok:
                        c.problem = "ucc " + ("timed out" if r.timed_out else f"exited with status {r.status}")
                        c.broken = failed = True
                c.before_cp()
                c.runs["cp"].append(timed(c.cp_argv, root, args.timeout))
                if c.cpp_argvs and rnd < args.cpp_reps:
                    c.runs["cpp"].append(timed_each(c.cpp_argvs, root, args.timeout))
        print_table(cases, args, cpp, info["project_stats"], (load_before, os.getloadavg()[0]))
        return 1 if failed else 0
    finally:
        if args.workdir or args.keep:
            print(f"bench: inputs kept in {root}", file=sys.stderr)
        else:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
