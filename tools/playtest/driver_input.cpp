// How the driver sees the screen and touches it.

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <ranges>

#include "app/main_loop.h"

#include "engine/render/label.h"
#include "engine/ui/keys.h"
#include "engine/ui/pointer.h"
#include "playtest/driver.h"

namespace tolv::playtest {
namespace {

constexpr int kFinger = Pointer::kMouse + 1;

bool IsNamed(const Object& object, const std::vector<std::string>& path) {
  if (object.name != path.back()) return false;
  size_t left = path.size() - 1;
  for (const Object* parent = object.Parent(); parent && left > 0; parent = parent->Parent()) {
    if (parent->name == path[left - 1]) --left;
  }
  return left == 0;
}

// The code point that starts at `at`, and its length in bytes; a broken sequence counts as one byte.
std::pair<char32_t, size_t> CodePointAt(std::string_view text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const size_t length = byte < 0x80 ? 1 : byte >> 5 == 0x6 ? 2 : byte >> 4 == 0xe ? 3 : byte >> 3 == 0x1e ? 4 : 1;
  if (length == 1 || at + length > text.size()) return {byte, 1};
  char32_t point = byte & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3f);
  return {point, length};
}

// Scripts that a player types through an input method, which composes a word before it gives it: Chinese, Japanese
// and Korean, with their punctuation and full-width forms.
bool IsComposed(char32_t point) {
  return (point >= 0x1100 && point <= 0x11ff) || (point >= 0x3000 && point <= 0x30ff) ||
         (point >= 0x3130 && point <= 0x318f) || (point >= 0x31f0 && point <= 0x9fff) ||
         (point >= 0xac00 && point <= 0xd7af) || (point >= 0xf900 && point <= 0xfaff) ||
         (point >= 0xff00 && point <= 0xffef) || point >= 0x20000;
}

// The window's text events hold 31 bytes at most, cut between code points; a longer text comes in several.
std::vector<std::string> InEventSizes(std::string_view text) {
  constexpr size_t kMost = sizeof(SDL_TextInputEvent::text) - 1;
  std::vector<std::string> pieces;
  std::string piece;
  for (size_t at = 0; at < text.size();) {
    const size_t length = CodePointAt(text, at).second;
    if (piece.size() + length > kMost) pieces.push_back(std::exchange(piece, {}));
    piece += text.substr(at, length);
    at += length;
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

SDL_Event TextEvent(Uint32 type, std::string_view text) {
  SDL_Event event{};
  event.type = type;
  char* into = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
  std::memcpy(into, text.data(), std::min(text.size(), sizeof(event.text.text) - 1));
  if (type == SDL_TEXTEDITING) event.edit.length = static_cast<Sint32>(CountCodePoints(text));
  return event;
}

std::string Place(Vec2 point) {
  const Object* object = Pointer::Get().TargetAt(point);
  return fmt::format("{} at ({:.0f}, {:.0f})", object ? object->Path() : "nothing", point.x, point.y);
}

}  // namespace

std::vector<Object*> Driver::FindAll(std::string_view name) const {
  const std::vector<std::string> path = Split(name, ".");
  std::vector<Object*> found;
  for (const DrawContext& shown : World::Get().DrawOrder() | std::views::reverse) {
    if (IsNamed(*shown.object, path)) found.push_back(shown.object);
  }
  return found;
}

Object* Driver::Find(std::string_view name) const {
  const std::vector<Object*> found = FindAll(name);
  return found.empty() ? nullptr : found.front();
}

std::optional<Vec2> Driver::PointOn(std::string_view name) const {
  for (const Object* object : FindAll(name)) {
    if (const auto point = Pointer::Get().PointOn(*object)) return point;
  }
  return std::nullopt;
}

Vec2 Driver::Reach(std::string_view name, float seconds) {
  // Like a player, it lets what is flying in come to rest; what only sways never does, and is taken as it is.
  constexpr float kRestingSpeed = 2;
  std::optional<Vec2> point;
  std::optional<Vec2> before;
  Expect(
      fmt::format("'{}' to be on top", name),
      [&] {
        before = std::exchange(point, PointOn(name));
        return point && before && Distance(*point, *before) < kRestingSpeed;
      },
      seconds);
  return *point;
}

void Driver::Tap(Vec2 point) { Hold(point, 2 * kFrameSeconds); }

void Driver::Hold(Vec2 point, float seconds) {
  Note("tap " + Place(point));
  Pointer::Get().Down(kFinger, point);
  Wait(seconds);
  Pointer::Get().Up(kFinger, point);
  Wait(2 * kFrameSeconds);
}

void Driver::Drag(std::string_view from, std::string_view to) {
  const Vec2 start = Reach(from);
  // A drop target need not catch the pointer before the drag begins.
  const Object* target = Find(to);
  if (!target) Fail(fmt::format("'{}' is not on the screen", to));
  Drag(start, PointOn(to).value_or(target->WorldBounds().Center()));
}

void Driver::DragAlong(const std::vector<Vec2>& points, float secondsEach) {
  Note("drag " + Place(points.front()) + " to " + Place(points.back()));
  Pointer::Get().Down(kFinger, points.front());
  Step();
  const int frames = std::max(1, RoundToInt(secondsEach / kFrameSeconds));
  for (size_t leg = 1; leg < points.size(); ++leg) {
    for (int frame = 1; frame <= frames; ++frame) {
      Pointer::Get().Move(kFinger,
                          Lerp(points[leg - 1], points[leg], static_cast<float>(frame) / static_cast<float>(frames)));
      Step();
    }
  }
  Pointer::Get().Up(kFinger, points.back());
  Wait(2 * kFrameSeconds);
}

void Driver::Wheel(Vec2 point, float notches) {
  Note("wheel on " + Place(point));
  Pointer::Get().Wheel(point, notches);
  Wait(2 * kFrameSeconds);
}

void Driver::Key(const std::string& name) {
  Note("key " + name);
  // Through the window, as the keyboard gives it; a name that no key has (a phone's back key is "Escape") as it is.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
  if (key.key.keysym.sym != SDLK_UNKNOWN && SDL_GetKeyName(key.key.keysym.sym) == name)
    app::HandleEvent(key, GetWindow());
  else
    Keys::Get().Press(name);
  Wait(2 * kFrameSeconds);
}

void Driver::Type(const std::string& text) {
  // As the window hears a player type, a frame a key: a key on the keyboard comes as its press, its text and its
  // release; a run of Chinese, Japanese or Korean comes from the input method as a composition that grows code point
  // by code point, then as text once the word is chosen, and then the composition is emptied.
  Note("type " + text);
  const auto send = [&](const SDL_Event& event) { app::HandleEvent(event, GetWindow()); };
  for (size_t at = 0; at < text.size();) {
    const auto [point, length] = CodePointAt(text, at);
    if (IsComposed(point)) {
      size_t end = at;
      while (end < text.size() && IsComposed(CodePointAt(text, end).first)) end += CodePointAt(text, end).second;
      const std::string_view word = std::string_view(text).substr(at, end - at);
      for (size_t shown = 0; shown < word.size();) {
        shown += CodePointAt(word, shown).second;
        send(TextEvent(SDL_TEXTEDITING, InEventSizes(word.substr(0, shown)).front()));
        Step();
      }
      for (const std::string& piece : InEventSizes(word)) send(TextEvent(SDL_TEXTINPUT, piece));
      send(TextEvent(SDL_TEXTEDITING, ""));
      Step();
      at = end;
      continue;
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    // The key's own name, as the window names it: "A" for a and A, "Space", "1"; a letter of another alphabet is on a
    // key of that layout, which gives it as its code.
    key.key.keysym.sym = static_cast<SDL_Keycode>(point < 0x80 ? std::tolower(static_cast<int>(point)) : point);
    send(key);
    send(TextEvent(SDL_TEXTINPUT, std::string_view(text).substr(at, length)));
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    send(key);
    Step();
    at += length;
  }
  Wait(2 * kFrameSeconds);
}

std::vector<const Label*> Driver::Labels() const {
  const Rect view = World::Get().Root().LocalRect();
  std::vector<const Label*> labels;
  for (const DrawContext& shown : World::Get().DrawOrder()) {
    const Label* label = shown.object->Get<Label>();
    if (!label || !label->IsLive() || shown.alpha * label->color.a <= 0 || label->Text().empty()) continue;
    if (shown.toWorld.Bounds(shown.rect).Grown(1).Overlaps(shown.clip.Intersection(view))) labels.push_back(label);
  }
  return labels;
}

namespace {

// Empty if nothing is.
std::string_view WhatIsWrong(const Label& label) {
  const std::string text = label.PlainText();
  if (text.find("Tolv_") != std::string::npos || (!label.key.empty() && text == label.key)) return "a raw key";
  if (text.find("{0}") != std::string::npos) return "an unfilled place";
  if (label.HasMissingGlyphs()) return "a missing glyph";
  if (label.Block().BreaksInsideWords()) return "a line broken inside a word";
  return label.IsClipped() ? "clipped text" : "";
}

}  // namespace

std::vector<std::string> Driver::TextFaults() const {
  std::vector<std::string> faults;
  for (const Label* label : Labels()) {
    if (const std::string_view fault = WhatIsWrong(*label); !fault.empty()) {
      faults.push_back(fmt::format("{} in {}: \"{}\"", fault, label->Self().Path(), label->PlainText()));
    }
  }
  return faults;
}

std::vector<std::string> Driver::Texts() const {
  std::vector<std::string> texts;
  for (const Label* label : Labels()) texts.push_back(label->PlainText());
  return texts;
}

bool Driver::Shows(std::string_view text) const {
  return std::ranges::any_of(Texts(),
                             [text](const std::string& shown) { return shown.find(text) != std::string::npos; });
}

}  // namespace tolv::playtest
