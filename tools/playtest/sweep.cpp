#include "playtest/sweep.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "data/records/entries.h"
#include "engine/assets/content.h"
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/stage.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/format/lens.h"
#include "level/format/level_plan.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/frames/frame.h"
#include "playtest/child.h"
#include "playtest/drawn_at.h"
#include "playtest/solver.h"
#include "playtest/stopwatch.h"

namespace tolv::playtest {
namespace {

namespace fs = std::filesystem;

// Between the taps of the grid, in the world's units (the screen is 1920 wide).
constexpr float kGrid = 24;
// A thing that is on top at fewer points of the grid is too small to count.
constexpr int kLeastPoints = 4;
// Taps on a thing that has not answered: the first time it is seen, and each time after.
constexpr int kFirstTaps = 8;
constexpr int kLaterTaps = 3;
// An answer begins within so many frames of the finger's lifting.
constexpr int kWatchFrames = 12;
// What moves or sounds by itself in so many frames is no answer.
constexpr int kRestlessFrames = 40;
// After an answer: frames in a row with nothing moving, and the most to wait for them.
constexpr int kQuietFrames = 6;
constexpr int kMostQuietFrames = 300;
constexpr float kOpeningSeconds = 4;
// Longer than any remark stays: a line stands 1 s and 60 ms a character, so 16 s outlasts one of 240 characters.
constexpr float kReadingSeconds = 16;
constexpr char kWallList[] = "kit/wall.yaml";

using Saves = std::map<fs::path, std::string>;

Saves ReadSaves(const fs::path& folder) {
  Saves saves;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() == ".json") saves[entry->path()] = ReadFile(entry->path()).value_or("");
  }
  return saves;
}

