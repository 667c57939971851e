"""--picture and --picture-at on the demo: the SVG parses and holds the labels and shapes a
reader looks for, the pictures at other times show the doors as they were, and a headless
Chromium screenshot at 1200 x 900 shows the front door and the crew member where the picture
puts them.

    test_picture.py KELDRON_SIM BUILT_TREE
"""

import re
import sys

from devtools import Browser
import xml.etree.ElementTree as ET

from watch_common import (SKIP, Failures, Scratch, close_to, find_chromium, run_program,
                          screenshot)

SVG = "{http://www.w3.org/2000/svg}"
WIDTH, HEIGHT = 1200, 900
WALKER = "UMmu_Doc-Oskar_Mendwelle"  # out on EVA at the demo's end
WALKER_LABEL = "Doc Oskar Mendwelle"  # as the picture labels that crew vessel


def texts(root):
    return ["".join(t.itertext()) for t in root.iter(SVG + "text")]


def shapes(root, tag, cls):
    return [e for e in root.iter(SVG + tag) if cls in e.get("class", "").split()]


def points(d):
    numbers = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", d)]
    return list(zip(numbers[0::2], numbers[1::2]))


def centre(d):
    p = points(d)
    return sum(x for x, _ in p) / len(p), sum(y for _, y in p) / len(p)


def door_paths(root, key):
    return [e for e in shapes(root, "path", "door") if e.get("data-door") == key]


def check_end(root, f):
    f.check(root.tag == SVG + "svg", "the root is not an svg element")
    f.check(root.get("viewBox") is not None, "no viewBox")
    f.check(root.get("width") is None and root.get("height") is None,
            "a fixed size: width %s height %s" % (root.get("width"), root.get("height")))
    shown = texts(root)
    for label in ["DOOR0 front door: open", "DOOR1 second large door: closed",
                  "DOOR2 rear door: closed", "DOOR3 inner airlock door: closed",
                  "DOOR4 outer airlock door: closed", "DOOR5 storage bay 1 door: open",
                  "DOOR8 storage bay 4 door: closed", "airlock", "Keldron", "Ferry", "Relay",
                  WALKER_LABEL, "  " + WALKER_LABEL, "50 m", "time 571.000 s", "Keldron: 3 aboard, 1 seats free",
                  "Ferry: 1 aboard, 3 seats free", "Relay: 2 aboard, 2 seats free",
                  "  Capt Milo Corvane", "  Sci Ann Kepler", "DOOR0 front door: open 1.00",
                  "DOOR6 storage bay 2 door: closed 0.00"]:
        f.check(label in shown, "no text '%s' in the picture of the end" % label)
    f.check(WALKER not in shown, "the walker is labelled '%s', not as a person reads it" % WALKER)
    for area in range(14):
        f.check(str(area) in shown, "no label of action area %d" % area)
    f.check(len(door_paths(root, "DOOR0")) == 20, "DOOR0 is not its 10 leaves of 2 groups")
    f.check(all("open" in e.get("class") for e in door_paths(root, "DOOR0")),
            "the open front door is not drawn open")
    f.check(all("closed" in e.get("class") for e in door_paths(root, "DOOR1")),
            "the closed second door is not drawn closed")
    f.check(len(shapes(root, "path", "airlock")) == 3, "not three airlocks (Keldron, Ferry, Relay)")
    f.check(len([e for e in shapes(root, "circle", "area") if e.get("data-id") == "12"]) >= 1,
            "no circle for action area 12")
    walkers = [e for e in shapes(root, "circle", "walker") if e.get("data-name") == WALKER]
    f.check(len(walkers) == 1, "no dot for %s" % WALKER)
    f.check(any(e.get("data-name") == "Keldron" for e in shapes(root, "path", "outline")),
            "no outline of Keldron")
    f.check(len(shapes(root, "rect", "legend")) == 1, "no legend")


def check_earlier(start, moving, end, f):
    f.check("DOOR0 front door: closed" in texts(start), "the front door is not closed at 1 s")
    f.check("time 1.000 s" in texts(start), "the picture at 1 s is not of 1 s")
    f.check(not shapes(start, "circle", "walker"), "a crew member outside at 1 s")
    f.check("DOOR0 front door: opening" in texts(moving), "the front door is not opening at 265 s")
    f.check(all("moving" in e.get("class") for e in door_paths(moving, "DOOR0")),
            "the opening front door is not drawn moving")
    # The outermost leaf (108.8 m of slide) is drawn where the host has moved it.
    before = centre(door_paths(start, "DOOR0")[9].get("d"))
    after = centre(door_paths(end, "DOOR0")[9].get("d"))
    f.check(abs(abs(after[0] - before[0]) - 108.8) < 0.05 and abs(after[1] - before[1]) < 0.05,
            "the front door's longest leaf moved from %s to %s, not 108.8 m along x" %
            (before, after))


