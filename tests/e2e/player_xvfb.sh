#!/usr/bin/env bash
# A player's road through the real game: a 1280x720 window under Xvfb with a window manager, the
# mouse and keys from xdotool, what the window shows read from screenshots at a few pixels. Each
# case starts from a fresh data folder, as a new player does:
#   first_win      the welcome menu, the level selection, the first level won by a drag and clicks,
#                  the completion scene with its medals, then the medals on the level's card
#   quick_save     a half-played board saved, offered as continue and resumed as it was, in the
#                  same run and after a restart
#   chinese        the language switch turns the menu's captions into Chinese characters
#   sound_switch   the options' sound switch turned off stays off after a restart
#   fullscreen     F11 fills the screen and lays the menu out for it, F11 again gives the window back
#   keys           the first level won with the keyboard alone once it is open: Esc, Tab and
#                  Shift+Tab (the focus ring on each node in turn, round again), Space, C
# Usage: player_xvfb.sh BINARY SCRATCH CASE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_xvfb.sh"
case_name="${3:?which case}"
data="$work/data"
fonts="$(dirname "$bin")/assets/fonts"

# Whether the colour "R,G,B" is the gold of a star or a coin (not the card, its frame or the sky).
is_gold() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  [ "$r" -ge 200 ] && [ "$g" -ge 150 ] && [ "$b" -le 180 ] && [ $((r - b)) -ge 60 ]
}
expect_gold() {
  is_gold "$1" || fail "$2 is $1, not the gold of a medal"
}

# Fails unless the colour "R,G,B" is the teal of a line (lit or not), not the dark board behind it.
expect_line_colour() {
  local r g b
  IFS=, read -r r g b <<<"$1"
  [ $((g - r)) -ge 60 ] && [ "$g" -ge 120 ] || fail "$2 is $1, not a line's teal"
}

# The four medals of the one card on screen (the first made of each name): where they stand and
# that they are gold in the screenshot $1; their pixels go to medal_x and medal_y.
medals=("Medal A" "Medal B" "Medal C" "Coin")
expect_medals() {
  local shot="$1" what="$2" i
  medal_x=()
  medal_y=()
  for i in "${!medals[@]}"; do
    where "${medals[$i]}"
    medal_x+=("$x")
    medal_y+=("$y")
  done
  # The last one pops in a moment after the others.
  ask frames 60 >/dev/null
  shot "$shot"
  for i in "${!medals[@]}"; do
    expect_gold "$(probe "$shot" "${medal_x[$i]}" "${medal_y[$i]}")" "${medals[$i]} on $what"
  done
}

# Plays level 1 of chapter 1 from the level selection up to the moment it is won: the tutorial
# closed, node 1 held and dragged, node 2 clicked to join them, the check pressed.
join_first_level() {
  click "Card C1L1" SCN_PlayLevel
  click TutorialDialog/Close
  drag "Node 1" "$1" "$2"
  click "Node 2"
  # The line's handle stands in its middle once the line is there.
  where "Handle 1-2"
}

# The ink of a caption in the screenshot $1, in a box of w x h around (x, y): the near-white pixels,
# cut to their bounds, as a black and white picture $2.
caption_ink() {
  convert "$1" -crop "$5x$6+$(($3 - $5 / 2))+$(($4 - $6 / 2))" +repage -channel RGB -separate \
    -evaluate-sequence min -threshold 82% -trim +repage "$2"
}
# How well the ink $1 matches the text $2 drawn with the font file $3 at the ink's size: the
# normalised cross-correlation, 1 for the same shapes, near 0 for unrelated ones.
ink_match() {
  local size
  size="$(identify -format '%wx%h!' "$1")"
  convert -background black -fill white -font "$3" -pointsize 64 label:"$2" -threshold 50% -trim +repage \
    -resize "$size" -threshold 50% "$work/reference.png"
  compare -metric NCC "$1" "$work/reference.png" null: 2>&1 || true
}
# Fails unless the ink $1 shows the text $2 in the font $3 (and not $4 in the font $5).
expect_caption() {
  local good bad
  good="$(ink_match "$1" "$2" "$3")"
  bad="$(ink_match "$1" "$4" "$5")"
  awk -v g="$good" -v b="$bad" 'BEGIN { exit !(g >= 0.6 && b < 0.3) }' ||
    fail "the caption does not read '$2' (likeness $good) rather than '$4' (likeness $bad); see $1"
}

