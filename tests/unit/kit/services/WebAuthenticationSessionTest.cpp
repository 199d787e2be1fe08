/*
 * Tests a web authentication session. start opens the page in the fake workspace, and the static
 * handleCallbackURL completes the pending session once, with a URL whose scheme matches while
 * ignoring case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/services/WebAuthenticationSession.h"
#include "support/FakeWorkspace.h"

namespace {

struct Outcome {
  std::optional<std::string> url;
  std::optional<kit::WebAuthenticationSessionError> error;
};

class WebAuthenticationSessionTest : public ::testing::Test {
 protected:
  ~WebAuthenticationSessionTest() override {
    // No session may outlive the test that started it.
    kit::WebAuthenticationSession::handleCallbackURL("app.example://end");
  }

  // Starts a session with callback scheme app.Example, whose completion appends each call to
  // outcomes, and expects start to succeed.
  std::shared_ptr<kit::WebAuthenticationSession> start(const std::string& page, std::vector<Outcome>& outcomes) {
    auto session = std::make_shared<kit::WebAuthenticationSession>(
        page, "app.Example", [&outcomes](auto url, auto error) { outcomes.push_back({url, error}); });
    EXPECT_TRUE(session->start());
    return session;
  }

  // Receives the URLs opened while the test runs.
  testsupport::FakeWorkspace workspace;
};

TEST_F(WebAuthenticationSessionTest, OpensThePageAndCompletesOnceWithTheCallback) {
  std::vector<Outcome> outcomes;
  start("https://accounts.example/authorize?x=1", outcomes);
  EXPECT_EQ(workspace.openedURLs, std::vector<std::string>{"https://accounts.example/authorize?x=1"});
  kit::WebAuthenticationSession::handleCallbackURL("other.scheme://cb?code=1");  // not its scheme: dropped
  EXPECT_TRUE(outcomes.empty());
  kit::WebAuthenticationSession::handleCallbackURL("APP.example://cb?code=1");  // schemes ignore case
  kit::WebAuthenticationSession::handleCallbackURL("app.example://cb?code=2");  // nothing pending any more
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].url, "APP.example://cb?code=1");
  EXPECT_FALSE(outcomes[0].error);
}

TEST_F(WebAuthenticationSessionTest, ANewStartCancelsThePendingOne) {
  std::vector<Outcome> first;
  std::vector<Outcome> second;
  start("https://a.example/1", first);
  // Starting the second session completes the first at once with canceledLogin and no URL; the
  // callback then reaches only the second.
  start("https://a.example/2", second);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].error, kit::WebAuthenticationSessionError::canceledLogin);
  EXPECT_FALSE(first[0].url);
  kit::WebAuthenticationSession::handleCallbackURL("app.example://cb");
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
}

}  // namespace
