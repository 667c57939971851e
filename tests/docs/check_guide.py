"""The user guide's commands, each run as the guide shows it, and its outputs compared.

    check_guide.py GUIDE KELDRON_SIM BUILD_DIR

The guide's blocks: ```file NAME holds a file that its commands use (written into the working
folder first), ```sh holds commands, ```output the exact standard output of the command just
before it. The keldron-sim commands run in a sandbox: a folder with build/bin/keldron-sim (a
copy of the program) and build/addon (a copy of the built tree), so that nothing is written
into the built tree; `play` runs under tmux, which presses Ctrl-Q once the screen is up. The
commands of the test and benchmark programs (ctest, build/bin/tests_*, build/bin/bench_*) run
beside build/, a folder holding the build's test lists and its programs, so that the build's
own test records stay as they are. Any other command fails the check: every command shown is
run.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

BLOCK = re.compile(r"^```([a-z]+)(?: (\S+))?\n(.*?)^```\n", re.S | re.M)
PLAY = re.compile(r"^build/bin/keldron-sim play (?!-)")
SANDBOXED = re.compile(r"^build/bin/keldron-sim\b")
BUILD_TOOLS = re.compile(r"^(ctest --test-dir build\b|build/bin/(tests|bench)_)")


def read_blocks(guide):
    with open(guide, encoding="utf-8") as f:
        text = f.read()
    return [(m.group(1), m.group(2), m.group(3)) for m in BLOCK.finditer(text)]


def make_sandbox(root, program, build):
    bin_dir = os.path.join(root, "build", "bin")
    os.makedirs(bin_dir)
    shutil.copy2(program, bin_dir)
    shutil.copytree(os.path.join(build, "addon"), os.path.join(root, "build", "addon"))


def make_test_folder(root, build):
    """build/ with the build's test lists (their paths are absolute) and a link to its programs."""
    copy = os.path.join(root, "build")
    for folder, _, files in os.walk(build):
        if "CTestTestfile.cmake" in files:
            target = os.path.join(copy, os.path.relpath(folder, build))
            os.makedirs(target, exist_ok=True)
            shutil.copy2(os.path.join(folder, "CTestTestfile.cmake"), target)
    os.symlink(os.path.join(build, "bin"), os.path.join(copy, "bin"))


def tmux_screen(socket):
    return subprocess.run(["tmux", "-S", socket, "capture-pane", "-p", "-t", "play"],
                          capture_output=True, text=True).stdout


def wait_for_screen(socket, text, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        if text in tmux_screen(socket):
            return True
        time.sleep(0.1)
    return False


def run_play(command, folder):
    """The command under tmux: its screen comes up with the vessel's first message, Ctrl-Q ends it."""
    socket = os.path.join(folder, "tmux.socket")
    subprocess.run(["tmux", "-S", socket, "new-session", "-d", "-s", "play", "-x", "120", "-y", "40",
                    "cd '%s' && %s; echo \"play ended with status $?\"; sleep 60" % (folder, command)],
                   check=True)
    try:
        if not wait_for_screen(socket, "keldron-sim play  t "):
            return "the screen never came up:\n" + tmux_screen(socket)
        if not wait_for_screen(socket, "HUD: Welcome aboard !"):
            return "the welcome never showed:\n" + tmux_screen(socket)
        subprocess.run(["tmux", "-S", socket, "send-keys", "-t", "play", "C-q"], check=True)
        if not wait_for_screen(socket, "play ended with status 0"):
            return "Ctrl-Q did not end it with status 0:\n" + tmux_screen(socket)
        return None
    finally:
        subprocess.run(["tmux", "-S", socket, "kill-server"], capture_output=True)


def main():
    guide, program, build = sys.argv[1:4]
    blocks = read_blocks(guide)
    failures = []
    ran = 0
    with tempfile.TemporaryDirectory(prefix="keldron-guide.") as work:
        sandbox = os.path.join(work, "sandbox")
        tools = os.path.join(work, "tools")
        make_sandbox(sandbox, program, build)
        make_test_folder(tools, build)
        for kind, name, body in blocks:
            if kind == "file":
                with open(os.path.join(sandbox, name), "w", encoding="utf-8") as f:
                    f.write(body)
        last_output = None
        for kind, name, body in blocks:
            if kind == "output":
                if last_output is None:
                    failures.append("an output block follows no command")
                elif last_output != body:
                    failures.append("the output of the command before differs from the guide's:\n"
                                    + "".join(difflines(body, last_output)))
                last_output = None
                continue
            if kind != "sh":
                continue
            for command in body.splitlines():
                command = command.strip()
                if not command:
                    continue
                ran += 1
                if PLAY.match(command):
                    problem = run_play(command, sandbox)
                    if problem:
                        failures.append("%s: %s" % (command, problem))
                    last_output = None
                    continue
                if SANDBOXED.match(command):
                    folder = sandbox
                elif BUILD_TOOLS.match(command):
                    folder = tools
                else:
                    failures.append("%s: the guide shows a command this check cannot run" % command)
                    continue
                done = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=folder,
                                      capture_output=True, text=True)
                if done.returncode != 0:
                    failures.append("%s: exit status %d\n%s%s" % (command, done.returncode,
                                                                  done.stdout[-2000:], done.stderr[-2000:]))
                last_output = done.stdout
    for failure in failures:
        print("FAILED: " + failure)
    if ran == 0:
        print("FAILED: no command found in " + guide)
        return 1
    if failures:
        return 1
    print("ok: %d commands of the guide ran as it shows them" % ran)
    return 0


def difflines(expected, got):
    import difflib
    return difflib.unified_diff(expected.splitlines(True), got.splitlines(True), "guide", "run")


if __name__ == "__main__":
    sys.exit(main())
