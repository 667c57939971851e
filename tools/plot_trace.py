#!/usr/bin/python3
"""Plots a keldron-sim trace (--trace FILE.jsonl) as a PNG of small multiples sharing one
time axis: a panel per door with its position over time (0 closed, 1 open), then a panel per
crew-carrying vessel with the crew aboard (from 0 to its seats). Every line has a panel of
its own, so none hides another.

Reads full records and records of changes alike: a record's "doors", "crew" and "vessels"
may hold only what changed since the record before (a vessel's entry null: it is gone); what
a record leaves out holds as it was.

Needs matplotlib (Debian's python3-matplotlib, for the system's /usr/bin/python3). Prints
what it drew: the records, doors and vessels, then one line per line drawn with its colour."""

import argparse
import json
import math

# One colour per line, so that a line can be told from every other in the picture too.
COLOURS = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2",
           "#7f7f7f", "#bcbd22", "#17becf", "#393b79", "#637939"]
COLUMNS = 3
PANEL_HEIGHT = 1.7  # inches per row of panels


def read_trace(path):
    """The records of a trace, one JSON object per line; a line that is not one is an
    error naming the line."""
    records = []
    with open(path, encoding="utf-8") as trace:
        for number, line in enumerate(trace, 1):
            if not line.strip():
                continue
            try:
                record = json.loads(line)
            except json.JSONDecodeError as error:
                raise SystemExit("plot_trace: %s:%d: not a JSON object: %s" % (path, number, error))
            if not isinstance(record, dict) or "t" not in record:
                raise SystemExit("plot_trace: %s:%d: a record without its time \"t\"" %
                                 (path, number))
            records.append(record)
    if not records:
        raise SystemExit("plot_trace: %s holds no records" % path)
    return records


def apply_doors(doors, changed):
    """Doors by vessel, then by door code name ("DOOR0"), updated from a record's "doors"."""
    for vessel, entries in changed.items():
        if entries is None:
            doors.pop(vessel, None)
            continue
        known = doors.setdefault(vessel, {})
        for door in entries:
            known[door["door"]] = door


def apply_crew(crew, changed):
    for vessel, aboard in changed.items():
        if aboard is None:
            crew.pop(vessel, None)
        else:
            crew[vessel] = aboard


def series(records):
    """Door positions by "VESSEL DOORn name" and crew counts by vessel, each as (times,
    values), and the seats of each crew-carrying vessel; a door or vessel absent at a record
    has no point there."""
    state_doors, state_crew = {}, {}
    doors, crew, seats = {}, {}, {}
    for record in records:
        apply_doors(state_doors, record.get("doors", {}))
        apply_crew(state_crew, record.get("crew", {}))
        t = record["t"]
        for vessel, known in state_doors.items():
            for door in known.values():
                name = ("%s %s %s" % (vessel, door["door"], door.get("name", ""))).strip()
                times, values = doors.setdefault(name, ([], []))
                times.append(t)
                values.append(door["position"])
        for vessel, aboard in state_crew.items():
            times, values = crew.setdefault(vessel, ([], []))
            times.append(t)
            values.append(aboard["count"])
            seats[vessel] = max(seats.get(vessel, 0), aboard["count"] + aboard.get("freeSeats", 0))
    return doors, crew, seats


def door_order(name):
    """Doors in vessel order, then by number (DOOR2 before DOOR10)."""
    parts = name.split(" ")
    code = parts[1] if len(parts) > 1 else ""
    digits = code[4:] if code.startswith("DOOR") else ""
    return (parts[0], int(digits) if digits.isdigit() else math.inf, name)


def plot(doors, crew, seats, out):
    """Draws the panels; the colour of each line by its name."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    door_names = sorted(doors, key=door_order)
    vessels = sorted(crew)
    door_rows = max(1, math.ceil(len(door_names) / COLUMNS))
    crew_rows = math.ceil(len(vessels) / COLUMNS)
    rows = door_rows + crew_rows
    figure, axes = plt.subplots(rows, COLUMNS, figsize=(11, 0.6 + PANEL_HEIGHT * rows),
                                sharex=True, squeeze=False)
    colours = {}
    panels = [(name, doors[name], "door") for name in door_names]
    panels += [None] * (door_rows * COLUMNS - len(panels))
    panels += [(vessel, crew[vessel], "crew") for vessel in vessels]
    for index, axis in enumerate(axes.flat):
        panel = panels[index] if index < len(panels) else None
        if panel is None:
            axis.set_visible(False)
            continue
        name, (times, values), kind = panel
        colour = COLOURS[len(colours) % len(COLOURS)]
        colours[name] = colour
        axis.plot(times, values, color=colour, linewidth=2, drawstyle="steps-post")
        axis.set_title(name if kind == "door" else "%s: crew aboard" % name, fontsize=9)
        axis.tick_params(labelsize=8)
        axis.grid(True, alpha=0.3)
        if kind == "door":
            axis.set_ylim(-0.08, 1.08)
            axis.set_yticks([0, 1])
            axis.set_yticklabels(["closed", "open"])
        else:
            axis.set_ylim(0, max(1, seats.get(name, 0)) + 0.3)
            axis.yaxis.get_major_locator().set_params(integer=True)
    for axis in axes[-1]:
        axis.set_xlabel("simulation time (s)", fontsize=8)
        axis.xaxis.set_tick_params(labelbottom=True)
    figure.suptitle("Doors and crew over the run")
    figure.tight_layout()
    figure.savefig(out, dpi=100)
    return colours


def main():
    parser = argparse.ArgumentParser(
        prog="plot_trace.py",
        description="Plots a keldron-sim trace (--trace FILE.jsonl) as a PNG: a panel per door "
                    "(its position over time) and a panel per crew-carrying vessel (the crew "
                    "aboard, from 0 to its seats), all on one time axis.",
        epilog="Run it with /usr/bin/python3, which has Debian's matplotlib.")
    parser.add_argument("trace", metavar="TRACE.jsonl", help="the trace keldron-sim wrote")
    parser.add_argument("out", metavar="OUT.png", help="the picture to write")
    arguments = parser.parse_args()
    records = read_trace(arguments.trace)
    doors, crew, seats = series(records)
    colours = plot(doors, crew, seats, arguments.out)
    print("%d records, %d doors, %d crew-carrying vessels: %s" %
          (len(records), len(doors), len(crew), arguments.out))
    for name, colour in colours.items():
        print("  %s %s" % (colour, name))


if __name__ == "__main__":
    main()
