#pragma once

// What the level framework stores. Field names and their order are those of the files.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace tolv::level {

struct JSONIntKeyListValue {
  int key = 0;
  std::vector<int> values;
  TOLV_RECORD(key, values)
};

struct JSONIntKeyIntValue {
  int key = 0;
  int value = 0;
  TOLV_RECORD(key, value)
};

struct JSONIntKeyJSONListValue {
  int key = 0;
  std::vector<JSONIntKeyIntValue> listValues;
  TOLV_RECORD(key, listValues)
};

// The state of the level being played.
struct LevelData {
  std::string currentLevelName;
  int currentBGIndex = 0;
  int currentObjectCount = 0;  // Steps counted by the progress bar.
  int currentTaskIndex = 0;
  float currentLevelProgress = 0;  // Percent.
  bool isStartTextShown = false;
  bool isEndTextShown = false;
  std::vector<int> completedAnimationsID;
  std::vector<int> completedTaskIndex;
  std::vector<int> addZoomShotClick;
  std::vector<int> removeZoomShotClick;
  std::vector<std::string> customSave;  // The progress flags.
  std::vector<int> completedHints;
  std::vector<int> graffitiCollected;
  std::vector<JSONIntKeyJSONListValue> JSONIntHintInterChangeID;
  std::vector<JSONIntKeyListValue> JSONIntKeyIntValuesSolvingHintInterChange;
  std::vector<JSONIntKeyListValue> JSONIntKeyIntValueHintInterChange;
  std::vector<JSONIntKeyListValue> JSONCompletedAnimationTypesID;  // Animated object: its steps, as they started.
  std::vector<JSONIntKeyListValue> JSONZoomClickEnable;            // Zoom shot: the close-ups it switched on.
  std::vector<JSONIntKeyListValue> JSONInnerClickEnable;
  std::vector<int> JSONNewHintShown;
  std::vector<JSONIntKeyListValue> JSONCollectedInventoryID;           // Item kind: its collectables.
  std::vector<JSONIntKeyJSONListValue> JSONCollectableObjectLifeTime;  // Item kind: {collectable, uses left}.
  TOLV_RECORD(currentLevelName, currentBGIndex, currentObjectCount, currentTaskIndex, currentLevelProgress,
              isStartTextShown, isEndTextShown, completedAnimationsID, completedTaskIndex, addZoomShotClick,
              removeZoomShotClick, customSave, completedHints, graffitiCollected, JSONIntHintInterChangeID,
              JSONIntKeyIntValuesSolvingHintInterChange, JSONIntKeyIntValueHintInterChange,
              JSONCompletedAnimationTypesID, JSONZoomClickEnable, JSONInnerClickEnable, JSONNewHintShown,
              JSONCollectedInventoryID, JSONCollectableObjectLifeTime)
};

// The records of a chapter have an entry a level, whose key is the level's name.

struct JSONHint {
  std::string key;
  std::vector<int> values;
  TOLV_RECORD(key, values)
};
using JSONSilverManagerData = JSONHint;

struct JSONHiddenGameHintData {
  std::string key;
  std::vector<JSONIntKeyListValue> listValues;  // Game: the hints shown.
  TOLV_RECORD(key, listValues)
};

struct JSONLevelTimer {
  std::string key;
  float value = 0;  // Seconds.
  TOLV_RECORD(key, value)
};

struct LevelTimerData {
  std::vector<level::JSONLevelTimer> JSONLevelTimer;
  TOLV_RECORD(JSONLevelTimer)
};

struct LevelHintData {
  std::vector<JSONHint> JSONShownHint;
  TOLV_RECORD(JSONShownHint)
};

struct LevelSpotDifference {
  std::vector<std::string> JSONSpotDifference;  // The levels whose game is won.
  TOLV_RECORD(JSONSpotDifference)
};

struct LevelHiddenGameHintData {
  std::vector<JSONHiddenGameHintData> JSONShownHint;
  TOLV_RECORD(JSONShownHint)
};

struct LevelSilverManagerData {
  std::vector<JSONSilverManagerData> JSONCoins;
  std::vector<JSONSilverManagerData> JSONKeys;
  TOLV_RECORD(JSONCoins, JSONKeys)
};

// The state of one earn-coins mini game.
struct EarnedCoinsPuzzleManagerData {
  std::string currentPuzzleName;
  int currentPuzzleState = 0;
  std::vector<std::string> customSave;
  TOLV_RECORD(currentPuzzleName, currentPuzzleState, customSave)
};

// The first entry with this key; null if there is none.
template <class Entries, class Key>
auto* FindEntry(Entries& entries, const Key& key) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.key == key; });
  return found == entries.end() ? nullptr : &*found;
}

// The same, appended if there is none.
template <class Entry, class Key>
Entry& EntryFor(std::vector<Entry>& entries, const Key& key) {
  if (Entry* found = FindEntry(entries, key)) return *found;
  entries.emplace_back().key = key;
  return entries.back();
}

template <class Entry, class Key>
void RemoveEntry(std::vector<Entry>& entries, const Key& key) {
  std::erase_if(entries, [&](const Entry& entry) { return entry.key == key; });
}

template <class T, class Item>
bool Contains(const std::vector<T>& list, const Item& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// False if it was there already.
template <class T, class Item>
bool AddOnce(std::vector<T>& list, const Item& item) {
  if (Contains(list, item)) return false;
  list.emplace_back(item);
  return true;
}

}  // namespace tolv::level
