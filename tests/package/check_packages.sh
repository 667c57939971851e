#!/usr/bin/env bash
# The archives of `make package`, made from one build into a temporary folder:
#   check_packages.sh BUILD PLATFORM OBJDUMP [RUNNER]
# The add-on archive holds exactly the add-on's files (no stand-in plug-in, none of their
# files, no host configuration); the kit, unpacked into an empty folder, runs the demo there
# with the story of the golden transcript; every binary of both is stripped. RUNNER (wine)
# runs the kit's program when it is not the build machine's.
set -euo pipefail
build=$1
platform=$2
objdump=$3
runner=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/keldron-packages.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

cmake -DBUILD="$build" -DPLATFORM="$platform" -DOUT="$work/dist" -P "$source/cmake/MakePackages.cmake" >/dev/null
addon="$work/dist/keldronbase2-addon-$platform.zip"
kit="$work/dist/keldron-sim-kit-$platform.zip"
for archive in "$addon" "$kit"; do
    [ -f "$archive" ] || { echo "FAILED: no $archive" >&2; exit 1; }
done

# The add-on: its files and nothing else.
unzip -Z1 "$addon" | grep -v '/$' | sort >"$work/addon-files.txt"
cat >"$work/addon-expected.txt" <<'LIST'
Config/Vessels/KELDRONBASE2.cfg
Config/Vessels/KELDRONTRANSPORT.cfg
Meshes/KELDRONBASE6.msh
Modules/KELDRONBASE2.dll
Modules/KELDRONTRANSPORT.dll
README-KELDRONBASE2.txt
Scenarios/KeldronDemo.scn
Sound/Vessel/GREYSTONEHOLD/ambient.wav
LIST
if ! diff "$work/addon-expected.txt" "$work/addon-files.txt" >"$work/addon.diff"; then
    fail "the add-on archive holds other files than its own:"
    cat "$work/addon.diff" >&2
fi
for standIn in Modules/UMmu.dll Modules/Plugin/OrbiterSound.dll host.cfg Config/Vessels/UMmu.cfg \
    Meshes/mmu.msh Meshes/UMmu/ver.dtf; do
    if grep -qixF "$standIn" "$work/addon-files.txt"; then fail "the add-on archive holds $standIn"; fi
done

# Both unpacked into empty folders.
mkdir -p "$work/addon" "$work/kit" "$work/run"
(cd "$work/addon" && unzip -q "$addon")
(cd "$work/kit" && unzip -q "$kit")
root="$work/kit/keldron-sim-kit-$platform"
program="$root/bin/keldron-sim"
[ "$platform" = linux ] || program="$program.exe"
[ -f "$program" ] || { echo "FAILED: no program in the kit at $program" >&2; exit 1; }

# Each archive's README says what it binds to and how to run it.
if [ "$platform" = linux ]; then library=libkeldronsim.so; run="bin/keldron-sim demo"; else
    library=keldronsim.dll; run='bin\keldron-sim.exe demo'; fi
for readme in "$work/addon/README-KELDRONBASE2.txt" "$root/README.txt"; do
    if [ ! -f "$readme" ]; then fail "no $(basename "$readme") in the archive"; continue; fi
    grep -qF "bind to" "$readme" && grep -qF "$library" "$readme" ||
        fail "$(basename "$readme") does not say that the modules bind to $library"
    grep -qF "not a drop-in add-on for a real simulator" "$readme" ||
        fail "$(basename "$readme") does not say that the modules are no drop-in add-on"
    grep -qF "  $run" "$readme" || fail "$(basename "$readme") does not show '$run'"
done

# Every binary stripped: no symbol table, no debugging sections.
binaries=$(cd "$work" && find addon kit -type f \( -name '*.dll' -o -name '*.so' -o -name '*.exe' -o -name keldron-sim \))
for binary in $binaries; do
    sections=$("$objdump" -h "$work/$binary" | awk '{print $2}')
    if echo "$sections" | grep -qE '^\.(debug_|symtab$)'; then fail "$binary is not stripped"; fi
    # After "SYMBOL TABLE:" GNU objdump says "no symbols", LLVM's says nothing.
    if "$objdump" -t "$work/$binary" | sed -n '/^SYMBOL TABLE:/,$p' | sed 1d |
        grep -v '^no symbols$' | grep -q .; then
        fail "$binary still has its symbol table"
    fi
done
# On Linux the kit's program finds the kit's own host library, wherever it was unpacked.
if [ "$platform" = linux ]; then
    runpath=$("$objdump" -p "$program" | awk '$1 == "RUNPATH" {print $2}')
    [ "$runpath" = '$ORIGIN/../lib' ] || fail "keldron-sim's library path is '$runpath'"
fi

# The kit runs the demo in an empty folder, with the golden story.
status=0
(cd "$work/run" && $runner "$program" demo >"$work/story.raw" 2>"$work/err.raw") || status=$?
tr -d '\r' <"$work/story.raw" >"$work/story.txt"
tr -d '\r' <"$work/err.raw" >"$work/err.txt"
[ "$status" -eq 0 ] || fail "the kit's demo ended with status $status: $(head -5 "$work/err.txt")"
if ! diff "$source/tests/app/golden/demo.txt" "$work/story.txt" >"$work/story.diff"; then
    fail "the kit's demo told another story than the golden one:"
    head -20 "$work/story.diff" >&2
fi
[ -s "$work/run/keldron-demo-events.txt" ] || fail "the kit's demo wrote no keldron-demo-events.txt"

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "ok: $platform add-on of $(wc -l <"$work/addon-files.txt") files, kit ran the demo"
