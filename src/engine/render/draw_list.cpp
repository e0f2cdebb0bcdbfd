/*
 * Collects a frame's items in drawing order and ties each to the clip that was innermost when it
 * was added. A stored clip is already cut by those around it, so one index per item is enough.
 * Closed clips stay in clips_ until Clear, since items still refer to them by index.
 */
#include "engine/render/draw_list.h"

namespace tolv::engine {

void DrawList::Add(DrawItem item) {
  if (item.color.a <= 0 || item.rect.IsEmpty() || !std::isnormal(item.transform.Determinant())) return;
  item.clip = openClips_.empty() ? -1 : openClips_.back();
  if (item.clip >= 0 && clips_[item.clip].empty()) return;
  items_.push_back(std::move(item));
}

void DrawList::AddRect(const Affine& transform, const Rect& rect, Color color) {
  Add({.transform = transform, .rect = rect, .color = color});
}

void DrawList::Append(const DrawList& other, const Affine& transform, Color tint) {
  for (DrawItem item : other.items_) {
    const Polygon* clip = other.ClipOf(item);
    // The item's index counts in the other list and Add overwrites it, so the clip is opened here
    // anew, within those already open.
    if (clip) PushClip(Transformed(*clip, transform));
    item.transform = transform * item.transform;
    item.color = item.color * tint;
    Add(std::move(item));
    if (clip) PopClip();
  }
}

void DrawList::PushClip(const Affine& transform, const Rect& rect, float cornerRadius) {
  // An empty rectangle still opens a clip, one that hides everything, so that PopClip has its
  // match.
  PushClip(rect.IsEmpty() ? Polygon() : Transformed(OutlineOf(rect, cornerRadius), transform));
}

void DrawList::PushClip(Polygon outline) {
  if (!openClips_.empty()) outline = Intersection(std::move(outline), clips_[openClips_.back()]);
  openClips_.push_back(static_cast<int>(clips_.size()));
  clips_.push_back(std::move(outline));
}

void DrawList::PopClip() { openClips_.pop_back(); }

void DrawList::Clear() {
  items_.clear();
  clips_.clear();
  openClips_.clear();
  background = kBlack;
}

}  // namespace tolv::engine
