"""The replay page's 3D view in headless Chromium with software WebGL, through its DevTools
protocol: the page loads with no script error and asks for nothing but itself; the demo's
front door, closed at 1 s and open at 571 s, shows its longest leaf where the host has it (its
colour there, what is behind it once it has gone, nothing of it where it will go); with the
door held at 0.5 by a scenario, every leaf stands where the door table puts it, read from the
page's own state of each leaf; the camera orbits with a drag, comes nearer with the wheel and
goes back to the front door with its button.

    test_replay_3d.py KELDRON_SIM BUILT_TREE SOURCE_DIR
"""

import json
import math
import os
import sys

from devtools import Browser, run_on_demo_page
from watch_common import SKIP, run_program

WIDTH, HEIGHT = 1400, 900
LONGEST_LEAF = 24  # DOOR0's leaf that slides 108.8 m over the whole stroke (groups 24 and 41)
CLOSED_AT, OPEN_AT = "1", "571"  # s of the demo

# DOOR0 at position 0.5, from the door table: each leaf's two groups and its shift along x
# then. A leaf that starts at `from` has run (0.5 - from) / (1 - from) of its shift.
HALF_OPEN = {
    (20, 37): 0.0, (15, 46): 0.0,                  # start at 0.8: 21.1 and -21.1 m, not yet
    (21, 38): 0.0, (16, 45): 0.0,                  # start at 0.6: 42.9 and -42.9 m, not yet
    (22, 39): 65.2 / 6, (17, 44): -65.2 / 6,       # start at 0.4: one sixth
    (23, 40): 87.0 * 3 / 8, (18, 43): -87.0 * 3 / 8,  # start at 0.2: three eighths
    (24, 41): 108.8 / 2, (19, 42): -108.8 / 2,     # start at 0.0: half
}

HALF_OPEN_SCENARIO = """BEGIN_FOCUS
  Ship Keldron
END_FOCUS

BEGIN_SHIPS
Keldron:KELDRONBASE2
  STATUS Landed Earth
  POS -80.6700000 28.5200000
  HEADING 0.00
  ALT 0.000
  DOOR0 0 0.5000
END
END_SHIPS
"""


def reddish(c):
    return c[0] > 110 and c[0] > c[1] + 60 and c[0] > c[2] + 60


def greenish(c):
    return c[1] > c[0] + 30 and c[1] > c[2] + 20


def view_probe(browser):
    return json.loads(browser.evaluate("JSON.stringify(View3D.probe())"))


def leaf(probe, group):
    for entry in probe["leaves"]:
        if entry["vessel"] == "Keldron" and entry["door"] == "DOOR0" and entry["group"] == group:
            return entry
    return None


def pixel(image, point):
    return image.getpixel((int(round(point[0])), int(round(point[1]))))


def open_3d(browser, f, page, t):
    """The page at time t in the 3D view, and its probe; when the view cannot draw (no WebGL)
    nothing is checked."""
    browser.open("file://%s#t=%s&view=3d" % (page, t))
    probe = view_probe(browser)
    if not probe["drawing"]:
        return probe
    ready = browser.evaluate("document.documentElement.dataset.state")
    f.check(ready == "ready", "at %s s the page is %s: %s" % (t, ready, browser.errors))
    f.check(not browser.errors, "script errors at %s s: %s" % (t, browser.errors))
    others = [r for r in browser.requests if r.split("#")[0] != "file://" + page]
    f.check(not others, "at %s s the page asked for %s" % (t, others[:5]))
    return probe


