#!/usr/bin/env bash
# The sequence test's mutation table: each planted fault is written into the source, the test
# is built and its CI seeds (thirty-two blocks of ten) are played; the table gives how many seeds
# catch the fault. The source is put back after each fault, also when the script is stopped.
#   tests/crew_sequences/mutations.sh [BUILD_DIR] [JOBS]     (defaults: build, 4)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
jobs=${2:-4}

# Four entries a fault: its name, the file, the text there, the text as the fault writes it.
faults=(
  "the first kept crew line is not written at save" crew/kept_crew_lines.cpp
  'oapiWriteScenario_string(scn, line, "");'
  'if (i > 0) oapiWriteScenario_string(scn, line, "");'

  "surplus lines are not written" crew/kept_crew_lines.cpp
  'oapiWriteScenario_string(scn, line, "");'
  'if (strncmp(line, "UMMUSURPLUS", 11) != 0) oapiWriteScenario_string(scn, line, "");'

  "EnrolMember ignores the seat limit" crew/roster.cpp
  'if (!Ready() || !name || !RoomForNextMember()) return 0;'
  'if (!Ready() || !name || (memberCount < seatLimit ? !RoomForNextMember() : !roster.Resize(memberCount + 1, memberCount))) return 0;'

  "No seat left is never shown" crew/arrival_messages.cpp
  'if (result == kArrivalRefusedFull) {'
  'if (false && result == kArrivalRefusedFull) {'
)

saved=$(mktemp -d)
restore() {
  for f in "$saved"/*; do
    [ -e "$f" ] || continue
    cp "$f" "$(basename "$f" | tr '@' '/')"
  done
  rm -rf "$saved"
}
trap restore EXIT

# Replaces the one occurrence of $2 in file $1 by $3; fails when it is not there exactly once.
plant() {
  python3 - "$1" "$2" "$3" <<'EOF'
import sys
path, old, new = sys.argv[1:]
text = open(path).read()
if text.count(old) != 1:
    sys.exit(f"{path}: the text to change is there {text.count(old)} times: {old}")
open(path, "w").write(text.replace(old, new))
EOF
}

play_ci_seeds() {
  seq 0 31 | xargs -P "$jobs" -I{} env KELDRON_CREW_SEQUENCE_SURVEY=1 KELDRON_CREW_SEQUENCE_NOSHRINK=1 \
    "$build/bin/tests_crew_sequences" --gtest_filter='*/{}' 2>/dev/null | grep '^seed ' || true
}

printf '| fault | CI seeds that catch it (of 320) | checks that broke |\n|---|---|---|\n'
for ((i = 0; i < ${#faults[@]}; i += 4)); do
  name=${faults[i]} file=${faults[i + 1]} old=${faults[i + 2]} new=${faults[i + 3]}
  cp "$file" "$saved/$(echo "$file" | tr '/' '@')"
  plant "$file" "$old" "$new"
  cmake --build "$build" -j "$jobs" --target tests_crew_sequences >/dev/null
  report=$(play_ci_seeds)
  caught=$(printf '%s' "$report" | grep -c '^seed ' || true)
  checks=$(printf '%s\n' "$report" | sed -n 's/^seed [0-9]* breaks \([a-z-]*\):.*/\1/p' | sort | uniq -c |
           awk '{printf "%s%s %s", (NR>1?", ":""), $2, $1}')
  printf '| %s | %s | %s |\n' "$name" "$caught" "$checks"
  cp "$saved/$(echo "$file" | tr '/' '@')" "$file"
  rm "$saved/$(echo "$file" | tr '/' '@')"
done
cmake --build "$build" -j "$jobs" --target tests_crew_sequences >/dev/null
