#include "data/data_manager.h"
#include "economy/rewards/collect_effect.h"
#include "engine/render/image.h"
#include "engine/render/label.h"

namespace tolv::economy {
namespace {

using data::DataManager;
using data::UtilityData;

// Shows what one of the store's ads has earned, wherever the player is by then. The reward is saved when it is earned,
// so that quitting cannot lose it; the counters learn of it when it is collected.
class AdRewardPanel : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(panel, emblem, OldCollectText, NewCollectText, CollectText);
    TOLV_OPERATIONS(Collect);
  }

  void Collect() {
    panel->Hide();
    if (const auto currency = std::exchange(earned_, std::nullopt)) CollectEffect::Get().ScaleAndMove(*currency);
  }

  Ref<Object> panel;
  Ref<Image> emblem;
  Ref<Label> OldCollectText;
  Ref<Label> NewCollectText;
  Ref<Label> CollectText;

 private:
  static constexpr int kAdFactor = 4;

  void OnCreate() override {
    DataManager& store = DataManager::Get();
    store.wallet.OnFreeGoldCoinWatchedAd.Add(this, [this] { Earn(Currency::kGold, UtilityData::GoldCoinAdValue); });
    store.wallet.OnFreeSilverCoinWatchedAd.Add(
        this, [this] { Earn(Currency::kSilver, UtilityData::SilverCoinRewardAdValue); });
    store.wallet.OnFreeKeyDoubleWatchedAd.Add(this, [this] { Earn(Currency::kKey, UtilityData::KeyRewardAdValue); });
  }

  void Earn(Currency currency, int base) {
    BalanceOf(currency) += kAdFactor * base;
    DataManager::Get().SaveGameData();
    earned_ = currency;
    emblem->SetPicture(IconOf(currency));
    OldCollectText->SetText(std::to_string(base));
    NewCollectText->SetText(std::to_string(kAdFactor * base));
    CollectText->SetKey(NameKeyOf(currency));
    panel->Show();
  }

  std::optional<Currency> earned_;
};

TOLV_COMPONENT(AdRewardPanel);

}  // namespace
}  // namespace tolv::economy