start_xvfb
start_wm
case "$case_name" in
first_win)
  start_game
  ask scene SCN_Welcome >/dev/null
  shot "$work/welcome.png"
  where BTN_Play
  # The play button's teal face, where a fresh profile shows play rather than continue.
  IFS=, read -r r g b <<<"$(probe "$work/welcome.png" "$x" "$y")"
  [ $((g - r)) -ge 60 ] || fail "the welcome menu shows no play button at ($x, $y): $r,$g,$b"
  click BTN_Play SCN_LevelSelection
  where "Card C1L1"
  card_x=$x card_y=$y
  shot "$work/selection-before.png"
  join_first_level 0 -60
  click BTN_CheckWin SCN_LevelCompletion
  where "Card C1L1"
  expect_medals "$work/completion.png" "the completion scene's card"
  click BTN_Exit SCN_LevelSelection
  expect_medals "$work/selection-after.png" "the level's card"
  for i in "${!medals[@]}"; do
    # On the won card, and drawn there only since the win.
    dx=$((medal_x[i] - card_x)) dy=$((medal_y[i] - card_y))
    [ "${dx#-}" -le 70 ] && [ "${dy#-}" -le 70 ] ||
      fail "${medals[$i]} at (${medal_x[$i]}, ${medal_y[$i]}) is not on the card at ($card_x, $card_y)"
    before="$(probe "$work/selection-before.png" "${medal_x[$i]}" "${medal_y[$i]}")"
    if is_gold "$before"; then fail "${medals[$i]} was on the card before the win ($before)"; fi
  done
  click BTN_Back SCN_Welcome
  quit_game
  ;;
quick_save)
  start_game
  click BTN_Play SCN_LevelSelection
  join_first_level 60 -30
  # The board as the player left it: both nodes, the line's handle, and a pixel on the line.
  board() {
    local n
    positions=""
    for n in "Node 1" "Node 2" "Handle 1-2"; do
      where "$n"
      positions+="$n at $x $y; "
      [ "$n" != "Node 1" ] || { n1x=$x n1y=$y; }
    done
    # Three fifths of the way from node 1's middle to the handle: on the line, clear of the node's rim
    # and of the handle's dot.
    line_x=$((n1x + 3 * (x - n1x) / 5)) line_y=$((n1y + 3 * (y - n1y) / 5))
  }
  board
  saved="$positions"
  shot "$work/saved.png"
  expect_line_colour "$(probe "$work/saved.png" "$line_x" "$line_y")" "the line between the nodes"
  click BTN_QuickSave
  click QuickSaveDialog/Accept SCN_Welcome
  # Resumed twice: at once, and after the game was closed and started again on the same data.
  for resume in "same run" "restart"; do
    if [ "$resume" = restart ]; then
      quit_game
      start_game
    fi
    click BTN_Continue SCN_PlayLevel
    board
    [ "$positions" = "$saved" ] || fail "resumed ($resume), the board is '$positions', saved as '$saved'"
    shot "$work/resumed-${resume// /-}.png"
    expect_line_colour "$(probe "$work/resumed-${resume// /-}.png" "$line_x" "$line_y")" \
      "the line between the nodes, resumed ($resume)"
    click BTN_QuickSave
    click QuickSaveDialog/Accept SCN_Welcome
  done
  quit_game
  ;;
chinese)
  start_game
  where BTN_Play
  play_x=$x play_y=$y
  shot "$work/english.png"
  caption_ink "$work/english.png" "$work/english-ink.png" "$x" "$y" 200 44
  expect_caption "$work/english-ink.png" "Play" "$fonts/DejaVuSans.ttf" "开始游戏" "$fonts/wqy-microhei.ttc"
  click BTN_Zh SCN_Welcome
  where BTN_Play
  [ "$x $y" = "$play_x $play_y" ] || fail "the play button moved from ($play_x, $play_y) to ($x, $y)"
  shot "$work/chinese.png"
  caption_ink "$work/chinese.png" "$work/chinese-ink.png" "$x" "$y" 200 44
  # The caption of the play button in the game text's Chinese.
  expect_caption "$work/chinese-ink.png" "开始游戏" "$fonts/wqy-microhei.ttc" "Play" "$fonts/DejaVuSans.ttf"
  quit_game
  ;;
