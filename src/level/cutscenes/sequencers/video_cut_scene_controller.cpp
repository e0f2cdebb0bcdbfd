/*
 * Fades the object in, then shows one clip's object at a time; a video's end hides it and moves on
 * to the next. OnVideoEnd and PlayClip drive that chain through CurrentID, while DialogueCheck
 * watches the current video's time and hands dialogues to the sequencer. The clips share one
 * Image, so VideoControl(false) hides them before a start.
 */
#include "level/cutscenes/sequencers/video_cut_scene_controller.h"

#include "engine/anim/video.h"
#include "engine/render/image.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"

namespace tolv::level {
namespace {

constexpr float kFirstFadeSeconds = 0.5f;
constexpr float kLaterFadeSeconds = 1;

}  // namespace

TOLV_COMPONENT(VideoCutSceneController);

void VideoCutSceneController::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(VideoClips, sequencer, OnComplete);
  TOLV_OPERATIONS(PlayCutScene, VideoControl, PlayDialogue);
}

void VideoCutSceneController::OnLoad(Problems& problems) {
  Image* picture = Self().Get<Image>();
  if (!picture) return problems.Add(Self().where, "a video cut scene needs an Image on its object");
  // Until a video is put into it.
  picture->SetEnabled(false);
  for (const VideoClip& clip : VideoClips) {
    clip.videoPlayer->targetPicture = picture;
    clip.videoPlayer->onEnd.Add(this, [this] { OnVideoEnd(); });
  }
}

void VideoCutSceneController::OnEnable() {
  VideoControl(false);
  // The exchange returns false just once, so the first showing fades in for 0.5 seconds and later
  // ones for 1.
  StartRoutine(FadeInAndPlay(std::exchange(isCreated_, true) ? kLaterFadeSeconds : kFirstFadeSeconds));
}

void VideoCutSceneController::OnDisable() {
  StopRoutines();
  tween::Kill(this);
  for (const VideoClip& clip : VideoClips) {
    if (clip.videoPlayer) clip.videoPlayer->Release();
  }
}

Routine VideoCutSceneController::FadeInAndPlay(float seconds) {
  Self().alpha = 0;
  co_await tween::Fade(this, &Self(), 1, seconds);
  PlayCutScene();
}

void VideoCutSceneController::PlayCutScene() {
  VideoControl(false);
  PlayClip(0);
}

void VideoCutSceneController::VideoControl(bool value) {
  for (const VideoClip& clip : VideoClips) clip.videoPlayer->Self().SetActive(value);
}

void VideoCutSceneController::PlayDialogue(int ID) { sequencer->PlayDialogInTheCutsceneNew(ID); }

// Stopping the old routine drops triggers that the last clip did not reach. Past the last clip, or
// with an empty list, CurrentID equals the size, which tells OnVideoEnd to do nothing more, and
// OnComplete is raised.
void VideoCutSceneController::PlayClip(int index) {
  currentRoutine_.Stop();
  CurrentID = index;
  if (index == std::ssize(VideoClips)) return OnComplete.Raise();
  VideoClips[static_cast<size_t>(index)].videoPlayer->Self().Show();
  currentRoutine_ = StartRoutine(DialogueCheck(index));
}

void VideoCutSceneController::OnVideoEnd() {
  if (!IsLive() || CurrentID >= std::ssize(VideoClips)) return;
  VideoClips[static_cast<size_t>(CurrentID)].videoPlayer->Self().Hide();
  PlayClip(CurrentID + 1);
}

Routine VideoCutSceneController::DialogueCheck(int index) {
  const VideoClip& clip = VideoClips[static_cast<size_t>(index)];
  // A trigger that is already due fires without waiting: with times 5 and 3, both fire at 5.
  for (const Trigger& trigger : clip.triggers) {
    while (clip.videoPlayer->CurrentTime() < trigger.triggerTime) co_await WaitFrame();
    PlayDialogue(trigger.dialogueID);
  }
}

}  // namespace tolv::level
