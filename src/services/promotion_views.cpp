// The pages' views of the promotion: a slot of the general rotation, and the gift promotion's pair of slots.

#include "data/analytics/analytics.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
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
    TOLV_FIELDS(card, picture, label);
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

 protected:
  void OnEnable() override {
    AllPromotionManager* promotion = AllPromotionManager::Instance();
    if (!promotion) return card ? card->SetActive(false) : void();
    ShowWhenLoaded(promotion->LoadGame(picture), *this, card, [this] {
      if (AllPromotionManager* shown = AllPromotionManager::Instance(); shown && label)
        label->SetKey(AllPromotionManager::LabelOf(shown->defaultFullPromotionType));
    });
  }
};
TOLV_COMPONENT(PromotionSlot);

// Two slots, the maker's other games and the newest release; on the daily gift and on the level-end page.
class GiftPromotion : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(OtherGamesCard, OtherGamesOnly, OtherGamesText, NewReleaseCard, NewReleaseOnly, NewGameOnly,
                isCongratualtionPage);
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

  Ref<Object> OtherGamesCard;
  Ref<Image> OtherGamesOnly;
  Ref<Label> OtherGamesText;
  Ref<Object> NewReleaseCard;
  Ref<Image> NewReleaseOnly;
  Ref<Label> NewGameOnly;
  bool isCongratualtionPage = false;

 protected:
  void OnEnable() override {
    if (NewGameOnly) NewGameOnly->SetKey(AllPromotionManager::LabelOf(FullPromotionType::NewReleaseGame));
    if (NewReleaseCard) NewReleaseCard->SetActive(false);
    AllPromotionManager* promotion = AllPromotionManager::Instance();
    if (!promotion) return OtherGamesCard ? OtherGamesCard->SetActive(false) : void();
    ShowWhenLoaded(promotion->LoadGameWithoutNewRelease(OtherGamesOnly), *this, OtherGamesCard, [this] {
      AllPromotionManager* shown = AllPromotionManager::Instance();
      if (!shown) return;
      shown->UpdateWithoutNewRelease();
      if (OtherGamesText)
        OtherGamesText->SetKey(AllPromotionManager::LabelOf(shown->CurrentNewAdvancedWithoutNewReleaseLinkGiftDefault));
      ShowWhenLoaded(shown->LoadGameNewRelease(NewReleaseOnly), *this, NewReleaseCard, [] {
        if (AllPromotionManager* again = AllPromotionManager::Instance()) again->UpdateNewRelease();
      });
    });
  }
};
TOLV_COMPONENT(GiftPromotion);

}  // namespace tolv::services
