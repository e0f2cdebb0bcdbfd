/*
 * Exercises the engine's object model: life cycle, routines and delayed calls, templates and
 * wiring, scene loading, anchors, tweens and animators. Objects come from YAML, frames are run
 * through the fixture, and what happens is appended to one shared string. Tracer components write
 * to it from their callbacks, and tests add words from their own lambdas. Trace returns the string
 * and empties it, so order and number of events are checked together by comparing text.
 */
#include "engine/anim/animator.h"
#include "engine/scene_fixture.h"

namespace tolv::engine {
namespace {

using testing::HasSubstr;

// Shared by the whole file because components made from YAML have no way to reach the test that
// asked for them.
std::string trace;

// Writes down what happens to it.
class Tracer : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    // Fields and operations listed here can be used by name from YAML, and a name that is not
    // listed is refused there.
    TOLV_FIELDS(label, partner, sound, onPoke, onNumber);
    TOLV_OPERATIONS(Note, Add);
    // Lets "Tracer: a." stand for a description that sets just the label.
    d.Shorthand("label");
  }
  void Note(const std::string& what) { trace += label + what + " "; }
  // The sum goes through Note, so label "y" with 1 and 2 is written as "y3 ".
  void Add(int a, int b) { Note(std::to_string(a + b)); }

  std::string label;
  Ref<Tracer> partner;
  SoundName sound;
  Event<> onPoke;
  Event<int> onNumber;

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};
TOLV_COMPONENT(Tracer);

class Scene : public SceneFixture {
 protected:
  // An earlier test may have left words behind that it never read.
  Scene() { trace.clear(); }
  static std::string Trace() { return std::exchange(trace, {}); }
  // A bare component on an empty object, so that the trace holds only what the test's own lambdas
  // write.
  Component& Host() { return Make("{}").Add<Component>(); }
};

TEST_F(Scene, LifeCycleRunsInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  const Ref<Object> root = &Make("{Tracer: a., children: {b: {Tracer: b.}, c: {active: false, Tracer: c.}}}");
  EXPECT_EQ(Trace(), "a.create b.create a.enable b.enable ");
  Run();
  // An inactive object is not created until it is first shown. Hidden again in the same frame, it
  // never reaches its start.
  root->At("c").Show();
  root->At("c").Hide();
  Run();
  EXPECT_EQ(Trace(), "a.start b.start c.create c.enable c.disable ");
  const Ref<Tracer> child = root->At("b").Get<Tracer>();
  root->Destroy();
  // Destroy takes effect at the end of the frame, so the handle still works here. Afterwards it is
  // empty, and using it throws.
  EXPECT_TRUE(child);
  Run();
  // Disabling runs through the tree before any destroying. The third object was hidden already, so
  // it is destroyed without another disable.
  EXPECT_EQ(Trace(), "a.disable b.disable a.destroy b.destroy c.destroy ");
  EXPECT_FALSE(child);
  EXPECT_THROW(child->Note(""), std::logic_error);
}

TEST_F(Scene, RoutinesAndCallsThatFallDueTogetherFireInTheOrderTheyBegan) {
  Component& host = Host();
  Operation<int> reply;
  host.After(0.1f, [] { trace += "1"; });
  const auto inner = []() -> Routine { co_await WaitSeconds(0.1f); };
  // The wait inside the inner routine begins between the two calls and falls due at the same time,
  // so its "2" must come between "1" and "3".
  host.StartRoutine([&]() -> Routine {
    trace += "0";
    co_await inner();
    trace += "2";
    trace += std::to_string(co_await reply);
  });
  host.After(0.1f, [] { trace += "3"; });
  Run(0.08f);
  EXPECT_EQ(Trace(), "0");
  Run();
  reply.Complete(4);
  Run();
  EXPECT_EQ(Trace(), "1234");
}

