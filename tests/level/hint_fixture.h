/*
 * Sets up a small level of two rooms in YAML and plays it for the hint tests the way a player
 * would. Open builds the level with a short text table. Press taps the hint button and hands on to
 * Marked, which names the object under the marker, so a test can state a hint's outcome as one
 * word. Use carries the hint out. ProblemsWith builds the same YAML as a separate page and returns
 * what the builder complains of.
 */
#pragma once

#include "level/interaction/hints/base_hint_manager.h"
#include "level/level_fixture.h"

namespace tolv::level {

// Two rooms. The hall has a key and a desk to zoom into, with a coin in it; the key opens a chest in the cellar.
inline constexpr char kHintLevel[] = R"(
templates:
  thing: {size: [160, 160], Image: kit/ui/slot, Button: }
BaseLevelManager: {BGs: [hall, cellar]}
TaskManager: {TaskTexts: [first, second]}
children:
  hall:
    children:
      key: {use: thing, at: [-400, 0]}
      desk: {use: thing}
      stairs: {use: thing, at: [400, 0], Button: {onClick: BaseLevelManager.ChangeToBG(1)}}
  cellar:
    children:
      chest: {size: [200, 200], at: [300, -100], Image: kit/ui/slot}
      lamp: {use: thing, active: false}
  desk_shot:
    use: kit/templates/level/zoom_shot
    children:
      coin: {use: thing, at: [-200, 100]}
  interaction:
    ZoomShotManager: {zoomShots: [{UniqueID: 7, TriggerButton: desk, ZoomShotObject: desk_shot}]}
    InventoryObjectManager:
      InventoryObject:
        - {sprite: kit/ui/icons/key, Collectables: [{TriggerButton: key}]}
        - {sprite: kit/ui/icons/star, Collectables: [{TriggerButton: coin}]}
    AnimationManager:
      animations:
        - UniqueID: 3
          AnimationTypes:
            - {animationTriggerType: DragDrop, InventoryUniqueID: 0, target: chest, CanDragDrop: true, HintUniqueID: 4}
  hints:
    BaseHintManager:
      HintBGStartIndex: [0, 4, 5]
      hintClueObjects:
        - {UniqueID: 0, hintType: DirectCollect, button: key, IsLast: true}
        - {UniqueID: 1, hintType: ZoomShot, button: desk, NextHintID: 2}
        - {UniqueID: 2, hintType: DirectCollect, button: coin, IsLast: true, OrderIDs: [2, 1]}
        - {UniqueID: 3, hintType: BG, button: stairs}
        - UniqueID: 4
          hintType: Inventory
          InventoryObjectUniqueID: 0
          button: chest
          IsLast: true
          RedirectHints: [{HintID: 0, IsRedirect: true}]
)";

class HintFixture : public LevelFixture {
 protected:
  // `more` goes on from the last hint, and then from the root's children.
  void Open(const std::string& more = "") { OpenLevel(kHintLevel + more, "first,A\nsecond,B\nwhy,Look in the desk\n"); }

  static BaseHintManager& Hints() { return *Hub().baseHintManager; }
  static HintClueObjects& Hint(int id) { return *Hints().GetHintClueObject(id); }

  // Runs on for four seconds, so that the movement a tap sets off is over before the next press.
  void Use(std::string_view path) {
    Tap(path);
    Run(4);
  }
  // The name of what lies under the marker.
  static std::string Marked() {
    if (!At("hint_marker").IsVisible()) return "nothing";
    // Asks what a touch at the marker would reach. A visible marker that hits no object gives "a
    // bare place", which keeps a misplaced marker apart from a hidden one.
    const Object* under = Pointer::Get().TargetAt(At("hint_marker").WorldPosition());
    return under ? under->name : "a bare place";
  }
  std::string Press() {
    Tap("hint_button");
    return Marked();
  }
  // What is wrong with the level.
  static std::string ProblemsWith(const std::string& more) {
    // kHintLevel ends inside the hintClueObjects list, so `more` can append records at the same
    // indentation.
    const TemporaryContent faulty{{"pages/faulty.yaml", std::string("use: kit/templates/level\n") + kHintLevel + more}};
    Problems problems;
    // A scene may be built in spite of its problems; it is destroyed so that it does not stay
    // under the root.
    if (Object* built = BuildScene("pages/faulty", World::Get().Root(), problems)) built->Destroy();
    return problems.Text();
  }
};

}  // namespace tolv::level
