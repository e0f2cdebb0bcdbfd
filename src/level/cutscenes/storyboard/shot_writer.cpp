/*
 * Turns the description of a shot into an object with one animation clip. Write builds the set,
 * then goes through the beats in order; verbs add keys to tracks_ or calls to events_ around the
 * time now_, which moves on by what a beat takes. Clip turns both into the clip's data. Spoken
 * lines go into the cutscene_ passed in, and the clip's calls refer to them by index. The set has
 * to be written before the beats, because some verbs look up their objects in it.
 */
#include "level/cutscenes/storyboard/shot_writer.h"

#include <algorithm>

#include "engine/assets/picture.h"
#include "level/cutscenes/dialogue/dialogue_line.h"

namespace tolv::level {
namespace {

constexpr Vec2 kHalfView{960, 540};
constexpr float kFadeSeconds = 0.6f;
// The least that a shot is seen between its fades.
constexpr float kShortestSeconds = 1.5f;
// Around a pause, so that what comes before and after falls into other frames.
constexpr float kGapSeconds = 0.15f;
constexpr float kReadingSeconds = 1.6f;
constexpr float kStrideSeconds = 0.42f;
constexpr float kStrideLift = 7;

constexpr std::string_view kShotKeys[] = {"backdrop", "room",  "without", "overlay", "props",
                                          "cast",     "front", "camera",  "cut",     "beats"};
constexpr std::string_view kBeatOptions[] = {"time", "to", "meanwhile"};
constexpr std::string_view kPersonKeys[] = {"who", "expression", "pose", "flip", "asleep", "tint"};
// The words of `act` that are neither expression nor pose.
constexpr std::pair<std::string_view, std::string_view> kDirections[] = {{"left", "SetFlip(true)"},
                                                                         {"right", "SetFlip(false)"},
                                                                         {"asleep", "SetAsleep(true)"},
                                                                         {"awake", "SetAsleep(false)"}};

template <class Range>
bool IsAmong(const Range& words, std::string_view word) {
  return std::ranges::find(words, word) != std::end(words);
}

std::string TimeKey(float seconds) { return fmt::format("{:.3f}", seconds); }

Value Part(std::string_view name, Value with = {}) {
  return Value::Map({{"use", fmt::format("kit/templates/level/cutscene/{}", name)}, {"with", std::move(with)}});
}

Value Located(Value value, const Location& where) { return value.Locate(where); }

// Only of a plain prop is that known before the scene is built.
bool LacksClip(const Value& object, const std::string& clip) {
  const Value& prop = object["Prop"];
  if (prop.IsNull() || object.Has("Animator") || object.Has("use")) return false;
  const auto picture = Picture::Find((prop.IsMap() ? prop["picture"] : prop).Text());
  return picture && !picture->Clips().Has(clip);
}

// Just the first word of the key is compared, so a speaker's name may be followed by more words.
bool IsLine(const Value& beat) {
  if (beat.Members().size() != 1) return false;
  const std::string speaker = Split(beat.Members()[0].first, " ")[0];
  return speaker == kNarrator || Person::Exists(speaker);
}

}  // namespace

// The seconds hold for a beat without a 'time'. Wait, Caption and Dialogue have 0 because they
// move now_ themselves.
const ShotWriter::Verb ShotWriter::kVerbs[] = {
    {"camera", 2.5f, &ShotWriter::MoveCamera},
    {"move", 1.5f, &ShotWriter::Move},
    {"scale", 0.8f, &ShotWriter::Scale},
    {"turn", 0.8f, &ShotWriter::Turn},
    {"fade", 0.8f, &ShotWriter::Fade},
    {"show", 0, &ShotWriter::Show},
    {"hide", 0, &ShotWriter::Hide},
    {"play", 0.8f, &ShotWriter::PlayClip},
    {"act", 0, &ShotWriter::Act},
    {"sound", 0, &ShotWriter::PlaySound},
    {"call", 0, &ShotWriter::Call},
    {"shake", 0.5f, &ShotWriter::Shake},
    {"flash", 0.5f, &ShotWriter::Flash},
    {"wait", 0, &ShotWriter::Wait},
    {"caption", 0, &ShotWriter::Caption},
    {"dialogue", 0, &ShotWriter::Dialogue},
};

ShotWriter::ShotWriter(std::string name, const Value& shot, bool video, Value& cutscene, Problems& problems)
    : name_(std::move(name)), shot_(shot), video_(video), cutscene_(cutscene), problems_(problems) {}

template <class T>
T ShotWriter::Read(const Value& value) {
  T result{};
  FromValue(value, result, problems_);
  return result;
}

Value ShotWriter::Write(const Value& onEnd) {
  if (!shot_.Has("backdrop") && !shot_.Has("room") && !shot_.Has("beats")) {
    problems_.Add(shot_.where, "a shot needs a backdrop, a room or beats");
  }
  for (const auto& [key, value] : shot_.Members()) {
    if (!IsAmong(kShotKeys, key)) problems_.Add(value.where, fmt::format("a shot has no '{}'", key));
  }
  WriteSet();
  // The camera moves by shifting the set the other way: a view at x 100 starts shot_pan.x at -100.
  const auto [x, y, zoom] = shot_.Has("camera") ? ReadView(shot_["camera"]) : std::array<float, 3>{0, 0, 1};
  tracks_ = {{"shot_pan.x", {{0, -x}}}, {"shot_pan.y", {{0, -y}}}, {"shot_zoom.scale", {{0, zoom}}}};

  const float fade = shot_["cut"].AsBool() ? 0 : kFadeSeconds;
  now_ = fade;
  for (const Value& beat : shot_["beats"].AsList()) WriteBeat(beat);
  // Without beats, a shot with fades lasts 0.6 + 1.5 + 0.6 = 2.7 seconds, and one with a cut 1.5.
  now_ = std::max(now_ + kGapSeconds, fade + kShortestSeconds);
  // A 'meanwhile' beat can reach past now_, so the closing fade waits for the last key of every
  // track.
  for (const auto& [name, keys] : tracks_) now_ = std::max(now_, keys.back().time);
  if (fade > 0) tracks_["shot_fade.alpha"] = {{0, 1}, {fade, 0}, {now_, 0}, {now_ + fade, 1}};
  now_ += fade;

  Value clip = Clip();
  if (!video_) clip.Set("onEnd", onEnd);
  Value shot = Part("shot");
  shot.At("children").Set(".shot_pan", Value::Map({{"children", set_}}));
  shot.At("children").Set(".shot_top", Value::Map({{"children", onTop_}}));
  shot.At("Animator").At("clips").Set(video_ ? "video" : "show", clip);
  if (video_) shot.Set("VideoPlayer", true);
  return shot.Locate(shot_.where);
}

Value ShotWriter::Clip() const {
  Value clip = Value::Map({{"length", now_}, {"ease", "in_out_sine"}, {"events", events_}});
  for (const auto& [name, keys] : tracks_) {
    Value& track = clip.At("tracks").At(name);
    for (const Key& key : keys) track.Set(TimeKey(key.time), key.value);
  }
  return clip;
}

void ShotWriter::WriteSet() {
  // Props, cast and the rest share one set of names, because tracks and calls find an object by
  // its name alone.
  const auto add = [this](const std::string& name, Value object, const Location& where) {
    if (set_.Has(name)) problems_.Add(where, fmt::format("the shot has '{}' twice", name));
    set_.Set(name, object.Locate(where));
  };
  if (const Value* backdrop = shot_.Find("backdrop"))
    add("backdrop", Value::Map({{"Prop", *backdrop}}), backdrop->where);
  if (const Value* room = shot_.Find("room")) {
    const Value likeness = Value::Map({{"of", *room}, {"without", shot_["without"]}});
    add("shot_room", Value::Map({{"Likeness", likeness}}), room->where);
  }
  for (const auto& [name, prop] : shot_["props"].Members()) add(name, prop, prop.where);
  for (const auto& [name, entry] : shot_["cast"].Members()) add(name, CastMember(name, entry), entry.where);
  for (const auto& [name, prop] : shot_["front"].Members()) add(name, prop, prop.where);
  for (const Value& overlay : shot_["overlay"].AsList()) {
    const std::string& picture = (overlay.IsMap() ? overlay["picture"] : overlay).Text();
    // Gives 'rain' for 'weather/rain'. Without a slash, npos + 1 wraps to 0 and the whole name is
    // kept.
    add(picture.substr(picture.rfind('/') + 1), Value::Map({{"Prop", overlay}}), overlay.where);
  }
}

// An entry that is not a map is just the place. From a map, the person's keys move into Person and
// the rest stays on the object. A 'who' in the entry replaces the cast name, so one person can
// stand in a shot twice under two names.
Value ShotWriter::CastMember(const std::string& name, const Value& entry) const {
  Value object = entry.IsMap() ? entry : Value::Map({{"at", entry}});
  Value person = Value::Map({{"who", name}});
  for (const std::string_view key : kPersonKeys) {
    if (object.Has(key)) person.Set(key, object.Take(key));
  }
  object.Set("Person", person);
  return object;
}

// Verbs of one beat start together, unless one of them moves now_ itself, and the longest decides:
// 'move' with 'scale' takes 1.5 seconds, or 3 with 'time: 3'. With 'meanwhile', now_ is not moved
// on by that length and meanwhileUntil_ keeps the end. A beat that is no line also resets
// talking_, so the next line opens a new dialogue.
void ShotWriter::WriteBeat(const Value& beat) {
  if (IsLine(beat)) return AddLine(beat);
  if (beat.Members().size() == 1 && beat.Has("say")) return AddLine(beat["say"]);
  talking_ = false;
  if (!beat.IsMap()) problems_.Add(beat.where, "expected a beat such as 'wait: 1'");

  float longest = 0;
  for (const auto& [key, argument] : beat.Members()) {
    if (IsAmong(kBeatOptions, key)) continue;
    const Verb* verb = std::ranges::find(kVerbs, key, &Verb::key);
    if (verb == std::end(kVerbs)) {
      problems_.Add(argument.where, fmt::format("'{}' is neither a beat nor a speaker with a beat to themselves", key));
      continue;
    }
    const float seconds = beat.Has("time") ? std::max(0.0f, Read<float>(beat["time"])) : verb->usualSeconds;
    (this->*verb->write)(argument, beat, seconds);
    longest = std::max(longest, seconds);
  }
  if (beat["meanwhile"].AsBool()) {
    meanwhileUntil_ = std::max(meanwhileUntil_, now_ + longest);
  } else {
    now_ += longest;
  }
}

void ShotWriter::AddLine(const Value& line) {
  Value& dialogues = cutscene_.At("dialogues");
  if (!std::exchange(talking_, true)) {
    const size_t index = dialogues.Items().size();
    now_ = std::max(now_, captionGone_);
    if (meanwhileUntil_ > now_ + kGapSeconds) {
      // What runs beside it goes on while the line is read, and what follows waits for both.
      now_ += kGapSeconds;
      AddEvent(Located(fmt::format("parent.SayMeanwhile({})", index), line.where));
      now_ = meanwhileUntil_;
      AddPause(fmt::format("parent.AwaitDialogue({})", index), line.where);
    } else {
      AddPause(fmt::format("parent.Say({})", index), line.where);
    }
    dialogues.Push(Value::Map());
  }
  dialogues.Items().back().At("lines").Push(line);
}

void ShotWriter::AddPause(const std::string& call, const Location& where) {
  now_ += kGapSeconds;
  AddEvent(Located(call, where));
  now_ += kGapSeconds;
}

void ShotWriter::AddEvent(const Value& calls) {
  for (const Value& call : calls.AsList()) events_.At(TimeKey(now_)).Push(call);
}

// Holds the last value until now_, then changes to the new one. On an empty track with rest 0,
// now_ 2, value 100 and 1.5 seconds, the keys are 0 at 0, 0 at 2 and 100 at 3.5. Without the
// middle key the change would stretch over the whole time since the previous key.
void ShotWriter::Glide(const std::string& track, float rest, float value, float seconds, const Location& where) {
  // Long enough that both ends of an instant change get different keys at TimeKey's three
  // decimals. The check below allows twice this, so a switch made at the same now_ does not count
  // as still changing.
  constexpr float kInstant = 0.002f;
  std::vector<Key>& keys = tracks_[track];
  if (keys.empty()) keys.push_back({0, rest});
  if (keys.back().time > now_ + 2 * kInstant) {
    return problems_.Add(where, fmt::format("'{}' is still changing when this beat begins", track));
  }
  keys.push_back({std::max(now_, keys.back().time), keys.back().value});
  keys.push_back({now_ + std::max(seconds, kInstant), value});
}

// Glide writes the start and the closing 0, and the swings go in before that last key. A walk of
// 1.5 seconds with a period of 0.42 rounds to 4 swings, so 8 steps: odd ones go high, even ones
// low, and the eighth is the closing 0.
void ShotWriter::Sway(const std::string& track, float low, float high, float period, float seconds,
                      const Location& where) {
  Glide(track, 0, 0, seconds, where);
  std::vector<Key>& keys = tracks_[track];
  const int steps = 2 * std::max(1, RoundToInt(seconds / period));
  for (int step = 1; step < steps; ++step) {
    const float time = now_ + seconds * static_cast<float>(step) / static_cast<float>(steps);
    keys.insert(keys.end() - 1, {time, step % 2 == 1 ? high : low});
  }
}

// Keeps a zoomed view within the edges of the unzoomed one: at zoom 2 its centre may lie up to 480
// by 270 from the middle, at zoom 1 it cannot leave it.
std::array<float, 3> ShotWriter::ReadView(const Value& view) {
  auto [x, y, zoom] = Read<std::array<float, 3>>(view);
  zoom = std::max(zoom, 1.0f);
  const Vec2 reach = kHalfView * (1 - 1 / zoom);
  return {std::clamp(x, -reach.x, reach.x), std::clamp(y, -reach.y, reach.y), zoom};
}

void ShotWriter::MoveCamera(const Value& view, const Value&, float seconds) {
  const auto [x, y, zoom] = ReadView(view);
  Glide("shot_pan.x", 0, -x, seconds, view.where);
  Glide("shot_pan.y", 0, -y, seconds, view.where);
  Glide("shot_zoom.scale", 1, zoom, seconds, view.where);
}

void ShotWriter::Move(const Value& name, const Value& beat, float seconds) {
  const Value& object = set_[name.Text()];
  if (object.IsNull() || !beat.Has("to")) {
    return problems_.Add(name.where, "'move' needs one of the shot's props or cast, and a place 'to' move it");
  }
  // A track holds the distance from the resting place.
  const Vec2 offset = Read<Vec2>(beat["to"]) - (object.Has("at") ? Read<Vec2>(object["at"]) : Vec2{});
  const std::vector<Key>& across = tracks_[name.Text() + ".x"];
  // Taken before Glide adds the new place. From offset 300 back to 0 the step is -300, so a person
  // gets SetFlip(true), which is left. A move straight up has step 0 and adds neither flip nor
  // stride.
  const float step = offset.x - (across.empty() ? 0 : across.back().value);
  Glide(name.Text() + ".x", 0, offset.x, seconds, name.where);
  Glide(name.Text() + ".y", 0, offset.y, seconds, name.where);
  if (!object.Has("Person") || step == 0) return;
  AddEvent(Located(fmt::format("{}.SetFlip({})", name.Text(), step < 0), name.where));
  Sway(name.Text() + ".figure.y", 0, kStrideLift, kStrideSeconds, seconds, name.where);
}

void ShotWriter::Scale(const Value& name, const Value& beat, float seconds) {
  Glide(name.Text() + ".scale", 1, Read<float>(Located(beat["to"], name.where)), seconds, name.where);
}

void ShotWriter::Turn(const Value& name, const Value& beat, float seconds) {
  Glide(name.Text() + ".angle", 0, Read<float>(Located(beat["to"], name.where)), seconds, name.where);
}

void ShotWriter::Fade(const Value& name, const Value& beat, float seconds) {
  const float rest = set_[name.Text()]["alpha"].AsFloat(1);
  Glide(name.Text() + ".alpha", rest, Read<float>(Located(beat["to"], name.where)), seconds, name.where);
}

// The rest value is the opposite one, so something first shown at 3 seconds is hidden from the
// start of the clip.
void ShotWriter::Switch(const Value& names, bool visible) {
  for (const Value& name : names.AsList()) Glide(name.Text() + ".visible", !visible, visible, 0, names.where);
}

void ShotWriter::Show(const Value& names, const Value&, float) { Switch(names, true); }

void ShotWriter::Hide(const Value& names, const Value&, float) { Switch(names, false); }

void ShotWriter::PlayClip(const Value& clip, const Value&, float) {
  const size_t dot = clip.Text().rfind('.');
  if (dot == std::string::npos) return problems_.Add(clip.where, "expected a prop and its clip, such as 'car.open'");
  const std::string path = clip.Text().substr(0, dot);
  const std::string name = clip.Text().substr(dot + 1);
  if (LacksClip(set_[path], name)) problems_.Add(clip.where, fmt::format("'{}' has no clip '{}'", path, name));
  AddEvent(Located(fmt::format("{}.SetTrigger({})", path, name), clip.where));
}

// The first word names who acts, so 'guard left' gives guard.SetFlip(true). A word that is neither
// a pose nor in kDirections is passed on as an expression.
void ShotWriter::Act(const Value& words, const Value&, float) {
  const std::vector<std::string> all = Split(words.Text(), " ");
  for (size_t i = 1; i < all.size(); ++i) {
    std::string operation = fmt::format("{}({})", IsPose(all[i]) ? "SetPose" : "SetExpression", all[i]);
    for (const auto& [word, call] : kDirections) {
      if (word == all[i]) operation = call;
    }
    AddEvent(Located(all[0] + "." + operation, words.where));
    if (all[i] == "neutral") AddEvent(Located(all[0] + ".SetPose(neutral)", words.where));
  }
}

void ShotWriter::PlaySound(const Value& sound, const Value&, float) {
  AddEvent(Located(fmt::format("shot_fade.PlayOnce({})", sound.Text()), sound.where));
}

void ShotWriter::Call(const Value& calls, const Value&, float) { AddEvent(calls); }

void ShotWriter::Shake(const Value& strength, const Value&, float seconds) {
  const auto reach = Read<float>(strength);
  Sway("shot_zoom.x", -reach, reach, 0.12f, seconds, strength.where);
  Sway("shot_zoom.y", reach / 2, -reach / 2, 0.17f, seconds, strength.where);
}

// The count of onTop_ keeps names apart, also from those of captions. The flash peaks after an
// eighth of its time, 0.0625 of 0.5 seconds.
void ShotWriter::Flash(const Value& color, const Value&, float seconds) {
  const std::string name = fmt::format("shot_flash_{}", onTop_.Members().size());
  onTop_.Set(name, Part("flash", Value::Map({{"color", color}})));
  tracks_[name + ".alpha"] = {{0, 0}, {now_, 0}, {now_ + seconds / 8, 1}, {now_ + seconds, 0}};
}

void ShotWriter::Wait(const Value& howLong, const Value&, float) { now_ += std::max(0.0f, Read<float>(howLong)); }

// The clip stops soon after the caption appears, and onTyped sets it going again. With now_ at 2,
// the pause falls at 2.15, the caption fades from 3.6 to 4.2, and now_ ends at 3.9. The next beat
// may thus start during the fade, but lines and dialogues wait for captionGone_. Switch must come
// before AddPause, which moves now_ past the pause; otherwise the clip would halt before the
// caption is visible.
void ShotWriter::Caption(const Value& key, const Value&, float) {
  const std::string name = fmt::format("shot_caption_{}", onTop_.Members().size());
  const Value goOn = name_ + (video_ ? ":VideoPlayer.Play" : ".SetSpeed(1)");
  onTop_.Set(name, Part("caption", Value::Map({{"key", FullLineKey(key)}, {"onTyped", goOn}})));
  tracks_[name + ".alpha"] = {{now_ + kReadingSeconds, 1}, {now_ + kReadingSeconds + kFadeSeconds, 0}};
  captionGone_ = now_ + kReadingSeconds + kFadeSeconds;
  Switch(name, true);
  AddPause(video_ ? "self.Pause" : "self.SetSpeed(0)", key.where);
  now_ += kReadingSeconds;
}

void ShotWriter::Dialogue(const Value& id, const Value&, float) {
  cutscene_.At("dialogueIDs").Push(id);
  now_ = std::max(now_, captionGone_);
  if (!video_) return AddPause(fmt::format("parent.PlayDialogue({})", id.Text()), id.where);
  triggers_.Push(Value::Map({{"triggerTime", now_ + kGapSeconds}, {"dialogueID", id}}));
  now_ += 2 * kGapSeconds;
}

}  // namespace tolv::level