TEST_F(Scene, HidingStopsRoutinesButNotDelayedCalls) {
  Component& host = Host();
  host.After(0.1f, [] { trace += "call"; });
  const TaskHandle routine = host.StartRoutine([&]() -> Routine {
    co_await WaitFrame();
    host.Self().Hide();
    // Showing the object again doesn't rescue the routine. It runs on to its next wait, which is
    // why "on " is written, and ends there.
    host.Self().Show();
    trace += "on ";
    co_await WaitFrame();
    trace += "never";
  });
  Run(0.2f);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_EQ(Trace(), "on call");

  host.After(0.1f, [] { trace += " again"; });
  for (int i = 0; i < 2; ++i) {
    host.StartRoutine([&]() -> Routine {
      trace += "|";
      co_await WaitFrame();
      host.StopRoutines();
      trace += "stopped";
      co_await WaitFrame();
      trace += "never";
    });
  }
  Run(0.2f);
  EXPECT_EQ(Trace(), "||stopped again") << "stopping all, from inside one of them, ends the others and spares calls";
}

TEST_F(Scene, TimeScaleZeroHoldsOnlyScaledTime) {
  Component& host = Host();
  host.Every(0.1f, 0.1f, [] { trace += "s"; });
  host.AfterReal(0.1f, [] { trace += "r"; });
  Time::SetScale(0);
  // A whole second passes at scale zero: the real-time call fires, and the repeating one has not
  // moved. The next 0.3 seconds give three repeats.
  Run(1);
  Time::SetScale(1);
  Run(0.3f);
  host.CancelCalls();
  Run(1);
  EXPECT_EQ(Trace(), "rsss");
}

TEST_F(Scene, AnObjectDestroyedInTheMiddleOfItsOwnWorkLeavesNothingRunning) {
  Component& host = Host();
  Event<> event;
  Operation<> reply;
  const auto late = [] { trace += "late"; };
  event.Add(&host, late);
  reply.Then(&host, [&](Done) { late(); });
  host.After(0.2f, late);
  // One tween belongs to the host and moves another object, the next belongs to another object and
  // fades the host. Losing either the owner or the target must stop it.
  tween::Move(&host, &world_.Root().AddChild("other"), {9, 9}, 0.2f).Then(late);
  tween::Fade(&world_.Root(), &host.Self(), 0, 0.2f).Then(late);
  host.StartRoutine([&]() -> Routine {
    // The string lives in the suspended routine, which must be taken down with its locals when the
    // host goes.
    const std::string local(100, 'x');
    co_await WaitFrame();
    host.Self().Destroy();
    co_await reply;
    late();
  });
  Run();
  event.Raise();
  reply.Complete();
  Run(1);
  EXPECT_EQ(Trace(), "");
}

// Each host ends itself from inside a different kind of its own work, and then that work tries to go on.
TEST_F(Scene, AnObjectThatEndsItselfFromItsOwnListenerTweenOrReplyIsHarmless) {
  Event<> event;
  Operation<> reply;
  Component& listener = Host();
  event.Add(&listener, [&] {
    listener.Self().Destroy();
    // A listener added during a raise isn't called by that raise, and by the second raise its
    // owner is gone.
    event.Add(&listener, [] { trace += "added "; });
    trace += "listener ";
  });
  Component& stepper = Host();
  tween::Run(&stepper, 0.1f, [&](float) {
    stepper.Self().Hide();
    stepper.Self().Destroy();
    trace += "step ";
  });
  Component& finisher = Host();
  tween::Fade(&finisher, &finisher.Self(), 0, kFrame).Then([&] {
    finisher.Self().Destroy();
    tween::Fade(&finisher, &finisher.Self(), 1, kFrame).Then([] { trace += "again "; });
    trace += "then ";
  });
  Component& hider = Host();
  hider.StartRoutine([&]() -> Routine {
    co_await tween::Run(&hider, 0.1f, [&](float) { hider.Self().Hide(); });
    trace += "never ";
  });
  Component& asker = Host();
  reply.Then(&asker, [&](Done) {
    asker.Self().Destroy();
    // The operation is already complete and the object lives until the end of the frame, so this
    // is answered at once, before the waiting routine wakes.
    reply.Then(&asker, [](Done) { trace += "answered "; });
  });
  asker.StartRoutine([&]() -> Routine {
    co_await reply;
    trace += "woken ";
    co_await WaitFrame();
    trace += "never ";
  });

  event.Raise();
  reply.Complete();
  Run(0.2f);
  event.Raise();
  reply.Complete();
  EXPECT_EQ(Trace(), "listener answered woken step then ");
}

