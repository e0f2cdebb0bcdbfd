/*
 * Checks which object receives a press, tap, drag or drop, and in what order. Listen makes an
 * object handle chosen events and writes them into a shared list, the fixture's finger plays the
 * gesture, and Heard returns the list as one line to compare. Handling an event also makes an
 * object a target for it, so what a test listens to is part of its setup.
 */
#include "engine/pointer_fixture.h"
#include "engine/ui/keys.h"
#include "engine/ui/pointer_events.h"

namespace tolv::engine {
namespace {

class PointerTest : public PointerFixture {
 protected:
  // Has an object report these events ("down up tap").
  PointerEvents& Listen(Object& object, std::string_view kinds) {
    using E = PointerEvents;
    // A misspelt kind makes at() throw, where a lookup by brackets would add an empty entry.
    static const std::map<std::string, Event<const PointerEvent&> E::*> kEvents = {
        {"down", &E::onDown},   {"up", &E::onUp},     {"tap", &E::onTap},     {"begin", &E::onBeginDrag},
        {"end", &E::onEndDrag}, {"drop", &E::onDrop}, {"enter", &E::onEnter}, {"exit", &E::onExit}};
    PointerEvents& events = object.Add<PointerEvents>();
    for (const std::string& kind : Split(kinds, " ")) {
      (events.*kEvents.at(kind)).Add(&events, [this, what = object.name + ":" + kind](const PointerEvent& event) {
        // A cancelled event is marked with "!", as in "a:up!".
        heard_.push_back(event.cancelled ? what + "!" : what);
      });
    }
    return events;
  }
  // Empties the list as it reads, so each check sees just what happened since the last one.
  std::string Heard() { return Join(std::exchange(heard_, {}), " "); }
  static std::string NameAt(Vec2 point) {
    const Object* target = Pointer::Get().TargetAt(point);
    return target ? target->name : "";
  }

