// The expander `Storyboard`: a list of shots becomes a Cutscene (docs/cutscenes.md).

#include "level/cutscenes/storyboard/shot_writer.h"

namespace tolv::level {
namespace {

std::string ShotName(size_t index) { return fmt::format("shot_{}", index + 1); }

// Writes one child object per shot. Without video each shot ends by starting the next, while video
// shots share one screen that holds all their clips.
Value ExpandStoryboard(const Value& fields, const Value&, Problems& problems) {
  // What the storyboard does not use is the component's, which reports the unknown.
  Value cutscene = fields.IsMap() ? fields : Value::Map();
  const bool video = cutscene.Take("video").AsBool();
  // Taken out of the copy, as `shots` is filled again below with the names of the written
  // children.
  const std::vector<Value> shots = cutscene.Take("shots").AsList();
  if (shots.empty()) problems.Add(fields.where, "a storyboard needs shots");

  Value children = Value::Map();
  Value clips = Value::List();
  for (size_t i = 0; i < shots.size(); ++i) {
    // Of three shots, shot_1 ends with self.Hide and shot_2.Show, shot_2 does the same with
    // shot_3, and shot_3 ends with parent.Finish.
    const Value onEnd = i + 1 < shots.size() ? Value::List({"self.Hide", ShotName(i + 1) + ".Show"}) : "parent.Finish";
    ShotWriter writer(ShotName(i), shots[i], video, cutscene, problems);
    children.Set(ShotName(i), writer.Write(onEnd));
    // The writer's triggers start as an empty list, so they are read only after Write has run.
    clips.Push(Value::Map({{"videoPlayer", ShotName(i)}, {"triggers", writer.Triggers()}}));
    if (!video) cutscene.At("shots").Push(ShotName(i));
  }
  if (video) {
    children.Set("shot_screen", Value::Map({{"use", "kit/templates/level/cutscene/screen"},
                                            {"VideoCutSceneController", Value::Map({{"VideoClips", clips}})}}));
    cutscene.Set("shots", "shot_screen");
  }
  return Value::Map({{"use", "kit/templates/level/cutscene"}, {"Cutscene", cutscene}, {"children", children}});
}

[[maybe_unused]] const bool kExpanderRegistered = RegisterExpander("Storyboard", ExpandStoryboard);

}  // namespace
}  // namespace tolv::level
