#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into build-fuzz/ and runs each for a while
# (default 20 s). Exits non-zero when a target finds a crash or a broken property. Targets
# that need a running host link the host, crew and hangar sources, built once as a library.
# Usage: fuzz/run.sh [SECONDS]
set -euo pipefail

seconds="${1:-20}"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$repo/build-fuzz"
cxx="${FUZZ_CXX:-clang++}"

if ! command -v "$cxx" >/dev/null 2>&1; then
    echo "fuzz/run.sh: $cxx not found (libFuzzer needs clang and its runtime)" >&2
    exit 1
fi

flags=(-std=c++17 -g -O1 -I"$repo" -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=all -Wall -Wextra -Werror)

# The host, the crew module and the hangar code, instrumented like the targets.
build_host_library() {
    local objects="$out/host-objects" library="$out/libkeldron-host.a"
    echo "== building the host, crew and hangar library"
    rm -rf "$objects"
    mkdir -p "$objects"
    local lib_flags=(-std=c++17 -g -O1 -I"$repo" -fPIC -fsanitize=fuzzer-no-link,address,undefined
                     -fno-sanitize-recover=all)
    export cxx objects
    printf '%s\n' "$repo"/sim/*/*.cpp "$repo"/crew/*.cpp "$repo"/hangar/*.cpp |
        xargs -P "$(nproc)" -I{} sh -c \
            'f="$1"; shift; o="$objects/$(echo "$f" | tr / _).o"; "$cxx" "$@" -c "$f" -o "$o"' \
            _ {} "${lib_flags[@]}"
    rm -f "$library"
    ar rcs "$library" "$objects"/*.o
    host_library="$library -ldl"
}

# target name, its source, the sources or libraries it needs, its seed folder, and any extra
# options for the fuzzer
build_and_run() {
    local name="$1" source="$2" needs="$3" seeds="$4"
    shift 4
    local binary="$out/$name" corpus="$out/corpus-$name"
    echo "== building $name"
    # shellcheck disable=SC2086
    "$cxx" "${flags[@]}" "$repo/fuzz/$source" $needs -o "$binary"
    rm -rf "$corpus"
    mkdir -p "$corpus" "$out/artifacts-$name"
    cp "$repo/fuzz/$seeds"/* "$corpus"/
    echo "== running $name for ${seconds}s"
    "$binary" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$out/artifacts-$name/" "$@" "$corpus"
}

mkdir -p "$out"
build_and_run role_file_name_fuzz role_file_name_fuzz.cpp \
    "$repo/crew/role_file_name.cpp" corpus-role-file-name
build_and_run handoff_record_fuzz handoff_record_fuzz.cpp \
    "$repo/crew/handoff_codec.cpp" corpus-handoff-record
build_and_run scenario_file_fuzz scenario_file_fuzz.cpp \
    "$repo/sim/formats/scenario_file.cpp $repo/sim/formats/text_lines.cpp" corpus-scenario-file
build_host_library
build_and_run crew_line_fuzz crew_line_fuzz.cpp "$host_library" corpus-crew-line
# The world keeps on the vessel whatever the host's default parser takes from an input, which
# the per-input leak check would count as a leak (and slow every run down to a crawl).
build_and_run hangar_lines_fuzz hangar_lines_fuzz.cpp "$host_library" corpus-hangar-lines \
    -detect_leaks=0
echo "== fuzzing found nothing"
