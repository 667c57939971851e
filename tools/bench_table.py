#!/usr/bin/env python3
"""Prints the hangar step table: callgrind instructions per hangar and step of the hangar's
clbkPostStep (the whole per-step driver) and of its door update alone (AdvanceDoors), against
the floor (the same door logic as one plain function calling a SetAnimation in another shared
library), for 1, 10, 100 and 1,000 hangars, with no door, DOOR0 or all nine doors moving; and
the instructions that loading the hangars from a scenario costs.

usage: bench_table.py BENCH_PROGRAM [COUNT...]
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

PHASE_STEPS = 20  # steps per phase, as bench_hangar_step --phases runs them
STATES = [("none", "no door moving"), ("door0", "DOOR0 moving"), ("all", "all nine moving")]
# Callgrind's toggles do not nest: the door update is counted in a run of its own.
RUNS = [["KELDRONBASE2::clbkPostStep*", "FloorPostStep*", "sim::LoadScenario*"],
        ["AdvanceDoors*"]]


def measure(program, count, toggles):
    """Instructions of each phase, by its label."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        command = ["valgrind", "--tool=callgrind", "--collect-atstart=no",
                   "--callgrind-out-file=" + out]
        command += ["--toggle-collect=" + t for t in toggles]
        command += [program, "--phases", str(count)]
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             text=True)
        if run.returncode != 0:
            sys.exit("bench_table: %s failed:\n%s" % (" ".join(command), run.stderr))
        phases = {}
        for dump in glob.glob(out + ".*"):
            text = open(dump).read()
            label = re.search(r"^desc: Trigger: Client Request: (\S+)$", text, re.M)
            total = re.search(r"^totals: (\d+)", text, re.M)
            if label and total:
                phases[label.group(1)] = int(total.group(1))
        return phases


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    counts = [int(c) for c in sys.argv[2:]] or [1, 10, 100, 1000]
    print("Callgrind instructions per hangar per step (%d steps of 0.02 s each)" % PHASE_STEPS)
    print()
    print("| hangars | state | hangar clbkPostStep | door update | floor | ratio step | "
          "ratio doors |")
    print("| ---: | --- | ---: | ---: | ---: | ---: | ---: |")
    loads = []
    for count in counts:
        phases = measure(program, count, RUNS[0])
        doors = measure(program, count, RUNS[1])
        calls = count * PHASE_STEPS
        for key, title in STATES:
            hangar = phases.get("hangar-" + key)
            floor = phases.get("floor-" + key)
            door = doors.get("hangar-" + key)
            if hangar is None or floor is None or door is None:
                sys.exit("bench_table: phase %s missing for %d hangars" % (key, count))
            print("| %d | %s | %.0f | %.0f | %.0f | %.2f | %.2f |"
                  % (count, title, hangar / calls, door / calls, floor / calls, hangar / floor,
                     door / floor))
        loads.append((count, phases.get("load-none", 0), phases.get("load-door0", 0)))
    print()
    print("Loading the hangars (sim::LoadScenario, callgrind instructions)")
    print()
    print("| hangars | first load (libraries opened) | load after a restart, door lines |")
    print("| ---: | ---: | ---: |")
    for count, first, again in loads:
        print("| %d | %s | %s |" % (count, format(first, ","), format(again, ",")))


if __name__ == "__main__":
    main()
