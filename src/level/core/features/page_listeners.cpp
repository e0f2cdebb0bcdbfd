// Lets a scene follow the container's settings and store pages.

#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"

namespace tolv::level {
namespace {

using Container = MainContainerLevelManager;

// Passes on, while it is enabled, the opening and closing of one of the container's pages.
template <Event<> Container::*kOpened, Event<> Container::*kClosed>
class PageListener : public LevelComponent {
 protected:
  void OnCreate() override {
    Container& container = *Hub().mainContainerLevelManager;
    for (const auto& [from, to] : {std::pair(kOpened, &opened_), std::pair(kClosed, &closed_)}) {
      (container.*from).Add(this, [this, to = to] {
        if (IsLive()) to->Raise();
      });
    }
  }

  Event<> opened_;
  Event<> closed_;
};

class EventOnSettingsPage : public PageListener<&Container::OpenedSettingsPage, &Container::ClosedSettingsPage> {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    d.Fields("OpenedSettingsPage, ClosedSettingsPage", opened_, closed_);
  }
};

class EventOnStorePage : public PageListener<&Container::OpenedStorePage, &Container::ClosedStorePage> {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    d.Fields("OpenedStorePage, ClosedStorePage", opened_, closed_);
  }
};

}  // namespace

TOLV_COMPONENT(EventOnSettingsPage);
TOLV_COMPONENT(EventOnStorePage);

}  // namespace tolv::level
