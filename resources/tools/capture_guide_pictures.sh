#!/usr/bin/env bash
# Takes the user guide's pictures and the setup windows' slides from the
# program's own windows, as a user reaches them: starts the stand-in service
# (scripts/service) with two accounts and PROGRAM on a private Xvfb display
# with a fresh data folder pointed at it. On the desktop note windows it
# types a note, to-do items, a reminder and time-axis items; then, restarted
# in main-window mode and signed in, it shows the calendar, makes a team that
# the second account joins, opens a note's backups and clears and reloads the
# data. The shots are cropped and scaled into
# resources/guide_pictures/guide<p>_<i>.png (the sizes of the guide's picture
# area, 754/574/348 x 484) and the setup windows' slides,
# setup/common/resources/themes/default/public/icon/slice_<n>_600_280.png.
#   resources/tools/capture_guide_pictures.sh [PROGRAM]
# ZP_CAPTURE_SHOTS=DIR keeps the whole shots there too, to look at.
# Needs Xvfb, xdotool, curl, python3 and ImageMagick (import, convert, compare).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$(realpath "${1:-$root/build/run/src/app/zettrapad}")
out=$root/resources/guide_pictures
work=$(mktemp -d)
app=
xvfb=
# The stand-in of the program's build folder; scripts/service builds it there
# when it is not built yet.
build=$(cd "$(dirname "$program")/../.." && pwd)
if [ -z "${ZP_SERVICE_BIN_DIR:-}" ] && [ -x "$build/service/zettrapad-service" ]; then
  export ZP_SERVICE_BIN_DIR=$build/service
