#include "economy/rewards/collect_effect.h"

namespace tolv::economy {
namespace {

// One box of the mystery-box page: each tap grants one of its bundles, drawn at random, for nothing.
class MysterBoxManager : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(bundles);
    TOLV_OPERATIONS(GetRandomCoins);
  }

  void GetRandomCoins() { CollectEffect::Pay(bundles[Random::Get().Range(0, static_cast<int>(bundles.size()))]); }

  std::vector<std::vector<Prize>> bundles;

 private:
  void OnLoad(Problems& problems) override {
    if (bundles.empty()) problems.Add(Self().where, "a mystery box needs a bundle");
  }
};

TOLV_COMPONENT(MysterBoxManager);

}  // namespace
}  // namespace tolv::economy
