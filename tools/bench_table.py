#!/usr/bin/env python3
"""The one callgrind runner of `make bench`: runs every benchmark program's phases under
callgrind and prints each figure beside its floor or target, with what each floor contains.
Callgrind counts instructions, exactly the same from run to run.

usage: bench_table.py BIN_FOLDER

The programs (bench_hangar_step, bench_crew_step, bench_host_step) end each phase with a
labelled dump ("<what>-<state>") and print the calls a phase holds ("calls LABEL N") and the
arrival scans it ran ("scans LABEL N"). Callgrind's toggles do not nest: a function measured
inside another is counted in a run of its own.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

HANGAR_COUNTS = [1, 10, 100, 1000]
HANGAR_STEPS = 20  # steps per phase, as bench_hangar_step --phases runs them
DOOR_STATES = [("none", "no door moving"), ("door0", "DOOR0 moving"),
               ("all", "all nine moving")]
DOOR_TARGET = 1.25  # door update / its floor, at most, in every state
VESSEL_COUNTS = [10, 100, 1000, 10000]
WALKERS = 4  # walking crew vessels within reach of the hangar in bench_crew_step
QUIET_TARGET = 1.25  # quiet step / its floor, at most
WALKER_SCAN_TARGET = 250  # instructions per walker and scan, at most
SCAN_TARGET = 45  # instructions per vessel looked at, at most
STEP_SIZES = [1, 1000, 10000]
WALKER_TARGET = 200  # instructions per step, at most
LOAD_COUNTS = [1000, 10000]
LOAD_RATIO_TARGET = 12  # load / byte scan of the same file, at most
SAVE_RATIO_TARGET = 10  # save / byte scan of the saved file, at most
LOAD_GROWTH_TARGET = 10.5  # 10,000 hangars against 1,000, at most
FLEET_COUNTS = [100, 1000, 10000]
FLEET_STEP_TARGET = 500000  # instructions per step of 1,000 hangars, at most
FLEET_GROWTH_TARGET = 11  # 10,000 hangars against 1,000, at most
MEMORY_COUNTS = [1000, 10000]
MEMORY_TARGET = 2048  # bytes the modules take per four-crew hangar, at most
RUN_HANGARS = [1, 100, 1000]
RUN_TARGET = 1.10  # a turn of keldron-sim run's loop / the host's step in it, at most
RUN_SKIPPED_TURNS = 10  # the first turns read the walkers the script's first commands made
PLAIN_VESSELS = 5000
PLAIN_TARGET = 5  # instructions per vessel without a module and step, at most
RUN_TURN = "app::(anonymous namespace)::RunLoopTurn(app::(anonymous namespace)::RunLoop*)"
HOST_STEP = "sim::Step(double)"
HOST_LOAD_SHARE = ["sim::ReadScenarioFile*", "oapiReadScenario_nextline*",
                   "sim::ParseDefaultLine*"]
MODULE_SAVE_SHARE = ["KELDRONBASE2::clbkSaveState*"]


def measure(program, args, toggles):
    """Instructions of each phase by its label, and the counts the program printed."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        command = ["valgrind", "--tool=callgrind", "--collect-atstart=no",
                   "--callgrind-out-file=" + out]
        command += ["--toggle-collect=" + t for t in toggles]
        command += [program] + [str(a) for a in args]
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit("bench_table: %s failed:\n%s" % (" ".join(command), run.stderr))
        phases = {}
        for dump in glob.glob(out + ".*"):
            text = open(dump).read()
            label = re.search(r"^desc: Trigger: Client Request: (\S+)$", text, re.M)
            total = re.search(r"^totals: (\d+)", text, re.M)
            if label and total:
                phases[label.group(1)] = int(total.group(1))
        counts = {}
        for kind, label, number in re.findall(r"^(calls|scans) (\S+) (\d+)$", run.stdout, re.M):
            counts[(kind, label)] = int(number)
        return phases, counts


def phase(phases, label, what):
    if label not in phases:
        sys.exit("bench_table: phase %s missing (%s)" % (label, what))
    return phases[label]


def verdict(value, limit):
    return "met" if value <= limit else "NOT met"


