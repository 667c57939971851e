#!/usr/bin/env bash
# Builds the crew fuzz targets with clang's libFuzzer into build-fuzz/ and runs each for a
# while (default 20 s). Exits non-zero when a target finds a crash or a broken property.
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

# target name, its source, the pure crew sources it needs, its seed folder
build_and_run() {
    local name="$1" source="$2" crew_sources="$3" seeds="$4"
    local binary="$out/$name" corpus="$out/corpus-$name"
    echo "== building $name"
    # shellcheck disable=SC2086
    "$cxx" "${flags[@]}" "$repo/fuzz/$source" $crew_sources -o "$binary"
    rm -rf "$corpus"
    mkdir -p "$corpus" "$out/artifacts-$name"
    cp "$repo/fuzz/$seeds"/* "$corpus"/
    echo "== running $name for ${seconds}s"
    "$binary" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$out/artifacts-$name/" "$corpus"
}

mkdir -p "$out"
build_and_run role_file_name_fuzz role_file_name_fuzz.cpp \
    "$repo/crew/role_file_name.cpp" corpus-role-file-name
build_and_run handoff_record_fuzz handoff_record_fuzz.cpp \
    "$repo/crew/handoff_codec.cpp" corpus-handoff-record
echo "== fuzzing found nothing"
