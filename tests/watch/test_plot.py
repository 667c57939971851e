"""--trace on the demo, plotted by tools/plot_trace.py: a PNG of the nine doors' positions
and the crew of the three crew-carrying vessels over the run.

    test_plot.py KELDRON_SIM BUILT_TREE SOURCE_DIR
"""

import json
import os
import subprocess
import sys

from watch_common import Failures, Scratch, run_program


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
            f.check(image.format == "PNG" and image.size == (1100, 800),
                    "the plot is %s %s" % (image.format, image.size))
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
