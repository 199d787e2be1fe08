# Unlocks gnome-keyring's default collection with its password (the first argument), without the
# desktop's prompt: through the daemon's own interface for that, over a plain session.
import sys

import dbus

bus = dbus.SessionBus()
service = bus.get_object("org.freedesktop.secrets", "/org/freedesktop/secrets")
_, session = service.OpenSession("plain", dbus.String("", variant_level=1),
                                 dbus_interface="org.freedesktop.Secret.Service")
collection = service.ReadAlias("default", dbus_interface="org.freedesktop.Secret.Service")
master = dbus.Struct((session, dbus.ByteArray(b""), dbus.ByteArray(sys.argv[1].encode()), "text/plain"))
service.UnlockWithMasterPassword(collection, master,
                                 dbus_interface="org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface")