TEST_F(Scene, AFailingRoutineIsLoggedAndEndsAlone) {
  Component& host = Host();
  host.After(0.02f, [] { trace += "next"; });
  host.StartRoutine([]() -> Routine {
    // Using an empty handle throws. The exception ends this routine and goes to the log, and the
    // call due in the same frame still fires.
    Ref<Object>()->Hide();
    co_return;
  });
  Run();
  // Taking the error also clears it; left in place, it would fail the test when the fixture is
  // destroyed.
  EXPECT_THAT(TakeErrors(), HasSubstr("empty handle to Object"));
  EXPECT_EQ(Trace(), "next");
}

TEST_F(Scene, TemplatesTakeParametersAndOverridesAndWiringFindsTheNearestName) {
  // The parameter calls is empty by default and adds nothing to the list. Writing "onPoke+"
  // appends to the template's list instead of replacing it, and "spare: false" removes that child.
  const TemporaryContent content({{"pages/hall.yaml", R"(
templates:
  pair:
    params: {tag: x, calls: ~}
    children:
      left: {Tracer: {label: "${tag}:", partner: right, onPoke: [right.Add(1, 2), $calls], onNumber: Note(*)}}
      right: {Tracer: $tag}
      spare: {}
children:
  one: {use: pair}
  two: {use: pair, with: {tag: y, calls: [one.right.Note(far)]}, children: {spare: false}}
  two.left: {Tracer: {onPoke+: [self.Hide, Tracer.Note(any)]}}
)"}});
  world_.LoadScene("hall");
  Run();
  // Throws away the notes from creating and starting the scene.
  Trace();
  Tracer& left = *world_.Scene().At("two.left").Get<Tracer>();
  // Both copies have a child called right, and the nearest one is chosen, whose tag is y.
  EXPECT_EQ(left.partner->label, "y");
  EXPECT_FALSE(world_.Scene().Find("two.spare"));
  left.onNumber.Raise(7);
  left.onPoke.Raise();
  // The star passes on the raised 7. The object hides itself halfway through the list, and the
  // operation after that still runs.
  EXPECT_EQ(Trace(), "y:7 y3 xfar y:disable y:any ");
}

TEST_F(Scene, AFaultySceneIsRefusedWithFileLineAndNameAndTheOldOneStays) {
  const std::pair<std::string, std::string> cases[] = {
      {"Tracer: {colour: red}", "unknown field 'colour'"},
      {"Tracker: {}", "unknown component 'Tracker'"},
      {"Tracer: {partner: nobody}", "unknown object 'nobody'"},
      {"Tracer: {onPoke: Jump(1)}", "unknown operation 'Jump'"},
      {"Tracer: {onPoke: 'Add(1, two)'}", "expected a whole number"},
      {"Tracer: {sound: kazoo}", "unknown sound 'kazoo'"},
      {"children: {a.b: {}}", "unknown object 'a'"},
      {"use: nothing", "unknown template 'nothing'"},
  };
  const Ref<Object> old = &Make("{}");
  for (const auto& [line, message] : cases) {
    const TemporaryContent content({{"pages/bad.yaml", "angle: 0\n" + line}});
    const SceneLoad load = world_.LoadScene("bad");
    Run();
    EXPECT_FALSE(load.Result());
    EXPECT_THAT(TakeErrors(), HasSubstr("pages/bad.yaml:2: " + message));
  }
  EXPECT_TRUE(old);
  EXPECT_EQ(world_.Root().ChildCount(), 1);
}

TEST_F(Scene, LoadsMayBeHeldOrAdditiveAndSpareKeptObjects) {
  const TemporaryContent content({{"pages/a.yaml", "{}"}, {"pages/b.yaml", "{}"}});
  const Ref<Object> kept = &Make("{}");
  const Ref<Object> plain = &Make("{}");
  kept->KeepAcrossScenes();
  const SceneLoad load = world_.LoadScene("a").Hold();
  Run(0.1f);
  // A held load gets as far as ready and goes no further, so the old scene is still there.
  EXPECT_EQ(load.Progress(), SceneLoad::kReady);
  EXPECT_TRUE(plain);
  load.Release();
  world_.LoadScene("b", World::Mode::kAdditive);
  // One frame finishes both loads in the order they were asked for. The additive one joins without
  // taking over the scene's name.
  Run();
  EXPECT_TRUE(kept && !plain && world_.IsSceneLoaded("b"));
  EXPECT_EQ(world_.SceneName(), "a");
}

TEST_F(Scene, ParsedFilesAreKeptWhileTheScenesInUseNeedThem) {
  const TemporaryContent content(
      {{"pages/a.yaml", "Tracer: a1"}, {"pages/b.yaml", "use: kit/row"}, {"kit/row.yaml", "Tracer: row1"}});
  const auto label = [&](const std::string& scene) {
    world_.LoadScene(scene);
    Run();
    return world_.Scene().Get<Tracer>()->label;
  };
  // Loading b lets go of a's file, so its new text is read on the next visit. The file that b uses
  // is in use all along and keeps its old text.
  EXPECT_EQ(label("a"), "a1");
  EXPECT_EQ(label("b"), "row1");
  content.Replace("pages/a.yaml", "Tracer: a2");
  content.Replace("kit/row.yaml", "Tracer: row2");
  // The scene in use keeps its files; the one left behind is read again.
  EXPECT_EQ(label("b"), "row1");
  EXPECT_EQ(label("a"), "a2");
}

TEST_F(Scene, AnchorsPlaceAndReparentingKeepsTheWorldPose) {
  Object& root = Make(R"(
anchor: fill
children:
  corner: {anchor: top_left, at: [10, -10], size: [100, 50]}
  turned: {at: [300, 0], angle: 90, scale: 2, active: false})");
  Object& corner = root.At("corner");
  // The page's top left is (-960, 540). The anchor places the object's own top left 10 units in
  // from there, at (-950, 530).
  const Rect bounds{{-950, 480}, {-850, 530}};
  EXPECT_EQ(corner.WorldBounds(), bounds);
  corner.SetParent(root.At("turned"));
  EXPECT_FALSE(corner.IsVisible());
  EXPECT_LT(Distance(corner.WorldBounds().min, bounds.min) + Distance(corner.WorldBounds().max, bounds.max), 0.01f);
  // To keep facing as before under a parent turned by 90, the object's own angle becomes -90,
  // given as 270.
  EXPECT_NEAR(corner.Angle(), 270, 0.01f);
}

TEST_F(Scene, ATweenReadsItsStartWhenItsDelayEndsAndEasesOut) {
  Object& object = Make("{}");
  const Tween move = tween::MoveX(&object, &object, 200, 0.4f).Delay(0.2f).Then([] { trace += "done"; });
  Run(0.1f);
  // Set while the delay is still running, so the tween must start from 100 and not from 0.
  object.position.x = 100;
  Run(0.3f);
  // Half the time has passed, and easing out gives 1 - 0.5 * 0.5 = 0.75 of the way from 100 to
  // 200.
  EXPECT_NEAR(object.position.x, 175, 0.1f);
  Run(0.2f);
  EXPECT_EQ(object.position.x, 200);
  EXPECT_FALSE(move.IsRunning());
  EXPECT_EQ(Trace(), "done");
}

TEST_F(Scene, AHiddenAnimatorNeitherAdvancesNorFiresAndAJumpIsSilent) {
  Object& box = Make(R"(
Tracer: {}
Animator:
  triggers: {Open: open}
  clips:
    open: {length: 1, ease: linear, tracks: {lid.y: [0, 100]}, events: {0.5: Note(half)}, onEnd: Note(end)}
    shut: {length: 1, tracks: {lid.y: [100, 0]}, onEnd: Note(shut)}
children: {lid: {at: [0, 7]}})");
  Animator& animator = *box.Get<Animator>();
  animator.SetTrigger("Open");
  Run(0.4f);
  box.Hide();
  Trace();
  Run(1);
  // Track values are added to the resting height: 40 after 0.4 seconds, plus 7. The second spent
  // hidden changes nothing.
  EXPECT_NEAR(box.At("lid").position.y, 47, 0.01f);
  box.Show();
  Run(0.6f);
  // The jump takes the clip's last value, 0 above the resting height, and doesn't raise its end
  // event.
  animator.JumpToEnd("shut");
  Run(2);
  EXPECT_EQ(Trace(), "enable half end ");
  EXPECT_NEAR(box.At("lid").position.y, 7, 0.01f);
}

}  // namespace
}  // namespace tolv::engine