sound_switch)
  # The switch's face in a box around its middle, as a picture to compare.
  switch_face() {
    where BTN_ToggleAudio
    shot "$work/$1-window.png"
    convert "$work/$1-window.png" -crop "40x40+$((x - 20))+$((y - 20))" +repage "$work/$1.png"
  }
  # Pixels that differ by more than a few percent between two faces.
  face_difference() { compare -metric AE -fuzz 8% "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
  start_game
  click BTN_Options SCN_GameOptions
  switch_face on
  click BTN_ToggleAudio
  ask frames 10 >/dev/null
  switch_face off
  [ "$(face_difference on off)" -ge 100 ] || fail "the sound switch looks the same on and off; see $work/on.png"
  click BTN_Back SCN_Welcome
  quit_game
  grep -q "<AudioVolume>0</AudioVolume>" "$data/progress.dat" ||
    fail "leaving the options kept no sound off in the progress: $(grep -o '<Options>.*</Options>' "$data/progress.dat")"
  start_game
  click BTN_Options SCN_GameOptions
  switch_face restarted
  [ "$(face_difference restarted off)" -lt 40 ] || fail "after a restart the sound switch is not off; see $work/restarted.png"
  click BTN_Back SCN_Welcome
  quit_game
  ;;
fullscreen)
  start_game
  where BTN_Play
  window_x=$x window_y=$y
  xdotool key --window "$wid" F11
  # The window manager gives the window the whole 1600x900 screen and the game lays out for it.
  ask size 1600 900 >/dev/null
  where BTN_Play
  [ "$x" -gt "$window_x" ] && [ "$y" -gt "$window_y" ] ||
    fail "fullscreen, the play button stays at ($x, $y) as in the window ($window_x, $window_y)"
  shot "$work/fullscreen-window.png"
  expect_png "$work/fullscreen-window.png" 1600x900
  import -window root "$work/fullscreen.png"
  for corner in "3 3" "1596 3" "3 896" "1596 896"; do
    IFS=' ' read -r cx cy <<<"$corner"
    [ "$(probe "$work/fullscreen.png" "$cx" "$cy")" != "0,0,0" ] || fail "fullscreen leaves the screen black at ($cx, $cy)"
  done
  # The mouse lands where the game now draws.
  click BTN_Play SCN_LevelSelection
  xdotool key --window "$wid" F11
  ask size 1280 720 >/dev/null
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH x $HEIGHT" = "1280 x 720" ] || fail "back from fullscreen the window is $WIDTH x $HEIGHT"
  click BTN_Back SCN_Welcome
  where BTN_Play
  [ "$x $y" = "$window_x $window_y" ] || fail "back in the window, the play button is at ($x, $y), not ($window_x, $window_y)"
  quit_game
  ;;
minimum_size)
  # The window manager keeps the window at the game's least size, 480 each way (640x480 and its
  # portrait twin both fit), however small the player drags it; the game lays out for what it got.
  start_game
  ask scene SCN_Welcome >/dev/null
  xdotool windowsize "$wid" 320 200
  ask frames 10 >/dev/null
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" -ge 480 ] && [ "$HEIGHT" -ge 480 ] || fail "the window was made $WIDTH x $HEIGHT, below 480 x 480"
  ask size "$WIDTH" "$HEIGHT" >/dev/null
  # Still wide enough for a portrait phone's shape.
  xdotool windowsize "$wid" 480 900
  ask size 480 900 >/dev/null
  quit_game
  ;;
keys)
  start_game
  click BTN_Play SCN_LevelSelection
  click "Card C1L1" SCN_PlayLevel
  press() {
    xdotool key --window "$wid" "$1"
    ask frames "${2:-10}" >/dev/null
  }
  # Fails unless the focus ring stands on the named node. The two answers come a frame or two apart
  # and the scattered nodes may still drift a little; nodes stand at least a node's width (over
  # 30 pixels) apart, so a few pixels still tell one node from another.
  ring_on() {
    where "$1"
    local nx=$x ny=$y
    where "Focus Ring"
    [ $((x - nx)) -ge -4 ] && [ $((x - nx)) -le 4 ] && [ $((y - ny)) -ge -4 ] && [ $((y - ny)) -le 4 ] ||
      fail "the focus ring is at ($x, $y), not on $1 at ($nx, $ny)"
  }
  # The tutorial of a first play closes with Esc; the start's scatter dies down meanwhile.
  press Escape 120
  press Tab
  ring_on "Node 1"
  # Shift+Tab from the first node goes round to the last: the window's Shift reaches the game.
  press shift+Tab
  ring_on "Node 2"
  press shift+Tab
  ring_on "Node 1"
  press space
  press Tab
  ring_on "Node 2"
  press space 40
  where "Handle 1-2"
  shot "$work/keys.png"
  printf 'next %s\n' SCN_LevelCompletion >&"$game_in"
  xdotool key --window "$wid" c
  read -r -t 30 answer <&"$game_out" || fail "C did not lead to the completion scene: $(tail -n 5 "$log")"
  [ "$answer" = "scene SCN_LevelCompletion" ] || fail "C was answered '$answer'"
  click BTN_Exit SCN_LevelSelection
  click BTN_Back SCN_Welcome
  quit_game
  ;;
*)
  fail "no case '$case_name'"
  ;;
esac
echo "player under Xvfb, $case_name: ok"
