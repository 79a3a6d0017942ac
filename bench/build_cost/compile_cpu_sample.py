#!/usr/bin/env python3
"""Estimates the CPU time a clean build spends compiling, without building it all.

Compiles a fixed-seed sample of the build's compile commands without the
compiler cache and scales each kind's CPU time (user + system) to all of its
files. Usage: compile_cpu_sample.py BUILD_DIR [FRACTION] [JOBS] [KIND] [TARGETS]
KIND (layer, test or bench; "all" for every kind) samples that kind alone, and
TARGETS (a regular expression that the whole target name must match) those
targets alone. The batch files a build
with the tests makes count as their target's kind; per kind it also prints the
targets the commands belong to and the CPU time per target.
"""
import json
import os
import random
import re
import subprocess
import sys
import tempfile


def kind(path, name):
    # The shared test programs' batches lie at the build folder's top
    # (tests_shared_<n>_batches/): their target names their kind.
    if "/bench/" in path or name.startswith("bench"):
        return "bench"
    if "/tests/" in path or name.startswith("tests_"):
        return "test"
    return "layer"


def target(entry):
    match = re.search(r"CMakeFiles/([^/]+)\.dir/", entry["command"])
    return match.group(1) if match else "?"


def main():
    build = os.path.abspath(sys.argv[1])
    fraction = float(sys.argv[2]) if len(sys.argv) > 2 else 0.1
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    only = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] != "all" else None
    targets = re.compile(sys.argv[5]) if len(sys.argv) > 5 else None
    commands = json.load(open(os.path.join(build, "compile_commands.json")))
    groups = {}
    for entry in commands:
        # Generated sources need their generators run first; they are few. Batch
        # files only include sources, and are most of a build with the tests.
        path = entry["file"]
        if path.startswith(build) and "_batches/" not in path:
            continue
        k = kind(path[len(build):] if path.startswith(build) else path, target(entry))
        if only and k != only:
            continue
        if targets and not targets.fullmatch(target(entry)):
            continue
        groups.setdefault(k, []).append(entry)
    rng = random.Random(67)
    todo = [(k, e) for k, items in groups.items()
            for e in rng.sample(items, max(1, round(len(items) * fraction)))]
    cpu = {k: 0.0 for k in groups}
    done = {k: 0 for k in groups}
    failed = 0
    out = tempfile.mkdtemp(prefix="compile_cpu_")
    running = {}
    env = dict(os.environ, CCACHE_DISABLE="1")
    while todo or running:
        while todo and len(running) < jobs:
            k, entry = todo.pop()
            command = re.sub(r" -o \S+", " -o %s/%d.o" % (out, len(todo)), entry["command"])
            p = subprocess.Popen(command, shell=True, cwd=entry["directory"], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Keeping the Popen stops the subprocess module reaping the child first.
            running[p.pid] = (k, p)
        pid, status, usage = os.wait4(-1, 0)
        if pid in running:
            k, _ = running.pop(pid)
            if status != 0:
                failed += 1
            cpu[k] += usage.ru_utime + usage.ru_stime
            done[k] += 1
    for k in sorted(groups):
        total = len(groups[k])
        print("%-5s %4d of %4d files: %6.1f CPU-min, %6.1f CPU-min for all" %
              (k, done[k], total, cpu[k] / 60, cpu[k] / 60 * total / max(done[k], 1)))
        targets = len({target(e) for e in groups[k]})
        print("      %4d targets: %6.1f CPU-s a target, %5.1f CPU-s a command" %
              (targets, cpu[k] * total / max(done[k], 1) / targets, cpu[k] / max(done[k], 1)))
    if failed:
        print("%d sampled commands failed" % failed)
        sys.exit(1)
    subprocess.run(["rm", "-rf", out])


if __name__ == "__main__":
    main()