def door_table(program):
    print("## Door update and the hangar's step, through the host")
    print()
    print("Callgrind instructions per hangar and step (%d steps of 0.02 s). The hangars run in "
          "the module library, loaded by keldron-sim's host." % HANGAR_STEPS)
    print("Door floor: the least the doors' step needs, as one plain function on the same host "
          "with the module's flags: one test of a word whose bits are the moving doors; per "
          "moving door its position advanced and held at its end (or its state and bit changed "
          "there), and one VESSEL::SetAnimation per leaf on the hangar's own vessel with the "
          "hangar's own animation ids.")
    print("The whole clbkPostStep (arrivals with the scan over every vessel, action areas, "
          "dialog, doors, notice, drag) is shown for scale; its floor is in the next table.")
    print()
    print("| hangars | doors | clbkPostStep | door update | door floor | ratio | target |")
    print("| ---: | --- | ---: | ---: | ---: | ---: | --- |")
    for count in HANGAR_COUNTS:
        steps, _ = measure(program, ["--phases", count],
                           ["KELDRONBASE2::clbkPostStep*", "FloorPostStep*"])
        doors, _ = measure(program, ["--phases", count], ["AdvanceDoors*"])
        calls = count * HANGAR_STEPS
        for key, title in DOOR_STATES:
            whole = phase(steps, "hangar-" + key, "clbkPostStep") / calls
            door = phase(doors, "hangar-" + key, "door update") / calls
            floor = phase(steps, "floor-" + key, "door floor") / calls
            if door == 0:  # the driver tests the word of moving doors and does not call
                print("| %d | %s | %.0f | no call | %.0f | | the driver's own test of the word "
                      "of moving doors, within clbkPostStep |" % (count, title, whole, floor))
                continue
            ratio = door / floor
            target = "at most %.2f: %s" % (DOOR_TARGET, verdict(ratio, DOOR_TARGET))
            print("| %d | %s | %.0f | %.0f | %.0f | %.2f | %s |"
                  % (count, title, whole, door, floor, ratio, target))
    print()


def crew_step_table(program):
    print("## The hangar's per-step driver and its arrival scan, in process")
    print()
    print("The driver (HangarPostStep) runs in the benchmark on a vessel without module, its "
          "airlock open, four crew vessels standing within reach of its airlock box but outside "
          "it, and plain vessels up to the count; "
          "650 steps of 0.02 s hold 50 scans and 13 drag refreshes.")
    print("Step floor: a plain step in the same program making only the host calls and checks "
          "a step cannot do without (scan timer, airlock, trigger, dialog, the word of moving "
          "doors, notice, altitude and drag).")
    print("Each step is the host's step (not counted) and then the driver, so that a due scan "
          "collects the step's crew vessels, as the first scan of a step does in a run. Scan "
          "floor: per vessel its handle by index, its interface and the first four letters of "
          "its class name; for a crew vessel what the scan must ask of it. A scan: its "
          "instructions, module and host, collection included, over the scans run. Per vessel "
          "looked at: what a scan grows by for each vessel more than at the size before.")
    print()
    print("| vessels | step | step floor | ratio | growth per vessel and step | scan | scan "
          "floor | per vessel looked at | floor per vessel | target |")
    print("| ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- |")
    previous = None
    quiet = None
    for vessels in VESSEL_COUNTS:
        steps, counts = measure(program, ["--phases", vessels],
                                ["HangarStep", "FloorOneStep", "QuietHangarSteps",
                                 "QuietFloorSteps"])
        scans, _ = measure(program, ["--phases", vessels], ["AirlockLink::ScanVessels*",
                                                            "FloorScan"])
        walkers, _ = measure(program, ["--phases", vessels],
                             ["AirlockLink::LookAtCrewVessel*", "FloorLookAtWalker"])
        hangar = phase(steps, "hangar-step", "driver") / counts[("calls", "hangar-step")]
        floor = phase(steps, "floor-step", "step floor") / counts[("calls", "floor-step")]
        scan = phase(scans, "hangar-step", "scan") / counts[("scans", "hangar-step")]
        scanFloor = phase(scans, "floor-step", "scan floor") / counts[("scans", "floor-step")]
        if previous is None:
            growth = perVessel = floorPerVessel = target = ""
        else:
            more = vessels - previous[0]
            growth = "%.2f" % ((hangar - previous[1]) / more)
            per = (scan - previous[2]) / more
            perVessel = "%.1f" % per
            floorPerVessel = "%.1f" % ((scanFloor - previous[3]) / more)
            target = "at most %d: %s" % (SCAN_TARGET, verdict(per, SCAN_TARGET))
        print("| %d | %.1f | %.1f | %.3f | %s | %.0f | %.0f | %s | %s | %s |"
              % (vessels, hangar, floor, hangar / floor, growth, scan, scanFloor, perVessel,
                 floorPerVessel, target))
        previous = (vessels, hangar, scan, scanFloor)
        looks = counts[("scans", "hangar-step")] * WALKERS
        walker = (phase(walkers, "hangar-step", "walker") / looks,
                  phase(walkers, "floor-step", "walker floor") / looks)
        quiet = (phase(steps, "hangar-quiet", "quiet") / counts[("calls", "hangar-quiet")],
                 phase(steps, "floor-quiet", "quiet floor") / counts[("calls", "floor-quiet")])
    print()
    print("| what | module | floor | ratio | target |")
    print("| --- | ---: | ---: | ---: | --- |")
    print("| a step with no scan due, no door moving, the manager ready | %.1f | %.1f | %.2f | "
          "at most %.2f: %s |" % (quiet[0], quiet[1], quiet[0] / quiet[1], QUIET_TARGET,
                                  verdict(quiet[0] / quiet[1], QUIET_TARGET)))
    print("| a walking crew vessel within reach, per scan (%d vessels) | %.1f | %.1f | %.2f | "
          "at most %d: %s |" % (VESSEL_COUNTS[-1], walker[0], walker[1], walker[0] / walker[1],
                                WALKER_SCAN_TARGET, verdict(walker[0], WALKER_SCAN_TARGET)))
    print()
    print("Quiet floor: the scan timer (oapiGetSimStep), the airlock, the trigger in the shared "
          "table, the dialog's stage, the word of moving doors, the notice's deadline and the "
          "altitude (VESSEL::GetAltitude) with the drag timer. Walker floor: its count of points "
          "for parents, its name's prefix (VESSEL::GetName), its last point's id, its global "
          "position and one Global2Local against the owner's, read once per scan.")
    print()


