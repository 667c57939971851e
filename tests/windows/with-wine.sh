#!/usr/bin/env bash
# Runs a command with Wine ready for the Windows build's programs: a fresh Wine prefix in a
# temporary folder (unless WINEPREFIX is set), Wine's debug output off, and one wine server
# kept running for the whole command so that each program starts quickly. The prefix is
# removed afterwards.
set -euo pipefail

export WINEDEBUG=-all
# No Mono or Gecko installer prompts in a fresh prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
own_prefix=
if [ -z "${WINEPREFIX:-}" ]; then
    own_prefix=$(mktemp -d "${TMPDIR:-/tmp}/keldron-wine.XXXXXX")
    export WINEPREFIX="$own_prefix"
fi

finish() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [ -n "$own_prefix" ]; then rm -rf "$own_prefix"; fi
}
trap finish EXIT

wineserver -p
wineboot -i >/dev/null 2>&1
"$@"
