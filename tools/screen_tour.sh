#!/usr/bin/env bash
# Plays the tour of the game's screens and keeps one PNG a screen, so that a
# person can look over the whole game in a few minutes: the title and its
# information screens, every step of character making, the opening, the
# HUD, the character sheet's tabs, the inventory, the lists, the logs, help,
# the quick menu, the options and key bindings, blending, crafting, the
# prompts and the casino; in English and in Japanese, in a window of
# 800 x 600 and of 1280 x 1024. It runs the layout tour test of the test
# build, which starts the real program and drives its screens; the test
# also prints every text or picture that leaves the window and every two
# texts that lie on one another.
#
#   tools/screen_tour.sh [OUTPUT_FOLDER] [FILTER]
#
# OUTPUT_FOLDER defaults to build/screen-tour; FILTER picks runs by name
# (en_800x600, jp_1280x1024, ...; default: all four). The pictures are
# named <language>-<width>x<height>-<number>-<screen>.png. When Xvfb is
# installed the program draws on a virtual X server of the run's size, as on
# a player's desktop; otherwise on SDL's dummy video driver (the pictures
# are the same: they are read from the program's screen buffer).
set -euo pipefail
cd "$(dirname "$0")/.."

OUT="${1:-build/screen-tour}"
FILTER="${2:-}"
BUILD_DIR="${QUARN_TEST_BUILD_DIR:-build/test}"
TEST="$BUILD_DIR/bin/test_layout"
if [ ! -x "$TEST" ]; then
  echo "No $TEST: build the test configuration first (./scripts/test, or cmake --build $BUILD_DIR --target test_layout)." >&2
  exit 1
fi
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"

runs=(en_800x600 jp_800x600 en_1280x1024 jp_1280x1024)
status=0
for run in "${runs[@]}"; do
  if [ -n "$FILTER" ] && [[ "$run" != *"$FILTER"* ]]; then
    continue
  fi
  size="${run#*_}"
  xvfb_pid=""
  display_env=(SDL_VIDEODRIVER=dummy)
  if command -v Xvfb >/dev/null; then
    for n in $(seq 150 190); do
      if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 1 150); do
          [ -e "/tmp/.X11-unix/X$n" ] && break
          sleep 0.2
        done
        display_env=(DISPLAY=":$n" SDL_VIDEODRIVER=x11)
        break
      fi
    done
  fi
  echo "== $run"
  # The program folder is the test program's own folder.
  if ! (cd "$BUILD_DIR/bin" && env "${display_env[@]}" SDL_AUDIODRIVER=dummy QUARN_SCREENSHOT_DIR="$OUT" \
        ./test_layout --gtest_filter="*LayoutTour*${run}" 2>&1 | sed -n 's/^\[  DEATH   \] //p'); then
    status=1
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
done
echo "Pictures in $OUT: $(ls "$OUT" | grep -c '\.png$' || true)"
exit $status
