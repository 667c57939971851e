#!/usr/bin/env bash
# keldron-sim play in a real terminal: tmux runs it on a copy of the built tree, the test
# presses keys and reads the screen.
#   play_in_tmux.sh KELDRON_SIM ADDON_TREE
# The welcome text shows; S answers with the status line; G sets DOOR0 opening, and its KEY
# and DOOR lines show among the events; a capital E says why nothing happened; Ctrl-P
# pauses; M opens the input boxes, which take typed text, and a member is added; F5 saves; the
# arrow keys walk a member sent out with E, Enter walks it to the nearest action area and
# works it there; Esc ejects a member, whose place the screen shows; Ctrl-Q ends the program
# with status 0.
set -euo pipefail
sim=$1
tree=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/keldron-play.XXXXXX")
socket="$work/tmux.socket"
finish() {
    tmux -S "$socket" kill-server >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap finish EXIT
cp -r "$tree" "$work/tree"

screen() { tmux -S "$socket" capture-pane -p -t play; }
# wait_for TEXT: until the screen shows TEXT (fixed string), at most 10 s.
wait_for() {
    local i
    for i in $(seq 1 100); do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    echo "FAILED: the screen never showed: $1" >&2
    screen >&2
    exit 1
}
keys() { tmux -S "$socket" send-keys -t play "$@"; }
# focus_on 'NAME (CLASS)': Tab goes round the vessels until that one has the focus.
focus_on() {
    local i
    for i in 1 2 3 4 5 6; do
        if screen | grep -qF "focus $1"; then break; fi
        keys Tab
        sleep 0.2
    done
    wait_for "focus $1"
}

tmux -S "$socket" new-session -d -s play -x 120 -y 40 \
    "cd '$work' && '$sim' play KeldronDemo.scn --root '$work/tree' --save '$work/saved.scn'; echo \"play ended with status \$?\"; sleep 60"
# The welcome text shows in the first frame, before time runs; the first step then brings the
# doctor of the demo across and puts that on the line.
wait_for '     0.000 HUD "Welcome aboard ! E=EVA 1,2=select UMmu D=Open/Close airlock S=info M=add crew"'
wait_for 'HUD: Doc "Oskar Mendwelle" aged 45 was transfered to our ship'
wait_for 'DOOR0 front door         G closed   0.00'

keys s
wait_for 'HUD: 3 souls aboard ship Keldron, 1 seats available'

keys g
wait_for 'DOOR0 front door         G opening'
# The events panel shows the player's keys and the doors that come to rest, as run does.
wait_for ' KEY G'
wait_for ' DOOR Keldron DOOR0 open'

# A capital E is E with Shift, which the hangar leaves alone: the status line says why.
keys E
wait_for 'key E shift ignored: Keldron takes keys only without Shift or Ctrl; a capital or Caps Lock is Shift'

keys C-p
wait_for 'PAUSED'
keys C-p

keys m
wait_for "INPUT Enter new crew's name (or escape): _"
keys -l 'Ann Lee'
wait_for "INPUT Enter new crew's name (or escape): Ann Lee_"
keys Enter
wait_for "INPUT Enter crew's age: _"
keys -l '30'
keys Enter
wait_for "INPUT Enter function (Capt,Sec,Vip,Sci,Doc,Tech,Crew,Pax): _"
keys -l 'Pax'
keys Enter
wait_for 'HUD: Crew "Ann Lee" aged 30 added to vessel'
wait_for ' 3 Pax   Ann Lee, 30'

keys F5
wait_for "saved to $work/saved.scn"
grep -q '^  UMMUCREW Pax-Ann_Lee-30-70-70$' "$work/saved.scn"

keys e
wait_for 'HUD: EVA OK - Milo Corvane left the ship'
focus_on 'UMmu_Capt-Milo_Corvane (UMmu)'
keys Up Up Up
wait_for ' walking'

# At the default zoom, Enter outside every area walks to the nearest one; there it works it.
keys Enter
wait_for 'walking to action area '
for i in $(seq 1 30); do
    if screen | grep -qF ' ACTION Keldron '; then break; fi
    keys Enter
    sleep 0.5
done
wait_for ' ACTION Keldron '

# Esc on the hangar ejects the member in slot 0: Ann Lee, moved there from the last slot when
# the captain left. She leaves from the hangar's eject position, its origin: the status line,
# the vessels list and the map say where she is.
focus_on 'Keldron (KELDRONBASE2)'
keys Escape
wait_for 'HUD: Ann Lee EJECTED'
wait_for 'UMmu_Pax-Ann_Lee ejected to x 0.0, z 0.0 m of Keldron (! on the map)'
wait_for ' ! UMmu_Pax-Ann_Lee 0.0 0.0 ejected'
wait_for '     ! ejected crew member'
# The map (rows 2 to 28 of the 73 columns left of the panel) holds the mark.
screen | sed -n '2,28p' | cut -c 1-73 | grep -qF '!' || { echo "FAILED: no ! on the map" >&2; screen >&2; exit 1; }

keys C-q
wait_for 'play ended with status 0'
echo "ok: play answered S, G, a capital E, Ctrl-P, M, F5, E, Tab, the arrow keys, Enter and Esc, and ended on Ctrl-Q"
