#!/usr/bin/env bash
# Builds Vectrix and starts it. Without a display it starts it on Xvfb, waits until the main
# window and the inspector are shown, saves a screenshot to build/screenshot.png and exits.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--screenshot" ]; then
  bash scripts/deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)" --target vectrix_app
  if [ -n "${DISPLAY:-}" ]; then
    exec build/vectrix --example
  fi
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash scripts/run.sh --screenshot
fi

# On the virtual display: start the editor, wait for its two windows, take the picture.
screenshot="$PWD/build/screenshot.png"
build/vectrix --example &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

for _ in $(seq 150); do
  if xdotool search --onlyvisible --name '^Vectrix $' >/dev/null 2>&1 \
     && xdotool search --onlyvisible --name '^MainInspector$' >/dev/null 2>&1 \
     && xdotool search --onlyvisible --name '^pUC19' >/dev/null 2>&1; then
    ready=1
    break
  fi
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if [ -z "${ready:-}" ]; then
  echo "The main window, the inspector and the example map did not appear." >&2
  exit 1
fi
sleep 1
import -window root "$screenshot"
echo "Screenshot: $screenshot"
