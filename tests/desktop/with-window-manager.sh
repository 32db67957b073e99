#!/bin/sh
# Runs a command on a virtual X display under the openbox window manager, as a person's desktop
# runs the editor: the manager frames, stacks and focuses the windows. Exits 77 (skipped) when
# the display or the window manager is missing.
if [ -z "${VECTRIX_ON_DESKTOP:-}" ]; then
    for tool in xvfb-run openbox xdotool xprop xwininfo; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIPPED: $tool is missing"; exit 77; }
    done
    # A test may ask for another screen (VECTRIX_SCREEN, as 1600x1200).
    VECTRIX_ON_DESKTOP=1 exec xvfb-run -a -s "-screen 0 ${VECTRIX_SCREEN:-1280x1024}x24 -nolisten tcp" sh "$0" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# The manager has taken the screen once it names its check window on the root.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
