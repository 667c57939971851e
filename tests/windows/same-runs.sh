#!/usr/bin/env bash
# The same scenarios and scripts on Linux and under Wine give the same events and the same
# saved scenarios. Standard output and error are compared after dropping the "\r" that
# Windows puts before each line end of a text stream; saved scenarios byte for byte.
#   same-runs.sh LINUX_KELDRON_SIM WINDOWS_KELDRON_SIM_EXE
set -euo pipefail
linux_sim=$1
windows_sim=$2
if [ ! -x "$linux_sim" ]; then
    echo "no Linux build at $linux_sim: build it first (make build)" >&2
    exit 1
fi
export WINEDEBUG=-all
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/keldron-same-runs.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
# run_both NAME SCENARIO SCRIPT: the scenario from each build's own tree (the same file), the script copied
# into a folder per platform so that its relative saves land there.
run_both() {
    local name=$1 scenario=$2 script=$3
    for platform in linux windows; do
        mkdir -p "$work/$name/$platform"
        cp "$script" "$work/$name/$platform/run.ksc"
    done
    (cd "$work/$name/linux" &&
        "$linux_sim" run "$(dirname "$linux_sim")/../addon/Scenarios/$scenario" --script run.ksc --save end.scn >out.txt 2>err.txt) ||
        echo "exit $?" >>"$work/$name/linux/err.txt"
    (cd "$work/$name/windows" &&
        wine "$windows_sim" run "$(dirname "$windows_sim")/../addon/Scenarios/$scenario" --script run.ksc --save end.scn >out.raw 2>err.raw) ||
        echo "exit $?" >>"$work/$name/windows/err.raw"
    tr -d '\r' <"$work/$name/windows/out.raw" >"$work/$name/windows/out.txt"
    tr -d '\r' <"$work/$name/windows/err.raw" >"$work/$name/windows/err.txt"
    rm "$work/$name/windows/out.raw" "$work/$name/windows/err.raw"
    if ! diff -r "$work/$name/linux" "$work/$name/windows" >"$work/$name.diff"; then
        echo "FAILED $name: Linux and Windows differ"
        head -40 "$work/$name.diff"
        failures=$((failures + 1))
        return
    fi
    local events
    events=$(grep -c . "$work/$name/linux/out.txt" || true)
    if [ "$events" -lt 5 ]; then
        echo "FAILED $name: only $events output lines"
        failures=$((failures + 1))
        return
    fi
    echo "ok $name: $events output lines and $(ls "$work/$name/linux" | grep -c '\.scn$') saved scenarios alike"
}

run_both demo KeldronDemo.scn "$here/../../addon/Scenarios/KeldronDemo.ksc"
for script in "$here"/runs/*.ksc; do
    run_both "$(basename "$script" .ksc)" KeldronDemo.scn "$script"
done
[ "$failures" -eq 0 ]
