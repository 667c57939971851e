"""--trace on the demo, plotted by tools/plot_trace.py: a PNG of the nine doors' positions
and the crew of the three crew-carrying vessels over the run, each line in a panel of its
own and in a colour of its own, every one of them to be seen in the picture.

    test_plot.py KELDRON_SIM BUILT_TREE SOURCE_DIR
"""

import json
import os
import subprocess
import sys

from watch_common import Failures, Scratch, run_program


# The lines plot_trace.py says it drew: every door of the demo's hangar and every
# crew-carrying vessel, each with its colour.
DRAWN = ["Keldron DOOR0 front door", "Keldron DOOR1 second large door", "Keldron DOOR2 rear door",
         "Keldron DOOR3 inner airlock door", "Keldron DOOR4 outer airlock door",
         "Keldron DOOR5 storage bay 1 door", "Keldron DOOR6 storage bay 2 door",
         "Keldron DOOR7 storage bay 3 door", "Keldron DOOR8 storage bay 4 door",
         "Ferry", "Keldron", "Relay"]
LINE_PIXELS = 200  # pixels of a line's own colour, at least: most of its panel's width


def check_lines_seen(f, image, drawn):
    """Every line drawn shows in its own colour over most of its panel's width: a line
    hidden under another would leave too few pixels of its colour."""
    lines = [line.strip().split(" ", 1) for line in drawn.splitlines()[1:] if line.startswith("  #")]
    f.check([name for _, name in lines] == DRAWN, "plot_trace.py drew %s" % lines)
    counts = {}
    for pixel in image.getdata():
        counts[pixel] = counts.get(pixel, 0) + 1
    for colour, name in lines:
        rgb = tuple(int(colour.strip()[i:i + 2], 16) for i in (1, 3, 5))
        f.check(counts.get(rgb, 0) >= LINE_PIXELS, "the line of %s (%s) shows in %d pixels" %
                (name, colour.strip(), counts.get(rgb, 0)))


TRACE_BYTES = 1000000  # the demo's trace at every step, at most


def check_default_trace(program, scratch, f):
    """The demo's trace at every step stays small, and still holds every step: a record for
    each, its state the first record's with the changes after it applied."""
    trace = scratch.path("every.jsonl")
    run_program(program, ["demo", "--root", scratch.tree, "--trace", trace], scratch.folder)
    size = os.path.getsize(trace)
    f.check(size <= TRACE_BYTES, "the demo's trace is %d bytes" % size)
    with open(trace, encoding="utf-8") as lines:
        records = [json.loads(line) for line in lines]
    steps = [r["step"] for r in records]
    f.check(steps == list(range(len(records))), "the trace skips steps: %s" % steps[:10])
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    "tools"))
    import plot_trace
    doors, crew, _ = plot_trace.series(records)
    f.check(len(doors) == 9 and all(len(times) == len(records) for times, _ in doors.values()),
            "not every door has a position at every record")
    f.check(doors["Keldron DOOR0 front door"][1][-1] == 1.0 and
            doors["Keldron DOOR1 second large door"][1][-1] == 0.0,
            "at the end the front door is at %s" % doors["Keldron DOOR0 front door"][1][-1])
    f.check([crew[v][1][-1] for v in ("Keldron", "Ferry", "Relay")] == [3, 1, 2],
            "at the end the crews are %s" % {v: crew[v][1][-1] for v in crew})
    known, repeated, changes = {}, [], 0
    for record in records:
        for vessel in record.get("vessels", []):
            before = known.setdefault(vessel["name"], {})
            repeated += [(record["step"], vessel["name"], key) for key, value in vessel.items()
                         if key != "name" and before.get(key, object()) == value]
            before.update(vessel)
            changes += 1
    f.check(changes > 100 and not repeated,
            "later records repeat what did not change of a vessel: %s" % repeated[:5])


def main():
    program, built_tree, source = sys.argv[1], sys.argv[2], sys.argv[3]
    scratch = Scratch(built_tree)
    f = Failures()
    try:
        trace, png = scratch.path("demo.jsonl"), scratch.path("demo.png")
        run_program(program, ["demo", "--root", scratch.tree, "--trace", trace,
                              "--trace-every", "25"], scratch.folder)
        with open(trace, encoding="utf-8") as lines:
            records = [json.loads(line) for line in lines]
        f.check(records[0]["t"] == 0 and records[0]["step"] == 0, "the first record is not step 0")
        f.check(all(r["step"] % 25 == 0 for r in records[:-1]), "records not every 25 steps")
        f.check(records[-1]["t"] == 571.0, "the last record is at %s s" % records[-1]["t"])
        done = subprocess.run([sys.executable, os.path.join(source, "tools", "plot_trace.py"), trace,
                               png], capture_output=True, text=True)
        f.check(done.returncode == 0, "plot_trace.py failed: " + done.stderr)
        f.check(done.stdout.startswith("%d records, 9 doors, 3 crew-carrying vessels" %
                                       len(records)), "plot_trace.py drew: " + done.stdout)
        from PIL import Image
        if f.check(os.path.exists(png), "no PNG"):
            image = Image.open(png)
            f.check(image.format == "PNG" and image.size == (1100, 740),
                    "the plot is %s %s" % (image.format, image.size))
            check_lines_seen(f, image.convert("RGB"), done.stdout)
        helped = subprocess.run([sys.executable, os.path.join(source, "tools", "plot_trace.py"),
                                 "--help"], capture_output=True, text=True)
        f.check(helped.returncode == 0 and "usage: plot_trace.py" in helped.stdout,
                "plot_trace.py --help: status %d, %r" % (helped.returncode, helped.stdout[:80]))
        check_default_trace(program, scratch, f)
        bad = scratch.path("bad.jsonl")
        with open(bad, "w") as out:
            out.write('{"t": 0}\nnot json\n')
        done = subprocess.run([sys.executable, os.path.join(source, "tools", "plot_trace.py"), bad,
                               scratch.path("bad.png")], capture_output=True, text=True)
        f.check(done.returncode != 0 and "bad.jsonl:2" in done.stderr,
                "a broken trace is not named with its line: " + done.stderr)
    finally:
        scratch.remove()
    f.finish()


if __name__ == "__main__":
    main()