void WriteSaves(const fs::path& folder, const Saves& saves) {
  for (const auto& [file, bytes] : ReadSaves(folder)) {
    if (!saves.contains(file)) fs::remove(file);
  }
  for (const auto& [file, bytes] : saves) {
    if (ReadFile(file) != bytes) std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
}

Rect Around(const Rect& rect, Vec2 point) {
  return {{std::min(rect.min.x, point.x), std::min(rect.min.y, point.y)},
          {std::max(rect.max.x, point.x), std::max(rect.max.y, point.y)}};
}

// Where the player is: a room, a close-up or a panel, and the objects that belong to it.
struct View {
  std::string key;
  std::vector<const Object*> roots;
  // The stages that a close-up shows through a lens.
  std::vector<const Object*> lensStages;
  // The close-ups to open again, outermost first, and the panel.
  std::vector<std::string> zoomShots;
  std::string panel;
};

struct Thing {
  std::string view;
  std::string path;  // In the scene, and after a '#' the piece of its picture.
  std::string name;  // As the list shows it.
  std::string picture;
  bool wall = false;
  bool answered = false;
  bool tried = false;
  int sight = 0;  // The first in which it was seen.
  Rect pixels;    // Where it is on that sight's picture.
};

// How the drawn objects of a view stand, to tell motion and change.
struct Pose {
  Affine toWorld;
  Rect rect;
  float alpha = 0;
  std::string picture;
  int layer = 0;
  bool operator==(const Pose&) const = default;
};

class Sweeper {
 public:
  Sweeper(Driver& driver, int level, fs::path folder)
      : driver_(driver), level_(level), folder_(std::move(folder)), solver_(driver, level) {
    fs::create_directories(folder_);
    for (const fs::path& old : {folder_ / "silent.md"}) fs::remove(old);
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().extension() == ".png") fs::remove(entry.path());
    }
    ReadWall();
    Audio::Get().played.Add(&listening_, [this](const std::string& sound) { heard_.push_back(sound); });
  }

  SweepResult Run() {
    for (;;) {
      solver_.Settle();
      if (solver_.IsCompleted()) break;
      FollowZoomShots();
      if (solver_.CanPressHint()) LookAround();
      solver_.Play(1);
    }
    if (std::getenv("TOLV_VERBOSE")) fmt::print(stderr, "{} restores in {:.1f} s\n", restores_, restoring_);
    return Finish();
  }

 private:
  level::BaseLevelManager& Hub() const { return solver_.Hub(); }

  void ReadWall() {
    Problems ignored;
    if (const auto text = Content::Read(kWallList)) {
      // Held here: a loop over the items of the parsed list itself would outlive it.
      const Value names = Value::ParseYaml(*text, kWallList, ignored);
      for (const Value& name : names.Items()) wallPictures_.insert("kit/" + name.Text());
    }
    const std::string file = fmt::format("levels/{}/level.yaml", level_);
    const auto text = Content::Read(file);
    if (!text) return;
    Value document = Value::ParseYaml(*text, file, ignored);
    if (document.Take("format").Text() != "level") return;
    document.Take("templates");
    const level::format::LevelPlan plan(document, ignored);
    for (int thing = 0; thing < std::ssize(plan.things); ++thing) {
      if (plan.things[thing].wall) wallPaths_.insert(plan.PathOf(level::format::Target{thing, ""}));
    }
  }

  bool IsWall(const Object& object, const std::string& picture) const {
    if (wallPictures_.contains(picture)) return true;
    const std::string path = object.Path();
    return std::ranges::any_of(wallPaths_, [&](const std::string& wall) {
      return path.ends_with("." + wall) || path.find("." + wall + ".") != std::string::npos;
    });
  }

  // Keeps the chain of open close-ups, to open them again after the game has been reopened.
  void FollowZoomShots() {
    const level::ZoomShots* open = Hub().zoomShotManager ? Hub().zoomShotManager->OpenedZoomShot.Get() : nullptr;
    if (!open) return chain_.clear();
    const auto known = std::ranges::find(chain_, open->Name);
    if (known != chain_.end()) return (void)chain_.erase(known + 1, chain_.end());
    chain_.push_back(open->Name);
  }

  View Current() const {
    View view;
    const level::BaseLevelManager& hub = Hub();
    const level::InnerPanels* panel = hub.innerPanelManager ? hub.innerPanelManager->OpenedInnerPanel.Get() : nullptr;
    const level::ZoomShots* zoom = hub.zoomShotManager ? hub.zoomShotManager->OpenedZoomShot.Get() : nullptr;
    if (zoom) view.zoomShots = chain_;
    if (panel && panel->InnerPanel) {
      view.key = "panel " + panel->Name;
      view.panel = panel->Name;
      view.roots.push_back(panel->InnerPanel.Get());
    } else if (zoom && zoom->ZoomShotObject) {
      view.key = "close-up " + zoom->Name;
      view.roots.push_back(zoom->ZoomShotObject.Get());
      for (const level::Lens* lens : zoom->ZoomShotObject->FindAllBelow<level::Lens>()) {
        if (lens->stage) view.lensStages.push_back(lens->stage.Get());
      }
    } else if (const Object* room = data::EntryAt(hub.BGs, hub.CurrentBGIndex).Get()) {
      view.key = "room " + room->name;
      view.roots.push_back(room);
    }
    return view;
  }

  static bool IsInView(const Object& object, const View& view) {
    return std::ranges::any_of(view.roots, [&](const Object* root) { return object.IsUnder(*root); });
  }

  // The thing that a player would take to be tapped at this point, or null for the frame, the HUD and the like.
  std::optional<std::string> ThingAt(Vec2 point, const View& view, Hit* found = nullptr) {
    const Hit hit = TopAt(point, samples_);
    if (!hit.object || hit.object->Get<Label>()) return std::nullopt;
    const Object* object = hit.object;
    // A lens shows the room's own objects, which then belong to the close-up.
    const bool inRoom = IsInView(*object, view) || IsSeenThroughLens(*object, view);
    if (!inRoom) return std::nullopt;
    if (object->name.starts_with("layer") && object->Parent()) object = object->Parent();
    const std::string path = object->Path();
    for (const std::string_view part : {".spots.", ".light.", ".glint", ".eye_catch"}) {
      if (path.find(part) != std::string::npos) return std::nullopt;
    }
    if (object->name == "vignette" || (object->name == "backdrop" && hit.piece.empty())) return std::nullopt;
    // The interface's buttons and panels answer as controls do; only what is drawn for the story counts.
    if (hit.picture.starts_with("kit/ui/")) return std::nullopt;
    if (found) *found = hit;
    return hit.piece.empty() ? path : path + "#" + hit.piece;
  }

  static bool IsSeenThroughLens(const Object& object, const View& view) {
    return std::ranges::any_of(view.lensStages, [&](const Object* stage) { return object.IsUnder(*stage); });
  }

  std::string ShortName(const std::string& path) const {
    static const std::vector<std::string> kCut = {".stage.", "zoom_shots.", "inner_panels.", "rooms."};
    std::string name = path;
    if (const size_t stage = name.find(".stage."); stage != std::string::npos) return name.substr(stage + 7);
    const std::string scene = World::Get().SceneName() + ".";
    if (name.starts_with(scene)) name.erase(0, scene.size());
    return name;
  }

  std::map<const Object*, Pose> Poses(const View& view) const {
    std::map<const Object*, Pose> poses;
    for (const DrawContext& shown : World::Get().DrawOrder()) {
      const Object& object = *shown.object;
      if (object.Get<Label>() || !(IsInView(object, view) || IsSeenThroughLens(object, view))) continue;
      // A glint twinkles now and then, whatever is tapped.
      if (object.name == "glint" || (object.Parent() && object.Parent()->name == "glint")) continue;
      // So does what draws the eye to a thing that has opened.
      if (object.name == "eye_catch" || (object.Parent() && object.Parent()->name == "eye_catch")) continue;
      const Image* image = object.Get<Image>();
      Pose pose{shown.toWorld, shown.rect, shown.alpha, image ? std::string(image->picture) : std::string(),
                image ? image->layer : 0};
      poses[&object] = std::move(pose);
    }
    return poses;
  }

  static std::set<const Object*> Changed(const std::map<const Object*, Pose>& before,
                                         const std::map<const Object*, Pose>& after) {
    std::set<const Object*> changed;
    for (const auto& [name, pose] : after) {
      const auto old = before.find(name);
      if (old == before.end() || !(old->second == pose)) changed.insert(name);
    }
    for (const auto& [name, pose] : before) {
      if (!after.contains(name)) changed.insert(name);
    }
    return changed;
  }

  std::string StateOf() const {
    if (solver_.IsCompleted() || !World::Get().Scene().Get<level::BaseLevelManager>()) return "left";
    return ToJson(Hub().Record()) + "|" + Current().key;
  }

  // Taps the grid over the place, if it looks as it has not looked before.
  void LookAround() {
    View view = Current();
    if (view.key.empty()) return;
    LookAtScreen(view);
    std::map<std::string, std::vector<Vec2>> points;
    const Rect screen = World::Get().Root().LocalRect();
    std::map<std::string, Hit> hits;
    for (float y = screen.min.y + kGrid / 2; y < screen.max.y; y += kGrid) {
      for (float x = screen.min.x + kGrid / 2; x < screen.max.x; x += kGrid) {
        Hit hit;
        if (const auto thing = ThingAt({x, y}, view, &hit)) {
          points[*thing].push_back({x, y});
          hits.emplace(*thing, hit);
        }
      }
    }
    std::erase_if(points, [](const auto& entry) { return std::ssize(entry.second) < kLeastPoints; });
    std::string look = view.key;
    for (const auto& [thing, at] : points) look += "|" + thing;
    if (!looks_.insert(look).second) return;
    const int sight = ++sights_;
    const std::string picture = fmt::format("{:02}_{}.png", sight, Slug(view.key));
    bool newThings = false;
    for (const auto& [path, at] : points) {
      const std::string key = view.key + "|" + path;
      if (things_.contains(key)) continue;
      newThings = true;
      const Hit& hit = hits.at(path);
      const size_t hash = path.find('#');
      Thing thing{
          .view = view.key,
          .path = path,
          .name = ShortName(path.substr(0, hash)) + (hash == std::string::npos ? "" : "." + path.substr(hash + 1)),
          .picture = hit.picture,
          .wall = IsWall(*hit.object, hit.picture),
          .sight = sight};
      Rect bounds{at.front(), at.front()};
      for (const Vec2 point : at) bounds = Around(bounds, point);
      bounds = bounds.Grown(kGrid / 2);
      const Vec2 a = driver_.GetWindow().ToWindow(bounds.min);
      const Vec2 b = driver_.GetWindow().ToWindow(bounds.max);
      thing.pixels = Around({a, a}, b);
      things_.emplace(key, std::move(thing));
    }
    std::vector<std::pair<std::string, std::vector<Vec2>>> untried;
    for (auto& [path, at] : points) {
      const Thing& thing = things_.at(view.key + "|" + path);
      if (!thing.answered) untried.emplace_back(path, Spread(at, thing.sight == sight ? kFirstTaps : kLaterTaps));
    }
    if (untried.empty()) return;
    if (newThings) driver_.Shot(folder_ / picture), pictures_[sight] = picture;

    const Saves saves = ReadSaves(driver_.DataFolder());
    const std::string state = StateOf();
    FindRestless(view);
    bool dirty = false;
    for (const auto& [path, at] : untried) {
      Thing& thing = things_.at(view.key + "|" + path);
      for (const Vec2 point : at) {
        if (thing.answered) break;
        if (ThingAt(point, view) != path) continue;
        ++taps_;
        thing.tried = true;
        const std::vector<std::string> before = Lines();
        const bool answered = TapAndWatch(point, view);
        if (std::getenv("TOLV_VERBOSE")) {
          fmt::print(stderr, "{} tap {} at {:.0f},{:.0f}: {}\n", view.key, path, point.x, point.y, answered);
        }
        if (!answered) continue;
        thing.answered = true;
        // Once what the tap set going has come to rest: a line that came with a close-up is placed as the close-up's
        // words come into view.
        SettleAfter(view);
        LookAtScreen(view);
        // The same line again, from the next tap, would not be told from this one.
        driver_.WaitFor([&] { return Lines() == before; }, kReadingSeconds);
        if (StateOf() == state && solver_.CanPressHint()) {
          dirty = true;
          continue;
        }
        // The objects are made anew, and so is what moves by itself.
        if (!Restore(saves, view)) return;
        view = Current();
        FindRestless(view);
        dirty = false;
      }
    }
    if (dirty || StateOf() != state) Restore(saves, view);
  }

  // The rules that hold for what is on screen at any moment.
  void LookAtScreen(const View& view) {
    LookAtRemark(view);
    LookAtFrames(view);
  }

  // The line of remarks stands over no text of the close-up, panel or riddle on screen, such as its instruction.
  void LookAtRemark(const View& view) {
    const Object* line = World::Get().Scene().Find("remark_line");
    if (!line || !line->IsVisible()) return;
    const Rect box = line->WorldBounds();
    const Label* words = line->FindBelow<Label>();
    for (const DrawContext& shown : World::Get().DrawOrder()) {
      const Object& object = *shown.object;
      const Label* label = object.Get<Label>();
      if (!label || object.IsUnder(*line) || label->PlainText().empty() || shown.alpha < 0.3f) continue;
      // The words of a close-up, a panel or a riddle; a room's own drawn signs are the room's picture.
      const bool closeUp = !view.zoomShots.empty() || !view.panel.empty();
      if (!(closeUp && IsInView(object, view)) && !object.FindAbove<level::Frame>()) continue;
      if (!box.Overlaps(shown.toWorld.Bounds(shown.rect))) continue;
      const std::string key = view.key + "|" + object.Path();
      if (covered_.contains(key)) continue;
      covered_[key] = fmt::format("{}: the remark \"{}\" over `{}` (\"{}\")", view.key, words ? words->PlainText() : "",
                                  ShortName(object.Path()), label->PlainText());
    }
  }

  // A riddle on screen says its rule and has How to play, the hint and the reset beside it, from its first opening.
  void LookAtFrames(const View&) {
    for (const level::Frame* frame : World::Get().Scene().FindAllBelow<level::Frame>()) {
      if (!frame->IsLive() || frame->IsDecided() || frame->isCompleted) continue;
      const Object* board = frame->Self().Find("board");
      if (!board || !board->IsVisible() || !Pointer::Get().PointOn(*board)) continue;
      const std::string path = frame->Self().Path();
      if (bare_.contains(path)) continue;
      std::vector<std::string> missing;
      if (!frame->instruction || !frame->instruction->Self().IsVisible() || frame->instruction->PlainText().empty()) {
        missing.emplace_back("its rule");
      }
      // Every kind has the hint; How to play and the reset where its kind offers them (a hidden-object game has
      // nothing to reset, and its list is its rule).
      for (const std::string_view tool : {"rules", "help", "reset"}) {
        const Object* button = frame->Self().Find(fmt::format("tools.{}", tool));
        if (button ? !button->IsVisible() : tool == "help") missing.emplace_back(tool);
      }
      if (!missing.empty()) bare_[path] = fmt::format("`{}`: without {}", ShortName(path), Join(missing, ", "));
    }
  }

  // What moves or sounds by itself is no answer.
  void FindRestless(const View& view) {
    restless_.clear();
    auto before = Poses(view);
    const auto labels = Labels();
    heard_.clear();
    for (int frame = 0; frame < kRestlessFrames; ++frame) {
      driver_.Step();
      auto now = Poses(view);
      for (const Object* moved : Changed(before, now)) restless_.insert(moved);
      before = std::move(now);
    }
    // A clock's label ticks once a second.
    for (const auto& [path, text] : Labels()) {
      if (labels.contains(path) && labels.at(path) != text) ticking_.insert(path);
    }
    ambient_ = {heard_.begin(), heard_.end()};
  }

  // Taps at the point and watches for any answer.
  bool TapAndWatch(Vec2 point, const View& view) {
    const bool answered = Watch(point, view);
    if (std::getenv("TOLV_VERBOSE")) fmt::print(stderr, "  because {}\n", because_);
    return answered;
  }

  bool Watch(Vec2 point, const View& view) {
    because_ = "nothing";
    const std::string state = StateOf();
    const std::vector<std::string> textsBefore = Lines();
    const std::set<std::string> shown(textsBefore.begin(), textsBefore.end());
    const std::map<const Object*, Pose> poses = Poses(view);
    heard_.clear();
    driver_.Tap(point);
    for (int frame = 0;; ++frame) {
      for (const std::string& sound : heard_) {
        if (!ambient_.contains(sound)) return because_ = "sound " + sound, true;
      }
      for (const std::string& text : Lines()) {
        if (!shown.contains(text)) return because_ = "line " + text, true;
      }
      if (StateOf() != state) return because_ = "change", true;
      for (const Object* moved : Changed(poses, Poses(view))) {
        // Gone, it may have been destroyed.
        if (!restless_.contains(moved)) return because_ = "motion of " + Named(moved, poses), true;
      }
      if (frame >= kWatchFrames) return false;
      driver_.Step();
    }
  }

  // The texts on the screen, but for those that change by themselves, such as a clock's.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const Label* label : driver_.Labels()) {
      const std::string path = label->Self().Path();
      if (!ticking_.contains(path) && path.find(".hud_time") == std::string::npos) lines.push_back(label->PlainText());
    }
    return lines;
  }

  std::map<std::string, std::string> Labels() const {
    std::map<std::string, std::string> labels;
    for (const Label* label : driver_.Labels()) labels[label->Self().Path()] = label->PlainText();
    return labels;
  }

  // The path of an object that moved, if it is still there.
  static std::string Named(const Object* moved, const std::map<const Object*, Pose>& before) {
    for (const DrawContext& shown : World::Get().DrawOrder()) {
      if (shown.object == moved) return shown.object->Path();
    }
    return before.contains(moved) ? "something that went" : "something";
  }

  // Waits for what the tap set moving to come to rest.
  void SettleAfter(const View& view) {
    auto before = Poses(view);
    for (int frame = 0, quiet = 0; frame < kMostQuietFrames && quiet < kQuietFrames; ++frame) {
      driver_.Step();
      if (solver_.IsCompleted()) return;
      auto now = Poses(view);
      const bool moving =
          std::ranges::any_of(Changed(before, now), [&](const Object* moved) { return !restless_.contains(moved); });
      quiet = moving ? 0 : quiet + 1;
      before = std::move(now);
    }
  }

  // Takes the game back to the saved files and to the view. False if the view cannot be reached again.
  bool Restore(const Saves& saves, const View& view) {
    ++restores_;
    const Stopwatch timing;
    const bool reached = Reach(saves, view);
    restoring_ += timing.Seconds();
    return reached;
  }

  bool Reach(const Saves& saves, const View& view) {
    WriteSaves(driver_.DataFolder(), saves);
    solver_.Reopen();
    solver_.Settle();
    for (const std::string& name : view.zoomShots) {
      if (!OpenAgain(Hub().zoomShotManager ? Hub().zoomShotManager->FindZoomShot(name) : nullptr, [&] {
            const auto* open = Hub().zoomShotManager->OpenedZoomShot.Get();
            return open && open->Name == name;
          }))
        return Lost(view);
    }
    if (!view.panel.empty()) {
      level::InnerPanels* panel = nullptr;
      for (level::InnerPanels& each : Hub().innerPanelManager->innerPanels) {
        if (each.Name == view.panel) panel = &each;
      }
      if (!OpenAgain(panel, [&] {
            const auto* open = Hub().innerPanelManager->OpenedInnerPanel.Get();
            return open && open->Name == view.panel;
          }))
        return Lost(view);
    }
    solver_.Settle();
    FollowZoomShots();
    if (Current().key != view.key) return Lost(view);
    return true;
  }

  bool OpenAgain(level::CloseUp* closeUp, const std::function<bool()>& open) {
    if (!closeUp || !closeUp->TriggerButton) return false;
    const Ref<Object> trigger = &closeUp->TriggerButton->Self();
    std::optional<Vec2> point;
    if (!driver_.WaitFor([&] { return trigger && (point = Pointer::Get().PointOn(*trigger)); }, kOpeningSeconds)) {
      return false;
    }
    driver_.Tap(*point);
    if (!driver_.WaitFor(open, kOpeningSeconds)) return false;
    solver_.Settle();
    return true;
  }

  bool Lost(const View& view) {
    lost_.insert(view.key);
    return false;
  }

  static std::vector<Vec2> Spread(std::vector<Vec2> points, int count) {
    Vec2 middle;
    for (const Vec2 point : points) middle = middle + point;
    middle = middle / static_cast<float>(points.size());
    std::vector<Vec2> chosen;
    const auto nearest =
        std::ranges::min_element(points, [&](Vec2 a, Vec2 b) { return Distance(a, middle) < Distance(b, middle); });
    chosen.push_back(*nearest);
    points.erase(nearest);
    const int more = std::min<int>(count - 1, static_cast<int>(points.size()));
    for (int index = 0; index < more; ++index) {
      chosen.push_back(points[static_cast<size_t>(index) * points.size() / static_cast<size_t>(more)]);
    }
    return chosen;
  }

  static std::string Slug(const std::string& text) {
    std::string slug;
    for (const char letter : text) slug += std::isalnum(static_cast<unsigned char>(letter)) ? letter : '_';
    return slug;
  }

  SweepResult Finish() {
    SweepResult result{.level = level_,
                       .sights = sights_,
                       .taps = taps_,
                       .covered = static_cast<int>(covered_.size()),
                       .bare = static_cast<int>(bare_.size())};
    std::map<int, std::vector<const Thing*>> bySight;
    int untried = 0;
    for (const auto& [key, thing] : things_) {
      if (thing.answered) continue;
      if (!thing.tried) {
        ++untried;
        continue;
      }
      bySight[thing.sight].push_back(&thing);
      if (!thing.wall) ++result.silent;
    }
    std::string list = fmt::format("# Level {}: {} silent\n\n", level_, result.silent);
    list += fmt::format(
        "Every drawn thing that gave no answer (no line, sound, motion or change) to {} taps in {} rooms and "
        "close-ups, each in each of its looks. Things marked *wall* are plainly part of the wall and need not answer; "
        "they are not counted.\n",
        taps_, sights_);
    if (untried > 0) {
      list +=
          fmt::format("\n{} things were never tapped, for {} could not be opened again after a tap changed the game.\n",
                      untried, Join({lost_.begin(), lost_.end()}, ", "));
    }
    for (auto& [sight, things] : bySight) {
      const std::string& picture = pictures_[sight];
      list += fmt::format("\n## {} ({})\n\n", things.front()->view, picture);
      std::ranges::sort(things, [](const Thing* a, const Thing* b) {
        return std::pair(a->pixels.min.y, a->pixels.min.x) < std::pair(b->pixels.min.y, b->pixels.min.x);
      });
      std::optional<Bitmap> shot;
      if (!picture.empty()) shot = Bitmap::FromPng(ReadFile(folder_ / picture).value_or(""));
      int number = 0;
      for (const Thing* thing : things) {
        ++number;
        list += fmt::format("{}. `{}`: {}{}\n", number, thing->name,
                            thing->picture.empty() ? "a plain area" : thing->picture, thing->wall ? " (*wall*)" : "");
        if (shot) Mark(*shot, thing->pixels, number, thing->wall);
      }
      if (shot && !shot->SavePng(folder_ / picture)) throw Failure("cannot write " + (folder_ / picture).string());
    }
    for (const auto& [sight, picture] : pictures_) {
      if (!bySight.contains(sight)) fs::remove(folder_ / picture);
    }
    if (!covered_.empty()) {
      list += fmt::format("\n## Remarks over a close-up's text: {}\n\n", covered_.size());
      for (const auto& [key, what] : covered_) list += "- " + what + "\n";
    }
    if (!bare_.empty()) {
      list += fmt::format("\n## Riddles shown without their rule or buttons: {}\n\n", bare_.size());
      for (const auto& [key, what] : bare_) list += "- " + what + "\n";
    }
    list += "\n" + SweepLine(result) + "\n";
    if (!ReplaceFile(folder_ / "silent.md", list)) throw Failure("cannot write " + (folder_ / "silent.md").string());
    return result;
  }

  // A frame around the thing and its number in the list.
  static void Mark(Bitmap& bitmap, const Rect& where, int number, bool wall) {
    const std::uint32_t ink = wall ? 0xff3fa0ffu : 0xffff2bd6u;
    const auto put = [&](int x, int y, std::uint32_t color) {
      if (x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height)
        bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x] = color;
    };
    const int left = RoundToInt(where.min.x), right = RoundToInt(where.max.x);
    const int top = RoundToInt(where.min.y), bottom = RoundToInt(where.max.y);
    for (int ring = -1; ring <= 2; ++ring) {
      const std::uint32_t color = ring == -1 || ring == 2 ? 0xff000000u : ink;
      for (int x = left - ring; x <= right + ring; ++x) put(x, top - ring, color), put(x, bottom + ring, color);
      for (int y = top - ring; y <= bottom + ring; ++y) put(left - ring, y, color), put(right + ring, y, color);
    }
    // Digits three by five, drawn four times as large on a dark tile.
    static constexpr std::uint16_t kDigits[10] = {0x7b6f, 0x2c97, 0x73e7, 0x73cf, 0x5bc9,
                                                  0x79cf, 0x79ef, 0x7249, 0x7bef, 0x7bcf};
    const std::string text = std::to_string(number);
    constexpr int kScale = 4;
    const int width = static_cast<int>(text.size()) * 4 * kScale + kScale;
    for (int y = 0; y < 7 * kScale; ++y) {
      for (int x = 0; x < width; ++x) put(left + 3 + x, top + 3 + y, 0xff000000u);
    }
    for (size_t digit = 0; digit < text.size(); ++digit) {
      const std::uint16_t shape = kDigits[text[digit] - '0'];
      for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
          if (!(shape >> (14 - row * 3 - column) & 1)) continue;
          for (int dy = 0; dy < kScale; ++dy) {
            for (int dx = 0; dx < kScale; ++dx) {
              put(left + 3 + kScale + static_cast<int>(digit) * 4 * kScale + column * kScale + dx,
                  top + 3 + kScale + row * kScale + dy, ink);
            }
          }
        }
      }
    }
  }

  Driver& driver_;
  const int level_;
  const fs::path folder_;
  Solver solver_;
  Samples samples_;
  Lifetime listening_;
  std::vector<std::string> heard_;
  std::set<std::string> ambient_;
  std::set<const Object*> restless_;
  std::set<std::string> ticking_;
  std::set<std::string> wallPictures_;
  std::set<std::string> wallPaths_;
  std::vector<std::string> chain_;
  std::set<std::string> looks_;
  std::map<std::string, Thing> things_;
  std::map<int, std::string> pictures_;
  std::set<std::string> lost_;
  std::map<std::string, std::string> covered_;
  std::map<std::string, std::string> bare_;
  int sights_ = 0;
  int taps_ = 0;
  int restores_ = 0;
  double restoring_ = 0;
  std::string because_;
};

}  // namespace

