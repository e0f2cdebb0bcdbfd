#include <algorithm>

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

namespace tolv::economy {
namespace {

using data::DataManager;

// One tier of the piggy bank: a free reward for reaching a number of stars.
class PiggyBankTier : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(id, MaxCount, StarFillImage, StarText, FreeCollectButton, taken);
    TOLV_OPERATIONS(CollectFreeReward);
  }

  void CollectFreeReward() {
    if (IsTaken() || Stars() < MaxCount) return;
    Audio::Get().Play("reward");
    DataManager::Get().wallet.PiggyBankFreeRewardCollect(id);
  }

  int id = 1;
  int MaxCount = 1;
  Ref<Slider> StarFillImage;
  Ref<Label> StarText;
  Ref<Button> FreeCollectButton;
  Ref<Object> taken;

 private:
  static int Stars() { return std::max(DataManager::Get().gameData.TotalStarCount, 0); }

  bool IsTaken() const {
    const std::string& marks = DataManager::Get().gameData.PiggyBankFreeReward1;
    return id > std::ssize(marks) || marks[id - 1] == '1';
  }

  void OnEnable() override {
    DataManager::Get().OnUIUpdate.Set(this, [this] { UpdateUI(); });
    UpdateUI();
  }

  void UpdateUI() {
    StarText->SetText(fmt::format("{} / {}", std::min(Stars(), MaxCount), MaxCount));
    // The bar reads as its count does: a tier at 64 of 105 is more than half full, not empty until the tier before
    // it is reached.
    StarFillImage->SetValueSilently(static_cast<float>(std::min(Stars(), MaxCount)) / static_cast<float>(MaxCount));
    FreeCollectButton->Self().SetActive(!IsTaken());
    FreeCollectButton->SetClickable(Stars() >= MaxCount);
    taken->SetActive(IsTaken());
  }
};

TOLV_COMPONENT(PiggyBankTier);

}  // namespace
}  // namespace tolv::economy
