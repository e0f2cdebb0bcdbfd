// The pages' views of the promotion: a slot of the general rotation, and the gift promotion's pair of slots.

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "services/promotion.h"

namespace tolv::services {
namespace {

using data::FullPromotionType;
using engine::Image;
using engine::Label;

// Shows nothing until a game is shown: without the host a page has no promotion at all.
void ShowWhenLoaded(Operation<bool> loading, Component& owner, Ref<Object> card, std::function<void()> then = {}) {
  if (card) card->SetActive(false);
  loading.Then(&owner, [card, then](bool shown) {
    if (card) card->SetActive(shown);
    if (then && shown) then();
  });
}

}  // namespace

// One picture of the general rotation, on the level-end page and the quit pop-ups; a tap opens the game's page.
class PromotionSlot : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(card, picture, label, title, line, offlinePicture, offlineLink);
    TOLV_OPERATIONS(OpenLink);
  }

  void OpenLink() {
    if (AllPromotionManager* promotion = AllPromotionManager::Instance()) {
      OpenPromotionLink(promotion->currentNewAdvancedFullPromotionLink);
    }
  }

  Ref<Object> card;
  Ref<Image> picture;
  Ref<Label> label;
  // The shown game's title and line, drawn over its picture.
  Ref<Label> title;
  Ref<Label> line;
  // With both, the card shows a game of the maker's own until the host's lists bring one; without, it stays hidden.
  PictureName offlinePicture;
  std::string offlineLink;

 protected:
  void OnEnable() override {
    AllPromotionManager* promotion = AllPromotionManager::Instance();
    const bool offline = !offlinePicture.empty() && !offlineLink.empty();
    if (promotion && offline) {
      if (picture) picture->SetPicture(offlinePicture);
      promotion->currentNewAdvancedFullPromotionLink = offlineLink;
    }
    if (!promotion) return card ? card->SetActive(false) : void();
    if (offline) {
      if (label) label->SetKey(AllPromotionManager::LabelOf(promotion->defaultFullPromotionType));
      promotion->LoadGame(picture).Then(this, [this](bool) { ShowLabel(); });
      return;
    }
    ShowWhenLoaded(promotion->LoadGame(picture), *this, card, [this] { ShowLabel(); });
  }

 private:
  // Whatever the outcome, from the category last shown.
  void ShowLabel() {
    AllPromotionManager* shown = AllPromotionManager::Instance();
    if (shown && label) label->SetKey(AllPromotionManager::LabelOf(shown->defaultFullPromotionType));
    AllPromotionManager::Caption(shown && shown->shownGame ? &*shown->shownGame : nullptr, title.Get(), line.Get());
  }
};
TOLV_COMPONENT(PromotionSlot);

