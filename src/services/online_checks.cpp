/*
 * Answers the data store's start-up events with web requests and puts the results where the rest
 * of the game reads them: RunState for this run, gameData for what must be saved. OnCreate only
 * subscribes; the work happens when the store or the world raises an event. The checks do not wait
 * for one another, so their replies may come in any order. An update found by CheckForUpdate is
 * offered only later, when the main menu scene loads.
 */
#include <algorithm>

#include "data/data_manager.h"
#include "economy/hub/pop_up_page.h"
#include "engine/core/settings.h"
#include "platform/device/device.h"
#include "platform/online/app_store.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"

namespace tolv::services {
namespace {

using data::DataManager;
using data::RunState;
using data::UtilityData;
using platform::Platform;
using platform::WebReply;

// One character a chapter: rating_51_100 covers chapters 51 to 100, which makes 50.
constexpr size_t kChaptersPerRatingString = 50;

bool IsInRegionalTimeZone() {
  static constexpr std::string_view kZones[] = {"Moscow", "Kaliningrad", "Sakhalin",      "Vladivostok",
                                                "Omsk",   "Samara",      "Yekaterinburg", "Irkutsk"};
  const std::string zone = Platform::Get().GetDevice().TimeZone();
  // Zone names end with the city, as in Europe/Moscow, so the region before it does not matter.
  return std::ranges::any_of(kZones, [&](std::string_view city) { return zone.ends_with(city); });
}

// What the data store's start sequence has done online: the region, the ad-block probe, the version check and, if they
// are switched on, the activity reports.
class OnlineChecks : public Component {
  void OnCreate() override {
    DataManager& store = DataManager::Get();
    store.OnlineChecksDue.Add(this, [this] {
      // Set before any request is sent, so it tells that the checks have begun, not that they have
      // answered.
      RunState::Get().cloudInstantiated = true;
      SetRatingString();
      CheckIfPlayerIsInRussia();
      CheckAdBlocker();
      CheckForUpdate();
    });
    store.RegionalSetUpDue.Add(this, SetUpRussian);
    store.DailyLoginDue.Add(this, [this] { DailtLoginAnalytics(); });
    store.LevelActivityDue.Add(this, SendLevelActivity);
    store.ProgressReportDue.Add(this, [this](const DataManager::ProgressReport& report) { SendProgress(report); });
    World::Get().sceneLoaded.Add(this, [this](const std::string& scene, World::Mode) {
      if (scene == UtilityData::newMainMenuSceneName) After(0, [] { OfferUpdate(); });
    });
  }

  // There, packs come from the regional addresses and the mediation network serves in place of the primary one.
  static void SetUpRussian() {
    Platform::Get().UseRegionalPacks();
    RunState::Get().DisablePrimaryAds = true;
    RunState::Get().DisableMediationAds = false;
  }

  // Each string on its own: an empty one says nothing of the chapters that the others hold.
  static void SetRatingString() {
    data::RatingValues& ratings = DataManager::Get().gameData.ratingValues;
    bool filled = false;
    for (std::string* text : {&ratings.rating_1_50, &ratings.rating_51_100, &ratings.rating_101_150}) {
      // Only emptiness is tested; a string that holds ratings is left alone, whatever its length.
      if (!text->empty()) continue;
      text->assign(kChaptersPerRatingString, '0');
      filled = true;
    }
    if (filled) DataManager::Get().SaveGameData();
  }

  void CheckIfPlayerIsInRussia() {
    Platform::Get().GetWeb().Get("/region").Then(this, [](const WebReply& reply) {
      DataManager& store = DataManager::Get();
      // A failed request is parsed as empty text, so it ends with an empty country and leaves the
      // stored location as it was.
      const std::string country = Value::ParseJson(reply.Ok() ? reply.body : "").value_or(Value())["country"].Text();
      // The social hub compares it with the stored location, and sends it only if it changed.
      if (!country.empty()) RunState::Get().jsonResponseLocation = reply.body;
      // The store is told also when the request failed, with false. The time zone test is handed
      // over as a function, so it runs only if the store calls it.
      store.OnRegionAnswer(country == "Russia", IsInRegionalTimeZone);
    });
  }

  void CheckAdBlocker() {
    Platform::Get().GetWeb().Get("/generate_204").Then(this, [](const WebReply& reply) {
      // 1 stands for every reply that is not Ok, whatever the cause.
      RunState::Get().bADBlockDetected = reply.Ok() ? 0 : 1;
    });
  }

  void CheckForUpdate() {
    Platform::Get().GetAppStore().IsUpdateAvailable().Then(this, [](const platform::Result<bool>& newer) {
      // Only a positive answer is written. The flag is part of the saved game, so an answer that
      // comes after the menu has loaded still leads to an offer at a later load.
      if (!newer.value) return;
      DataManager::Get().gameData.ischeckUpdate = true;
      DataManager::Get().SaveGameData();
    });
  }

  // Once a run, and only if there is a page to get it from.
  static void OfferUpdate() {
    if (!DataManager::Get().gameData.ischeckUpdate || Settings::Get("store_page").empty()) return;
    // The exchange comes after both conditions, so a menu load that has nothing to offer yet does
    // not use up the one offer of the run.
    if (!std::exchange(RunState::Get().inappUpdate, true))
      economy::PopUpPage::Get().ShowPopup(economy::POPUPID::UPDATE_POP_UP);
  }

  void DailtLoginAnalytics() {
    if (RunState::Get().DISABLE_CUSTOM_ANALYTICS) return;
    DataManager& store = DataManager::Get();
    const platform::Form form = {{"username", Platform::Get().GetDevice().UniqueId()},
                                 {"game", UtilityData::gameName},
                                 {"country", store.userData.PlayerCountry}};
    Platform::Get().GetWeb().Post("/reports/login", form);
    // The exchange returns the old flag: false the first time, which sends the install report and
    // saves, and true from then on. While the reports are switched off the flag is not touched, so
    // the install is reported at the first login after they are switched on.
    if (std::exchange(store.gameData.FirstInstallRecord, true)) return;
    Platform::Get().GetWeb().Post("/reports/install", form);
    store.SaveGameData();
  }

  static void SendLevelActivity(int number, const std::string& action) {
    if (RunState::Get().DISABLE_CUSTOM_ANALYTICS) return;
    Platform::Get().GetWeb().Post("/reports/level", {{"username", Platform::Get().GetDevice().UniqueId()},
                                                     {"game", UtilityData::gameName},
                                                     {"level", std::to_string(number)},
                                                     {"action", action},
                                                     {"country", DataManager::Get().userData.PlayerCountry}});
  }

  void SendProgress(const DataManager::ProgressReport& report) {
    const platform::Form form = {{"player_id", report.playerId},
                                 {"level", std::to_string(report.level)},
                                 {"progress", std::to_string(report.progress)},
                                 {"game_name", report.gameName},
                                 {"country", report.country}};
    Platform::Get()
        .GetWeb()
        .Post("/reports/progress", form)
        .Then(this, [callback = report.callback](const WebReply& reply) {
          if (callback) callback(reply.Ok(), reply.Ok() ? reply.body : reply.error);
        });
  }
};

TOLV_COMPONENT(OnlineChecks);

}  // namespace
}  // namespace tolv::services
