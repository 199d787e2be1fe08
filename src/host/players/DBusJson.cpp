#include "host/players/DBusJson.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>

namespace zentrel::host {
namespace {

nlohmann::json jsonFromArgument(const QDBusArgument& argument) {
  switch (argument.currentType()) {
    case QDBusArgument::MapType: {
      auto object = nlohmann::json::object();
      argument.beginMap();
      while (!argument.atEnd()) {
        argument.beginMapEntry();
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
    case QDBusArgument::StructureType: {
      auto array = nlohmann::json::array();
      argument.beginStructure();
      while (!argument.atEnd()) array.push_back(jsonFromDBus(argument.asVariant()));
      argument.endStructure();
      return array;
    }
    default:
      return jsonFromDBus(argument.asVariant());
  }
}

}  // namespace

nlohmann::json jsonFromDBus(const QVariant& value) {
  const int type = value.metaType().id();
  if (type == qMetaTypeId<QDBusArgument>()) return jsonFromArgument(value.value<QDBusArgument>());
  if (type == qMetaTypeId<QDBusVariant>()) return jsonFromDBus(value.value<QDBusVariant>().variant());
  if (type == qMetaTypeId<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path().toStdString();
  if (type == qMetaTypeId<QDBusSignature>()) return value.value<QDBusSignature>().signature().toStdString();
  switch (type) {
    case QMetaType::Bool:
      return value.toBool();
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
      auto array = nlohmann::json::array();
      for (const char byte : value.toByteArray()) array.push_back(static_cast<unsigned char>(byte));
      return array;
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
      return nullptr;
  }
}

}  // namespace zentrel::host
