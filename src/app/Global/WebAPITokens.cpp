#include "app/Global/Global.h"

namespace zentrel {

// FIXME: the credential store does not exist yet; until it does, no token is ever stored.
WebAPITokens loadWebAPITokens() { return {}; }

}  // namespace zentrel
