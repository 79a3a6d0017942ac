#!/usr/bin/env python3
"""The processor time of each CTest entry, children included: every entry's
command (from `ctest --show-only=json-v1`) runs in its folder with its
environment and the README's sanitizer options under a child subreaper, so the
rusage counts the program, its X server, the stand-in and every tool, also
those that outlived their parent. Entries run side by side within a memory
budget in gigabytes (an entry's RESOURCE_GROUPS memory_gb, else one), the
largest first, and get that many slots in CTEST_RESOURCE_GROUP_0_MEMORY_GB.
One JSON line an entry goes to OUT (entries already in it are skipped, so a
stopped run goes on); `summary` prints the totals and the largest entries.

Usage, in a build folder (a sync driver alone, with its own budget):
  ctest --show-only=json-v1 > entries.json
  taskset -c 5-8 ctest_entry_cpu.py run entries.json out.jsonl 6 4 [REGEX [EXCLUDE]]
  ctest_entry_cpu.py summary out.jsonl [more.jsonl ...]
"""
import ctypes
import json
import os
import re
import resource
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def sanitizer_options():
    """The tests' sanitizer options, as scripts/test sets them."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/sanitizer-options")
    options = {}
    for line in open(path):
        match = re.match(r"export (\w+)=\$\{\w+:-([^}]*)\}", line)
        if match:
            options[match.group(1)] = match.group(2)
    return options


def run_one(job):
    """Runs one entry to its end and every process it left; its rusage."""
    ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    start = time.monotonic()
    with open(job["log"], "wb") as log:
        child = subprocess.Popen(job["cmd"], cwd=job["cwd"], env=job["env"], stdout=log,
                                 stderr=subprocess.STDOUT, start_new_session=True)
        try:
            rc = child.wait(timeout=job["timeout"])
        except subprocess.TimeoutExpired:
            os.killpg(child.pid, signal.SIGKILL)
            child.wait()
            rc = "timeout"
    wall = time.monotonic() - start
    # What the entry left behind came to us: five seconds to end, then killed.
    deadline = time.monotonic() + 5
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            break
        if pid != 0:
            continue
        if time.monotonic() > deadline:
            for entry in os.listdir("/proc"):
                try:
                    with open(f"/proc/{entry}/stat") as stat:
                        if int(stat.read().rsplit(")", 1)[1].split()[1]) == os.getpid():
                            os.kill(int(entry), signal.SIGKILL)
                except (OSError, ValueError, IndexError):
                    pass
        time.sleep(0.05)
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return {"name": job["name"], "rc": rc, "wall": round(wall, 2),
            "user": round(usage.ru_utime, 2), "sys": round(usage.ru_stime, 2),
            "maxrss_mb": usage.ru_maxrss // 1024, "minflt": usage.ru_minflt}


def run_all(entries_json, out_path, budget, most, pattern=None, exclude=None):
    done = set()
    if os.path.exists(out_path):
        done = {json.loads(line)["name"] for line in open(out_path) if line.strip()}
    logs = os.path.join(os.path.dirname(os.path.abspath(out_path)), "entry_logs")
    os.makedirs(logs, exist_ok=True)
    queue = []
    sanitizers = sanitizer_options()
    for test in json.load(open(entries_json))["tests"]:
        name = test["name"]
        if name in done or (pattern and not re.search(pattern, name)):
            continue
        if exclude and re.search(exclude, name):
            continue
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        memory = 1
        for group in props.get("RESOURCE_GROUPS") or []:
            for need in group["requirements"]:
                if need[".type"] == "memory_gb":
                    memory = need["slots"]
        memory = min(memory, budget)
        env = dict(os.environ)
        for key, value in sanitizers.items():
            env.setdefault(key, value)
        if props.get("RESOURCE_GROUPS"):
            env.update({"CTEST_RESOURCE_GROUP_COUNT": "1", "CTEST_RESOURCE_GROUP_0": "memory_gb",
                        "CTEST_RESOURCE_GROUP_0_MEMORY_GB": f"id:0,slots:{memory}"})
        for item in props.get("ENVIRONMENT") or []:
            key, value = item.split("=", 1)
            env[key] = value
        queue.append({"name": name, "cmd": test["command"], "cwd": props.get("WORKING_DIRECTORY"),
                      "env": env, "timeout": float(props.get("TIMEOUT", 1500)) * 2,
                      "log": os.path.join(logs, re.sub(r"[^A-Za-z0-9_.-]", "_", name) + ".log"),
                      "memory": memory})
    queue.sort(key=lambda q: -q["memory"])
    running = []
    used = 0
    with open(out_path, "a") as out:
        while queue or running:
            for q in list(queue):
                if len(running) < most and used + q["memory"] <= budget:
                    job = {k: v for k, v in q.items() if k != "memory"}
                    proc = subprocess.Popen([sys.executable, __file__, "one", json.dumps(job)],
                                            stdout=subprocess.PIPE, text=True)
                    running.append((proc, q))
                    used += q["memory"]
                    queue.remove(q)
            for proc, q in list(running):
                if proc.poll() is not None:
                    line = proc.stdout.read().strip()
                    out.write(line + "\n")
                    out.flush()
                    r = json.loads(line)
                    print(f"{r['rc']} {r['user'] + r['sys']:8.1f} {r['wall']:7.1f} {r['name']}",
                          flush=True)
                    running.remove((proc, q))
                    used -= q["memory"]
            time.sleep(0.1)


def summary(paths, top=25):
    rows = {}
    for path in paths:
        for line in open(path):
            if line.strip():
                r = json.loads(line)
                rows[r["name"]] = r
    ordered = sorted(rows.values(), key=lambda r: -(r["user"] + r["sys"]))
    user = sum(r["user"] for r in ordered)
    system = sum(r["sys"] for r in ordered)
    faults = sum(r["minflt"] for r in ordered)
    print(f"{len(ordered)} entries: {user:.0f} s user + {system:.0f} s system = "
          f"{user + system:.0f} CPU-s, {faults / 1e6:.1f} million page faults")
    print("not passed:", [r["name"] for r in ordered if r["rc"] != 0])
    for r in ordered[:top]:
        print(f"{r['user'] + r['sys']:7.1f} CPU-s ({r['user']:.1f} + {r['sys']:.1f}) "
              f"{r['wall']:7.1f} s {r['minflt'] / 1e6:5.2f} M faults  {r['name']}")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "one":
        print(json.dumps(run_one(json.loads(sys.argv[2]))), flush=True)
    elif len(sys.argv) >= 6 and sys.argv[1] == "run":
        run_all(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]),
                *(sys.argv[6:8]))
    elif len(sys.argv) >= 3 and sys.argv[1] == "summary":
        summary(sys.argv[2:])
    else:
        sys.exit(__doc__)
