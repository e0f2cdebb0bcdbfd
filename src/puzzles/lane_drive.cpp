/*
 * Runs a lane-dodging game in two layers: LaneDriveRules keeps the time, lanes and collisions, and
 * LaneDrive turns them into positions, scales and pictures. Each frame OnUpdate steps the rules
 * once, answers the single event that comes back, and then lays out the road from the new state.
 * The rules never pick a lane for an oncoming car themselves; they report that one is due and the
 * component sends it. ResetBoard builds the rules with one slot for each `oncoming` object, and
 * Lay relies on that match by index.
 */
#include "puzzles/lane_drive.h"

#include <cmath>

#include "engine/anim/tween.h"
#include "engine/render/image.h"
#include "engine/ui/pointer_events.h"

namespace tolv::puzzles {

bool LaneDriveRules::Steer(int way) {
  if (won_ || (way != -1 && way != 1)) return false;
  const int to = lane_ + way;
  if (to < -1 || to > 1) return false;
  // Taken before `lane_` and `changed_` change, since Across() depends on both. Turning back
  // halfway from lane 0 to 1 starts at 0.5 and still takes the full `laneSeconds`.
  from_ = Across();
  lane_ = to;
  changed_ = 0;
  return true;
}

bool LaneDriveRules::Meets(const Oncoming& car) const {
  return car.active && car.run >= meetFrom && car.run <= meetTo &&
         std::abs(Across() - static_cast<float>(car.lane)) < meetAcross;
}

// `seconds` here is the time passed and hides the member of that name. One event is returned at
// most: a crash comes before the countdown is touched, and a win replaces a car that fell due in
// the same step.
LaneDriveRules::Event LaneDriveRules::Step(float seconds) {
  if (won_) return Event::kNone;
  changed_ += seconds;
  Event event = Event::kNone;
  for (Oncoming& car : cars_) {
    if (!car.active) continue;
    car.run += runSeconds > 0 ? seconds / runSeconds : 1;
    if (Meets(car)) {
      // Reset empties the list being walked, so the step must end here.
      Reset();
      return Event::kCrash;
    }
    if (car.run >= 1) {
      car = {};
      // The next comes as soon as this one is past.
      event = Event::kCarDue;
    }
  }
  // Only the first car after a reset is timed; once `due_` is below zero this is skipped, and each
  // later car follows from the one before it.
  if (due_ >= 0) {
    due_ -= seconds;
    if (due_ < 0) event = Event::kCarDue;
  }
  left_ -= seconds;
  if (left_ < 0) {
    won_ = true;
    return Event::kWon;
  }
  return event;
}

// Takes the first free slot; with none free, nothing is sent.
void LaneDriveRules::Send(int lane) {
  for (Oncoming& car : cars_) {
    if (car.active) continue;
    car = {.active = true, .lane = std::clamp(lane, -1, 1), .run = 0};
    return;
  }
}

void LaneDriveRules::Reset() {
  for (Oncoming& car : cars_) car = {};
  lane_ = 0;
  from_ = 0;
  // A full `laneSeconds` means no change is under way, so the car stands in the middle at once.
  changed_ = laneSeconds;
  left_ = seconds;
  due_ = firstCarSeconds;
  won_ = false;
}

void LaneDrive::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(seconds, runSeconds, car, carPictures, laneX, oncoming, oncomingPictures, starts, ends, startScale);
  TOLV_FIELDS(endScale, lamps, lampSides, lampStarts, lampEnds, lampSeconds, lampScale, digits, digit, timer,
              digitSpacing, crashNotice, crashNoticeSeconds);
  TOLV_OPERATIONS(Swipe);
}

void LaneDrive::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const auto present = [](const auto& list) {
    return std::ranges::all_of(list, [](const auto& one) { return !!one; });
  };
  const bool lanes = laneX.size() == 3 && starts.size() == 3 && ends.size() == 3 && oncomingPictures.size() == 3;
  const bool sides = lampSides.size() == lamps.size() && lampStarts.size() == 2 && lampEnds.size() == 2 &&
                     std::ranges::all_of(lampSides, [](int side) { return side == 0 || side == 1; });
  if (!car || !car->Get<PointerEvents>() || carPictures.size() != 3 || !lanes || oncoming.size() < 3 ||
      !present(oncoming) || !present(lamps) || !sides || digits.size() != 10 || digit.IsEmpty() || !timer) {
    return problems.Add(Self().where,
                        "needs a car with PointerEvents and three pictures, three lanes (their places, starts, ends "
                        "and pictures), at least three oncoming cars, lamps with a side each of two, and ten digits");
  }
  car->Get<PointerEvents>()->onUp.Add(this, [this](const PointerEvent& event) {
    if (!event.cancelled) Swipe(event.position.x - event.pressPosition.x);
  });
}

void LaneDrive::ResetBoard() {
  rules_ = LaneDriveRules(seconds, static_cast<int>(oncoming.size()));
  rules_.runSeconds = runSeconds;
  // The lamps are spread evenly along each side.
  if (lampRuns_.size() != lamps.size()) {
    // Done once for a given number of lamps, so a restart does not make them jump. Four lamps on
    // one side start at 0, 0.25, 0.5 and 0.75.
    lampRuns_.assign(lamps.size(), 0);
    std::vector<int> count(2, 0);
    for (const int side : lampSides) ++count[side];
    std::vector<int> placed(2, 0);
    for (size_t lamp = 0; lamp < lamps.size(); ++lamp) {
      const int side = lampSides[lamp];
      lampRuns_[lamp] = static_cast<float>(placed[side]++) / static_cast<float>(count[side]);
    }
  }
  RunLamps(0);
  Lay();
  if (crashNotice) crashNotice->Hide();
}

