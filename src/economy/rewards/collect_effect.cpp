#include "economy/rewards/collect_effect.h"

#include <optional>
#include <ranges>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "engine/render/image.h"

namespace tolv::economy {
namespace {

constexpr float kPanelSeconds = 1;
constexpr float kIconGapSeconds = 0.1f;
constexpr float kFirstArrivalSeconds = 1.5f;
constexpr Vec2 kIconPlaces[] = {{0, 30}, {-110, -10}, {110, -10}, {-55, -100}, {55, -100}};
// Where pages keep their balances.
constexpr Vec2 kCorner{520, 474};
// How far icons rise where no counter of theirs is on screen.
constexpr Vec2 kRise{0, 140};

std::optional<Vec2> ShownCounter(Currency currency) {
  for (const DrawContext& shown : World::Get().DrawOrder() | std::views::reverse) {
    const auto* counter = shown.object->Get<CurrencyCounter>();
    if (counter && counter->currency == currency) return shown.toWorld.Apply(shown.rect.At({0.15f, 0.5f}));
  }
  return std::nullopt;
}

Vec2 CounterPlace(Currency currency) { return ShownCounter(currency).value_or(kCorner); }

}  // namespace

TOLV_COMPONENT(CollectEffect);

void CollectEffect::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(frame, spent);
}

// Icons bound for a counter of the page before would land on whatever the next page has in that place.
void CollectEffect::OnCreate() {
  World::Get().sceneLoaded.Add(this, [this](const std::string&, World::Mode mode) {
    if (mode != World::Mode::kSingle) return;
    for (Object* child : Self().Children()) {
      if (child->name == "flying") child->SetActive(false);  // its run still ends as it would have
    }
  });
}

Operation<> CollectEffect::Pay(Currency currency, int amount) {
  BalanceOf(currency) += amount;
  data::DataManager::Get().SaveGameData();
  return Get().ScaleAndMove(currency, amount);
}

void CollectEffect::Pay(const std::vector<Prize>& prizes) {
  for (const auto& [currency, amount] : prizes) BalanceOf(currency) += amount;
  data::DataManager::Get().SaveGameData();
  Get().StartRoutine([prizes]() -> Routine {
    for (const Prize& prize : prizes) co_await Get().ScaleAndMove(prize.currency, prize.amount);
  });
}

Operation<> CollectEffect::ScaleAndMove(Currency currency, int collectValue) {
  Operation<> done;
  StartRoutine(Collecting(currency, collectValue, done));
  return done;
}

Operation<> CollectEffect::ScaleAndMove(Currency currency) {
  Operation<> done;
  StartRoutine(Collecting(currency, std::nullopt, done));
  return done;
}

void CollectEffect::ShowSpent(Currency currency, int amount) {
  Object& note = spent.Make(Self(), Value::Map({{"text", fmt::format("-{}", amount)}, {"icon", IconOf(currency)}}));
  note.SetWorldPosition(CounterPlace(currency));
  data::DataManager::Get().InvokeUIUpdate();
}

Routine CollectEffect::Collecting(Currency currency, std::optional<int> amount, Operation<> done) {
  if (amount) {
    const std::string text = fmt::format("{} {}", *amount, CountedNameOf(currency, *amount));
    const Ref<Object> panel = &frame.Make(Self(), Value::Map({{"text", text}, {"icon", IconOf(currency)}}));
    co_await WaitRealSeconds(kPanelSeconds);
    panel->Destroy();
  }
  After(0.5f, [] { Audio::Get().Play("coins"); });
  // The counter reads the new balance as the first icon reaches it, not once the last has faded.
  After(kFirstArrivalSeconds, [] { data::DataManager::Get().InvokeUIUpdate(); });
  // Icons fly to their own counter, gold's to the corner where pages keep it; where a page shows no counter of theirs
  // (a level's bar counts only gold), they rise and fade where they are, rather than into gold's, which does not
  // change.
  std::optional<Vec2> counter = ShownCounter(currency);
  if (!counter && currency == Currency::kGold) counter = kCorner;
  TaskHandle last;
  float delay = 0;
  for (const Vec2 place : kIconPlaces) {
    Object& icon = Self().AddChild("flying");
    icon.position = place;
    icon.size = {96, 96};
    icon.scale = {};
    icon.Add<Image>().SetPicture(IconOf(currency));
    const Vec2 target = counter ? *counter : icon.WorldPosition() + kRise;
    last = StartRoutine(FlyIcon(&icon, target, delay));
    delay += kIconGapSeconds;
  }
  co_await last;
  data::DataManager::Get().InvokeUIUpdate();
  done.Complete();
}

Routine CollectEffect::FlyIcon(Ref<Object> icon, Vec2 target, float delay) {
  tween::Scale(this, icon, 1, 0.3f).Delay(delay).SetEase(Ease::kOutBack);
  tween::MoveInWorld(this, icon, target, 1).Delay(delay + 0.5f).SetEase(Ease::kInBack);
  co_await tween::Scale(this, icon, 0, 0.3f).Delay(delay + 1.8f);
  icon->Destroy();
}

}  // namespace tolv::economy
