/*
 * Builds the platform's services as one block and hands out references to them. The services share
 * one dispatcher and one web client, and the frame loop drives them through Pump, while Settle and
 * IsIdle ask the dispatcher alone. A list of living platforms backs the global access, so that the
 * newest one answers.
 */
#include "platform/platform.h"

#include <stdexcept>
#include <vector>

#include "engine/core/clock.h"

#include "platform/ads/ads.h"
#include "platform/ads/consent.h"
#include "platform/core/dispatcher.h"
#include "platform/device/analytics.h"
#include "platform/device/device.h"
#include "platform/device/installation.h"
#include "platform/device/notices.h"
#include "platform/device/preferences.h"
#include "platform/online/achievements.h"
#include "platform/online/app_store.h"
#include "platform/online/boards.h"
#include "platform/online/cloud_slots.h"
#include "platform/online/documents.h"
#include "platform/online/pushes.h"
#include "platform/online/ratings.h"
#include "platform/online/session.h"
#include "platform/online/sign_in.h"
#include "platform/online/social_service.h"
#include "platform/packs/catalogue.h"
#include "platform/packs/pack_store.h"
#include "platform/web/web_client.h"

namespace tolv::platform {
namespace {

// In order of construction, so the newest is at the back. The pointers are not owned.
std::vector<Platform*> alive;

}  // namespace

// Members are constructed in the order in which they are declared and destroyed in reverse. Each
// one that takes another must therefore stay below it: the web client needs the dispatcher, the
// options and the installation's secret, and is in turn still there while the services that use it
// are destroyed.
struct Platform::Parts {
  explicit Parts(Options given) : options(std::move(given)) {}

  Options options;
  Installation installation{options.data};
  Dispatcher dispatcher;
  engine::Ref<Presenter> presenter;

  Preferences preferences{options.data / "preferences.json"};
  Analytics analytics{options.data / "analytics.jsonl"};
  WebClient web{dispatcher, options, installation.Secret()};
  Device device{web, installation.PublicId()};

  Catalogue catalogue{dispatcher, web, options};
  // The two stores share the catalogue, so a Forget by one makes the other fetch it again too.
  // Their folders differ, and with them their staging folders, so neither clears the other's files
  // when it starts.
  PackStore packs{dispatcher, web, catalogue, options.data / "Cache"};
  PackStore textPacks{dispatcher, web, catalogue, options.data / "Localization"};

  // Two separate sessions on the same web client. What is built on user and what is built on
  // account must not be swapped, as with the two Boards, which differ in nothing but their
  // session.
  Session user{dispatcher, web, "/user/"};
  Session account{dispatcher, web, "/account/"};
  SignIn signIn{user, options};
  Accounts accounts{account};
  Boards boards{user};
  Boards cloudBoards{account};
  Achievements achievements{user};
  CloudSlots slots{user};
  Ratings ratings{web};
  AppStore appStore{dispatcher, web, device, options.storePage};

  Ads ads{dispatcher, web, presenter};
  Consent consent{dispatcher, web, preferences, presenter};
  SocialService social{web};
  Documents documents{dispatcher, web};
  Pushes pushes{web};
  Notices notices;
};

// The platform joins the list only after its parts are built. If one of them throws, no pointer to
// a half-made platform is left behind.
Platform::Platform(Options options) : parts_(std::make_unique<Parts>(std::move(options))) { alive.push_back(this); }

// Leaves the list first; parts_ is destroyed after this body, so Get() no longer finds this
// platform while its services go down. The destructor has to be defined here, where Parts is a
// complete type, for unique_ptr to delete it.
Platform::~Platform() { std::erase(alive, this); }

Platform& Platform::Get() {
  if (alive.empty()) throw std::logic_error("there is no Platform");
  return *alive.back();
}

bool Platform::Exists() { return !alive.empty(); }

// The dispatcher comes last, so anything the calls above have handed to it by the time they return
// is there for its own Pump.
void Platform::Pump() {
  parts_->ads.CheckScreen();
  parts_->consent.CheckScreen();
  parts_->documents.Pump();
  parts_->pushes.Pump();
  parts_->notices.Pump(engine::Clock::Now());
  parts_->dispatcher.Pump();
}

void Platform::Settle() { parts_->dispatcher.Settle(); }

bool Platform::IsIdle() const { return parts_->dispatcher.IsIdle(); }

void Platform::SetPresenter(Presenter* presenter) { parts_->presenter = presenter; }

void Platform::UseRegionalPacks() { parts_->catalogue.UseRegional(); }

const std::filesystem::path& Platform::DataFolder() const { return parts_->options.data; }

bool Platform::SecretWasReplaced() const { return parts_->installation.WasSecretReplaced(); }
// The references given out from here on point into parts_ and end with the platform.
Preferences& Platform::GetPreferences() { return parts_->preferences; }
Device& Platform::GetDevice() { return parts_->device; }
Analytics& Platform::GetAnalytics() { return parts_->analytics; }
WebClient& Platform::GetWeb() { return parts_->web; }
PackStore& Platform::GetPacks() { return parts_->packs; }
PackStore& Platform::GetTextPacks() { return parts_->textPacks; }
SignIn& Platform::GetSignIn() { return parts_->signIn; }
Accounts& Platform::GetAccounts() { return parts_->accounts; }
Boards& Platform::GetBoards() { return parts_->boards; }
Boards& Platform::GetCloudBoards() { return parts_->cloudBoards; }
Achievements& Platform::GetAchievements() { return parts_->achievements; }
CloudSlots& Platform::GetSlots() { return parts_->slots; }
Ratings& Platform::GetRatings() { return parts_->ratings; }
AppStore& Platform::GetAppStore() { return parts_->appStore; }
Ads& Platform::GetAds() { return parts_->ads; }
Consent& Platform::GetConsent() { return parts_->consent; }
SocialService& Platform::GetSocial() { return parts_->social; }
Documents& Platform::GetDocuments() { return parts_->documents; }
Pushes& Platform::GetPushes() { return parts_->pushes; }
Notices& Platform::GetNotices() { return parts_->notices; }

}  // namespace tolv::platform
