#!/usr/bin/env bash
# No C++ file of FOLDER includes a header of the project under any of the PREFIXes given, so
# that the layers of a folder keep calling one way. Names every include that does, as
# "file:line: includes header". Usage: includes_one_way.sh ROOT FOLDER PREFIX...
set -uo pipefail
root=$1
folder=$2
shift 2
cd "$root" || exit 2
[ -d "$folder" ] || { echo "no folder $folder under $root" >&2; exit 2; }
found=0
while IFS= read -r file; do
    line=0
    while IFS= read -r text; do
        line=$((line + 1))
        [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        header=${BASH_REMATCH[1]}
        for prefix in "$@"; do
            if [[ $header == "$prefix"* ]]; then
                echo "$file:$line: includes $header" >&2
                found=1
            fi
        done
    done <"$file"
done < <(find "$folder" -name '*.cpp' -o -name '*.h' | sort)
exit "$found"
