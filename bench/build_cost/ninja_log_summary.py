#!/usr/bin/env python3
"""Splits a build's job time by kind from its .ninja_log: compiles (objects),
links (programs and shared libraries, with the test listing each link runs
after it) and the rest, plus the wall span. Job time is wall time per job, so
on a loaded machine it runs above CPU time. Meant for a folder built once from
nothing; an output built again counts once, with its last time. Usage: ninja_log_summary.py BUILD_DIR
"""
import os
import sys


def kind(output):
    if output.endswith(".o"):
        return "compile"
    base = os.path.basename(output)
    if base.endswith(".so") or ".so." in base or "." not in base:
        return "link"
    return "other"  # generated resources, copies


def main():
    path = os.path.join(sys.argv[1], ".ninja_log")
    entries = {}
    for line in open(path):
        if line.startswith("#"):
            continue
        start, end, _, output, command = line.rstrip("\n").split("\t")
        entries[output] = (int(start), int(end), command)
    # A job with several outputs is logged once per output.
    jobs = {}
    for output, (start, end, command) in entries.items():
        jobs.setdefault((command, start, end), output)
    rows = [(s, e, o) for (_, s, e), o in jobs.items()]
    totals = {}
    counts = {}
    for start, end, output in rows:
        k = kind(output)
        totals[k] = totals.get(k, 0) + (end - start)
        counts[k] = counts.get(k, 0) + 1
    span = max(e for s, e, _ in rows) - min(s for s, e, _ in rows)
    for k in sorted(totals):
        print(f"{k:8} {counts[k]:5} jobs {totals[k] / 60000:8.1f} job-min")
    print(f"wall     {span / 60000:8.1f} min")


if __name__ == "__main__":
    main()
