#pragma once

#include "engine/scene/world.h"

namespace tolv::engine {

// A component that can have the keyboard to itself.
class KeyHandler {
 public:
  virtual void OnKey(const std::string& name) = 0;
  virtual void OnText(const std::string& text) = 0;
  // What an input method is putting together and has not yet given as text; empty when it is done or given up.
  virtual void OnComposition(const std::string& text) { (void)text; }

 protected:
  ~KeyHandler() = default;
};

// The keyboard, and a phone's back key as "Escape". Other names are "Return", "Backspace", "Left", "A"...
class Keys : public Service {
 public:
  static Keys& Get() { return World::Get().GetService<Keys>(); }

  // Input; it is handled in the next frame.
  void Press(std::string name) { inputs_.push_back({std::move(name), Kind::kKey}); }
  void Type(std::string text) { inputs_.push_back({std::move(text), Kind::kText}); }
  void Compose(std::string text) { inputs_.push_back({std::move(text), Kind::kComposition}); }

  // Each component's update sees each press exactly once.
  bool WasPressed(std::string_view name) const;
  const std::string& Typed() const { return typed_; }
  Event<const std::string&> pressed;

  // While a live KeyHandler has the focus, nobody else hears of keys or text. Null takes it away.
  void SetFocus(Component* handler) { focus_ = handler; }
  Component* Focus() const { return focus_ && focus_->IsLive() ? focus_.Get() : nullptr; }
  // Time to show a phone's keyboard.
  bool WantsText() const { return Focus() != nullptr; }

  void OnUpdate() override;

 private:
  enum class Kind { kKey, kText, kComposition };
  struct Input {
    std::string value;
    Kind kind;
  };

  std::vector<Input> inputs_;
  std::vector<std::string> down_;
  std::string typed_;
  Ref<Component> focus_;
};

}  // namespace tolv::engine
