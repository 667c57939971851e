#!/usr/bin/env bash
# The Linux and the Windows build make the same add-on tree and the same runs of it.
#   same-runs.sh LINUX_KELDRON_SIM WINDOWS_KELDRON_SIM_EXE
# 1. The data of the two built trees (everything but the binaries in Modules/) is the same,
#    byte for byte: the class configs, meshes (the generated one too), sounds and scenarios.
# 2. Each script runs once per platform, each on a fresh copy of its build's tree made in a
#    temporary folder (the built trees are never written), from a folder of its own: standard
#    output and error are the same after dropping the "\r" that Windows puts before each line
#    end of a text stream; every file the run writes, in its folder (saved scenarios, the
#    demo's event file) and in the tree (crew hand-off files, the sound log), is the same, the
#    files in the folder byte for byte, the ones in the tree up to the text stream's "\r".
set -euo pipefail
linux_sim=$1
windows_sim=$2
if [ ! -x "$linux_sim" ]; then
    echo "no Linux build at $linux_sim: build it first (make build)" >&2
    exit 1
fi
export WINEDEBUG=-all
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
linux_tree=$(cd "$(dirname "$linux_sim")/../addon" && pwd)
windows_tree=$(cd "$(dirname "$windows_sim")/../addon" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/keldron-same-runs.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# The data files a built tree holds: those of the source's addon/ folder and the generated ones.
data_files() {
    (cd "$source/addon" && find . -type f ! -name CMakeLists.txt | sed 's|^\./||')
    echo Meshes/KELDRONBASE6.msh
    echo Sound/Vessel/GREYSTONEHOLD/ambient.wav
}

for file in $(data_files); do
    if ! cmp -s "$linux_tree/$file" "$windows_tree/$file"; then
        echo "FAILED tree data: $file differs between the Linux and the Windows build"
        diff "$linux_tree/$file" "$windows_tree/$file" 2>&1 | head -10 || true
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "ok tree data: $(data_files | wc -l) files alike"

# fresh_tree BUILT COPY: what the build put into the tree BUILT, and nothing a run left there.
fresh_tree() {
    local built=$1 copy=$2 file
    mkdir -p "$copy/Config/UMMUIdConfig"
    cp -r "$built/Modules" "$copy/Modules"
    for file in $(data_files); do
        mkdir -p "$copy/$(dirname "$file")"
        cp "$built/$file" "$copy/$file"
    done
}

# run_both NAME SCENARIO SCRIPT [demo]: the scenario from each platform's fresh tree, the script
# copied into a folder per platform so that its relative saves land there; with demo, the
# program's demo command on that tree (the script is the tree's own).
run_both() {
    local name=$1 scenario=$2 script=$3 mode=${4:-run} platform
    for platform in linux windows; do
        mkdir -p "$work/$name/$platform"
        cp "$script" "$work/$name/$platform/run.ksc"
    done
    fresh_tree "$linux_tree" "$work/$name/linux-tree"
    fresh_tree "$windows_tree" "$work/$name/windows-tree"
    touch "$work/$name/started"
    local linux_args windows_args
    if [ "$mode" = demo ]; then
        linux_args=(demo --root "$work/$name/linux-tree")
        windows_args=(demo --root "$work/$name/windows-tree")
    else
        linux_args=(run "$work/$name/linux-tree/Scenarios/$scenario" --root "$work/$name/linux-tree"
            --script run.ksc --save end.scn)
        windows_args=(run "$work/$name/windows-tree/Scenarios/$scenario" --root "$work/$name/windows-tree"
            --script run.ksc --save end.scn)
    fi
    (cd "$work/$name/linux" && "$linux_sim" "${linux_args[@]}" >out.txt 2>err.txt) ||
        echo "exit $?" >>"$work/$name/linux/err.txt"
    (cd "$work/$name/windows" && wine "$windows_sim" "${windows_args[@]}" >out.raw 2>err.raw) ||
        echo "exit $?" >>"$work/$name/windows/err.raw"
    tr -d '\r' <"$work/$name/windows/out.raw" >"$work/$name/windows/out.txt"
    tr -d '\r' <"$work/$name/windows/err.raw" >"$work/$name/windows/err.txt"
    rm "$work/$name/windows/out.raw" "$work/$name/windows/err.raw"
    # The trees' names appear in what the runs say; each platform's stands for the same place.
    sed -i "s|$work/$name/linux-tree|TREE|g" "$work/$name/linux/out.txt" "$work/$name/linux/err.txt"
    sed -i "s|$work/$name/windows-tree|TREE|g; s|Z:$work/$name/windows-tree|TREE|g" \
        "$work/$name/windows/out.txt" "$work/$name/windows/err.txt"
    if ! diff -r "$work/$name/linux" "$work/$name/windows" >"$work/$name.diff"; then
        echo "FAILED $name: Linux and Windows differ"
        head -40 "$work/$name.diff"
        failures=$((failures + 1))
        return
    fi
    if ! diff -r --strip-trailing-cr -x Modules "$work/$name/linux-tree" "$work/$name/windows-tree" \
        >"$work/$name-tree.diff"; then
        echo "FAILED $name: the files the runs wrote into their trees differ"
        head -40 "$work/$name-tree.diff"
        failures=$((failures + 1))
        return
    fi
    local events written
    events=$(grep -c . "$work/$name/linux/out.txt" || true)
    if [ "$events" -lt 5 ]; then
        echo "FAILED $name: only $events output lines"
        failures=$((failures + 1))
        return
    fi
    written=$( (cd "$work/$name/linux-tree" && find . -type f -newer "$work/$name/started" ! -path './Modules/*') | wc -l)
    echo "ok $name: $events output lines, $(ls "$work/$name/linux" | wc -l) files in its folder and $written written into its tree alike"
}

run_both demo KeldronDemo.scn "$source/addon/Scenarios/KeldronDemo.ksc" demo
run_both demo-script KeldronDemo.scn "$source/addon/Scenarios/KeldronDemo.ksc"
for script in "$here"/runs/*.ksc; do
    run_both "$(basename "$script" .ksc)" KeldronDemo.scn "$script"
done
[ "$failures" -eq 0 ]