def host_table(program):
    print("## The host")
    print()
    print("| what | instructions | target |")
    print("| --- | ---: | --- |")
    idle = []
    for count in STEP_SIZES:
        phases, counts = measure(program, ["--phases", "step", count],
                                 ["HostSteps", "WalkingSteps"])
        per = phase(phases, "step-idle", "host step") / counts[("calls", "step-idle")]
        idle.append(per)
        print("| a step, %d vessels without a module, nothing moving | %.1f | the same at every "
              "count: %s |" % (count, per, "met" if per == idle[0] else "NOT met"))
    walker, counts = measure(program, ["--phases", "step", 1], ["sim::AdvanceWalkers*"])
    walk = phase(walker, "step-walking", "walker") / counts[("calls", "step-walking")]
    print("| a walker, per step (sim::AdvanceWalkers) | %.1f | at most %d: %s |"
          % (walk, WALKER_TARGET, verdict(walk, WALKER_TARGET)))
    proc, counts = measure(program, ["--phases", "proc"], ["ProcLookups"])
    print("| GetProcAddress, per call (the sound plug-in's eleven exports) | %.1f | |"
          % (phase(proc, "proc-lookup", "GetProcAddress") / counts[("calls", "proc-lookup")]))
    print()
    print("Loading and saving hangars: each hangar's lines as a save writes them (standard "
          "lines, nine DOOR lines, four UMMUCREW lines), loaded into a run whose libraries are "
          "open and whose mesh is read (sim::LoadScenario), then saved (sim::SaveScenario). "
          "Byte scan: the least a reader of the same file does, in the same run: the file read "
          "in blocks of 64 KiB and every byte looked at one after another.")
    print()
    print("| hangars | load per hangar | host's reader and parser | byte scan | ratio | target | "
          "save per hangar | vessels' own saving | byte scan | ratio | target |")
    print("| ---: | ---: | ---: | ---: | ---: | --- | ---: | ---: | ---: | ---: | --- |")
    totals = {}
    for count in LOAD_COUNTS:
        phases, _ = measure(program, ["--phases", "load", count],
                            ["LoadMeasured", "SaveMeasured", "ByteScan"])
        shares, _ = measure(program, ["--phases", "load", count],
                            HOST_LOAD_SHARE + MODULE_SAVE_SHARE)
        load = phase(phases, "load-saved", "load")
        save = phase(phases, "save-saved", "save")
        loadScan = phase(phases, "scan-loaded", "byte scan")
        saveScan = phase(phases, "scan-saved", "byte scan")
        reader = phase(shares, "load-saved", "the host's reader and parser")
        saving = phase(shares, "save-saved", "the vessels' own saving")
        totals[count] = (load, save)
        print("| %d | %.0f | %.0f | %.0f | %.1f | at most %d: %s | %.0f | %.0f | %.0f | %.1f | "
              "at most %d: %s |"
              % (count, load / count, reader / count, loadScan / count, load / loadScan,
                 LOAD_RATIO_TARGET, verdict(load / loadScan, LOAD_RATIO_TARGET), save / count,
                 saving / count, saveScan / count, save / saveScan, SAVE_RATIO_TARGET,
                 verdict(save / saveScan, SAVE_RATIO_TARGET)))
    print()
    print("The host's reader and parser: the scenario file read, checked and cut into vessels "
          "(sim::ReadScenarioFile), each line handed to a vessel (oapiReadScenario_nextline) and "
          "every line a vessel hands to the host's default parser (sim::ParseDefaultLine); the "
          "rest of the load is the vessels' creation, the modules' own work among it. The "
          "vessels' own saving: each vessel's clbkSaveState, the host's oapiWriteScenario_string "
          "calls in it included; the rest of the save is the host's standard lines, line checks "
          "and file writing.")
    small, large = LOAD_COUNTS
    print()
    for what, i in (("Loading", 0), ("Saving", 1)):
        growth = totals[large][i] / totals[small][i]
        print("%s %d hangars costs %.2f times %d: at most %.1f, %s." % (
            what, large, growth, small, LOAD_GROWTH_TARGET, verdict(growth, LOAD_GROWTH_TARGET)))
    print()
    fleet_table(program)
    memory_table(program)


