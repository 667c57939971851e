"""--replay on the demo: one self-contained page (nothing fetched from a network or another
file) that loads in headless Chromium without a script error and, opened at two times, shows
the front door closed and then open where it moved, and the crew member outside at the end.

    test_replay.py KELDRON_SIM BUILT_TREE SOURCE_DIR THREE_JS_FILE...

The page embeds three.js (the files named last) as they are; they must be there byte for byte,
and the scan for outside addresses and loading reads the rest of the page (three.js names its
authors' sites and has loaders the page never calls; the browser tests see every request).
"""

import json
import re
import subprocess
import sys

from devtools import Browser
from watch_common import SKIP, Failures, Scratch, close_to, find_chromium, run_program

WIDTH, HEIGHT = 1400, 900
WALKER = "UMmu_Doc-Oskar_Mendwelle"
LONGEST_LEAF = 9  # of DOOR0's groups in mesh order: the leaf that slides 108.8 m


def check_self_contained(page, f, embedded=()):
    f.check(page.startswith("<!DOCTYPE html>"), "not an HTML page")
    for path in embedded:
        with open(path, encoding="utf-8") as library:
            text = library.read()
        f.check(text in page, "%s is not in the page as it is" % path)
        page = page.replace(text, "")
    outside = [u for u in re.findall(r"https?://[^\s\"'<>]+", page)
               if u != "http://www.w3.org/2000/svg"]
    f.check(not outside, "the page names outside addresses: %s" % outside[:5])
    for pattern in [r"<script[^>]*\ssrc=", r"<link\b", r"<img\b", r"url\(", r"@import",
                    r"fetch\(", r"XMLHttpRequest"]:
        f.check(re.search(pattern, page) is None, "the page loads something: %s" % pattern)
    for text in ['id="slider"', 'id="play"', 'id="hud"', 'id="debug"', 'id="events"']:
        f.check(text in page, "no %s on the page" % text)


def dom_at(chromium, page, t):
    done = subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu",
                           "--no-first-run", "--window-size=%d,%d" % (WIDTH, HEIGHT),
                           "--virtual-time-budget=5000", "--enable-logging=stderr", "--v=0",
                           "--dump-dom", "file://%s#t=%s" % (page, t)],
                          capture_output=True, text=True, timeout=120)
    return done.stdout, done.stderr


def pixel_of(probe, point):
    """Where a point of the view lands on the screen: the camera (the view's viewBox) shown
    whole and centred in the view element."""
    minx, miny, w, h = probe["camera"]
    left, top, width, height = probe["view"]
    scale = min(width / w, height / h)
    return (round(left + width / 2 + (point[0] - minx - w / 2) * scale),
            round(top + height / 2 + (point[1] - miny - h / 2) * scale))


def probe_of(dom):
    found = re.search(r'<pre id="probe"[^>]*>([^<]*)</pre>', dom)
    return json.loads(found.group(1).replace("&quot;", '"')) if found else None


def main():
    program, built_tree = sys.argv[1], sys.argv[2]
    scratch = Scratch(built_tree)
    f = Failures()
    try:
        page = scratch.path("demo.html")
        run_program(program, ["demo", "--root", scratch.tree, "--replay", page], scratch.folder)
        with open(page, encoding="utf-8") as text:
            check_self_contained(text.read(), f, sys.argv[4:])
        chromium = find_chromium()
        if chromium is None:
            print("chromium is not installed: the page is not loaded in a browser")
            if f.messages:
                f.finish()
            sys.exit(SKIP)
        from PIL import Image
        shots = {}
        for t in ("1", "571"):
            dom, log = dom_at(chromium, page, t)
            f.check('data-state="ready"' in dom, "at %s s the page is not ready: %s" %
                    (t, re.findall(r'data-state="[a-z]*"|script error[^<]*', dom)))
            f.check("Uncaught" not in log, "a script error at %s s: %s" % (t, log[-1500:]))
            probe = probe_of(dom)
            if not f.check(probe is not None and "Keldron DOOR0" in probe["leaves"],
                           "no probe of the front door at %s s" % t):
                continue
            # The probe and the screenshot of one page in one window, so that they agree.
            png = scratch.path("replay-%s.png" % t)
            with Browser(chromium, WIDTH, HEIGHT) as browser:
                browser.open("file://%s#t=%s" % (page, t))
                probe = json.loads(browser.evaluate(
                    "document.getElementById('probe').textContent"))
                browser.screenshot(png)
            shots[t] = (Image.open(png).convert("RGB"), probe)
        if len(shots) == 2:
            (start, start_probe), (end, end_probe) = shots["1"], shots["571"]
            closed_at = pixel_of(start_probe, start_probe["leaves"]["Keldron DOOR0"][LONGEST_LEAF])
            open_at = pixel_of(end_probe, end_probe["leaves"]["Keldron DOOR0"][LONGEST_LEAF])
            f.check(abs(open_at[0] - closed_at[0]) > 100, "the leaf did not move on the page")
            f.check(close_to(start.getpixel(closed_at), (198, 40, 40)),
                    "at 1 s the closed leaf at %s is %s" % (closed_at, start.getpixel(closed_at)))
            f.check(close_to(end.getpixel(open_at), (46, 125, 50)),
                    "at 571 s the open leaf at %s is %s" % (open_at, end.getpixel(open_at)))
            f.check(start.getpixel(open_at) != end.getpixel(open_at),
                    "where the leaf went, the page looks the same at 1 s and 571 s")
            f.check(start.getpixel(closed_at) != end.getpixel(closed_at),
                    "where the leaf was, the page looks the same at 1 s and 571 s")
            f.check(WALKER not in start_probe["walkers"], "a crew member outside at 1 s")
            if f.check(WALKER in end_probe["walkers"], "no crew member outside at 571 s"):
                dot = pixel_of(end_probe, end_probe["walkers"][WALKER])
                f.check(close_to(end.getpixel(dot), (21, 101, 192)),
                        "the crew member's dot at %s is %s" % (dot, end.getpixel(dot)))
    finally:
        scratch.remove()
    f.finish()


if __name__ == "__main__":
    main()