  static constexpr Vec2 kA{-200, 0};
  static constexpr Vec2 kB{200, 0};
  // Make calls this page "test", which is the name its events carry below. The squares a and b
  // leave a gap from x -100 to 100.
  Object& page_ = Make("{size: 1000, children: {a: {at: [-200, 0], size: 200}, b: {at: [200, 0], size: 200}}}");
  Object& a_ = page_.At("a");
  Object& b_ = page_.At("b");
  std::vector<std::string> heard_;
};

TEST_F(PointerTest, ReleaseGoesToWhatWasPressedAndTapsOnlyThere) {
  Listen(a_, "down up tap");
  Listen(b_, "down up tap");
  // The finger lets go over b, but the press belongs to a: a hears the release, b hears nothing,
  // and there is no tap.
  Drag(kA, kB);
  EXPECT_EQ(Heard(), "a:down a:up");
  Drag(kA, kA + Vec2{60, 0});
  EXPECT_EQ(Heard(), "a:down a:up a:tap") << "nobody took the drag";

  Down(kA);
  // The cancelled release is reported at once, and the real one that follows adds nothing. Hiding
  // the object also loses the tap, though its release isn't marked as cancelled.
  Pointer::Get().CancelAll();
  Up(kA);
  EXPECT_EQ(Heard(), "a:down a:up!");
  Down(kA);
  a_.Hide();
  Up(kA);
  EXPECT_EQ(Heard(), "a:down a:up");
}

TEST_F(PointerTest, EachKindRisesToItsNearestHandlerUnlessBlocked) {
  Listen(page_, "tap begin end");
  Listen(a_, "down up");
  Listen(b_, "down up tap");
  Tap(kA);
  EXPECT_EQ(Heard(), "a:down a:up test:tap");
  // 60 units are enough to begin a drag. As the page takes it, b's press is cancelled and can't
  // end in a tap.
  Drag(kB, kB + Vec2{60, 0});
  EXPECT_EQ(Heard(), "b:down b:up! test:begin test:end");
  a_.Add<Blocker>();
  Tap(kA);
  EXPECT_EQ(Heard(), "a:down a:up");
}

TEST_F(PointerTest, ADropReachesWhatIsUnderTheDraggedObjectBeforeTheDragEnds) {
  // The dragged square lies on top of b and moves with the finger, so the drop must look past it
  // to what is beneath.
  a_.BringToFront();
  Listen(a_, "begin end").onDrag.Add(&a_, [this](const PointerEvent& event) { a_.position += event.delta; });
  Listen(b_, "enter exit drop");
  Drag(kA, kB, 100);
  EXPECT_EQ(Heard(), "a:begin b:enter b:drop a:end b:exit");
  EXPECT_LT(Distance(a_.position, kB), 0.01f);
}

TEST_F(PointerTest, AnObjectDestroyedUnderTheFingerIsHarmless) {
  // The first drag event destroys its own object. No release, end or exit may reach it afterwards,
  // and b gets no drop.
  Listen(a_, "up begin end enter exit").onDrag.Add(&a_, [this](const PointerEvent&) { a_.Destroy(); });
  Listen(b_, "drop");
  Drag(kA, kB);
  EXPECT_EQ(Heard(), "a:enter a:begin");
  EXPECT_FALSE(Pointer::Get().IsDown());
}

TEST_F(PointerTest, NeitherTwoFingersNorTwoTapsInAFrameUseTwoThingsAtOnce) {
  Listen(a_, "tap").onTap.Add(&a_, [this](const PointerEvent&) { b_.Destroy(); });
  Listen(b_, "down tap");
  Down(kA, 1);
  Down(kB, 2);
  EXPECT_EQ(Pointer::Get().TouchCount(), 2);
  // The argument is a position in the list of touches and not a finger's id, so 1 is the second
  // finger.
  EXPECT_EQ(Pointer::Get().TouchPosition(1), kB);
  Up(kB, 2);
  EXPECT_EQ(Heard(), "b:down");

  // The Pointer is called directly because the fixture's helpers would run a frame between the
  // steps. The tap on a destroys b before the second tap can reach it.
  Pointer::Get().Up(1, kA);
  Pointer::Get().Down(1, kB);
  Pointer::Get().Up(1, kB);
  Run(3 * kFrame);
  EXPECT_EQ(Heard(), "a:tap");
}

TEST_F(PointerTest, OrderMasksGroupsAndShapesDecideWhatIsHit) {
  Make(R"(children:
    lifted: {size: 100, Canvas: 5, Blocker: }
    later: {size: 200, Blocker: }
    picture: {size: 300, Image: }
    ghost: {size: 300, Group: {takesPointer: false}, Blocker: }
    window: {at: [500, 0], size: 100, Mask: , children: {wide: {size: [300, 100], Blocker: }}}
    disc: {at: [-500, 0], size: 100, HitArea: {round: true, padding: 50}})");
  // A higher canvas beats later siblings, a mask cuts at x 550 what reaches to 650, and a group
  // may refuse the pointer. The disc's radius is 50 plus 50 of padding, so 90 to the side hits,
  // but 90 to the side and 90 up is about 127 away and misses.
  const std::pair<Vec2, std::string> cases[] = {{{0, 0}, "lifted"}, {{80, 0}, "later"}, {{130, 0}, ""},
                                                {{540, 0}, "wide"}, {{560, 0}, ""},     {{-410, 0}, "disc"},
                                                {{-410, 90}, ""}};
  for (const auto& [point, name] : cases) EXPECT_EQ(NameAt(point), name) << point.x << ", " << point.y;

  Listen(a_, "tap");
  // The object is still found under the finger, but it no longer acts on the tap.
  page_.Add<Group>().interactable = false;
  Tap(kA);
  EXPECT_EQ(NameAt(kA), "a");
  EXPECT_EQ(Heard(), "");
}

TEST_F(PointerTest, TargetsAreWhatCanReallyBeReached) {
  Listen(a_, "tap");
  Listen(b_, "tap");
  Make(R"(children:
    over_most_of_a: {at: [-180, 0], size: 200, Blocker: }
    over_b: {at: [200, 0], size: 220, Button: {clickable: false}}
    out_of_view: {at: [1200, 0], size: 100, Button: })");
  // Just a strip of a, from x -300 to -280, is uncovered, so the target's point must lie there. A
  // button that can't be clicked covers b, and the last one lies beyond the page's edge at 960.
  const std::vector<Pointer::Target> targets = Pointer::Get().Targets();
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_TRUE(targets[0].takesTap && !targets[0].takesDrag);
  Tap(targets[0].point);
  EXPECT_EQ(Heard(), "a:tap");
}

TEST_F(PointerTest, AnUpdateSeesEachPressAndKeyOnceEvenWhilePaused) {
  struct Poller : Component {
    void OnUpdate() override { seen += Pointer::Get().WentDown() + 10 * Keys::Get().WasPressed("Escape"); }
    int seen = 0;
  };
  const Poller& poller = page_.Add<Poller>();
  Time::SetScale(0);
  Keys::Get().Press("Escape");
  Down(kA);
  Run(0.1f);
  // One press adds 1 and one key adds 10. Seeing either again in a later frame would give 12 or
  // 21.
  EXPECT_EQ(poller.seen, 11);
}

}  // namespace
}  // namespace tolv::engine