fi
service() {
  ZP_RUN_BUILD_DIR=$build ZP_SERVICE_HOME=$work/service ZP_SERVICE_PORT=$port \
    ZP_SERVICE_PUSH_PORT=$push_port XDG_CONFIG_HOME=$work/config "$root/scripts/service" "$@"
}
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  [ -f "$work/service/service.pid" ] && service stop >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
port=$(free_port)
push_port=$(free_port)
mkdir -p "$out" "$work/config" "$work/data/zettrapad/data" "$work/shots"
version=$(sed -n 's/^project(zettrapad VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
config() {  # config [MODE]: the machine's settings, the guide already seen
  {
    printf '[base config]\nuse_guide_client_version = %s\n' "$version"
    [ -z "${1:-}" ] || printf 'note_form_mode = %s\n' "$1"
  } > "$work/data/zettrapad/data/global.ini"
}
service start >/dev/null
service add-user 13900000005 secret1 >/dev/null
second=$(service add-user 13900000006 secret2)
service use-local >/dev/null
log=$work/data/zettrapad/zettranote.log

exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
start() {
  GDK_BACKEND=x11 XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    "$program" >"$work/program.log" 2>&1 &
  app=$!
}
stop() { kill "$app"; wait "$app" 2>/dev/null || true; app=; }

fail() { echo "capture: $*" >&2; tail -20 "$log" >&2 2>/dev/null; exit 1; }
# The geometry "x y w h" of the program's visible window of size W x H.
window_of() {
  for id in $(xdotool search --onlyvisible --class zettrapad 2>/dev/null); do
    # A window may close between the search and this look.
    WIDTH= HEIGHT=
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then echo "$X $Y $WIDTH $HEIGHT"; return 0; fi
  done
  return 1
}
wait_window() {
  for _ in $(seq 150); do window_of "$1" "$2" && return 0; sleep 0.2; done
  fail "no $1x$2 window appeared"
}
wait_gone() {
  for _ in $(seq 100); do window_of "$1" "$2" >/dev/null || return 0; sleep 0.2; done
  fail "the $1x$2 window stayed"
}
wait_log() {  # wait_log TEXT [TIMES]
  for _ in $(seq 300); do
    [ "$(grep -c -F "$1" "$log" 2>/dev/null)" -ge "${2:-1}" ] && return 0
    sleep 0.2
  done
  fail "the log never said $1"
}
# The pointer rests on a control before it clicks: controls take a press
# only once the pointer has entered them.
click() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.3
  xdotool click "${3:-1}"
  sleep 0.3
}
double_click() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.3
  xdotool click --repeat 2 --delay 80 1
}
type_text() { xdotool type --delay 60 "$1"; }
# Photographs the screen's area "x y w h" into FILE once nothing is hovered
# (the pointer is put off every window) and two looks in a row agree.
shoot() {
  read -r x y w h <<<"$1"
  xdotool mousemove --sync 1018 700
  local last=$work/last.png
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$last"
  for _ in $(seq 40); do
    sleep 0.4
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
    [ "$(compare -metric AE "$last" "$2" null: 2>&1 || true)" = 0 ] && return 0
    cp "$2" "$last"
  done
  fail "the area $1 kept changing"
}
# Photographs the shown window of W x H into shots/NAME.png, then closes it
# by its close button (at its top right corner).
photograph_and_close() {
  local at
  at=$(wait_window "$1" "$2")
  read -r x y _ _ <<<"$at"
  shoot "$at" "$work/shots/$3.png"
  click $((x + $1 - 23)) $((y + 24))
  wait_gone "$1" "$2"
}
# Whether the screen's area "x y w h" shows more than one colour.
drawn() {
  read -r x y w h <<<"$1"
  [ "$(import -window root -crop "${w}x${h}+${x}+${y}" +repage -format %k info:)" -gt 1 ]
}
# Scales PICTURE to fill W x H (484 unless given) on a light ground, without
# dithering: the speckles would cost the GIFs more than the colours save.
fit() {
  local h=${4:-484}
  convert "$1" -resize "$(($2 - 16))x$((h - 16))" -background '#F3F6FD' -gravity center \
    -extent "$2x$h" -strip +dither -colors 128 "PNG8:$3"
}
# The bare screen beside and below the combined window shows black (so do
# its see-through parts where a program cuts none away): each black place
# gets the light ground of the pictures. A margin the window paints stays.
light_gap() {
  local at
  for at in 124,270 465,270; do
    case "$(convert "$1" -format "%[pixel:p{$at}]" info:)" in
      black | "srgb(0,0,0)" | "gray(0)") ;;
      *) continue ;;
    esac
    convert "$1" -fill '#F3F6FD' -draw "color $at floodfill" "$1"
  done
}

# The desktop note windows of a fresh start: a guest, offline for now.
config
start
wait_window 470 540 >/dev/null
read -r px py _ _ <<<"$(wait_window 420 230)"
click $((px + 164)) $((py + 197))
wait_gone 420 230
# The combined window at (40, 40): its side "+" and the kinds of note in its menu.
xdotool search --onlyvisible --classname zettrapad windowmove --sync 40 40
combined="40 40 470 540"
new_note() {  # new_note ENTRY: a note of the menu's kind ENTRY (0 to 3)
  click 52 497
  sleep 0.7
  click 105 $((532 + $1 * 34))
  sleep 1
}
# A normal note, typed, its heading bold, the last line selected while the
# editor shows its tool bar.
new_note 0
click 320 300
type_text '周末采购清单'
xdotool key Return
type_text '牛奶、鸡蛋、全麦面包'
xdotool key Return
type_text '给妈妈买一束康乃馨'
xdotool key ctrl+Home shift+End ctrl+b ctrl+End Return
type_text '下周三前交季度报告'
xdotool key Home shift+End
xdotool mousemove --sync 330 400
sleep 1
import -window root -crop 470x540+40+40 +repage "$work/shots/editing.png"
# The tool bar shows while the pointer is over the note, so this shot keeps it there.
for _ in $(seq 20); do
  sleep 0.4
  import -window root -crop 470x540+40+40 +repage "$work/shots/editing2.png"
  [ "$(compare -metric AE "$work/shots/editing.png" "$work/shots/editing2.png" null: 2>&1 || true)" = 0 ] && break
  cp "$work/shots/editing2.png" "$work/shots/editing.png"
