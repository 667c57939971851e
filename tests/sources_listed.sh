#!/usr/bin/env bash
# Every C++ source file in the named folders of the project is named in a CMakeLists.txt of its
# folder or of a folder above it (by its path from there), so that no source sits in the tree
# unbuilt. Usage: sources_listed.sh ROOT FOLDER...
set -uo pipefail
root=$1
shift
cd "$root" || exit 2
missing=0
while IFS= read -r file; do
    dir=$(dirname "$file")
    rel=$(basename "$file")
    found=0
    while :; do
        if [ -f "$dir/CMakeLists.txt" ] && grep -qF -- "$rel" "$dir/CMakeLists.txt"; then
            found=1
            break
        fi
        [ "$dir" = . ] && break
        rel="$(basename "$dir")/$rel"
        dir=$(dirname "$dir")
    done
    if [ "$found" = 0 ]; then
        echo "not in any CMakeLists.txt: $file" >&2
        missing=1
    fi
done < <(find "$@" -name '*.cpp' | sort)
exit "$missing"