std::string SweepLine(const SweepResult& result) {
  return fmt::format("level {}: {} silent, {} remarks over text, {} riddles without rules", result.level, result.silent,
                     result.covered, result.bare);
}

SweepResult Sweep(Driver& driver, int level, const fs::path& folder) { return Sweeper(driver, level, folder).Run(); }

void SweepLevels(const Driver::Options& options, const std::vector<int>& levels, int jobs, const fs::path& folder) {
  const Stopwatch clock;
  std::vector<std::pair<int, std::unique_ptr<Child>>> running;
  std::vector<int> failed;
  size_t next = 0;
  while (next < levels.size() || !running.empty()) {
    while (next < levels.size() && std::ssize(running) < jobs) {
      const int level = levels[next++];
      running.emplace_back(level, std::make_unique<Child>([&options, level, &folder] {
                             Driver driver(options);
                             const SweepResult result = Sweep(driver, level, folder / std::to_string(level));
                             std::cout << SweepLine(result) << std::endl;
                           }));
    }
    const auto ended = std::ranges::find_if(running, [](auto& child) { return child.second->HasEnded(); });
    if (ended == running.end()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    if (ended->second->Wait() != Child::End::kDone) failed.push_back(ended->first);
    running.erase(ended);
  }
  std::cout << fmt::format("{} levels in {:.0f} s\n", levels.size(), clock.Seconds());
  if (!failed.empty()) {
    std::vector<std::string> names;
    for (const int level : failed) names.push_back(std::to_string(level));
    throw Failure("the sweep failed in level " + Join(names, ", "));
  }
}

}  // namespace tolv::playtest
