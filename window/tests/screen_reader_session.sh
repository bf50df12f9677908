#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as under a screen reader: on X11 in a private Xvfb, with
# a session bus and an accessibility bus of its own, and Qt's accessibility on
# as when a screen reader asks for it. Qt sends accessibility events only
# then: on the offscreen platform, none at all.
# Usage: screen_reader_session.sh PROGRAM [ARGUMENTS...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/end_to_end_common.sh"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "SKIP: at-spi-bus-launcher is not installed"; exit 77; }
for tool in Xvfb dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

if [ -z "${QUENDREL_IN_SCREEN_READER_SESSION:-}" ]; then
    work=$(mktemp -d)
    end_all_on_exit "$work"
    own_session xcb "$work/runtime"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    wait_for test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset DBUS_SESSION_BUS_ADDRESS
    # The same script again, inside the session bus.
    QUENDREL_IN_SCREEN_READER_SESSION=1 dbus-run-session -- "$0" "$@" &
    wait $!
    exit $?
fi

# The accessibility bus, which Qt looks for on the session bus.
"$launcher" --launch-immediately >/dev/null 2>&1 &
has_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
wait_for has_bus || fail "the accessibility bus did not start"
# As though a screen reader ran: Qt turns its accessibility on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
status=0
"$@" || status=$?
kill %1 2>/dev/null || true
wait 2>/dev/null || true
exit $status
