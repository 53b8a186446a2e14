#!/usr/bin/env bash
# Prints which source folder includes which (with the number of includes) and the order they may call in;
# fails when the includes between folders form a cycle or the engine layer includes the game. A folder is src/<name>, or src/platform/<name>
# for the engine's facilities.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../src"

folder_of() {
  case "$1" in
    platform/*/*) echo "${1%%/*}/$(cut -d/ -f2 <<<"$1")" ;;
    */*) echo "${1%%/*}" ;;
  esac
}

edges=$(
  find . -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | sort | while read -r file; do
    from=$(folder_of "$file")
    grep -o '^#include "[^"]*"' "$file" | sed 's/^#include "//; s/"$//' | while read -r target; do
      to=$(folder_of "$target")
      [[ -n "$to" && "$to" != "$from" && -d "$to" ]] && echo "$from $to"
    done
  done | sort | uniq -c
)

echo "Folder includes (count: from -> to):"
awk '{ printf "  %4d  %s -> %s\n", $1, $2, $3 }' <<<"$edges"

# The engine layer knows nothing of the game.
if upward=$(awk '$2 ~ /^platform\// && $3 !~ /^platform\// { print "  " $2 " -> " $3 }' <<<"$edges") && [[ -n "$upward" ]]; then
  echo "The engine layer includes the game:" >&2
  echo "$upward" >&2
  exit 1
fi

# tsort lists a folder before those that include it and reports any loop on its error stream.
if ! order=$(awk '{ print $3, $2 }' <<<"$edges" | tsort 2>/tmp/folder-graph.$$); then
  echo "Cycle between folders:" >&2
  sed -n 's/^tsort: //p' /tmp/folder-graph.$$ >&2
  rm -f /tmp/folder-graph.$$
  exit 1
fi
rm -f /tmp/folder-graph.$$
echo "Order, callees first: $(tr '\n' ' ' <<<"$order")"
