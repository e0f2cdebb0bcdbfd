#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/options.h"

namespace tolv::platform {

class Accounts;
class Achievements;
class Ads;
class Analytics;
class AppStore;
class Boards;
class CloudSlots;
class Consent;
class Device;
class Documents;
class Notices;
class PackStore;
class Preferences;
class Presenter;
class Pushes;
class Ratings;
class SignIn;
class SocialService;
class WebClient;

// Everything outside the game: the device, the web and the online services. The app makes one before the first scene
// and destroys it after the last; requests still open then are dropped unanswered. Main thread only.
class Platform {
 public:
  // Throws std::runtime_error, with a text for the player, if the data folder is unusable or held by another game.
  explicit Platform(Options options);
  Platform(const Platform&) = delete;
  ~Platform();

  // The newest one alive. Throws std::logic_error if there is none.
  static Platform& Get();
  static bool Exists();

  // Delivers the answers that have arrived. Once a frame; never blocks.
  void Pump();
  // Blocks until every open request has its answer ready. Calling this before each Pump makes the frame in which an
  // answer comes independent of real time.
  void Settle();
  // Whether no answer is on its way.
  bool IsIdle() const;

  void SetPresenter(Presenter* presenter);
  // Packs and their texts come from the regional addresses from now on, where the options name them.
  void UseRegionalPacks();

  const std::filesystem::path& DataFolder() const;
  // Whether this start found the installation's secret damaged and made a new one: the host then knows a new player,
  // whose cloud slots are empty until the player gives a key (SignIn::SignInWithKey).
  bool SecretWasReplaced() const;
  Preferences& GetPreferences();    // platform/device/preferences.h
  Device& GetDevice();              // platform/device/device.h
  Analytics& GetAnalytics();        // platform/device/analytics.h
  WebClient& GetWeb();              // platform/web/web_client.h
  PackStore& GetPacks();            // platform/packs/pack_store.h: levels, in "Cache"
  PackStore& GetTextPacks();        // the same: level texts, in "Localization"
  SignIn& GetSignIn();              // platform/online/sign_in.h
  Accounts& GetAccounts();          // the same
  Boards& GetBoards();              // platform/online/boards.h: the game service's, ranked from 1
  Boards& GetCloudBoards();         // the same: the account service's, ranked from 0
  Achievements& GetAchievements();  // platform/online/achievements.h
  CloudSlots& GetSlots();           // platform/online/cloud_slots.h
  Ratings& GetRatings();            // platform/online/ratings.h
  AppStore& GetAppStore();          // platform/online/app_store.h
  Ads& GetAds();                    // platform/ads/ads.h
  Consent& GetConsent();            // platform/ads/consent.h
  SocialService& GetSocial();       // platform/online/social_service.h: the social service's forms
  Documents& GetDocuments();        // platform/online/documents.h: the document store and its listeners
  Pushes& GetPushes();              // platform/online/pushes.h: this installation's push address and messages
  Notices& GetNotices();            // platform/device/notices.h: local notifications

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tolv::platform
