#!/usr/bin/env python3
"""Whole-process time of trelk-eval against bc -l on two long sums, and trelk-eval's peak
memory on a 10 MB line.

    bench/engine/versus-bc.py [path/to/trelk-eval] [runs]

Both programs are started alternately, `runs` times each (default 21), and the medians are
compared. Peak memory is the child's maximum resident set size as reported by wait4.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def decimal_sum(terms):
    # Terms such as 12.25 and 7.5, so that every number has a fraction.
    return "+".join(f"{i % 97}.{(i * 7) % 100:02d}" for i in range(1, terms + 1))


def sum_of_length(length):
    text = "1.5"
    while len(text) + 4 <= length:
        text += "+1.5"
    return text + "+1" * ((length - len(text)) // 2)


def run(command, input_path):
    """Runs command with input_path as standard input; returns (seconds, max RSS in KiB, output)."""
    with open(input_path, "rb") as stdin:
        started = time.perf_counter()
        process = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        output = process.stdout.read()
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - started
        process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{' '.join(command)} failed with status {process.returncode}")
    return elapsed, usage.ru_maxrss, output


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/bin/trelk-eval")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    if not os.access(tool, os.X_OK):
        sys.exit(f"{tool} not found: build the trelk-eval target of a Release build first")
    bc = shutil.which("bc")
    trelk = [tool, "--decimal", "."]

    with tempfile.TemporaryDirectory() as folder:
        cases = {
            "10,000-term decimal sum": decimal_sum(10000),
            "32,700-character sum": sum_of_length(32700),
        }
        if bc is None:
            print("bc not found (apt-get install bc): timing trelk-eval alone")
        print(f"{'input':<26} {'chars':>7} {'trelk-eval ms':>14} {'bc -l ms':>9} {'ratio':>6}")
        for name, text in cases.items():
            path = os.path.join(folder, "input")
            with open(path, "w") as f:
                f.write(text + "\n")
            ours, theirs = [], []
            for _ in range(runs):
                seconds, _, out = run(trelk, path)
                ours.append(seconds)
                if bc:
                    seconds, _, expected = run([bc, "-l"], path)
                    theirs.append(seconds)
            if bc and abs(float(out) - float(expected.replace(b"\\\n", b""))) > 1e-6 * abs(
                    float(out)):
                sys.exit(f"{name}: trelk-eval gives {out!r}, bc {expected[:40]!r}")
            mine = statistics.median(ours) * 1000
            line = f"{name:<26} {len(text):>7} {mine:>14.2f}"
            if bc:
                other = statistics.median(theirs) * 1000
                line += f" {other:>9.2f} {mine / other:>6.2f}"
            print(line)

        # A 10 MB line: a sum of five million terms, each one split off and read.
        path = os.path.join(folder, "big")
        with open(path, "w") as f:
            f.write("1+" * 5_000_000 + "1\n")
        size = os.path.getsize(path)
        _, rss, out = run(trelk, path)
        print(f"10 MB line: {size} bytes in, peak RSS {rss / 1024:.1f} MiB, "
              f"{rss * 1024 / size:.2f} bytes per input byte, result {out.strip()[:20].decode()}")


if __name__ == "__main__":
    main()
