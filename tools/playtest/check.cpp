#include "playtest/check.h"

#include "data/text/localization_manager.h"
#include "engine/assets/content.h"
#include "level/interaction/hints/hint_check.h"

namespace tolv::playtest {
namespace {

std::string WithoutEnding(const std::string& file) { return file.substr(0, file.rfind('.')); }

void Report(const std::string& text, Problems& all) {
  if (text.empty()) return;
  for (const std::string& line : Split(text, "\n")) all.Add({}, line);
}

void CheckScene(const std::string& file, Problems& all) {
  Problems problems;
  if (Object* scene = BuildScene(file, World::Get().Root(), problems)) {
    level::CheckHintsCanComplete(*scene, problems);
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

}  // namespace

Problems CheckContent(Driver& driver) {
  driver.Step();
  SetNameCheck(NameKind::kTextKey, data::LocalizationManager::HasKey);
  Problems problems;
  CheckProps("kit", problems);
  // The files in folders below are parts of these.
  for (const std::string& file : Content::List("pages")) {
    if (file.ends_with(".yaml")) CheckScene("pages/" + WithoutEnding(file), problems);
  }
  for (const int level : ContentLevels()) {
    MountLevel(level);
    CheckProps(fmt::format("levels/{}", level), problems);
    CheckScene(fmt::format("levels/{}/level", level), problems);
    driver.Step();
  }
  SetNameCheck(NameKind::kTextKey, nullptr);
  return problems;
}

}  // namespace tolv::playtest
