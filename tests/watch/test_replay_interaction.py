"""The demo's replay page driven as a user drives it, in headless Chromium through its DevTools
protocol: the wheel zooms about the pointer, a drag pans, F fits again, a click on an event goes
to its time, a click on a crew member on foot selects it and the view follows it, Space plays
and pauses, N goes to the next event, the address follows the time and a changed #t= seeks;
at 900x600 and 1280x900 every label is inside the view, none covers another, and the walker
reads as a person's name.

    test_replay_interaction.py KELDRON_SIM BUILT_TREE SOURCE_DIR
"""

import json
import sys
import time

from devtools import Browser, run_on_demo_page

WALKER = "UMmu_Doc-Oskar_Mendwelle"
WALKER_LABEL = "Doc Oskar Mendwelle"
OUT_AT = 560  # s: the doctor is on foot outside the hangar
LABEL_PIXELS = 11  # the least height of a label's text on the screen


def probe(browser):
    return json.loads(browser.evaluate("document.getElementById('probe').textContent"))


def state(browser):
    return browser.evaluate("replayState.get()")


def key(browser, name, code, text=""):
    for kind in ("keyDown", "keyUp"):
        params = {"type": kind, "key": name, "code": code}
        if text and kind == "keyDown":
            params["text"] = text
        browser.call("Input.dispatchKeyEvent", params)


def screen_of(p, point):
    """Where a point of the plane lands on the screen (the camera shown whole, centred)."""
    x, y, w, h = p["camera"]
    left, top, width, height = p["view"]
    scale = min(width / w, height / h)
    return (left + width / 2 + (point[0] - x - w / 2) * scale,
            top + height / 2 + (point[1] - y - h / 2) * scale)


def check_labels(f, p, where):
    left, top, width, height = p["view"]
    rects = p["labels"]
    f.check(len(rects) > 15, "%s: only %d labels" % (where, len(rects)))
    for text, x, y, w, h in rects:
        f.check(x >= left - 0.5 and y >= top - 0.5 and x + w <= left + width + 0.5 and
                y + h <= top + height + 0.5,
                "%s: the label '%s' at %.0f,%.0f %.0fx%.0f is cut by the view %s" %
                (where, text, x, y, w, h, p["view"]))
        f.check(h >= LABEL_PIXELS, "%s: the label '%s' is %.1f px high" % (where, text, h))
    for i, a in enumerate(rects):
        for b in rects[i + 1:]:
            cover = (a[1] < b[1] + b[3] - 0.5 and b[1] < a[1] + a[3] - 0.5 and
                     a[2] < b[2] + b[4] - 0.5 and b[2] < a[2] + a[4] - 0.5)
            f.check(not cover, "%s: the labels '%s' and '%s' overlap" % (where, a[0], b[0]))


def check_sizes(f, chromium, page):
    for width, height in ((900, 600), (1280, 900)):
        with Browser(chromium, width, height) as browser:
            for t in (1, OUT_AT):
                browser.open("file://%s#t=%d" % (page, t))
                p = probe(browser)
                where = "%dx%d at %d s" % (width, height, t)
                f.check(p["t"] == t, "%s: the page opened at %s s" % (where, p["t"]))
                check_labels(f, p, where)
                if t == OUT_AT:
                    texts = [label[0] for label in p["labels"]]
                    f.check(WALKER_LABEL in texts and WALKER not in texts,
                            "%s: the walker's label is not '%s': %s" % (where, WALKER_LABEL,
                                                                      texts))
            f.check(not browser.errors, "script errors: %s" % browser.errors)


def check_zoom_and_pan(f, browser):
    before = probe(browser)
    left, top, width, height = before["view"]
    pointer = (left + width * 0.3, top + height * 0.4)
    under = screen_to_plane(before, pointer)
    browser.wheel(pointer, -500)
    zoomed = probe(browser)
    f.check(zoomed["camera"][2] < 0.6 * before["camera"][2],
            "the wheel did not zoom in: %s then %s" % (before["camera"], zoomed["camera"]))
    still = screen_to_plane(zoomed, pointer)
    f.check(abs(still[0] - under[0]) < 0.5 and abs(still[1] - under[1]) < 0.5,
            "the point under the pointer moved from %s to %s" % (under, still))
    scale = zoomed["camera"][2] / width if zoomed["camera"][2] / width > zoomed["camera"][3] / height \
        else zoomed["camera"][3] / height
    browser.drag(pointer, (pointer[0] + 100, pointer[1] + 50))
    panned = probe(browser)
    f.check(abs(panned["camera"][0] - (zoomed["camera"][0] - 100 * scale)) < 0.01 * zoomed["camera"][2]
            and abs(panned["camera"][1] - (zoomed["camera"][1] - 50 * scale)) < 0.01 * zoomed["camera"][3],
            "a drag of 100,50 px moved the camera from %s to %s" % (zoomed["camera"], panned["camera"]))
    key(browser, "f", "KeyF", "f")
    fitted = probe(browser)
    f.check(fitted["fitted"] and all(abs(a - b) < 0.01 * before["camera"][2] for a, b in
                                     zip(fitted["camera"], before["camera"])),
            "F did not fit the view again: %s, not %s" % (fitted["camera"], before["camera"]))