def pixel_of(root, x, y):
    minx, miny, w, h = (float(n) for n in root.get("viewBox").split())
    scale = min(WIDTH / w, HEIGHT / h)
    return (round((WIDTH - w * scale) / 2 + (x - minx) * scale),
            round((HEIGHT - h * scale) / 2 + (y - miny) * scale))


def check_screenshots(scratch, chromium, start, end, f):
    from PIL import Image
    for name, root, door_colour in [("end", end, (46, 125, 50)), ("start", start, (198, 40, 40))]:
        png = scratch.path(name + ".png")
        screenshot(chromium, scratch.path(name + ".svg"), png, WIDTH, HEIGHT)
        image = Image.open(png).convert("RGB")
        f.check(image.size == (WIDTH, HEIGHT), "the %s screenshot is %s" % (name, image.size))
        leaf = pixel_of(root, *centre(door_paths(root, "DOOR0")[9].get("d")))
        f.check(close_to(image.getpixel(leaf), door_colour),
                "%s: the front door's leaf at %s is %s, not %s" %
                (name, leaf, image.getpixel(leaf), door_colour))
        legend = shapes(root, "rect", "legend")[0]
        corner = pixel_of(root, float(legend.get("x")) + float(legend.get("width")),
                          float(legend.get("y")) + float(legend.get("height")))
        f.check(0 < corner[0] <= WIDTH and 0 < corner[1] <= HEIGHT,
                "%s: the legend ends at %s, outside the window" % (name, corner))
    walker = [e for e in shapes(end, "circle", "walker") if e.get("data-name") == WALKER][0]
    image = Image.open(scratch.path("end.png")).convert("RGB")
    dot = pixel_of(end, float(walker.get("cx")), float(walker.get("cy")))
    f.check(close_to(image.getpixel(dot), (21, 101, 192)),
            "the crew member's dot at %s is %s" % (dot, image.getpixel(dot)))


def check_labels_apart(scratch, chromium, f):
    """In the browser, no label of the drawing covers another (the legend and the scale bar
    are apart from the drawing)."""
    for name in ("start", "end", "end-265s"):
        with Browser(chromium, WIDTH, HEIGHT) as browser:
            browser.open("file://" + scratch.path(name + ".svg"))
            rects = browser.evaluate("""Array.from(document.querySelectorAll('text'))
                .filter(t => !t.closest('.legend-box') && !t.closest('.scale-bar'))
                .map(t => { const r = t.getBoundingClientRect();
                            return [t.textContent, r.left, r.top, r.width, r.height]; })""")
        f.check(len(rects) > 20, "%s: only %d labels in the drawing" % (name, len(rects)))
        for i, a in enumerate(rects):
            for b in rects[i + 1:]:
                cover = (a[1] < b[1] + b[3] - 0.5 and b[1] < a[1] + a[3] - 0.5 and
                         a[2] < b[2] + b[4] - 0.5 and b[2] < a[2] + a[4] - 0.5)
                f.check(not cover, "%s: the labels '%s' and '%s' overlap" % (name, a[0], b[0]))


def main():
    program, built_tree = sys.argv[1], sys.argv[2]
    scratch = Scratch(built_tree)
    f = Failures()
    try:
        run_program(program, ["demo", "--root", scratch.tree, "--picture", scratch.path("end.svg"),
                              "--picture-at", "265", "--picture-at", "1"], scratch.folder)
        run_program(program, ["demo", "--root", scratch.tree, "--until", "1", "--picture",
                              scratch.path("start.svg")], scratch.folder)
        end = ET.parse(scratch.path("end.svg")).getroot()
        start = ET.parse(scratch.path("start.svg")).getroot()
        at_one = ET.parse(scratch.path("end-1s.svg")).getroot()
        moving = ET.parse(scratch.path("end-265s.svg")).getroot()
        check_end(end, f)
        check_earlier(at_one, moving, end, f)
        f.check(ET.tostring(at_one) == ET.tostring(start),
                "the picture at 1 s differs from the end of a run of 1 s")
        chromium = find_chromium()
        if chromium is None:
            print("chromium is not installed: the screenshots are not checked")
            if f.messages:
                f.finish()
            sys.exit(SKIP)
        check_screenshots(scratch, chromium, start, end, f)
        check_labels_apart(scratch, chromium, f)
    finally:
        scratch.remove()
    f.finish()


if __name__ == "__main__":
    main()
