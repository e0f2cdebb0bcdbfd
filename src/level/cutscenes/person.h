#pragma once

#include "engine/engine.h"

namespace tolv::level {

enum class Expression { kNeutral, kHappy, kWorried, kAngry, kSurprised };
TOLV_ENUM_WORDS(Expression, "neutral happy worried angry surprised")
// `phone` holds a mobile to the ear, `handset` the receiver of a desk telephone.
enum class Pose { kNeutral, kExplain, kPoint, kHips, kCrossed, kPhone, kHandsUp, kLie, kHandset };
TOLV_ENUM_WORDS(Pose, "neutral explain point hips crossed phone hands_up lie handset")

// One of the cast (content/kit/people), who blinks and can talk. `Person: juno` stands on its object's position and is
// as tall as the object, or fits a door if that has no size. With `portrait` the face fills the object instead.
class Person : public Component {
 public:
  static bool Exists(std::string_view who);
  // The text key of the name that stands over this character's lines.
  static std::string NameKey(std::string_view who);

  void Describe(Description& d) override;

  void SetExpression(Expression value);
  void SetPose(Pose value);
  void SetFlip(bool facesLeft);
  void SetAsleep(bool eyesClosed);
  // Moves the mouth for this long. Zero ends it.
  void Talk(float seconds);

  std::string who;
  Expression expression = Expression::kNeutral;
  Pose pose = Pose::kNeutral;
  // Faces left.
  bool flip = false;
  bool asleep = false;
  bool portrait = false;
  Color tint;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;

 private:
  // In each layer, shows the group's piece for the state, or else its neutral one.
  void ShowState(std::string_view group, std::string_view state);
  void ShowFace();
  void ShowBody();
  Routine Blinking();
  Routine Talking(float seconds);

  Ref<Object> figure_;
  float scale_ = 1;
  Vec2 standingSize_;
  TaskHandle talking_;
  // Its own, so that a blink cannot change how a puzzle is shuffled.
  Random chance_;
};

}  // namespace tolv::level
