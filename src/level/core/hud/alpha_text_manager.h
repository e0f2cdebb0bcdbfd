#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

// The line of remarks, which fade in, stay and fade out. A line stands long enough to be read, by its length, and
// belongs to the room, close-up or scene that was on screen as it came: when the player leaves that, the line goes
// with it.
class AlphaTextManager : public Component {
 public:
  void Describe(Description& d) override;

  // Over another remark it appears at once.
  void ShowAlphaText(const TextKey& text);
  // Not while another is on.
  void ShowAlphaTextOnce(const TextKey& text);
  // Stays until HideAlphaText.
  void ShowAlphaTextHeld(const TextKey& text);
  void HideAlphaText();
  // Takes the line away at once, if it shows this text.
  void Withdraw(const TextKey& text);
  // Takes the line away at once, whatever it shows.
  void Withdraw();
  // A tap on the line's own box: it goes, unless it is held, and the tap reaches nothing under it.
  void OnLineTapped();
  bool IsShowingText() const { return AlphaTextObject->IsActive(); }
  // How long a line stays fully shown: at least ShowHideTime, and long enough to read.
  float ReadingSeconds() const;

  // What is on screen, as a number that changes when the room, close-up or scene does; none for a level that does
  // not tell.
  std::function<int()> view;

  Ref<Object> AlphaTextObject;
  Ref<Label> AlphaText;
  float ShowHideTime = 1;  // Fully visible.
  float Duration = 1;      // Each fade.
  // The line is sized to its text, which wraps at this width.
  float maxWidth = 1200;
  Vec2 padding;
  // Where the line would come within this of the point that the player last touched, which is most likely what it
  // speaks of, it moves to the opposite edge of the screen, this far from it.
  float clearance = 0;
  float otherEdge = 0;
  // The line keeps clear of what is shown and named so (the start of the name), such as the arrows to other rooms: it
  // moves aside along its edge, or else off the edge past them.
  std::vector<std::string> clearOf;
  // Never over what is shown and named so, such as a riddle's instruction: the line takes the other edge of the
  // screen, where that is clear of it.
  std::vector<std::string> keepsOff;
  // Nor over any text that is shown below what is named so, such as the close-ups, whose words are theirs to show.
  std::vector<std::string> keepsOffTextIn;

 protected:
  void OnLoad(Problems& problems) override;
  void OnLateUpdate() override;

 private:
  void SetText(const TextKey& text);
  // At its own place, or at the other edge.
  void Place();
  enum class Edge { kOwn, kOther, kBorder };
  void PlaceAt(Edge edge);
  // How much of what it keeps off the line stands over, in the world's square units.
  float CoveredArea() const;
  void KeepClear();
  Routine Fading(float from, float to);
  Routine Showing(bool thenHide);
  Routine Hiding();

  TextKey shown_;
  // The view that the line belongs to, and when it came.
  std::optional<int> shownIn_;
  double shownAt_ = 0;
  bool touchedSince_ = false;
  // Shown until HideAlphaText, whatever the player taps meanwhile.
  bool held_ = false;
  // The place that the scene gives the line.
  Vec2 anchor_;
  Vec2 pivot_;
  Vec2 position_;
};

}  // namespace tolv::level
