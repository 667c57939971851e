"""What the watching tests share: a copy of the built add-on tree for each test, runs of
keldron-sim in a scratch folder, headless Chromium screenshots and reading their pixels."""

import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77  # the test's result when the browser it needs is absent (ctest SKIP_RETURN_CODE)


class Failures:
    """Collects failed checks, so that one run reports all of them."""

    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
        return condition

    def finish(self):
        for message in self.messages:
            print("FAILED: " + message)
        sys.exit(1 if self.messages else 0)


class Scratch:
    """A scratch folder with a copy of the built tree in it (tests write nothing into the
    built tree)."""

    def __init__(self, built_tree):
        self.folder = tempfile.mkdtemp(prefix="keldron-watch-")
        self.tree = os.path.join(self.folder, "tree")
        shutil.copytree(built_tree, self.tree, symlinks=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def run_program(program, args, cwd):
    done = subprocess.run([program] + args, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("keldron-sim %s failed (%d): %s" % (" ".join(args), done.returncode,
                                                                done.stderr))
    return done.stdout


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


def screenshot(chromium, page, png, width, height, extra=()):
    """A headless screenshot of page (a file) at width x height pixels."""
    args = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
            "--hide-scrollbars=false", "--window-size=%d,%d" % (width, height),
            "--screenshot=" + png] + list(extra) + ["file://" + page]
    done = subprocess.run(args, capture_output=True, text=True, timeout=120)
    if done.returncode != 0 or not os.path.exists(png):
        raise RuntimeError("chromium failed on %s: %s" % (page, done.stderr[-2000:]))
    return done.stderr


def close_to(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour[:3], expected))
