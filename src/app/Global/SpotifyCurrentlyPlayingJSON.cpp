/*
 * Decodes the player endpoint's JSON into `SpotifyCurrentlyPlayingJSON`, reading only the track
 * id, the album's id and each artist's id. A key that is absent leaves its optional empty, which
 * lets the reader tell "not sent" apart from an empty value.
 */
#include "app/Global/SpotifyCurrentlyPlayingJSON.h"

#include "kit/foundation/JSONDecoding.h"

namespace zentrel {
namespace {

using kit::JSONDecoding;
using Item = SpotifyCurrentlyPlayingJSON::Item;

// Album and Artist read alike: a record with an optional "id".
template <class Record>
Record identifiedRecord(const nlohmann::json& json) {
  // Album and Artist are aggregates with one field, so the optional id initialises them directly.
  return {JSONDecoding::optionalString(JSONDecoding::object(json), "id")};
}

Item itemFromJSON(const nlohmann::json& json) {
  const auto& object = JSONDecoding::object(json);
  Item item;
  if (const auto* album = JSONDecoding::optionalValue(object, "album"))
    item.album = identifiedRecord<Item::Album>(*album);
  if (const auto* artists = JSONDecoding::optionalValue(object, "artists")) {
    // A present "artists" key makes the list exist even when the array is empty. Artists keep the
    // JSON order, so the first one stays first.
    item.artists.emplace();
    for (const auto& artist : JSONDecoding::array(*artists))
      item.artists->push_back(identifiedRecord<Item::Artist>(artist));
  }
  item.id = JSONDecoding::optionalString(object, "id");
  return item;
}

}  // namespace

SpotifyCurrentlyPlayingJSON SpotifyCurrentlyPlayingJSON::fromJSON(const nlohmann::json& json) {
  const auto& object = JSONDecoding::object(json);
  SpotifyCurrentlyPlayingJSON record;
  // Without "item", `record.item` stays empty, and the reader of this record leaves the stored
  // identifiers as they were.
  if (const auto* item = JSONDecoding::optionalValue(object, "item")) record.item = itemFromJSON(*item);
  return record;
}

}  // namespace zentrel
