#!/usr/bin/env bash
# Start-up and memory, headless: the game started on the menu until the dictionary is loaded, and on a
# 300-cell board, then ended; each beside a bare SDL start in the same run. Prints medians of several runs
# of wall time, and peak RSS from /usr/bin/time.
#   bench/startup.sh [BUILD_DIR] [RUNS]     (default: build/default, 11)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/default}
runs=${2:-11}
game=$build/zelvora
bare=$build/bench/bench_sdl_start
[[ -x $game && -x $bare ]] || { echo "build first: $game and $bare are needed" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package time; scripts/setup installs it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The menu: a returning player who answered the consent question; the board: level 166, 300 cells.
mkdir -p "$work/menu" "$work/board"
echo 2 > "$work/menu/gdprcheckz2.txt"
printf '2\n' > "$work/board/gdprcheckz2.txt"
printf '1' > "$work/board/chozencategory.txt"
printf '166' > "$work/board/currentlvll.txt"
printf '165' > "$work/board/completedlvll.txt"
printf 'wait 3500\nexpect-scene menu\n' > "$work/menu.txt"
printf 'wait 4000\nexpect-scene game\n' > "$work/board.txt"
# A first run each writes the save files' defaults, as any earlier game would have.
"$game" --headless --docs "$work/menu" --script "$work/menu.txt" > /dev/null
"$game" --headless --docs "$work/board" --script "$work/board.txt" > /dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Wall milliseconds of one run of the command.
wall() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" > /dev/null
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000)) | awk '{ printf "%.2f\n", $1 / 1000 }'
}
rss() { /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -1; }

: > "$work/bare"; : > "$work/menu.ms"; : > "$work/board.ms"; : > "$work/menu.kb"; : > "$work/board.kb"; : > "$work/bare.kb"
for _ in $(seq "$runs"); do
  wall "$bare" >> "$work/bare"
  wall "$game" --headless --docs "$work/menu" --script "$work/menu.txt" >> "$work/menu.ms"
  wall "$game" --headless --docs "$work/board" --script "$work/board.txt" >> "$work/board.ms"
  rss "$bare" >> "$work/bare.kb"
  rss "$game" --headless --docs "$work/menu" --script "$work/menu.txt" >> "$work/menu.kb"
  rss "$game" --headless --docs "$work/board" --script "$work/board.txt" >> "$work/board.kb"
done

bare_ms=$(median < "$work/bare")
menu_ms=$(median < "$work/menu.ms")
board_ms=$(median < "$work/board.ms")
echo "medians of $runs runs ($game)"
awk -v b="$bare_ms" -v m="$menu_ms" -v g="$board_ms" 'BEGIN {
  printf "bare SDL start         %8.2f ms\n", b
  printf "start to menu ready    %8.2f ms   %.2fx the bare start (goal: at most 5x)\n", m, m / b
  printf "start to 300-cell board%8.2f ms   %.2fx the bare start\n", g, g / b
}'
awk -v b="$(median < "$work/bare.kb")" -v m="$(median < "$work/menu.kb")" -v g="$(median < "$work/board.kb")" 'BEGIN {
  printf "peak RSS: bare SDL start %.1f MB, menu %.1f MB, 300-cell board %.1f MB (goal: at most 32 MB)\n", b / 1024, m / 1024, g / 1024
}'