done
light_gap "$work/shots/editing.png"
click 300 57
shoot "$combined" "$work/shots/note.png"
light_gap "$work/shots/note.png"

# A to-do note: three items, double-click adds one, Return the next.
new_note 1
double_click 300 95
sleep 0.8
type_text '预约周四下午的牙医'
xdotool key Return
sleep 0.5
type_text '整理项目周报'
xdotool key Return
sleep 0.5
type_text '续交物业费'
click 300 57
shoot "$combined" "$work/shots/todo.png"
light_gap "$work/shots/todo.png"

# A remind note: its item editor, its time two hours on (the hour list opens
# with the current hour in its fourth row) unless the day ends sooner.
new_note 2
double_click 300 95
read -r ex ey _ _ <<<"$(wait_window 470 580)"
click $((ex + 223)) $((ey + 106))
type_text '和设计组开评审会，带上样稿'
if [ "$(date +%-H)" -lt 21 ]; then
  click $((ex + 53)) $((ey + 330))
  sleep 0.5
  click $((ex + 43)) $((ey + 487))
fi
shoot "$ex $ey 470 580" "$work/shots/remind_editor.png"
click $((ex + 406)) $((ey + 551))
wait_gone 470 580
shoot "$combined" "$work/shots/remind.png"
light_gap "$work/shots/remind.png"

# A time-axis note: two items, each typed into its editor and taken by Return.
new_note 3
for text in '项目启动会，确定分工' '需求文档初稿完成'; do
  double_click 300 300
  # Its editor has the combined window's size: the second window shown.
  for _ in $(seq 50); do
    [ "$(xdotool search --onlyvisible --class zettrapad | wc -l)" -ge 2 ] && break
    sleep 0.2
  done
  click 500 240
  type_text "$text"
  xdotool key Return
  sleep 1.2
done
shoot "$combined" "$work/shots/timeline.png"
light_gap "$work/shots/timeline.png"

# The normal note again (the first new tab), with the menu of the new kinds
# of note open.
click 130 208
sleep 1
click 52 497
sleep 1
shoot "40 40 470 620" "$work/shots/new_note.png"
light_gap "$work/shots/new_note.png"
xdotool key Escape
stop

# Main-window mode, signed in through the offline prompt's login button.
config pro
start
wait_window 1000 680 >/dev/null
read -r px py _ _ <<<"$(wait_window 420 230)"
click $((px + 355)) $((py + 196))
read -r lx ly _ _ <<<"$(wait_window 400 480)"
click $((lx + 200)) $((ly + 117))
type_text 13900000005
click $((lx + 180)) $((ly + 163))
type_text secret1
xdotool key Return
wait_log '登录窗口收到登录结果: OperationSuccess'
wait_log '同步团队时间轴事项数据......完成'
xdotool search --onlyvisible --name '^ZettraPad$' windowmove --sync 0 0
main="0 0 1000 680"

# The calendar: the day, then the month from the view-type menu.
click 60 286
sleep 1
shoot "$main" "$work/shots/calendar_day.png"
click 160 24
sleep 0.8
click 160 162
sleep 1
shoot "$main" "$work/shots/calendar_month.png"

# A team from the team button's menu, joined by the second account.
click 60 86
sleep 1
click 252 23
sleep 0.8
click 332 59
read -r tx ty _ _ <<<"$(wait_window 400 220)"
type_text '产品设计组'
shoot "$tx $ty 400 220" "$work/shots/team_create.png"
xdotool key Return
for _ in $(seq 100); do
  code=$(python3 -c 'import sqlite3, sys; r = sqlite3.connect(sys.argv[1]).execute(
    "SELECT team_code FROM teams").fetchone(); print(r[0] if r else "")' "$work/service/state.db")
  [ -n "$code" ] && break
  sleep 0.2