// Two slots, the maker's other games and the newest release; on the daily gift and on the level-end page. Until the
// host's lists fill them they show two games of the maker's own, whose pages they open.
class GiftPromotion : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(OtherGamesOnly, OtherGamesText, OtherGamesTitle, OtherGamesLine, NewReleaseOnly, NewGameOnly,
                NewReleaseTitle, NewReleaseLine, isCongratualtionPage, offlineIMGOthersPanel, offlineIMGNewReleasePanel,
                OfflineWithoutNewReleaseLink, OfflineNewReleaseLink);
    TOLV_OPERATIONS(OpenLinkWithoutNewRelease, OpenLinkNewRelease);
  }

  void OpenLinkWithoutNewRelease() {
    if (AllPromotionManager* promotion = AllPromotionManager::Instance())
      OpenPromotionLink(promotion->CurrentNewAdvancedWithoutNewReleaseLinkGift);
    isCongratualtionPage ? data::analytics::FullPromotionCongGiftOthers()
                         : data::analytics::FullPromotionDailyRewardGiftOthers();
  }
  void OpenLinkNewRelease() {
    if (AllPromotionManager* promotion = AllPromotionManager::Instance())
      OpenPromotionLink(promotion->CurrentNewAdvancedNewReleaseLinkGift);
    isCongratualtionPage ? data::analytics::FullPromotionCongGiftN() : data::analytics::FullPromotionDailyRewardGiftN();
  }
  void OnlyNewRelease() {
    AllPromotionManager* promotion = AllPromotionManager::Instance();
    if (!promotion) return;
    promotion->LoadGameNewRelease(NewReleaseOnly).Then(this, [this](bool shown) {
      AllPromotionManager* again = AllPromotionManager::Instance();
      if (again && shown) again->UpdateNewRelease();
      SetLabel(NewGameOnly, FullPromotionType::NewReleaseGame);
      const bool game = again && shown && again->shownNewReleaseGame;
      AllPromotionManager::Caption(game ? &*again->shownNewReleaseGame : nullptr, NewReleaseTitle.Get(),
                                   NewReleaseLine.Get());
    });
  }

  Ref<Image> OtherGamesOnly;
  Ref<Label> OtherGamesText;
  Ref<Label> OtherGamesTitle;
  Ref<Label> OtherGamesLine;
  Ref<Image> NewReleaseOnly;
  Ref<Label> NewGameOnly;
  Ref<Label> NewReleaseTitle;
  Ref<Label> NewReleaseLine;
  bool isCongratualtionPage = false;
  PictureName offlineIMGOthersPanel;
  PictureName offlineIMGNewReleasePanel;
  std::string OfflineWithoutNewReleaseLink;
  std::string OfflineNewReleaseLink;

 protected:
  void OnEnable() override {
    OfflineSetUp();
    SetLabel(NewGameOnly, FullPromotionType::NewReleaseGame);
    AllPromotionManager* promotion = AllPromotionManager::Instance();
    if (!promotion) return SetLabel(OtherGamesText, FullPromotionType::NewReleaseGame);
    promotion->LoadGameWithoutNewRelease(OtherGamesOnly).Then(this, [this](bool shown) {
      AllPromotionManager* loaded = AllPromotionManager::Instance();
      if (!shown || !loaded) return SetLabel(OtherGamesText, FullPromotionType::NewReleaseGame);
      loaded->UpdateWithoutNewRelease();
      SetLabel(OtherGamesText, loaded->CurrentNewAdvancedWithoutNewReleaseLinkGiftDefault);
      AllPromotionManager::Caption(loaded->shownOtherGame ? &*loaded->shownOtherGame : nullptr, OtherGamesTitle.Get(),
                                   OtherGamesLine.Get());
      OnlyNewRelease();
    });
  }

 private:
  void OfflineSetUp() {
    if (OtherGamesOnly && !offlineIMGOthersPanel.empty()) OtherGamesOnly->SetPicture(offlineIMGOthersPanel);
    if (NewReleaseOnly && !offlineIMGNewReleasePanel.empty()) NewReleaseOnly->SetPicture(offlineIMGNewReleasePanel);
    if (AllPromotionManager* promotion = AllPromotionManager::Instance()) {
      promotion->CurrentNewAdvancedWithoutNewReleaseLinkGift = OfflineWithoutNewReleaseLink;
      promotion->CurrentNewAdvancedNewReleaseLinkGift = OfflineNewReleaseLink;
    }
  }
  static void SetLabel(const Ref<Label>& label, FullPromotionType type) {
    if (label) label->SetKey(AllPromotionManager::LabelOf(type));
  }
};
TOLV_COMPONENT(GiftPromotion);

// The poster of the maker's newest game, which the main menu's staged offer brings up.
class NewReleasePage : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(NewRelasePanel, newReleasetext, betaReleasetext);
    TOLV_OPERATIONS(uiUpdate, InstallNow, RemindMeLater);
  }

  // The heading that the kind of release asks for: "1" a release, "2" a beta; any other leaves both as they are.
  void uiUpdate() {
    const std::string_view kind = data::UtilityData::checkNewReleaseOrBetaRelease;
    if (kind != "1" && kind != "2") return;
    if (newReleasetext) newReleasetext->SetActive(kind == "1");
    if (betaReleasetext) betaReleasetext->SetActive(kind == "2");
  }
  // Ends the offer for good: the menu does not bring the poster up again.
  void InstallNow() {
    data::DataManager& store = data::DataManager::Get();
    store.gameData.newPromotionIndex = data::UtilityData::lastPromotionIndex;
    store.SaveGameData();
    OpenPromotionLink(data::RunState::Get().defaultPromotionImgUrl);
    if (NewRelasePanel) NewRelasePanel->Hide();
  }
  void RemindMeLater() {
    if (NewRelasePanel) NewRelasePanel->Hide();
  }

  Ref<Object> NewRelasePanel;
  Ref<Object> newReleasetext;
  Ref<Object> betaReleasetext;

 protected:
  void OnEnable() override {
    data::DataManager::Get().OnUIUpdate.Add(this, [this] { uiUpdate(); });
    uiUpdate();
  }
  void OnDisable() override { data::DataManager::Get().OnUIUpdate.Remove(this); }
};
TOLV_COMPONENT(NewReleasePage);

// One game of the news page: its title, for the analytics event, and its page.
struct NewsGame {
  const char* title;
  const char* link;
};

