#include "data/data_manager.h"
#include "data/utility/time_text.h"
#include "engine/render/label.h"

namespace tolv::economy {
namespace {

// Shows what is left of a pack of free help, while one runs.
class FreePackTimer : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(PackTimer, PackTimerText);
  }

  Ref<Object> PackTimer;
  Ref<Label> PackTimerText;

 private:
  void OnUpdate() override {
    const data::GameData& game = data::DataManager::Get().gameData;
    PackTimer->SetActive(game.IsFreeForNow);
    if (game.IsFreeForNow)
      PackTimerText->SetText(data::UtilityClass::SecondsToHoursFormat(static_cast<int>(game.PackTimer)));
  }
};

TOLV_COMPONENT(FreePackTimer);

}  // namespace
}  // namespace tolv::economy
