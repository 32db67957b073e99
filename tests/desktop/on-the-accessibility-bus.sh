# Sourced first by the scripts that read the program as a screen reader does: runs the script
# again in a session bus of its own with the accessibility bus started ($bus), or exits 77
# (skipped) where the bus or its reader (Debian's own Python, which holds pyatspi) is missing.
if [ -z "${VECTRIX_ON_BUS:-}" ]; then
    for tool in dbus-run-session /usr/bin/python3; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIPPED: $tool is missing"; exit 77; }
    done
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIPPED: at-spi2-core is missing"; exit 77; }
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIPPED: python3-pyatspi is missing"; exit 77; }
    VECTRIX_ON_BUS=1 exec dbus-run-session -- sh "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The reader's own helpers, for Python run from these scripts.
export PYTHONPATH="$(cd "$(dirname "$0")" && pwd)"