// The maker's other games that the news page lists, in the order of its buttons.
constexpr NewsGame kFirstTab[] = {
    {"The Quiet Mine", "https://games.tolv.example/the_quiet_mine"},
    {"Paper Harbour", "https://games.tolv.example/paper_harbour"},
    {"Lantern Keep", "https://games.tolv.example/lantern_keep"},
    {"Copper Orchard", "https://games.tolv.example/copper_orchard"},
    {"Salt and Signal", "https://games.tolv.example/salt_and_signal"},
    {"The Clockmaker's Yard", "https://games.tolv.example/clockmakers_yard"},
};
constexpr NewsGame kSecondTab[] = {
    {"Glass Atlas", "https://games.tolv.example/glass_atlas"},
    {"Night Ferry", "https://games.tolv.example/night_ferry"},
    {"Fog Over Brisk Hill", "https://games.tolv.example/fog_over_brisk_hill"},
    {"The Ninth Lock", "https://games.tolv.example/the_ninth_lock"},
    {"Ember Street", "https://games.tolv.example/ember_street"},
    {"Moth and Lamp", "https://games.tolv.example/moth_and_lamp"},
};

// The news page: two tabs of the maker's other games, each button opening one, and the newest release.
class Loadimage : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(TAB1LINKS, TAB2LINKS, newsPanel);
    TOLV_OPERATIONS(OnClickNewReleaseGame, CloseBtn);
  }

  void LinkForUrlFirstTab(std::string_view url, int ID) {
    OpenPromotionLink(std::string(url));
    data::analytics::AnalyticsMoreGamesNews(std::string(kFirstTab[ID].title));
  }
  void LinkForUrlSecondTab(std::string_view url, int ID) {
    OpenPromotionLink(std::string(url));
    data::analytics::AnalyticsMoreGamesNews(std::string(kSecondTab[ID].title));
  }
  void OnClickNewReleaseGame() {
    OpenPromotionLink(data::RunState::Get().defaultPromotionImgUrl);
    data::analytics::AnalyticsNewReleaseNEWS();
  }
  void CloseBtn() {
    if (newsPanel) newsPanel->Hide();
  }

  std::vector<Ref<engine::Button>> TAB1LINKS;
  std::vector<Ref<engine::Button>> TAB2LINKS;
  Ref<Object> newsPanel;

 protected:
  // A tab has as many buttons as it has games; a surplus button is left unwired.
  void OnCreate() override {
    for (int i = 0; i < static_cast<int>(TAB1LINKS.size()) && i < static_cast<int>(std::size(kFirstTab)); ++i) {
      if (TAB1LINKS[i]) TAB1LINKS[i]->onClick.Add(this, [this, i] { LinkForUrlFirstTab(kFirstTab[i].link, i); });
    }
    for (int i = 0; i < static_cast<int>(TAB2LINKS.size()) && i < static_cast<int>(std::size(kSecondTab)); ++i) {
      if (TAB2LINKS[i]) TAB2LINKS[i]->onClick.Add(this, [this, i] { LinkForUrlSecondTab(kSecondTab[i].link, i); });
    }
  }
};
TOLV_COMPONENT(Loadimage);

// Three tabs, of which one shows: recommended games, trending games and the new release, on which it opens.
class TabUI : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(tabs, recommendedGamesText, TrendingGamesText, newReleaseText);
    TOLV_OPERATIONS(ChangeToRecommendedGames, ChangeToTrendingGames, ChangeToNewRelease);
  }

  void ChangeToRecommendedGames() { Choose(0); }
  void ChangeToTrendingGames() { Choose(1); }
  void ChangeToNewRelease() { Choose(2); }
  void ChangeUI(int id) {
    if (id < 0 || id >= static_cast<int>(tabs.size())) return;
    if (currentState >= 0 && currentState < static_cast<int>(tabs.size()) && tabs[currentState])
      tabs[currentState]->Hide();
    if (tabs[id]) tabs[id]->Show();
    currentState = id;
  }

  std::vector<Ref<Object>> tabs;
  Ref<Label> recommendedGamesText;
  Ref<Label> TrendingGamesText;
  Ref<Label> newReleaseText;
  int currentState = 0;

 protected:
  void OnStart() override { ChangeToNewRelease(); }

 private:
  void Choose(int id) {
    ChangeUI(id);
    const Ref<Label> labels[] = {recommendedGamesText, TrendingGamesText, newReleaseText};
    for (int i = 0; i < 3; ++i) {
      if (labels[i]) labels[i]->SetColor(i == id ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1});
    }
  }
};
TOLV_COMPONENT(TabUI);

}  // namespace tolv::services