done
[ -n "$code" ] || fail "no team was made"
service join-team "$second" "$code"
# The dialog stays up over the new team without a window manager to close it.
for id in $(xdotool search --onlyvisible --class zettrapad); do
  WIDTH= HEIGHT=
  eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
  [ "$WIDTH" = 400 ] && [ "$HEIGHT" = 220 ] && xdotool windowunmap "$id"
done
# The contacts window shows the member once the join has come by push.
click 60 499
read -r cx cy _ _ <<<"$(wait_window 900 620)"
for _ in $(seq 150); do drawn "$((cx + 255)) $((cy + 157)) 40 40" && break; sleep 0.2; done
photograph_and_close 900 620 contacts

# The normal note's backups, from its panel's "more" menu.
click 60 126
sleep 1
click 180 66
sleep 1
click 390 68
sleep 1
click 712 660
sleep 0.8
click 764 625
wait_window 820 560 >/dev/null
photograph_and_close 820 560 backups

# Clearing the local data and reloading it from the settings' general page:
# the sync window's last look, its rows done, before it closes by itself.
click 60 35
sleep 0.8
click 100 363
read -r sx sy _ _ <<<"$(wait_window 760 560)"
click $((sx + 40)) $((sy + 113))
click $((sx + 373)) $((sy + 464))
read -r qx qy _ _ <<<"$(wait_window 400 210)"
click $((qx + 332)) $((qy + 173))
read -r yx yy _ _ <<<"$(wait_window 400 300)"
xdotool mousemove --sync 1018 700
while window_of 400 300 >/dev/null; do
  import -window root -crop "400x300+$yx+$yy" +repage "$work/look.png"
  window_of 400 300 >/dev/null && mv "$work/look.png" "$work/shots/sync.png"
  sleep 0.3
done
[ -f "$work/shots/sync.png" ] || fail "the sync window was not seen"
stop

shots=$work/shots
# Each page's pictures: a whole window, then a part of it or a window of its own.
fit "$shots/new_note.png" 754 "$out/guide1_1.png"
fit "$shots/editing.png" 754 "$out/guide2_1.png"
convert "$shots/editing.png" -crop 342x540+128+0 +repage "$shots/editing_note.png"
fit "$shots/editing_note.png" 348 "$out/guide2_2.png"
fit "$shots/remind.png" 754 "$out/guide3_1.png"
fit "$shots/remind_editor.png" 574 "$out/guide3_2.png"
fit "$shots/timeline.png" 754 "$out/guide4_1.png"
fit "$shots/todo.png" 754 "$out/guide5_1.png"
fit "$shots/calendar_month.png" 754 "$out/guide6_1.png"
convert "$shots/calendar_day.png" -crop 580x490+120+0 +repage "$shots/calendar_items.png"
fit "$shots/calendar_items.png" 574 "$out/guide6_2.png"
fit "$shots/contacts.png" 754 "$out/guide7_1.png"
fit "$shots/team_create.png" 348 "$out/guide7_2.png"
fit "$shots/backups.png" 754 "$out/guide8_1.png"
fit "$shots/sync.png" 348 "$out/guide8_2.png"
# The setup windows' five slides (600 x 280).
slices=$root/setup/common/resources/themes/default/public/icon
n=0
for shot in note todo remind calendar_month timeline; do
  n=$((n + 1))
  # On the blue band the window's white minimise and close buttons show on.
  convert -size 600x280 gradient:'#3B7CFF'-'#8CC8FF' \
    \( "$shots/$shot.png" -resize 400x248 \) -gravity center -composite \
    -strip +dither -colors 128 "PNG8:$slices/slice_${n}_600_280.png"
done
[ -z "${ZP_CAPTURE_SHOTS:-}" ] || cp -r "$shots/." "$ZP_CAPTURE_SHOTS/"
echo "capture: pictures in $out" >&2
