/*
 * Converts values read from D-Bus into JSON. jsonFromDBus handles each value type it knows: it
 * recurses through variants, lists and maps, and through containers still packed in a
 * QDBusArgument. Any type it does not know becomes null. jsonFromPlayerProperties keeps only the
 * properties MprisPlayerState reads, and within Metadata only the keys it reads, so the other
 * entries are never converted.
 */
#include "host/players/DBusJson.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>
#include <functional>

#include "host/players/model/MprisPlayerState.h"

namespace zentrel::host {
namespace {

using Wanted = bool (*)(std::string_view key);
using ValueReader = std::function<nlohmann::json(const std::string& key, const QVariant& value)>;

// An a{sv} whose wanted keys are converted by `read`. A QDBusArgument is still undemarshalled: a
// value left unread there is skipped by the next entry without ever being copied out.
nlohmann::json jsonFromFilteredMap(const QVariant& value, Wanted wanted, const ValueReader& read) {
  // A map wrapped in a variant is unwrapped first, so the same filter still applies to it.
  if (value.metaType().id() == qMetaTypeId<QDBusVariant>())
    return jsonFromFilteredMap(value.value<QDBusVariant>().variant(), wanted, read);
  auto object = nlohmann::json::object();
  if (value.metaType().id() == qMetaTypeId<QDBusArgument>()) {
    const auto argument = value.value<QDBusArgument>();
    // A QDBusArgument that holds something other than a map is converted whole, with no filter.
    if (argument.currentType() != QDBusArgument::MapType) return jsonFromDBus(value);
    argument.beginMap();
    while (!argument.atEnd()) {
      argument.beginMapEntry();
      QString key;
      argument >> key;
      const auto name = key.toStdString();
      if (wanted(name)) {
        QDBusVariant entry;
        argument >> entry;
        // A repeated key overwrites the earlier value, so the last one wins.
        object[name] = read(name, entry.variant());
      }
      argument.endMapEntry();
    }
    argument.endMap();
    return object;
  }
  // Any other value that is not an unpacked map is converted whole, with no filter.
  if (value.metaType().id() != QMetaType::QVariantMap) return jsonFromDBus(value);
  const auto map = value.toMap();
  for (auto entry = map.begin(); entry != map.end(); ++entry) {
    const auto name = entry.key().toStdString();
    if (wanted(name)) object[name] = read(name, entry.value());
  }
  return object;
}

nlohmann::json jsonFromMetadataValue(const std::string&, const QVariant& value) { return jsonFromDBus(value); }

// Only the Metadata property is filtered a second time, by the metadata keys. Other properties are
// converted whole.
nlohmann::json jsonFromPropertyValue(const std::string& property, const QVariant& value) {
  if (property == "Metadata")
    return jsonFromFilteredMap(value, &MprisPlayerState::readsMetadataKey, jsonFromMetadataValue);
  return jsonFromDBus(value);
}

nlohmann::json jsonFromArgument(const QDBusArgument& argument) {
  switch (argument.currentType()) {
    case QDBusArgument::MapType: {
      auto object = nlohmann::json::object();
      argument.beginMap();
      while (!argument.atEnd()) {
        argument.beginMapEntry();
        // The key is read as a variant and converted to a string, so a key of another basic type
        // becomes its text form. Each value then recurses through jsonFromDBus.
        const auto key = argument.asVariant().toString().toStdString();
        object[key] = jsonFromDBus(argument.asVariant());
        argument.endMapEntry();
      }
      argument.endMap();
      return object;
    }
    case QDBusArgument::ArrayType: {
      auto array = nlohmann::json::array();
      argument.beginArray();
      while (!argument.atEnd()) array.push_back(jsonFromDBus(argument.asVariant()));
      argument.endArray();
      return array;
    }
    // A structure becomes a JSON array of its fields in order. For example, a structure of a
    // string and an integer becomes a two-element array.
    case QDBusArgument::StructureType: {
      auto array = nlohmann::json::array();
      argument.beginStructure();
      while (!argument.atEnd()) array.push_back(jsonFromDBus(argument.asVariant()));
      argument.endStructure();
      return array;
    }
    default:
      // A basic value inside the argument is taken out as a variant and converted by its type.
      return jsonFromDBus(argument.asVariant());
  }
}

}  // namespace

nlohmann::json jsonFromDBus(const QVariant& value) {
  const int type = value.metaType().id();
  // The D-Bus wrapper types are tested before the switch because their meta-type ids are assigned
  // at run time, not fixed QMetaType constants.
  if (type == qMetaTypeId<QDBusArgument>()) return jsonFromArgument(value.value<QDBusArgument>());
  if (type == qMetaTypeId<QDBusVariant>()) return jsonFromDBus(value.value<QDBusVariant>().variant());
  if (type == qMetaTypeId<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path().toStdString();
  if (type == qMetaTypeId<QDBusSignature>()) return value.value<QDBusSignature>().signature().toStdString();
  switch (type) {
    case QMetaType::Bool:
      return value.toBool();
    // Unsigned types widen to 64-bit unsigned and signed types to 64-bit signed, so the JSON
    // number keeps its sign. A D-Bus byte (UChar) becomes a number.
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return value.toULongLong();
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
      return value.toLongLong();
    case QMetaType::Double:
      return value.toDouble();
    case QMetaType::QString:
      return value.toString().toStdString();
    case QMetaType::QStringList: {
      auto array = nlohmann::json::array();
      for (const auto& text : value.toStringList()) array.push_back(text.toStdString());
      return array;
    }
    case QMetaType::QByteArray: {
      // Copied whole: byte arrays can be megabytes long.
      const auto bytes = value.toByteArray();
      // The bytes become a JSON binary value rather than a string, so they need not be text.
      return nlohmann::json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    case QMetaType::QVariantList: {
      auto array = nlohmann::json::array();
      for (const auto& item : value.toList()) array.push_back(jsonFromDBus(item));
      return array;
    }
    case QMetaType::QVariantMap: {
      auto object = nlohmann::json::object();
      const auto map = value.toMap();
      for (auto entry = map.begin(); entry != map.end(); ++entry)
        object[entry.key().toStdString()] = jsonFromDBus(entry.value());
      return object;
    }
    default:
      // Any type not listed here becomes null rather than an error.
      return nullptr;
  }
}

nlohmann::json jsonFromPlayerProperties(const QVariant& properties) {
  return jsonFromFilteredMap(properties, &MprisPlayerState::readsProperty, jsonFromPropertyValue);
}

}  // namespace zentrel::host
