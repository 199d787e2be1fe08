#pragma once

#include <QVariant>
#include <nlohmann/json.hpp>

namespace zentrel::host {

// A value as QtDBus hands it over (plain types, QDBusVariant, QDBusObjectPath, or a
// QDBusArgument still to be read) as JSON: maps become objects, arrays arrays, object paths and
// signatures texts, bytes a binary value. What JSON cannot hold becomes null.
nlohmann::json jsonFromDBus(const QVariant& value);

// The player interface's properties in `properties` (an a{sv} as QtDBus hands it over) as a JSON
// object that holds only what MprisPlayerState reads: the values of other properties and of other
// metadata keys are skipped without being converted, however large. Anything but a map is
// converted as it is, for the reader to complain of.
nlohmann::json jsonFromPlayerProperties(const QVariant& properties);

}  // namespace zentrel::host
