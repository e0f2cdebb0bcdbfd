/*
 * Turns lines of text into driver actions and answers each with a line of JSON. Drive reads the
 * lines, starts the game when the first command needs it, and passes each line to Perform, which
 * picks a branch by the command's name and its number of words. Failures thrown below Perform come
 * back to Drive, which answers with the error and reads on. Window pixels become the driver's
 * points on the way in, and points become pixels again in the answer to `state`.
 */
#include "playtest/drive.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "data/utility_data.h"
#include "engine/render/window.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

// Adds x and y to what `place` already holds, so a target keeps its name beside them. Whole pixels
// can go straight back into a `tap X Y`.
Value Pixel(Driver& driver, Vec2 point, Value place = {}) {
  const Vec2 pixel = driver.GetWindow().ToWindow(point);
  place.Set("x", RoundToInt(pixel.x));
  place.Set("y", RoundToInt(pixel.y));
  return place;
}

}  // namespace

Value Perform(Driver& driver, const std::string& line) {
  const size_t space = line.find(' ');
  const std::string command = line.substr(0, space);
  // `rest` keeps its inner spaces for names and typed text, while `words` is the same text cut up
  // for numbers.
  const std::string rest(space == std::string::npos ? "" : Trim(std::string_view(line).substr(space)));
  std::vector<std::string> words = Split(rest, " ");
  // Two spaces in a row leave an empty word, which would upset the counts below.
  std::erase(words, "");
  // The caller has checked that the word exists. The limit keeps later rounding within an int:
  // 2000000 is refused here.
  const auto number = [&](size_t at) {
    const auto parsed = ParseFloat(words[at]);
    if (!parsed || std::abs(*parsed) > 1e6f) throw Failure(fmt::format("'{}' is not a usable number", words[at]));
    return *parsed;
  };
  const auto point = [&](size_t at) { return driver.GetWindow().ToView({number(at), number(at + 1)}); };
  // The count must match exactly, so `wait` and `wait 1 2` both end at the error below.
  const auto is = [&](std::string_view name, size_t arguments) { return command == name && words.size() == arguments; };

  if (is("state", 0)) return State(driver);
  if (is("level", 1)) {
    driver.OpenLevel(RoundToInt(number(0)));
  } else if (command == "play" && words.size() >= 2) {
    // To look at a place deep in a level: the solver plays there, and the driver takes over. A step's own flag has
    // spaces in it ("drop toy_chest 0").
    Solver solver(driver, RoundToInt(number(0)));
    // Cuts off the level number only: "5 drop toy_chest 0" leaves "drop toy_chest 0".
    solver.PlayUntilFlag(std::string(Trim(std::string_view(rest).substr(words[0].size()))));
    solver.Settle();
  } else if (is("wait", 1)) {
    driver.Wait(number(0));
  } else if (command == "tap" && !words.empty()) {
    // Two numbers are a place; anything else is a name, which may have spaces in it ("Tolv Earn Coin
    // Manager.bar.help").
    const bool place = words.size() == 2 && ParseFloat(words[0]) && ParseFloat(words[1]);
    place ? driver.Tap(point(0)) : driver.Tap(rest);
  } else if (is("drag", 2)) {
    // Two words are taken as names even if they are numbers; a path of places needs at least four.
    driver.Drag(words[0], words[1]);
  } else if (command == "drag" && words.size() >= 4 && words.size() % 2 == 0) {
    // A finger's path, through every point in turn: a wire that turns corners is drawn so.
    std::vector<Vec2> path;
    // Six numbers make three points and so two legs. The even count guarantees a y for each x.
    for (size_t at = 0; at < words.size(); at += 2) path.push_back(point(at));
    driver.DragAlong(path);
  } else if (is("hold", 3)) {
    driver.Hold(point(0), std::clamp(number(2), 0.0f, 60.0f));
  } else if (is("minigame", 1)) {
    // Like a player, who first gets past whatever the start shows: the first-run page, the consent form and the
    // welcome present that follows it.
    if (World::Get().IsSceneLoaded(data::UtilityData::newMainMenuSceneName))
      AnswerConsent(driver);
    else
      PassFirstRun(driver);
    CollectWelcomePresent(driver);
    EnterMiniGame(driver, rest);
  } else if (is("key", 1)) {
    driver.Key(rest);
  } else if (command == "type" && !rest.empty()) {
    driver.Type(rest);
  } else if (command == "shot" && !rest.empty()) {
    driver.Shot(rest);
  } else {
    throw Failure(
        fmt::format("cannot understand '{}'; the commands are: level N, play N FLAG, wait SECONDS, tap X Y, tap NAME, "
                    "drag X1 Y1 X2 Y2 [X3 Y3 ...], hold X Y SECONDS, drag NAME NAME, minigame NAME, key NAME, type "
                    "TEXT, shot FILE, state",
                    line));
  }
  return Value::Map({{"ok", true}});
}

// With no level manager in the scene, the room is null and the flags are an empty list. The hint
// is null unless its marker is visible.
Value State(Driver& driver) {
  Value targets = Value::List();
  for (const Pointer::Target& target : Pointer::Get().Targets()) {
    if (target.takesTap) targets.Push(Pixel(driver, target.point, Value::Map({{"name", target.object->Path()}})));
  }
  const auto* hub = FindByType<level::BaseLevelManager>();
  const auto* hints = FindByType<level::HintPointer>();
  const Object* marker = hints ? hints->HintGameObject.Get() : nullptr;
  return Value::Map({{"ok", true},
                     {"scene", World::Get().SceneName()},
                     {"room", hub ? Value(hub->CurrentBGIndex) : Value()},
                     {"flags", hub ? ToValue(hub->Record().customSave) : Value::List()},
                     {"texts", ToValue(driver.Texts())},
                     {"targets", targets},
                     {"hint", marker && marker->IsVisible() ? Pixel(driver, marker->WorldPosition()) : Value()}});
}

bool Drive(Driver& driver, std::istream& commands, std::ostream& answers) {
  bool started = false;
  bool passed = true;
  for (std::string line; std::getline(commands, line);) {
    line = std::string(Trim(line));
    if (line.empty()) continue;
    try {
      // The exchange comes first, so `started` is set by the first line that is not blank,
      // whichever command it is. The game is therefore started at most once, and not at all if
      // that line opens a level.
      if (!std::exchange(started, true) && !line.starts_with("level ")) driver.Start();
      // The flush lets a program at the other end read this answer before it sends its next
      // command.
      answers << Perform(driver, line).ToJson() << std::endl;
    } catch (const Failure& failure) {
      passed = false;
      answers << Value::Map({{"error", failure.what()}}).ToJson() << std::endl;
    }
  }
  return passed;
}

}  // namespace tolv::playtest
