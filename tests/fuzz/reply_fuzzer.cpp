// Any bytes as the reply of each service, and what the game makes of it first.

#include "data/data_manager.h"
#include "data/utility/time_text.h"
#include "fuzz/scripted_host.h"
#include "platform/online/achievements.h"
#include "platform/online/app_store.h"
#include "platform/online/boards.h"
#include "platform/online/cloud_slots.h"
#include "platform/online/ratings.h"
#include "platform/online/sign_in.h"
#include "services/cloud_merge.h"
#include "services/social_requests.h"

namespace tolv::fuzz {
namespace {

using Body = const std::string&;

constexpr char kSession[] = R"({"id":"u1","name":"Ann","session":"0a1b"})";

// One host serves all inputs, so a sign-in lasts from one run to the next.
ScriptedHost& Host() {
  static ScriptedHost host;
  return host;
}

// Signed in, with `body` as the next reply.
platform::Platform& Expecting(Body body) {
  platform::SignIn& signIn = Host().GetPlatform().GetSignIn();
  // The sign-in must be over before `body` is queued, or it would take that reply for itself. It
  // also shows that an earlier bad reply has not spoilt the service.
  if (!signIn.IsAuthenticated()) {
    Host().ReplyWith(kSession);
    Require(Host().Await(signIn.Authenticate()).Ok(), "a sound sign-in works after any reply");
  }
  Host().ReplyWith(body);
  return Host().GetPlatform();
}

void ReadSession(Body body) {
  platform::SignIn& signIn = Expecting(body).GetSignIn();
  Host().Await(signIn.Authenticate());
  // Asked for on whatever session the body has left behind.
  Host().Await(signIn.RequestServerCode());
}

void ReadBoard(Body body) {
  for (const platform::ScoreEntry& entry : Host().Await(Expecting(body).GetBoards().Load("board", 10)).value) {
    data::UtilityClass::MillisecondsToHoursFormat(static_cast<float>(entry.score));
  }
}

void ReadAverage(Body body) {
  // The value is checked without asking whether the call succeeded, so a refused reply must give a
  // finite number too.
  Require(std::isfinite(Host().Await(Expecting(body).GetRatings().Average(1)).value), "an average is a number");
}

void ReadTime(Body body) {
  const data::DateTime time = data::ServerClock::ExtractDateTime(body);
  // Text without a time has to give kNoDateTime, and any other result has to come back unchanged
  // from its civil form.
  Require(time == data::kNoDateTime || data::FromCivil(data::ToCivil(time)) == time, "a time can be stored");
}

template <class Record>
void ReadCloudCopy(Body body) {
  Record cloud;
  if (!FromJson(body, cloud)) return;
  Record device;
  // The copy is merged into an empty device record and the result back into the copy, so the
  // second merge works on what the first one wrote.
  services::MergeIntoDevice(cloud, device);
  services::MergeIntoCloud(device, cloud);
}

void ReadRawHttp(Body bytes) {
  // Signing in comes first, because the raw bytes then stand for the entire response, status line
  // and headers included.
  platform::CloudSlots& slots = Expecting("").GetSlots();
  Host().SendRaw(bytes);
  const auto slot = Host().Await(slots.Read("slot"));
  Require(slot.Ok() || slot.value.empty(), "a failed read gives no bytes");
}

struct Service {
  void (*read)(Body);
  const char* seed;
};

// An input's first byte picks the entry by its index, so a changed order gives stored inputs
// another meaning.
constexpr Service kServices[] = {
    {ReadSession, kSession},
    {ReadBoard, R"({"entries":[{"player":"u1","name":"Ann","rank":1,"score":61000,"metadata":"","updated":5}]})"},
    {ReadAverage, R"({"average":4.5e0})"},
    {[](Body body) { Host().Await(Expecting(body).GetAchievements().Load()); }, R"({"achievements":{"a":50.0}})"},
    {[](Body body) { Host().Await(Expecting(body).GetAppStore().IsUpdateAvailable()); },
     "<app><version>12</version></app>"},
    {ReadTime, "Current date and local time on this server is 18-12-2026 09:30:00 (UTC)"},
    {[](Body body) { services::SocialRequests::ParseFriends(body); }, "a|--|--|Ann|--|--|1|---|---|"},
    {ReadCloudCopy<data::GameData>, R"({"GoldCoinCount":5,"levelCompleted":[1],"bestTimeCompletions":[{}]})"},
    {ReadCloudCopy<data::LevelData>, R"({"Tolv1CurrentLevel":2,"Tolv1LevelState":[1],"Tolv1LevelCompleted":[3]})"},
    {ReadRawHttp, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"},
};

}  // namespace

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  // The number of seeds so far is the index of this service, which is what Run will choose by.
  for (const Service& service : kServices) seeds.push_back(Chosen(seeds.size(), service.seed));
  return seeds;
}

void Run(std::string_view input) {
  const Service& service = kServices[Choose(input, std::size(kServices))];
  service.read(std::string(input));
  // Nothing here looks at the recorded requests; taking them keeps them from piling up over the
  // runs.
  Host().TakeRequests();
}

}  // namespace tolv::fuzz
