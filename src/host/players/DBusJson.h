#pragma once

#include <QVariant>
#include <nlohmann/json.hpp>

namespace zentrel::host {

// A value as QtDBus hands it over (plain types, QDBusVariant, QDBusObjectPath, or a
// QDBusArgument still to be read) as JSON: maps become objects, arrays arrays, object paths and
// signatures texts, bytes a list of numbers. What JSON cannot hold becomes null.
nlohmann::json jsonFromDBus(const QVariant& value);

}  // namespace zentrel::host
