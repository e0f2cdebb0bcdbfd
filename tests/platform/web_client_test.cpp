/*
 * Checks when the web client runs callbacks, where it sends the installation's secret, and what
 * becomes of open requests when it goes offline or is destroyed. Paths such as /time go to the
 * host in options_.host, while ScriptedServer plays the redirecting, foreign and silent servers.
 */
#include "platform/web/web_client.h"

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "platform/device/device.h"
#include "platform/platform_fixture.h"
#include "platform/scripted_server.h"

namespace tolv::platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using WebTest = PlatformTest;

TEST_F(WebTest, SettledRepliesComeInOneFrameInOrderAndOnlyToLivingOwners) {
  WebClient& web = platform_->GetWeb();
  std::vector<int> seen;
  const auto note = [&](const WebReply& reply) { seen.push_back(reply.status); };
  engine::Lifetime page;
  // The inner request is made inside a callback, so its 200 comes in a later frame, as the fourth
  // status.
  web.Get("/time").Then(this, note).Then(this, [&](const WebReply&) { web.Get("/region").Then(this, note); });
  web.Get("/region").Then(&page, note);
  web.Get("/nowhere").Then(this, note);
  web.Get("/generate_204").Then(this, note);
  // Its owner is gone before a frame runs, so the 200 for this /region is missing between 200 and
  // 404 below.
  page.Expire();

  Frame();
  EXPECT_THAT(seen, ElementsAre(200, 404, 204));
  Frame();
  Frame();
  EXPECT_THAT(seen, ElementsAre(200, 404, 204, 200));
}

TEST_F(WebTest, TakesLooseAddressesButOnlyOfTheWeb) {
  EXPECT_THAT(Await(platform_->GetWeb().Get("/time?18/12/2026 09:30:00")).body, StartsWith("Current date"));
  const WebReply file = Await(platform_->GetWeb().Get("file://" + (options_.data / "installation.secret").string()));
  EXPECT_EQ(file.failure, Failure::kConnection);
  EXPECT_EQ(file.body, "");
}

TEST_F(WebTest, TheSecretGoesToTheHostAlone) {
  ScriptedServer other([](const std::string&) { return ScriptedServer::Ok(""); });
  // Its answers use the address of `other`, which is declared first and so outlives it.
  ScriptedServer host([&](const std::string&) {
    return ScriptedServer::Script{"HTTP/1.1 302 Found\r\nContent-Length: 0\r\nLocation: " + other.Address() +
                                  "\r\n\r\n"};
  });
  options_.host = host.Address() + "/";
  Restart();
  const std::string secret = engine::ReadFile(options_.data / "installation.secret").value();

  // The redirect is not followed: the 302 itself counts as the failure, and `other` sees only the
  // later request.
  EXPECT_EQ(Await(platform_->GetWeb().Post("/a", {{"k", "x&y=z"}, {"k", "2"}})).failure, Failure::kHttp);
  EXPECT_THAT(host.Requests(), ElementsAre(AllOf(HasSubstr("Bearer " + secret), HasSubstr("k=x%26y%3Dz&k=2"))));

  // It starts as the host's address does, but leads to the other server.
  const std::string lookalike = host.Address() + "@" + other.Address().substr(7) + "/b";
  // In a URL, what stands before the @ is user info, so the server is the one after it. Comparing
  // only the start of the address would give the secret away.
  EXPECT_TRUE(Await(platform_->GetWeb().Send({.address = lookalike, .session = "token"})).Ok());
  EXPECT_THAT(other.Requests(), ElementsAre(AllOf(Not(HasSubstr(secret)), Not(HasSubstr("token")))));
}

TEST_F(WebTest, ASilentServerHoldsUpNeitherFramesNorGoingOfflineNorLeaving) {
  ScriptedServer silent([](const std::string&) { return ScriptedServer::Script{.stall = true}; });
  WebClient& web = platform_->GetWeb();
  const auto stuck = web.Get(silent.Address());
  const auto quick = web.Get("/time");
  while (!quick.IsDone()) platform_->Pump();
  EXPECT_FALSE(stuck.IsDone());

  web.SetOffline(true);
  // Going offline does not finish the open request inside the call; its failure comes with a later
  // frame.
  EXPECT_EQ(Await(stuck).failure, Failure::kConnection);
  EXPECT_EQ(Await(web.Get("/time")).failure, Failure::kConnection);
  EXPECT_EQ(Await(web.Ping()), -1);
  EXPECT_FALSE(platform_->GetDevice().IsReachable());

  web.SetOffline(false);
  EXPECT_TRUE(platform_->GetDevice().IsReachable());
  EXPECT_EQ(Await(web.Ping()), 0);
  const auto abandoned = web.Get(silent.Address());
  // Must return although the server never answers, and the abandoned operation stays undone.
  Restart();
  EXPECT_FALSE(abandoned.IsDone());
}

}  // namespace
}  // namespace tolv::platform
