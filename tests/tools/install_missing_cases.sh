#!/usr/bin/env bash
# tools/install_missing.sh on a list of made-up packages, with stand-ins for id, sudo and
# apt-get that log how they were called: what is there is left alone, what is missing is
# installed as root or through sudo, and without either the one command to run is named and
# nothing is installed. Usage: install_missing_cases.sh SOURCE_ROOT
set -uo pipefail
script="$1/tools/install_missing.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/list.txt" <<'LIST'
# group package there-when
build  keldron-here     file /
build  keldron-gone-a   command keldron-no-such-command-a
test   keldron-gone-b   command keldron-no-such-command-b
test   keldron-here-b   file /
LIST

# A PATH of its own: the few real tools the script uses, and the stand-ins.
make_bin() { # FOLDER UID WITH_SUDO
    local bin="$1"
    mkdir -p "$bin"
    for tool in basename dirname grep dpkg env sleep; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
    printf '#!/bin/sh\necho %s\n' "$2" >"$bin/id"
    printf '#!/bin/sh\necho "apt-get $*" >>"%s/log"\n' "$work" >"$bin/apt-get"
    if [ "$3" = yes ]; then printf '#!/bin/sh\necho "sudo" >>"%s/log"\nexec "$@"\n' "$work" >"$bin/sudo"; fi
    chmod +x "$bin"/id "$bin"/apt-get "$bin"/sudo 2>/dev/null
}

failed=0
check() { # NAME UID WITH_SUDO GROUPS EXPECTED_STATUS EXPECTED_LOG EXPECTED_STDERR
    local bin="$work/bin-$1"
    rm -f "$work/log"
    touch "$work/log"
    make_bin "$bin" "$2" "$3"
    local err status
    # shellcheck disable=SC2086
    err=$(PATH="$bin" /bin/bash "$script" --list "$work/list.txt" $4 2>&1 >/dev/null)
    status=$?
    local log
    log=$(cat "$work/log")
    if [ "$status" != "$5" ] || [ "$log" != "$6" ] || [ "$err" != "$7" ]; then
        echo "case $1: status $status (want $5)" >&2
        echo "  log:    [$log]" >&2
        echo "  want:   [$6]" >&2
        echo "  stderr: [$err]" >&2
        echo "  want:   [$7]" >&2
        failed=1
    fi
}

me="tools/install_missing.sh"
check unknown_group 1000 no "build_none" 2 "" "$me: no group 'build_none' in list.txt (groups: build test )"
check root 0 no "build" 0 "apt-get -o DPkg::Lock::Timeout=600 update -qq
apt-get -o DPkg::Lock::Timeout=600 install -y -qq keldron-gone-a" \
    "$me: missing Debian packages: keldron-gone-a"
check root_two_groups 0 no "build test" 0 "apt-get -o DPkg::Lock::Timeout=600 update -qq
apt-get -o DPkg::Lock::Timeout=600 install -y -qq keldron-gone-a keldron-gone-b" \
    "$me: missing Debian packages: keldron-gone-a keldron-gone-b"
check through_sudo 1000 yes "build" 0 "sudo
apt-get -o DPkg::Lock::Timeout=600 update -qq
sudo
apt-get -o DPkg::Lock::Timeout=600 install -y -qq keldron-gone-a" \
    "$me: missing Debian packages: keldron-gone-a
$me: installing them through sudo"
check no_sudo 1000 no "build test" 1 "" "$me: missing Debian packages: keldron-gone-a keldron-gone-b
$me: not root and no sudo here; as root, run:
    apt-get update && apt-get install -y keldron-gone-a keldron-gone-b"

# Nothing missing: nothing said, nothing installed.
sed -i '/keldron-gone/d' "$work/list.txt"
check nothing_missing 1000 no "build test" 0 "" ""
exit "$failed"
