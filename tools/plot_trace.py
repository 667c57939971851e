#!/usr/bin/python3
"""Plots a keldron-sim trace (--trace FILE.jsonl) as a PNG: the position of every door over
time (0 closed, 1 open), and the crew aboard every crew-carrying vessel over time.

    /usr/bin/python3 tools/plot_trace.py TRACE.jsonl OUT.png

Needs matplotlib (Debian's python3-matplotlib, for the system's /usr/bin/python3). Prints
what it drew: the records, doors and vessels."""

import json
import sys


def read_trace(path):
    """The records of a trace, one JSON object per line; a line that is not one is an
    error naming the line."""
    records = []
    with open(path, encoding="utf-8") as trace:
        for number, line in enumerate(trace, 1):
            if not line.strip():
                continue
            try:
                records.append(json.loads(line))
            except json.JSONDecodeError as error:
                raise SystemExit("plot_trace: %s:%d: not a JSON object: %s" % (path, number, error))
    if not records:
        raise SystemExit("plot_trace: %s holds no records" % path)
    return records


def series(records):
    """Door positions by "VESSEL DOORn name" and crew counts by vessel, each as (times,
    values); a door or vessel absent from a record has no point there."""
    doors, crew = {}, {}
    for record in records:
        t = record["t"]
        for vessel, list_ in record.get("doors", {}).items():
            for door in list_:
                name = ("%s %s %s" % (vessel, door["door"], door.get("name", ""))).strip()
                times, values = doors.setdefault(name, ([], []))
                times.append(t)
                values.append(door["position"])
        for vessel, aboard in record.get("crew", {}).items():
            times, values = crew.setdefault(vessel, ([], []))
            times.append(t)
            values.append(aboard["count"])
    return doors, crew


def plot(doors, crew, out):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, (top, bottom) = plt.subplots(2, 1, figsize=(11, 8), sharex=True,
                                         gridspec_kw={"height_ratios": [3, 2]})
    for name, (times, values) in sorted(doors.items()):
        top.plot(times, values, label=name, drawstyle="steps-post")
    top.set_ylabel("door position (0 closed, 1 open)")
    top.set_ylim(-0.05, 1.05)
    top.set_title("Doors and crew over the run")
    if doors:
        top.legend(fontsize="small", loc="upper left", bbox_to_anchor=(1.01, 1))
    for vessel, (times, values) in sorted(crew.items()):
        bottom.plot(times, values, label=vessel, drawstyle="steps-post")
    bottom.set_ylabel("crew aboard")
    bottom.set_xlabel("simulation time (s)")
    bottom.yaxis.get_major_locator().set_params(integer=True)
    if crew:
        bottom.legend(fontsize="small", loc="upper left", bbox_to_anchor=(1.01, 1))
    figure.tight_layout()
    figure.savefig(out, dpi=100)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: plot_trace.py TRACE.jsonl OUT.png")
    records = read_trace(sys.argv[1])
    doors, crew = series(records)
    plot(doors, crew, sys.argv[2])
    print("%d records, %d doors, %d crew-carrying vessels: %s" %
          (len(records), len(doors), len(crew), sys.argv[2]))


if __name__ == "__main__":
    main()
