#!/usr/bin/env bash
# Runs the fuzz targets that CMake built (KELDRON_FUZZ=ON, `make fuzz`), each for SECONDS,
# one after another, each on its own working corpus seeded from fuzz/corpus/<what>/. Exits
# non-zero when a target finds a crash or a broken property (the input is kept under
# BUILD/fuzz-artifacts/<what>/). Names after SECONDS pick targets (fuzz_script, ...); with
# FUZZ_RUNS set, a target also stops after that many executions.
# Usage: fuzz/run.sh BUILD SECONDS [TARGET...]
set -euo pipefail

build="${1:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}"
seconds="${2:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}"
shift 2
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What a target needs besides the defaults. The host's default parser keeps on the vessel what
# it takes from an input, which the per-input leak check would count as a leak; the programs
# that run the host in-process would flood standard error with its warnings.
options_for() {
    case "$1" in
        fuzz_hangar_lines | fuzz_crew_line) echo "-detect_leaks=0" ;;
        fuzz_transport_lines | fuzz_scenario_round_trip | fuzz_add_crew_dialog | \
            fuzz_arrival_names | fuzz_script) echo "-detect_leaks=0 -close_fd_mask=2" ;;
        *) echo "" ;;
    esac
}

# The sanitizers stay on; what the options below change is only their bookkeeping. The targets
# that start worlds free a whole world after every input; AddressSanitizer keeps the last 256 MB
# freed poisoned (its quarantine), so their memory rose to about ten times what they hold before
# it levelled off. A smaller quarantine keeps it near what they hold; a freed block is still
# poisoned until 16 MB more have been freed. Every allocation records the stack that made it,
# for the report of a bad access: 5 frames of it in place of 30 (about a tenth of each input's time went
# into those unwinds); a finding run again by hand on its input, without these options, shows
# the whole stacks.
sanitizer_for() {
    case "$1" in
        fuzz_transport_lines | fuzz_scenario_round_trip | fuzz_add_crew_dialog | \
            fuzz_arrival_names | fuzz_script | fuzz_crew_sequences) echo "quarantine_size_mb=16:malloc_context_size=5" ;;
        *) echo "" ;;
    esac
}

# Every input of a world-starting target writes, renames and looks up files in its tree: the
# trees go into memory where there is a folder for it (the same input on a disk's folder ran
# at a third of the speed), unless TMPDIR says where.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(find "$build/bin" -maxdepth 1 -name 'fuzz_*' -type f -printf '%f\n' | sort)
fi
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz/run.sh: no fuzz targets in $build/bin (configure with the fuzz preset)" >&2
    exit 1
fi

for target in "${targets[@]}"; do
    what="${target#fuzz_}"
    corpus="$build/fuzz-corpus/$what"
    artifacts="$build/fuzz-artifacts/$what"
    mkdir -p "$corpus" "$artifacts"
    if [ -d "$repo/fuzz/corpus/$what" ]; then cp -n "$repo/fuzz/corpus/$what"/* "$corpus"/ 2>/dev/null || true; fi
    echo "== $target for ${seconds}s"
    sanitizer="$(sanitizer_for "$target")"
    # shellcheck disable=SC2046
    # One fuzzer per corpus: -reload=0 spares it looking for inputs that other fuzzers added.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$sanitizer" "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -reload=0 -artifact_prefix="$artifacts/" ${FUZZ_RUNS:+-runs="$FUZZ_RUNS"} $(options_for "$target") \
        "$corpus"
done
echo "== fuzzing found nothing"
