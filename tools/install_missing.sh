#!/usr/bin/env bash
# Installs the Debian packages of the given groups of tools/packages.txt that this machine
# lacks: `tools/install_missing.sh build test` (`--list FILE` reads another list of that form).
# As root it runs apt-get itself, otherwise
# through sudo where there is one; without either it names the one command to run and fails,
# so that nothing is configured or built half set up. Prints nothing when all is there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
list="$here/packages.txt"
me="tools/install_missing.sh"

if [ "${1:-}" = --list ] && [ $# -ge 2 ]; then
    list="$2"
    shift 2
fi
name="$(basename "$list")"
if [ $# -eq 0 ]; then
    echo "usage: $me [--list FILE] GROUP... (the groups of tools/packages.txt: build test ci windows)" >&2
    exit 2
fi

# Whether what a line of the list checks is there: KIND WHAT.
present() {
    local kind="$1" what="$2"
    case "$kind" in
    command) command -v "$what" >/dev/null 2>&1 ;;
    file) [ -e "$what" ] ;;
    glob) compgen -G "$what" >/dev/null ;;
    python) [ -x /usr/bin/python3 ] && /usr/bin/python3 -c "import $what" >/dev/null 2>&1 ;;
    package) dpkg -s "$what" 2>/dev/null | grep -qx 'Status: install ok installed' ;;
    *) return 2 ;;
    esac
}

wanted=" $* "
need=()
known_groups=" "
line_number=0
while IFS= read -r line || [ -n "$line" ]; do
    line_number=$((line_number + 1))
    case "$line" in '' | '#'*) continue ;; esac
    read -r group package kind what rest <<<"$line"
    case "$known_groups" in *" $group "*) ;; *) known_groups+="$group " ;; esac
    if [ -z "${what:-}" ] || [ -n "${rest:-}" ]; then
        echo "$me: $name:$line_number: want GROUP PACKAGE KIND WHAT: '$line'" >&2
        exit 2
    fi
    case "$wanted" in *" $group "*) ;; *) continue ;; esac
    if present "$kind" "$what"; then
        continue
    elif [ $? -eq 2 ]; then
        echo "$me: $name:$line_number: unknown kind of check '$kind'" >&2
        exit 2
    fi
    need+=("$package")
done <"$list"

for group in "$@"; do
    case "$known_groups" in *" $group "*) ;; *)
        echo "$me: no group '$group' in $name (groups:$known_groups)" >&2
        exit 2
        ;;
    esac
done

[ ${#need[@]} -eq 0 ] && exit 0

echo "$me: missing Debian packages: ${need[*]}" >&2
install_line="apt-get update && apt-get install -y ${need[*]}"
case " ${need[*]}" in *":i386"*) install_line="dpkg --add-architecture i386 && $install_line" ;; esac

if ! command -v apt-get >/dev/null 2>&1; then
    echo "$me: this machine has no apt-get: install these packages, or their like, with its own" \
        "package manager, then run make again" >&2
    exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
    echo "$me: installing them through sudo" >&2
else
    echo "$me: not root and no sudo here; as root, run:" >&2
    echo "    $install_line" >&2
    exit 1
fi

# apt-get that waits for another package manager (an unattended upgrade, a second job) to let
# go of the package lock instead of failing on it: apt itself waits up to 10 minutes for
# dpkg's lock, and a call that fails all the same is tried again every 10 s, at most 30 times.
apt_get() {
    local tries=1
    until "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 "$@"; do
        if [ "$tries" -ge 30 ]; then
            echo "$me: apt-get $* failed $tries times; as root, run:" >&2
            echo "    $install_line" >&2
            return 1
        fi
        echo "$me: apt-get $* failed (the package lock may be held): trying again in 10 s" >&2
        tries=$((tries + 1))
        sleep 10
    done
}

for package in "${need[@]}"; do
    case "$package" in *":i386")
        dpkg --print-foreign-architectures | grep -qx i386 ||
            "${as_root[@]}" dpkg --add-architecture i386
        break
        ;;
    esac
done
apt_get update -qq
apt_get install -y -qq "${need[@]}"
