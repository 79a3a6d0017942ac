#!/usr/bin/env bash
# Takes the user guide's pictures and the setup windows' picture from the
# program's own windows: starts PROGRAM on a private Xvfb display with a fresh
# data folder, photographs the windows a fresh start shows (the combined note
# window with the tutorial notes) and the note manager (its hot key, Alt+Shift+A),
# and crops and scales them into resources/guide_pictures/guide<p>_<i>.png
# (the sizes of the guide's picture area, 754/574/348 x 484) and the setup
# windows' slides, setup/common/resources/themes/default/public/icon/slice_<n>_600_280.png.
#   resources/tools/capture_guide_pictures.sh [PROGRAM]
# Needs Xvfb, xdotool and ImageMagick (import, convert).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/run/src/app/zettrapad}
out=$root/resources/guide_pictures
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$out" "$work/config" "$work/data/zettrapad/data"
version=$(sed -n 's/^project(zettrapad VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
printf '[base config]\nuse_guide_client_version = %s\n' "$version" \
  > "$work/data/zettrapad/data/global.ini"

exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
DISPLAY=$DISPLAY GDK_BACKEND=x11 XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
  "$program" >"$work/program.log" 2>&1 &
app=$!

# The geometry "x y w h" of the program's visible window of size W x H.
window_of() {
  for id in $(xdotool search --onlyvisible --class zettrapad 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then echo "$X $Y $WIDTH $HEIGHT"; return 0; fi
  done
  return 1
}
wait_window() {
  for _ in $(seq 150); do window_of "$1" "$2" && return 0; sleep 0.2; done
  echo "capture: no $1x$2 window appeared" >&2; cat "$work/program.log" >&2; exit 1
}
# Photographs the window "x y w h" into FILE.
shoot() {
  read -r x y w h <<<"$1"
  sleep 1.5
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
}
# Scales PICTURE to fill W x H (484 unless given) on a light ground.
fit() {
  local h=${4:-484}
  convert "$1" -resize "$(($2 - 16))x$((h - 16))" -background '#F3F6FD' -gravity center \
    -extent "$2x$h" -strip -colors 128 "PNG8:$3"
}

notes=$(wait_window 470 540)
# A guest's first start asks for offline use or a sign-in: offline, not again.
prompt=$(wait_window 420 230)
read -r px py _ _ <<<"$prompt"
xdotool mousemove $((px + 31)) $((py + 156)) click 1
sleep 0.3
xdotool mousemove $((px + 164)) $((py + 197)) click 1
for _ in $(seq 50); do window_of 420 230 >/dev/null || break; sleep 0.2; done
shoot "$notes" "$work/notes.png"
for _ in $(seq 10); do
  xdotool key alt+shift+a
  sleep 1
  window_of 820 560 >/dev/null && break
done
manager=$(wait_window 820 560)
shoot "$manager" "$work/manager.png"
read -r mx my _ _ <<<"$manager"
# Its tabs: to-dos, reminders, timeline.
tab() {
  xdotool mousemove $((mx + $1)) $((my + 105)) click 1
  shoot "$manager" "$work/$2.png"
}
tab 475 todos
tab 578 reminders
tab 690 timeline

# Each page's pictures: the whole window, then a part of it.
fit "$work/notes.png" 754 "$out/guide1_1.png"
fit "$work/notes.png" 754 "$out/guide2_1.png"
convert "$work/notes.png" -crop 470x300+0+40 +repage "$work/notes_text.png"
fit "$work/notes_text.png" 348 "$out/guide2_2.png"
fit "$work/reminders.png" 754 "$out/guide3_1.png"
convert "$work/reminders.png" -crop 560x400+260+80 +repage "$work/reminders_list.png"
fit "$work/reminders_list.png" 574 "$out/guide3_2.png"
fit "$work/timeline.png" 754 "$out/guide4_1.png"
fit "$work/todos.png" 754 "$out/guide5_1.png"
fit "$work/manager.png" 754 "$out/guide6_1.png"
convert "$work/todos.png" -crop 560x400+260+80 +repage "$work/todos_list.png"
fit "$work/todos_list.png" 574 "$out/guide6_2.png"
fit "$work/manager.png" 754 "$out/guide7_1.png"
fit "$work/notes_text.png" 348 "$out/guide7_2.png"
fit "$work/manager.png" 754 "$out/guide8_1.png"
fit "$work/notes_text.png" 348 "$out/guide8_2.png"
# The setup windows' five slides (600 x 280).
slices=$root/setup/common/resources/themes/default/public/icon
n=0
for shot in notes manager todos reminders timeline; do
  n=$((n + 1))
  # On the blue band the window's white minimise and close buttons show on.
  convert -size 600x280 gradient:'#3B7CFF'-'#8CC8FF' \
    \( "$work/$shot.png" -resize 400x248 \) -gravity center -composite \
    -strip -colors 128 "PNG8:$slices/slice_${n}_600_280.png"
done
echo "capture: pictures in $out" >&2
