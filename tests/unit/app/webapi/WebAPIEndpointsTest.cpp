#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/BuildSettings.h"
#include "app/Global/WebAPIEndpoints.h"

namespace {

// Only a secure base, or plain http to this machine, may stand in for the service's hosts.
TEST(WebAPIEndpoints, TheEnvironmentReplacesAHostOnlyWithASafeBase) {
  const std::string buildHost = std::string("https://") + zentrel::buildsettings::webAPIHost + "/v1/me/player";
  static const struct {
    const char* base;
    const char* taken;  // null: the build's host stays
  } cases[] = {
      {"https://api.test", "https://api.test/v1/me/player"},
      {"https://api.test:8443/", "https://api.test:8443/v1/me/player"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/v1/me/player"},
      {"http://api.test", nullptr},        // plain http elsewhere
      {"http://localhost:8080", nullptr},  // a name that may resolve anywhere
      {"http://127.0.0.2:8080", nullptr},
      {"https://api.test/prefix", nullptr},  // a base is a host, not a path
      {"https://api.test?x=1", nullptr},
      {"file:///etc/passwd", nullptr},
      {"not a url", nullptr},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.base);
    setenv("ZENTREL_WEB_API_BASE_URL", row.base, 1);
    const auto url = zentrel::webAPIEndpoint("/v1/me/player").string();
    EXPECT_EQ(url, row.taken ? row.taken : buildHost);
  }
  unsetenv("ZENTREL_WEB_API_BASE_URL");
  EXPECT_EQ(zentrel::webAPIEndpoint("/v1/me/player").string(), buildHost);
}

}  // namespace
