#include "playtest/check.h"

#include "data/text/languages.h"
#include "data/text/level_texts.h"
#include "data/text/localization_manager.h"
#include "engine/assets/content.h"
#include "engine/render/image.h"
#include "engine/render/prop.h"
#include "level/format/hotspot.h"
#include "level/format/level_plan.h"
#include "level/interaction/hints/hint_check.h"

#include <algorithm>
#include <set>

namespace tolv::playtest {
namespace {

constexpr char kWallList[] = "kit/wall.yaml";

std::string WithoutEnding(const std::string& file) { return file.substr(0, file.rfind('.')); }

void Report(const std::string& text, Problems& all) {
  if (text.empty()) return;
  for (const std::string& line : Split(text, "\n")) all.Add({}, line);
}

void CheckScene(const std::string& file, Problems& all, const std::function<void(Object& scene)>& more = {}) {
  Problems problems;
  if (Object* scene = BuildScene(file, World::Get().Root(), problems)) {
    level::CheckHintsCanComplete(*scene, problems);
    if (more) more(*scene);
    scene->Destroy();
  }
  Report(problems.Text(), all);
}

// A picture's clips are only read when it is made as a prop.
void CheckProps(std::string_view folder, Problems& all) {
  Object& shelf = World::Get().Root().AddChild("props");
  shelf.Hide();
  for (const std::string& file : Content::Find(folder, ".svg")) {
    try {
      InstantiateFrom(Value::Map({{"Prop", WithoutEnding(file)}}), shelf, "prop");
    } catch (const std::runtime_error& failure) {
      Report(file + ": " + failure.what(), all);
    }
  }
  shelf.Destroy();
}

// The kit's pictures that are plainly part of the wall, floor or light, and need not answer a tap.
std::set<std::string> WallPictures(Problems& all) {
  std::set<std::string> wall;
  const std::optional<std::string> text = Content::Read(kWallList);
  if (!text) return wall;
  const Value names = Value::ParseYaml(*text, kWallList, all);
  for (const Value& name : names.Items()) wall.insert("kit/" + name.Text());
  return wall;
}

// Whether a tap on the middle of the thing lands on a way in that lasts: a door or a close-up's trigger. A step's own
// spot does not count, for it stops answering once the step is done.
bool LiesUnderASpot(const Object& scene, const std::string& path) {
  const Object* thing = scene.Find(path);
  const size_t stage = path.find(".stage.");
  const Object* spots = stage == std::string::npos ? nullptr : scene.Find(path.substr(0, stage) + ".spots");
  if (!thing || !spots) return false;
  const Vec2 middle = thing->WorldBounds().Center();
  return std::ranges::any_of(spots->Children(), [&](const Object* spot) {
    return spot->Get<level::Hotspot>() && spot->name.ends_with("_trigger") && spot->WorldBounds().Contains(middle);
  });
}

bool Covers(const Object& scene, const std::string& outer, const std::string& inner) {
  const Object* over = scene.Find(outer);
  const Object* under = scene.Find(inner);
  return over && under && over->WorldBounds().Contains(under->WorldBounds().Center());
}

// The pieces of a prop that draw something and are shown, below the thing at `path`.
std::vector<std::string> VisiblePieces(const Object& scene, const std::string& path) {
  std::vector<std::string> found;
  const std::function<void(const Object&, const std::string&)> visit = [&](const Object& piece,
                                                                           const std::string& name) {
    if (!piece.IsActive()) return;
    const bool drawn = piece.Get<Image>() || std::ranges::any_of(piece.Children(), [](const Object* child) {
                         return child->name.starts_with("layer") && child->Get<Image>();
                       });
    if (drawn && piece.alpha > 0 && piece.size.x > 0 && piece.size.y > 0) found.push_back(name);
    for (const Object* child : piece.Children()) {
      if (!child->name.starts_with("layer")) visit(*child, name + "." + child->name);
    }
  };
  const Object* thing = scene.Find(path);
  if (!thing || !thing->Get<Prop>()) return found;
  // What the prop draws itself, around its pieces, is named by the empty name.
  visit(*thing, "");
  for (std::string& name : found) name.erase(0, 1);
  return found;
}

// What the player can tap to no answer, and drops that would say nothing when they come too early.
void CheckAnswers(const Object& scene, const std::string& file, const std::set<std::string>& wall, Problems& all) {
  const std::optional<std::string> text = Content::Read(file);
  if (!text) return;
  Problems ignored;
  Value document = Value::ParseYaml(*text, file, ignored);
  if (document.Take("format").Text() != "level") return;
  document.Take("templates");
  const level::format::LevelPlan plan(document, ignored);
  // The level's own faults are reported when its scene is built.
  if (!ignored.IsEmpty()) return;
  Problems found;
  // A way in answers in the room, but not in the close-up that shows the thing again.
  plan.CheckAnswers(
      found,
      [&](const std::string& picture, const std::string& path, bool seenCloser) {
        return wall.contains(picture) || (!seenCloser && LiesUnderASpot(scene, path));
      },
      [&](const std::string& path) { return VisiblePieces(scene, path); },
      [&](const std::string& outer, const std::string& inner) { return Covers(scene, outer, inner); });
  Report(found.Text(), all);
}

// A translation under way is reported, while the English goes on changing beside it; once its sheet says it is
// complete, its faults fail the check. A stale or missing row never does: the English stands in for it until it is read
// again.
void CheckTranslations(int level, Problems& all, std::vector<std::string>& report) {
  const std::optional<std::string> englishText = Content::Read(data::LevelSheet(level));
  if (!englishText) return;
  const data::TextSheet english(*englishText);
  for (int code = data::kEnglishCode + 1; data::IsLanguageCode(code); ++code) {
    const std::string file = data::LevelTranslationSheet(level, code);
    const std::optional<std::string> text = Content::Read(file);
    if (!text) continue;
    const data::TranslationReport found = data::CheckTranslation(english, data::TextSheet(*text), code);
    report.push_back(fmt::format("{}: {} of {} rows{}, {} stale, {} missing", file, found.translated, found.rows,
                                 found.complete ? " (complete)" : "", found.stale.size(), found.missing.size()));
    for (const std::string& key : found.stale) report.push_back(fmt::format("{}: stale: {}", file, key));
    for (const std::string& damage : found.damage) all.Add({}, fmt::format("{}:{}", file, damage));
    for (const std::string& fault : found.faults) {
      found.complete ? all.Add({}, fmt::format("{}:{}", file, fault))
                     : report.push_back(fmt::format("{}:{} (in progress)", file, fault));
    }
  }
}

}  // namespace

Problems CheckContent(Driver& driver, std::vector<std::string>* report) {
  std::vector<std::string> ignored;
  if (!report) report = &ignored;
  driver.Step();
  SetNameCheck(NameKind::kTextKey, data::LocalizationManager::HasKey);
  Problems problems;
  CheckProps("kit", problems);
  const std::set<std::string> wall = WallPictures(problems);
  // The files in folders below are parts of these.
  for (const std::string& file : Content::List("pages")) {
    if (file.ends_with(".yaml")) CheckScene("pages/" + WithoutEnding(file), problems);
  }
  for (const int level : ContentLevels()) {
    MountLevel(level);
    CheckProps(fmt::format("levels/{}", level), problems);
    const std::string file = fmt::format("levels/{}/level", level);
    CheckScene(file, problems, [&](Object& scene) { CheckAnswers(scene, file + ".yaml", wall, problems); });
    CheckTranslations(level, problems, *report);
    driver.Step();
    // A level's pack cannot lean on another's: as on a device that has fetched this level alone, the next is checked
    // with none of the others mounted.
    UnmountLevel(level);
  }
  SetNameCheck(NameKind::kTextKey, nullptr);
  return problems;
}

}  // namespace tolv::playtest