def screen_to_plane(p, point):
    x, y, w, h = p["camera"]
    left, top, width, height = p["view"]
    scale = max(w / width, h / height)
    return (x + w / 2 + (point[0] - left - width / 2) * scale,
            y + h / 2 + (point[1] - top - height / 2) * scale)


def check_event_click(f, browser):
    line = browser.evaluate("""(function () {
        const lines = document.querySelectorAll('#events .event');
        const line = lines[Math.floor(lines.length / 2)];
        const r = line.getBoundingClientRect();
        return [Number(line.dataset.t), r.left + 20, r.top + r.height / 2, line.textContent];
    })()""")
    browser.click((line[1], line[2]))
    f.check(abs(state(browser)["t"] - line[0]) < 1e-9,
            "a click on the event '%s' went to %s s" % (line[3], state(browser)["t"]))
    key(browser, "n", "KeyN", "n")
    after = state(browser)["t"]
    f.check(after > line[0], "N after %s s went to %s s" % (line[0], after))
    key(browser, "p", "KeyP", "p")
    f.check(abs(state(browser)["t"] - line[0]) < 1e-9,
            "P after %s s went to %s s, not back to %s s" % (after, state(browser)["t"], line[0]))


def check_follow(f, browser, page):
    browser.open("file://%s#t=%d" % (page, OUT_AT))
    p = probe(browser)
    if not f.check(WALKER in p["walkers"], "no walker at %d s: %s" % (OUT_AT, p["walkers"])):
        return
    browser.click(screen_of(p, p["walkers"][WALKER]))
    p = probe(browser)
    f.check(state(browser)["selected"] == WALKER and p["follow"],
            "a click on the walker's dot selected %s (follow %s)" % (state(browser)["selected"],
                                                                   p["follow"]))
    selection = browser.evaluate("document.getElementById('selection').textContent")
    f.check(WALKER_LABEL in selection, "the selection panel shows %r" % selection)
    key(browser, "ArrowRight", "ArrowRight")
    key(browser, "ArrowRight", "ArrowRight", "")
    p = probe(browser)
    x, y, w, h = p["camera"]
    walker = p["walkers"].get(WALKER)
    f.check(walker is not None and abs(x + w / 2 - walker[0]) < 0.01 and
            abs(y + h / 2 - walker[1]) < 0.01,
            "the view does not follow the walker at %s s: camera centre %s, walker at %s" %
            (p["t"], (x + w / 2, y + h / 2), walker))
    key(browser, "Escape", "Escape")
    f.check(state(browser)["selected"] is None, "Esc did not let go of the walker")
    on_foot = browser.evaluate("""(function () {
        const b = document.querySelector('#crew .walking .pick');
        if (!b) return null;
        const r = b.getBoundingClientRect();
        return [b.textContent, r.left + r.width / 2, r.top + r.height / 2];
    })()""")
    if f.check(on_foot is not None and on_foot[0] == WALKER_LABEL,
               "the crew panel lists on foot %s" % on_foot):
        browser.click((on_foot[1], on_foot[2]))
        f.check(state(browser)["selected"] == WALKER,
                "a click on the crew panel's walker selected %s" % state(browser)["selected"])


def check_play_and_address(f, browser, page):
    browser.open("file://%s#t=100" % page)
    key(browser, " ", "Space", " ")
    playing = state(browser)
    time.sleep(0.6)
    later = state(browser)
    key(browser, " ", "Space", " ")
    paused = state(browser)
    time.sleep(0.3)
    f.check(playing["playing"] and later["t"] > 101,
            "Space did not play: %s then %s" % (playing, later))
    f.check(not paused["playing"] and state(browser)["t"] == paused["t"],
            "Space did not pause: %s then %s" % (paused, state(browser)))
    f.check(browser.evaluate("location.hash") == "#t=%.3f" % paused["t"],
            "the address is %s at %s s" % (browser.evaluate("location.hash"), paused["t"]))
    browser.evaluate("location.hash = '#t=123.5'")
    time.sleep(0.2)
    f.check(state(browser)["t"] == 123.5, "a changed #t=123.5 went to %s s" % state(browser)["t"])
    f.check(probe(browser)["t"] == 123.5, "the page shows %s s" % probe(browser)["t"])


def drive(demo):
    f, page = demo.failures, demo.page
    check_sizes(f, demo.chromium, page)
    with Browser(demo.chromium, 1400, 900) as browser:
        browser.open("file://%s#t=300" % page)
        check_zoom_and_pan(f, browser)
        check_event_click(f, browser)
        check_follow(f, browser, page)
        check_play_and_address(f, browser, page)
        f.check(not browser.errors, "script errors: %s" % browser.errors)


def main():
    run_on_demo_page(sys.argv, "the replay page is not driven", drive)


if __name__ == "__main__":
    main()
