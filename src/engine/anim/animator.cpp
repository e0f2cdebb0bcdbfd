/*
 * Runs clips as a list of playbacks, each with its own time and serial number. Play and its
 * relatives go through Displace, which clears out clips that share a track with the new one, and
 * then pose the object at once. OnUpdate moves each playback on through Advance, which poses,
 * fires the events passed and handles the end. Channels tie a track name to an object and a
 * property; they are shared by all clips, so one clip carries on from the offset another left.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/scene/world.h"

namespace tolv::engine {
namespace {

// In the order of Animator::Property.
constexpr std::string_view kProperties[] = {"x",       "y",     "angle",   "scale", "scale_x",
                                            "scale_y", "alpha", "visible", "width", "height"};

// One shared track name is enough. A clip also matches itself, even without tracks, so playing it
// again replaces its running playback.
bool MoveTheSame(const Clip& a, const Clip& b) {
  return &a == &b || std::ranges::any_of(a.tracks, [&](const auto& track) { return b.tracks.contains(track.first); });
}

}  // namespace

TOLV_COMPONENT(Animator);

void Animator::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(clips, triggers, booleans, autoplay, speed, realTime, onClipEnd);
  TOLV_OPERATIONS(Play, JumpToEnd, SetTrigger, SetBool, Stop);
  d.Operation("Play", [this](const std::string& clip) { Play(clip); });
  d.Operation("SetSpeed", [this](float factor) { speed = factor; });
}

void Animator::OnLoad(Problems& problems) {
  const auto require = [&](bool holds, std::string_view what, const std::string& name) {
    if (!holds)
      problems.Add(Self().where, fmt::format("unknown {} '{}' in the clips of '{}'", what, name, Self().name));
  };
  // An empty name passes, since it stands for no clip.
  const auto requireClip = [&](const std::string& name) {
    require(name.empty() || clips.contains(name), "clip", name);
  };
  for (const auto& [name, clip] : clips) {
    // This lookup also fills channels_, so the rest scales are taken here, before a clip has
    // changed them.
    for (const auto& [track, keys] : clip.tracks) require(FindChannel(track) != nullptr, "track", track);
    for (const auto& [second, event] : clip.events) require(ParseFloat(second).has_value(), "time", second);
    requireClip(clip.next);
  }
  for (const auto& [trigger, clip] : triggers) requireClip(clip);
  for (const auto& [name, pair] : booleans) std::ranges::for_each(pair, requireClip);
  requireClip(autoplay);
}

void Animator::OnEnable() {
  // A clip played or jumped to before the first enabling has set current_, and then neither idle
  // nor autoplay overrides it. The show clip plays on every enabling.
  if (current_.empty()) {
    if (clips.contains("idle")) Play("idle");
    if (!autoplay.empty()) Play(autoplay);
  }
  if (clips.contains("show")) Play("show");
}

Animator::Channel* Animator::FindChannel(const std::string& track) {
  if (const auto found = channels_.find(track); found != channels_.end()) return &found->second;
  // Splits at the last dot: "door.left.x" is property "x" of the object at "door.left". Without a
  // dot, npos + 1 wraps to 0, so the whole name is the property and the object is the animator's
  // own.
  const size_t dot = track.rfind('.');
  Object* object = dot == std::string::npos ? &Self() : Self().Find(track.substr(0, dot));
  const auto* property = std::ranges::find(kProperties, track.substr(dot + 1));
  if (!object || property == std::end(kProperties)) return nullptr;
  // The pointer stays good while more channels are added, because a map does not move its entries.
  return &(channels_[track] = {object, static_cast<Property>(property - kProperties), object->scale});
}

void Animator::Pose(const Clip& clip, float seconds) {
  for (const auto& [name, track] : clip.tracks) {
    Channel* channel = FindChannel(name);
    if (!channel || !channel->object) continue;
    Object& object = *channel->object;
    // Visibility has no values in between, so it steps from key to key instead of easing.
    const bool steps = channel->property == Property::kVisible;
    const float value = track.At(seconds, clip.length, steps ? std::nullopt : std::optional(clip.ease));
    // Offsets are applied as changes, so that layout and code may move the object too.
    const float change = value - std::exchange(channel->offset, value);
    // Position and angle take only the change. If the offset goes from 10 to 14, x grows by 4
    // wherever the object now stands. The other properties are set outright, and code that writes
    // them is overruled at the next pose.
    switch (channel->property) {
        // clang-format off
      case Property::kX: object.position.x += change; break;
      case Property::kY: object.position.y += change; break;
      case Property::kAngle: object.angle += change; break;
      // The track's value is a factor on the rest scale: 1.2 on a rest scale of 0.5 gives 0.6, and
      // 1 is the resting size.
      case Property::kScale: object.scale = channel->restScale * value; break;
      case Property::kScaleX: object.scale.x = channel->restScale.x * value; break;
      case Property::kScaleY: object.scale.y = channel->restScale.y * value; break;
      case Property::kAlpha: object.alpha = value; break;
      case Property::kVisible: object.SetActive(value >= 0.5f); break;
      case Property::kWidth: object.size.x = value; break;
      case Property::kHeight: object.size.y = value; break;
        // clang-format on
    }
  }
}

// Makes way for a clip and gives it.
Clip* Animator::Displace(const std::string& name) {
  // An unknown name returns null before anything is stopped.
  const auto found = clips.find(name);
  if (found == clips.end()) {
    Log::Error("{} has no clip '{}'", Self().Path(), name);
    return nullptr;
  }
  // A clip that is interrupted in part still ends in its last pose where nothing else takes over.
  const std::vector<Playback> before = std::exchange(playing_, {});
  for (const Playback& playback : before) {
    const Clip& other = clips.at(playback.clip);
    if (!MoveTheSame(other, found->second)) {
      playing_.push_back(playback);
    } else if (!other.loop && &other != &found->second) {
      // A loop has no last pose to settle in, and a clip that restarts needs none. The caller
      // poses the new clip after this, so the tracks they share end up with the new values.
      Pose(other, other.length);
    }
  }
  current_ = found->first;
  return &found->second;
}

void Animator::Play(const std::string& name, float normalisedTime) {
  const Clip* clip = Displace(name);
  if (!clip) return;
  // Play at 0.5 of a two-second clip starts at second 1. The playback is marked fresh, so an event
  // at exactly 1 still fires on the first advance.
  currentTime_ = Clamp01(normalisedTime) * clip->length;
  playing_.push_back({current_, currentTime_, ++serial_, true});
  Pose(*clip, currentTime_);
}

void Animator::JumpToEnd(const std::string& name) {
  // The clip is posed without entering playing_, so it does not count as playing.
  const Clip* clip = Displace(ClipFor(name));
  if (!clip) return;
  currentTime_ = clip->length;
  Pose(*clip, currentTime_);
  // A loop cannot rest at its end, so it runs from its start.
  if (clip->loop) return Play(current_);
  // A following clip is started only if it loops; one that ends is left out, and the pose stays
  // that of the clip asked for.
  if (!clip->next.empty() && clips.at(clip->next).loop) Play(clip->next);
}

void Animator::SetTrigger(const std::string& trigger) { Play(ClipFor(trigger)); }

void Animator::SetBool(const std::string& name, bool on) {
  const auto found = booleans.find(name);
  if (found == booleans.end()) return Log::Error("{} has no boolean '{}'", Self().Path(), name);
  // A switch not yet set counts as off, so turning it off first plays nothing.
  if (std::exchange(switches_[name], on) == on) return;
  const auto& [offClip, onClip] = found->second;
  // Taken out before Play, so that Displace does not throw the opposite clip to its last pose. The
  // new clip takes over from wherever it had come to.
  std::erase_if(playing_, [&](const Playback& playback) { return playback.clip == (on ? offClip : onClip); });
  if (const std::string& clip = on ? onClip : offClip; !clip.empty()) Play(clip);
}

bool Animator::GetBool(const std::string& name) const { return switches_.contains(name) && switches_.at(name); }

void Animator::Stop() { playing_.clear(); }

// A trigger wins over a clip of the same name. The result may refer to the argument itself, so it
// must not outlive it.
const std::string& Animator::ClipFor(const std::string& triggerOrClip) const {
  const auto found = triggers.find(triggerOrClip);
  return found == triggers.end() ? triggerOrClip : found->second;
}

bool Animator::HasClip(const std::string& triggerOrClip) const { return clips.contains(ClipFor(triggerOrClip)); }

float Animator::ClipLength(const std::string& triggerOrClip) const {
  return HasClip(triggerOrClip) ? clips.at(ClipFor(triggerOrClip)).length : 0;
}

// Takes the name of a clip, and unlike HasClip does not look up triggers.
bool Animator::IsPlaying(const std::string& clip) const {
  return std::ranges::find(playing_, clip, &Playback::clip) != playing_.end();
}

bool Animator::IsMoving(const Object& object) const {
  return std::ranges::any_of(playing_, [&](const Playback& playback) {
    const auto clip = clips.find(playback.clip);
    if (clip == clips.end() || clip->second.loop) return false;
    return std::ranges::any_of(clip->second.tracks, [&](const auto& track) {
      const auto channel = channels_.find(track.first);
      return channel != channels_.end() && channel->second.object.Get() == &object;
    });
  });
}

// The pointer leads into playing_ and is void once a clip is played or removed, so Advance looks
// it up again after raising events.
Animator::Playback* Animator::FindPlayback(int serial) {
  const auto found = std::ranges::find(playing_, serial, &Playback::serial);
  return found == playing_.end() ? nullptr : &*found;
}

void Animator::OnUpdate() {
  const float seconds = (realTime ? Time::RealDelta() : Time::Delta()) * speed;
  // A speed of zero or less holds all clips where they are.
  if (playing_.empty() || seconds <= 0) return;
  // Events may play and stop clips, so each is looked up anew.
  std::vector<int> serials;
  for (const Playback& playback : playing_) serials.push_back(playback.serial);
  // A clip started by an event in this loop is not in the list, so it first advances in the next
  // frame.
  for (const int serial : serials) Advance(serial, seconds);
}

void Animator::Advance(int serial, float seconds) {
  Playback* playback = FindPlayback(serial);
  if (!playback || !IsLive()) return;
  // Copied, since the events below may change playing_ under the pointer.
  const Playback before = *playback;
  const Clip& clip = clips.at(before.clip);
  // A clip of 0.5 seconds at 0.48 that gets 0.03 more is set to 0.5, and the 0.01 left over is
  // dropped.
  const bool ends = before.time + seconds + Time::kTolerance >= clip.length;
  const float time = ends ? clip.length : before.time + seconds;
  playback->time = time;
  playback->fresh = false;
  if (before.clip == current_) currentTime_ = time;
  // A clip started partway through makes no sound.
  if (before.fresh && before.time == 0 && !clip.sound.empty()) Audio::Get().Play(clip.sound);
  Pose(clip, time);

  // Sorted by number, since the events are keyed by text, where "10" comes before "2". Keys such
  // as "1" and "1.0" both keep their place.
  std::multimap<float, const Event<>*> due;
  for (const auto& [second, event] : clip.events) {
    const float at = ParseFloat(second).value_or(0);
    // A step from 0.2 to 0.3 fires what is due at 0.3 but not at 0.2, which the step before has
    // fired. Only a fresh playback includes its starting time.
    if (at <= time && (at > before.time || (before.fresh && at == before.time))) due.emplace(at, &event);
  }
  for (const auto& [at, event] : due) {
    // An event may stop or replace this playback, and those after it are then dropped.
    if (FindPlayback(serial)) event->Raise();
  }

  playback = FindPlayback(serial);
  if (!ends || !playback) return;
  if (clip.loop) {
    playback->time = 0;
    // Marked fresh again so that events at second 0 fire on each turn.
    playback->fresh = !clip.events.empty();
  } else {
    // Removed before the next clip is played, so that Displace does not deal with it again.
    playing_.erase(playing_.begin() + (playback - playing_.data()));
    const std::string next = before.clip == "show" && clip.next.empty() && HasClip("idle") ? "idle" : clip.next;
    if (!next.empty()) Play(next);
  }
  // Raised last, so that a listener that plays a clip has its way over `next`. A loop raises both
  // at the end of each turn.
  clip.onEnd.Raise();
  onClipEnd.Raise(before.clip);
}

}  // namespace tolv::engine
