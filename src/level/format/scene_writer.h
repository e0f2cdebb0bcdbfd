#pragma once

#include <map>

#include "level/format/level_plan.h"

namespace tolv::level::format {

// Writes a plan out as a scene over the level template: the objects, and every manager's records.
class SceneWriter {
 public:
  explicit SceneWriter(const LevelPlan& plan);
  Value Write();

 private:
  // In write_scenery.cpp.
  Value ObjectsOf(int place) const;
  Value ThingOf(int index) const;
  Value RoomOf(int place) const;
  Value CloseUpOf(int place) const;
  Value WallOf(const Value& room, const Value& colors) const;
  // Both give the hotspot's path. Steps share the one of their target; a trigger is a hotspot of its own.
  std::string SharedSpot(int place, const Target& target, const Value& source);
  std::string AddSpot(int place, const std::string& name, const Target& target, const Value& source,
                      std::string_view look = "spot");
  // Has the level refused if the subject of this spot lies outside its close-up.
  void RequireInView(int place, const std::string& spot);

  // In write_steps.cpp.
  void WriteEntry(int index);
  void WriteStep(const Entry& entry, const Value& beat);
  void WriteToggle(const Entry& entry, Value& beat) const;
  void WriteEvent(const Entry& entry, Value& beat);
  void WriteEntryHint(const Entry& entry, const std::string& spot);
  Value ClipsOf(const Entry& entry) const;
  Value ChangeOf(const Entry& entry) const;
  // What follows the entry's `open` or `close`, as the three fields of a record.
  Value FollowUpOf(const Entry& entry) const;
  Value ItemOf(int index) const;

  // In write_names.cpp.
  Value NamesOf() const;
  std::vector<std::string> NamesOf(const Entry& entry) const;

  // In scene_writer.cpp.
  void WritePlace(int index);
  // The spots of things that have a remark or a sound of their own: in their place, and in the close-ups that show
  // them through a lens. Written first, so that any other spot of the same size lies over them.
  void WriteRemarks();
  void WriteCloseUpRecord(int index, const std::string& trigger);
  void AddHint(int place, int id, Value record, const Value& given);
  void WriteExtraHint(const Value& source);
  Value HintManagerFields();
  Value TaskManagerFields() const;
  Value DialoguesOf() const;
  Value CutscenesOf() const;
  Value PathsOf(const Value& names) const;
  // Calls, with the level's names in them turned into paths.
  Value CallsOf(const Value& calls) const;
  static Value ConditionsOf(const std::vector<Need>& needs);

  const LevelPlan& plan_;
  std::vector<Value> spots_;      // By place.
  std::vector<Value> roomHints_;  // By room.
  // A close-up's hint goes into the list just before that of its first step.
  std::map<int, Value> waitingHints_;
  Value places_ = Value::List();
  Value beats_ = Value::List();
  Value zoomShots_ = Value::List();
  Value innerPanels_ = Value::List();
  Value animations_ = Value::List();
  Value remarks_ = Value::List();
  Value explanations_ = Value::List();
};

// `base` with the members of `over` in place of its own.
Value Overlaid(Value base, const Value& over);

}  // namespace tolv::level::format
