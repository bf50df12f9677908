#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop's file chooser as Qt reaches it through the desktop portal.

Serves org.freedesktop.portal.FileChooser on the session bus, as
org.freedesktop.portal.Desktop, and answers every OpenFile with the one file
it was given: its file URL, percent-encoded byte for byte, as a desktop's
dialog hands over a name that is not UTF-8. Each call's window title is
added as a line to the log file.

Usage: file_chooser_portal.py FILE LOG READY
(READY is a file made once the portal's name is on the bus).
"""
import os
import sys
import urllib.parse

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
CHOOSER = "org.freedesktop.portal.FileChooser"
REQUEST = "org.freedesktop.portal.Request"
PROPERTIES = "org.freedesktop.DBus.Properties"


class Request(dbus.service.Object):
    """One open dialog; its answer is the Response signal."""

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus, uri, log):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.uri = uri
        self.log = log
        self.calls = 0

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == CHOOSER and name == "version":
            return dbus.UInt32(3)
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(CHOOSER, in_signature="ssa{sv}", out_signature="o")
    def OpenFile(self, parent_window, title, options):
        self.calls += 1
        with open(self.log, "a", encoding="utf-8") as log:
            log.write(title + "\n")
        request = Request(self.bus, "/org/freedesktop/portal/desktop/request/quendrel/%d" % self.calls)
        results = {"uris": dbus.Array([self.uri], signature="s")}
        # The caller listens for the answer only once it has the request's
        # path, at a moment not seen from here: the answer is given again
        # until the test ends the portal (a closed dialog hears none).
        GLib.timeout_add(300, lambda: request.Response(dbus.UInt32(0), results) or True)
        return dbus.ObjectPath(request.__dbus_object_path__)


def main():
    path, log, ready = os.fsencode(sys.argv[1]), sys.argv[2], sys.argv[3]
    uri = "file://" + urllib.parse.quote(os.path.abspath(path), safe=b"/")
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, uri, log)
    name = dbus.service.BusName(PORTAL, bus)
    open(ready, "w").close()
    GLib.MainLoop().run()
    del portal, name


if __name__ == "__main__":
    main()
