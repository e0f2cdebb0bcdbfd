/*
 * Shows one animator clip on an image as a video, driving it by setting the animator's speed to 1
 * or 0. After loading, speed and state change together in SetState. The clip's end comes back
 * through the animator's event to ReachEnd, which replays or stops and then raises `onEnd`.
 */
#include "engine/anim/video.h"

#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"

namespace tolv::engine {

TOLV_COMPONENT(VideoPlayer);

void VideoPlayer::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(clip, targetPicture, playOnEnable, loop, onStarted, onEnd);
  TOLV_OPERATIONS(Play, Pause, Seek, Release);
  d.Operation("StopVideo", [this] { Stop(); });
}

void VideoPlayer::OnLoad(Problems& problems) {
  animator_ = Self().Get<Animator>();
  if (!animator_ || !animator_->clips.contains(clip)) {
    return problems.Add(Self().where, "a video needs an Animator with the clip '" + clip + "'");
  }
  Self().GetOrAdd<RenderTexture>();
  animator_->speed = 0;
  animator_->onClipEnd.Add(this, [this](const std::string& ended) {
    if (ended == clip) ReachEnd();
  });
}

void VideoPlayer::OnEnable() {
  if (playOnEnable) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::SetState(State state) {
  state_ = state;
  animator_->speed = IsPlaying() ? 1 : 0;
}

void VideoPlayer::Play() {
  const bool starts = state_ == State::kStopped;
  // A clip that is current already, held by a pause or placed by Seek, keeps its position.
  if (!animator_->IsPlaying(clip)) animator_->Play(clip);
  if (targetPicture) {
    targetPicture->texture = Self().Get<RenderTexture>();
    targetPicture->SetEnabled(true);
  }
  SetState(State::kPlaying);
  if (starts) onStarted.Raise();
}

void VideoPlayer::Pause() {
  if (IsPlaying()) SetState(State::kPaused);
}

void VideoPlayer::Stop() {
  animator_->Stop();
  SetState(State::kStopped);
}

// The animator takes a fraction of the clip: second 3 of 12 becomes 0.25, and a length of 0 gives
// 0 instead of a division by zero.
void VideoPlayer::Seek(float seconds) { animator_->Play(clip, Length() > 0 ? seconds / Length() : 0); }

void VideoPlayer::Release() {
  if (!targetPicture) return;
  targetPicture->texture = nullptr;
  // With nothing to show, an image would be a plain rectangle.
  targetPicture->SetEnabled(false);
}

float VideoPlayer::CurrentTime() const { return animator_->IsPlaying(clip) ? animator_->CurrentTime() : 0; }

float VideoPlayer::Length() const { return animator_->ClipLength(clip); }

void VideoPlayer::ReachEnd() {
  if (loop) {
    animator_->Play(clip);
  } else {
    Stop();
  }
  // Comes last, so that a Play called from a listener isn't undone by Stop.
  onEnd.Raise();
}

}  // namespace tolv::engine