def check_front_door(browser, f, scratch, page):
    from PIL import Image
    shots = {}
    for t in (CLOSED_AT, OPEN_AT):
        probe = open_3d(browser, f, page, t)
        if not probe["drawing"]:
            return False
        png = scratch.path("3d-%s.png" % t)
        browser.screenshot(png)
        shots[t] = (Image.open(png).convert("RGB"), leaf(probe, LONGEST_LEAF))
    (closed, closed_leaf), (opened, open_leaf) = shots[CLOSED_AT], shots[OPEN_AT]
    if not f.check(closed_leaf and open_leaf, "no probe of DOOR0's group %d" % LONGEST_LEAF):
        return True
    f.check(closed_leaf["offset"] == [0, 0, 0], "at 1 s the leaf is at %s" % closed_leaf["offset"])
    f.check(all(abs(a - b) < 1e-3 for a, b in zip(open_leaf["offset"], [108.8, 0, 0])),
            "at 571 s the leaf is at %s, not 108.8 m along x" % open_leaf["offset"])
    was, went = closed_leaf["foot"], open_leaf["foot"]
    f.check(math.hypot(went[0] - was[0], went[1] - was[1]) > 100,
            "the leaf did not move on the page: %s -> %s" % (was, went))
    f.check(reddish(pixel(closed, was)),
            "at 1 s the closed leaf at %s is %s" % (was, pixel(closed, was)))
    f.check(not reddish(pixel(opened, was)),
            "at 571 s, where the leaf was (%s), the page still shows %s" % (was, pixel(opened, was)))
    f.check(greenish(pixel(opened, went)),
            "at 571 s the open leaf at %s is %s" % (went, pixel(opened, went)))
    f.check(not greenish(pixel(closed, went)),
            "at 1 s, where the leaf goes (%s), the page shows %s" % (went, pixel(closed, went)))
    return True


def check_half_open(browser, f, scratch, program):
    scenario = scratch.path("half-open.scn")
    with open(scenario, "w") as out:
        out.write(HALF_OPEN_SCENARIO)
    page = scratch.path("half-open.html")
    run_program(program, ["run", scenario, "--root", scratch.tree, "--until", "1",
                          "--replay", page], scratch.folder)
    probe = open_3d(browser, f, page, "1")
    for groups, shift in HALF_OPEN.items():
        for group in groups:
            entry = leaf(probe, group)
            if not f.check(entry is not None, "at 0.5 no probe of DOOR0's group %d" % group):
                continue
            f.check(all(abs(a - b) < 1e-3 for a, b in zip(entry["offset"], [shift, 0, 0])),
                    "at 0.5 DOOR0's group %d is drawn at %s, not %.4f m along x" %
                    (group, entry["offset"], shift))


def distance(probe):
    return math.dist(probe["camera"], probe["target"])


def check_camera(browser, f, page):
    start = open_3d(browser, f, page, OPEN_AT)
    rect = browser.evaluate("(function () { const r = document.querySelector('#view3d canvas')"
                            ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
    centre = (rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)
    browser.drag(centre, (centre[0] + 200, centre[1] - 80))
    turned = view_probe(browser)
    f.check(math.dist(turned["camera"], start["camera"]) > 20,
            "a drag did not turn the camera: %s -> %s" % (start["camera"], turned["camera"]))
    f.check(abs(distance(turned) - distance(start)) < 0.01 * distance(start),
            "a drag changed the camera's distance: %.1f -> %.1f" % (distance(start), distance(turned)))
    for _ in range(4):  # each turn of the wheel comes 5 % nearer
        browser.wheel(centre, -120)
    nearer = view_probe(browser)
    f.check(distance(nearer) < 0.85 * distance(turned),
            "the wheel did not bring the camera nearer: %.1f -> %.1f" %
            (distance(turned), distance(nearer)))
    button = browser.evaluate("(function () { const r = document.getElementById('front3d')"
                              ".getBoundingClientRect(); return [r.left + r.width / 2, "
                              "r.top + r.height / 2]; })()")
    browser.click(button)
    back = view_probe(browser)
    f.check(math.dist(back["camera"], start["camera"]) < 1e-6 and
            math.dist(back["target"], start["target"]) < 1e-6,
            "the front door button took the camera to %s, not %s" %
            (back["camera"], start["camera"]))


def check_view(demo):
    f = demo.failures
    with Browser(demo.chromium, WIDTH, HEIGHT) as browser:
        if not check_front_door(browser, f, demo.scratch, demo.page):
            print("this Chromium draws no WebGL, not even in software: the 3D view is not "
                  "checked")
            if f.messages:
                f.finish()
            sys.exit(SKIP)
        check_half_open(browser, f, demo.scratch, demo.program)
        check_camera(browser, f, demo.page)


def main():
    run_on_demo_page(sys.argv, "the 3D view is not checked", check_view)


if __name__ == "__main__":
    main()