void LaneDrive::ShowSolution() {
  for (const Ref<Object>& other : oncoming) other->Hide();
  ShowCountdown();
}

void LaneDrive::Swipe(float across) {
  if (!CanPlay() || rules_.Won()) return;
  const int way = across > 0 ? 1 : -1;
  if (!rules_.Steer(way)) return;
  Play("whoosh");
  car->Get<Image>()->picture = carPictures[way > 0 ? 0 : 2];
}

void LaneDrive::OnUpdate() {
  // The lamps go by whatever happens.
  RunLamps(Time::Delta());
  if (!CanPlay() || rules_.Won()) return;
  // Read before Step, which may finish the change or, in a crash, cut it off.
  const bool changing = rules_.Changing();
  switch (rules_.Step(Time::Delta())) {
    case LaneDriveRules::Event::kCarDue: rules_.Send(Random::Get().Range(-1, 2)); break;
    // A crash needs no reset here: the rules have already started again when it is reported.
    case LaneDriveRules::Event::kCrash:
      Play("crash");
      tween::Punch(this, car.Get(), 0.15f, 0.5f);
      if (crashNotice) {
        crashNotice->Show();
        After(crashNoticeSeconds, [this] { crashNotice->Hide(); });
      }
      break;
    // Drawn once more before Win, so that the countdown shows 0.
    case LaneDriveRules::Event::kWon: Lay(); return Win();
    case LaneDriveRules::Event::kNone: break;
  }
  if (changing && !rules_.Changing()) car->Get<Image>()->picture = carPictures[1];
  Lay();
}

void LaneDrive::RunLamps(float seconds) {
  for (size_t lamp = 0; lamp < lamps.size() && lamp < lampRuns_.size(); ++lamp) {
    float& run = lampRuns_[lamp];
    run += lampSeconds > 0 ? seconds / lampSeconds : 0;
    // Keeps the fraction, so 1.05 goes on from 0.05 and the lamps hold their spacing.
    run -= std::floor(run);
    const int side = lampSides[lamp];
    lamps[lamp]->position = lampStarts[side] + (lampEnds[side] - lampStarts[side]) * run;
    const float scale = lampScale + (1 - lampScale) * run;
    lamps[lamp]->scale = {scale, scale};
  }
}

void LaneDrive::Lay() {
  // The two halves are scaled apart because lanes may be unevenly spaced: with `laneX` at -300, 0
  // and 200, -0.5 gives -150 and 0.5 gives 100.
  const float across = rules_.Across();
  // Between the lanes' places, as the car is between the lanes.
  const float at = across < 0 ? laneX[1] + (laneX[1] - laneX[0]) * across : laneX[1] + (laneX[2] - laneX[1]) * across;
  car->position.x = at;
  if (!rules_.Changing()) car->Get<Image>()->picture = carPictures[1];
  const std::vector<LaneDriveRules::Oncoming>& cars = rules_.Cars();
  for (size_t i = 0; i < oncoming.size(); ++i) {
    const LaneDriveRules::Oncoming& other = cars[i];
    oncoming[i]->SetActive(other.active);
    if (!other.active) continue;
    const size_t lane = static_cast<size_t>(other.lane + 1);
    oncoming[i]->position = starts[lane] + (ends[lane] - starts[lane]) * other.run;
    const float scale = startScale + (endScale - startScale) * std::min(other.run, 1.0f);
    oncoming[i]->scale = {scale, scale};
    if (Image* image = oncoming[i]->Get<Image>()) image->picture = oncomingPictures[lane];
  }
  ShowCountdown();
}

void LaneDrive::ShowCountdown() {
  // Rounded down, so 29.9 shows 29 and the last second shows 0. The digits are made anew only when
  // this number changes.
  const int value = static_cast<int>(std::floor(rules_.Left()));
  if (value == shownValue_) return;
  shownValue_ = value;
  // The old digits go at the end of the frame; only the new ones are laid out.
  for (const Ref<Object>& old : shownDigits_) {
    if (old) old->Destroy();
  }
  shownDigits_.clear();
  int rest = value;
  // The body runs at least once, so 0 still gets a digit.
  do {
    Object& made = digit.Make(*timer);
    if (Image* image = made.Get<Image>()) image->picture = digits[static_cast<size_t>(rest % 10)];
    shownDigits_.emplace_back(&made);
    rest /= 10;
  } while (rest > 0);
  // The units were made first and stand on the right.
  const float count = static_cast<float>(shownDigits_.size());
  for (size_t k = 0; k < shownDigits_.size(); ++k) {
    // Centres the row on the timer: for 27 with a spacing of 70, the 7 stands at 35 and the 2 at
    // -35.
    shownDigits_[k]->position.x = digitSpacing * ((count - 1) / 2 - static_cast<float>(k));
  }
}

TOLV_COMPONENT(LaneDrive);

}  // namespace tolv::puzzles