def fleet_table(program):
    print("## The engine's step of a fleet")
    print()
    print("N hangars of four crew in groups of five on one spot, every tenth with two doors "
          "opening and its captain walking a kilometre away (tests/support/hangar_fleet.h): the "
          "whole sim::Step, host and modules, averaged over 130 steps of 0.02 s (ten scans of "
          "every hangar).")
    print()
    print("| hangars | walkers | instructions per step | per hangar | target |")
    print("| ---: | ---: | ---: | ---: | --- |")
    steps = {}
    for count in FLEET_COUNTS:
        phases, counts = measure(program, ["--phases", "fleet", count], ["FleetSteps"])
        steps[count] = phase(phases, "fleet-step", "fleet") / counts[("calls", "fleet-step")]
        target = ""
        if count == 1000:
            target = "at most %s: %s" % (format(FLEET_STEP_TARGET, ","),
                                         verdict(steps[count], FLEET_STEP_TARGET))
        print("| %d | %d | %s | %.0f | %s |" % (count, count // 10, format(round(steps[count]), ","),
                                               steps[count] / count, target))
    growth = steps[10000] / steps[1000]
    print()
    print("10000 hangars cost %.2f times 1000: at most %.1f, %s." % (
        growth, FLEET_GROWTH_TARGET, verdict(growth, FLEET_GROWTH_TARGET)))
    print()


