/*
 * Decodes the token endpoint's object, requiring both tokens. The braces follow the struct's field
 * order.
 */
#include "app/Global/SpotifyRequestTokenJSON.h"

#include "kit/foundation/JSONDecoding.h"

namespace zentrel {

SpotifyRequestTokenJSON SpotifyRequestTokenJSON::fromJSON(const nlohmann::json& json) {
  const auto& object = kit::JSONDecoding::object(json);
  return {kit::JSONDecoding::requiredString(object, "access_token"),
          kit::JSONDecoding::requiredString(object, "refresh_token")};
}

}  // namespace zentrel
