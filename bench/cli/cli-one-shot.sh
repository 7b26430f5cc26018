#!/bin/sh
# Whole-process time of one-shot sefalu-cli commands: each command run N times by each program
# in turn (paired runs: the programs share the machine's load), pinned to two processors when
# taskset is there, and the medians and their ratio printed. One uncounted run per program
# first copies the pack, derives and keeps its key, and builds its search index.
#
#   bench/cli/cli-one-shot.sh                          # build/sefalu-cli alone
#   BEFORE=/path/to/older/sefalu-cli bench/cli/cli-one-shot.sh
#   RUNS=41 CPUS=2,3 CONFIG=~/.config/sefalu/installation.ini bench/cli/cli-one-shot.sh
#
# Each program gets a data directory and a copy of the installation settings of its own in a
# temporary directory, so nothing of the reader's is read or written.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
AFTER=${AFTER:-$here/build/sefalu-cli}
BEFORE=${BEFORE:-}
RUNS=${RUNS:-21}
CPUS=${CPUS:-0,1}
CONFIG=${CONFIG:-${XDG_CONFIG_HOME:-$HOME/.config}/sefalu/installation.ini}
export SEFALU_ASSETS_ROOT=${SEFALU_ASSETS_ROOT:-$here/build}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

exec python3 - "$work" "$CONFIG" "$RUNS" "$CPUS" "$AFTER" ${BEFORE:+"$BEFORE"} <<'PY'
import os, shutil, statistics, subprocess, sys, time
work, config, runs, cpus = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
programs = sys.argv[5:]
names = ["after", "before"][: len(programs)]
pin = ["taskset", "-c", cpus] if shutil.which("taskset") else []
commands = [["search", "en", "love"], ["chapter", "en", "1", "1"], ["search", "en", "Melchizedek"]]

setups = []
for name, program in zip(names, programs):
    folder = os.path.join(work, name)
    os.makedirs(os.path.join(folder, "data"))
    settings = os.path.join(folder, "installation.ini")
    shutil.copyfile(config, settings)
    os.chmod(settings, 0o600)
    setups.append(pin + [program, "--data-dir", os.path.join(folder, "data"), "--config", settings])

def run(base, command):
    start = time.perf_counter()
    subprocess.run(base + command, check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000

for base in setups:
    for command in commands:
        run(base, command)  # uncounted: first use

print(f"{runs} runs of each, {'pinned to ' + cpus if pin else 'not pinned'}; median ms")
for command in commands:
    times = [[] for _ in setups]
    for _ in range(runs):
        for i, base in enumerate(setups):
            times[i].append(run(base, command))
    medians = [statistics.median(t) for t in times]
    line = f"sefalu-cli {' '.join(command):<24}" + "".join(
        f"  {n}: {m:6.1f} (min {min(t):5.1f})" for n, m, t in zip(names, medians, times))
    if len(medians) == 2:
        line += f"  after/before: {medians[0] / medians[1]:.2f}"
    print(line)
PY