def massif_peak(program, args):
    """Peak heap bytes under massif, and the part allocated by code without symbols (the
    modules, loaded from the run's own tree)."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "massif.out")
        command = ["valgrind", "--tool=massif", "--threshold=0.0", "--massif-out-file=" + out,
                   program] + [str(a) for a in args]
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit("bench_table: %s failed:\n%s" % (" ".join(command), run.stderr))
        lines = open(out).read().split("\n")
    peak = 0
    module = 0
    for i, line in enumerate(lines):
        if line != "heap_tree=peak":
            continue
        peak = int(re.match(r"n\d+: (\d+)", lines[i + 1]).group(1))
        for entry in lines[i + 2:]:
            if entry.startswith("snapshot=") or entry.startswith("#"):
                break
            top = re.match(r" n\d+: (\d+) 0x[0-9A-F]+: \?\?\?$", entry)
            if top:
                module += int(top.group(1))
        break
    return peak, module


def memory_table(program):
    print("## Memory")
    print()
    print("Peak heap under massif while a fleet of N hangars of four crew is loaded and stepped "
          "once (the same fleet as above, no walker out): everything, and the part the modules "
          "took themselves (each hangar's record with its roster and kept lines, and the "
          "module-wide tables; the host's own records of each vessel, its animations and "
          "attachments are the rest).")
    print()
    print("| hangars | peak heap | per hangar | the modules' part per hangar | target |")
    print("| ---: | ---: | ---: | ---: | --- |")
    for count in MEMORY_COUNTS:
        peak, module = massif_peak(program, ["--phases", "memory", count])
        target = ""
        if count == MEMORY_COUNTS[-1]:
            target = "modules at most %d: %s" % (MEMORY_TARGET,
                                                 verdict(module / count, MEMORY_TARGET))
        print("| %d | %s | %.0f | %.0f | %s |" % (count, format(peak, ","), peak / count,
                                                 module / count, target))
    print()


def per_call(program, args, function):
    """Instructions of each call of the function, in order: one dump after each."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        command = ["valgrind", "--tool=callgrind", "--collect-atstart=no",
                   "--callgrind-out-file=" + out, "--toggle-collect=" + function,
                   "--dump-after=" + function, program] + [str(a) for a in args]
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             text=True)
        if run.returncode != 0:
            sys.exit("bench_table: %s failed:\n%s" % (" ".join(command), run.stderr))
        costs = []
        for dump in glob.glob(out + ".*"):
            total = re.search(r"^totals: (\d+)", open(dump).read(), re.M)
            costs.append((int(dump.rsplit(".", 1)[1]), int(total.group(1)) if total else 0))
        return [cost for _, cost in sorted(costs)]


def run_turns(program, args):
    """keldron-sim run's turns and the host's steps in them, per step, past the first turns."""
    turns = per_call(program, args, RUN_TURN)
    steps = per_call(program, args, HOST_STEP)
    measured = range(RUN_SKIPPED_TURNS, len(steps))
    if len(turns) < len(steps) or not measured:
        sys.exit("bench_table: %s %s: %d turns for %d steps" % (program, args, len(turns),
                                                                len(steps)))
    return (sum(turns[i] for i in measured) / len(measured),
            sum(steps[i] for i in measured) / len(measured))


def run_table(program):
    print("## keldron-sim run beside the engine it drives")
    print()
    print("Callgrind instructions per step of `run` (app::RunSession, as keldron-sim runs it; "
          "bench_run_step), steps %d to 100 of 0.02 s. Run: one turn of its loop (RunLoopTurn: "
          "the scene read after the step, and after the commands when some ran, every watcher "
          "(here the door events), the progress line, and the step itself). Engine: the host's "
          "step alone in the same run (sim::Step: host and modules). The fleet of "
          "tests/support/hangar_fleet.h: four crew a hangar, every tenth with two doors opening "
          "and its captain walking a kilometre away." % (RUN_SKIPPED_TURNS + 1))
    print()
    print("| hangars | run | engine | run / engine | target |")
    print("| ---: | ---: | ---: | ---: | --- |")
    for count in RUN_HANGARS:
        run, engine = run_turns(program, ["--fleet", count])
        ratio = run / engine
        print("| %d | %s | %s | %.3f | at most %.2f: %s |" % (
            count, format(round(run), ","), format(round(engine), ","), ratio, RUN_TARGET,
            verdict(ratio, RUN_TARGET)))
    print()
    alone, alone_engine = run_turns(program, ["--plain", 0])
    among, among_engine = run_turns(program, ["--plain", PLAIN_VESSELS])
    per = (among - alone) / PLAIN_VESSELS
    print("One hangar of the fleet with %d vessels without a module beside it: the run costs "
          "%.2f instructions more per vessel and step than with none (run %s against %s; the "
          "engine's step %s against %s): at most %d, %s." % (
              PLAIN_VESSELS, per, format(round(among), ","), format(round(alone), ","),
              format(round(among_engine), ","), format(round(alone_engine), ","), PLAIN_TARGET,
              verdict(per, PLAIN_TARGET)))
    print()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    door_table(os.path.join(folder, "bench_hangar_step"))
    crew_step_table(os.path.join(folder, "bench_crew_step"))
    host_table(os.path.join(folder, "bench_host_step"))
    run_table(os.path.join(folder, "bench_run_step"))


if __name__ == "__main__":
    main()
