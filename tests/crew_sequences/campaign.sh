#!/usr/bin/env bash
# A long campaign of the sequence test, run by hand: COUNT seeded sequences of every kind (long
# runs, saves with a transfer on its way, crowds, kept lines, overlapping airlocks) with every
# check, in JOBS processes, on a copy of the built add-on tree (so that a build meanwhile does
# not change what runs). Prints each failing seed, then the figure.
#   tests/crew_sequences/campaign.sh [COUNT] [JOBS] [BUILD_DIR] [FIRST_SEED]
#   (defaults: 100000, 6, build, 1000000: the CI run plays seeds 0 to 319)
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:-100000}
jobs=${2:-6}
build=${3:-build}
first=${4:-1000000}

# The trees of its worlds in memory where the machine has it: a sequence writes a few.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree" "$work/out"
cp -r "$build/addon/." "$work/tree"

per=$(((count + jobs - 1) / jobs))
start=$(date +%s)
for ((j = 0; j < jobs; j++)); do
  from=$((first + j * per))
  n=$((count - j * per < per ? count - j * per : per))
  ((n > 0)) || continue
  KELDRON_CREW_SEQUENCE_ALL=1 KELDRON_CREW_SEQUENCE_SURVEY=1 KELDRON_CREW_SEQUENCE_NOSHRINK=1 \
    KELDRON_CREW_SEQUENCE_TREE="$work/tree" KELDRON_CREW_SEQUENCES=$n \
    KELDRON_CREW_SEQUENCE_FIRST=$from \
    "$build/bin/tests_crew_sequences" --gtest_filter='*/0' >"$work/out/$j.txt" 2>&1 &
done
wait
grep -h '^seed ' "$work"/out/*.txt || true
failed=$(cat "$work"/out/*.txt | grep -c '^seed ' || true)
played=$(cat "$work"/out/*.txt | grep -c '^played seed ' || true)
echo "$played of $count sequences played (seeds $first to $((first + count - 1)), every kind," \
  "in $jobs processes): $failed failed, $(($(date +%s) - start)) s"
