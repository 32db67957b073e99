#!/usr/bin/env bash
# Builds Vectrix and starts it. Without a display it starts it on Xvfb, waits until the main
# window and the inspector are shown, saves a screenshot to build/screenshot.png and exits.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target vectrix_app

if [ -n "${DISPLAY:-}" ] && [ -z "${VECTRIX_SCREENSHOT:-}" ]; then
  exec build/vectrix
fi

screenshot="$PWD/build/screenshot.png"
display=":${VECTRIX_DISPLAY_NUMBER:-97}"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$app" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

build/vectrix &
app=$!

# Both windows are mapped once xdotool can find them by their titles.
for _ in $(seq 100); do
  if xdotool search --onlyvisible --name '^Vectrix $' >/dev/null 2>&1 \
     && xdotool search --onlyvisible --name '^MainInspector$' >/dev/null 2>&1; then
    ready=1
    break
  fi
  sleep 0.1
done
if [ -z "${ready:-}" ]; then
  echo "The main window and the inspector did not appear." >&2
  exit 1
fi
sleep 1
import -window root "$screenshot"
echo "Screenshot: $screenshot"
