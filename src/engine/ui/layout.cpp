/*
 * Places child objects inside the padded rectangle of their parent. Apply collects the children
 * that take part, lets fitted layouts among them settle first, then hands the list to Arrange.
 * Arrange measures the children, resizes its own object if it is to fit, and passes an offset for
 * each child to Place, which turns it into an anchor-relative position.
 */
#include "engine/ui/layout.h"

#include <algorithm>

namespace tolv::engine {

TOLV_COMPONENT(Row);
TOLV_COMPONENT(Column);
TOLV_COMPONENT(Grid);
TOLV_COMPONENT(IgnoreLayout);

void Layout::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(padding, alignX, alignY, fit);
}

void Layout::Apply() {
  std::vector<Object*> children = Self().Children();
  std::erase_if(children, [](const Object* child) {
    return !child->IsActive() || child->IsBeingDestroyed() || child->Get<IgnoreLayout>();
  });
  // One that fits itself must have its size before it is placed.
  for (Object* child : children) {
    Layout* inner = child->Get<Layout>();
    if (inner && inner->IsEnabled() && inner->fit) inner->Apply();
  }
  Arrange(children);
}

// Align's values 0, 1 and 2 are halved into a share of the spare room: with 40 spare, the offsets
// are 0, 20 and 40.
Vec2 Layout::Lead(Vec2 spare) const { return spare * Vec2{static_cast<float>(alignX), static_cast<float>(alignY)} / 2; }

void Layout::Place(Object& child, Vec2 offset) const {
  const Rect own = Self().LocalRect();
  // Offsets run downwards but y runs upwards, hence the flipped sign.
  const Vec2 topLeft = own.At({0, 1}) + (padding + offset) * Vec2{1, -1};
  const Vec2 anchor = own.At(child.anchorMin + (child.anchorMax - child.anchorMin) * child.pivot);
  child.position = topLeft - child.LocalRect(own).At({0, 1}) - anchor;
}

void LineLayout::Describe(Description& d) {
  Layout::Describe(d);
  TOLV_FIELDS(spacing, stretch);
  d.Shorthand("spacing");
}

void LineLayout::Arrange(const std::vector<Object*>& children) {
  const auto along = vertical_ ? &Vec2::y : &Vec2::x;
  const auto across = vertical_ ? &Vec2::x : &Vec2::y;
  // Starting one gap short cancels the gap added after the last child: three children of 10 with
  // spacing 5 give -5 + 3 * 15 = 40.
  float length = children.empty() ? 0 : -spacing;
  for (const Object* child : children) length += child->Size().*along + spacing;
  if (fit) Self().size.*along += length - Room().*along;

  // Read again, since fitting may just have changed the size.
  const Vec2 room = Room();
  float next = Lead(room - Vec2{length, length}).*along;
  for (Object* child : children) {
    if (stretch) child->size.*across += (room - child->Size()).*across;
    Vec2 offset = Lead(room - child->Size());
    offset.*along = next;
    Place(*child, offset);
    next += child->Size().*along + spacing;
  }
}

void Grid::Describe(Description& d) {
  Layout::Describe(d);
  TOLV_FIELDS(cell, spacing, columns);
}

void Grid::Arrange(const std::vector<Object*>& children) {
  Vec2 size = cell;
  for (Object* child : children) {
    if (cell != Vec2{}) child->SetSize(cell);
    size = {std::max(size.x, child->Size().x), std::max(size.y, child->Size().y)};
  }
  const Vec2 step = size + spacing;
  const int count = static_cast<int>(children.size());
  // The last column needs no gap, so one is added to the width first: 320 wide with cells of 100
  // and gaps of 10 gives 330 / 110 = 3. The 0.01 absorbs rounding.
  const int fitting = static_cast<int>((Room().x + spacing.x + 0.01f) / std::max(step.x, 1.0f));
  // At least 1, since it is a divisor below even when there are no children.
  const int perRow = std::max(std::min(columns > 0 ? columns : fitting, count), 1);
  const int rows = (count + perRow - 1) / perRow;
  const Vec2 whole = count == 0 ? Vec2{} : step * Vec2{static_cast<float>(perRow), static_cast<float>(rows)} - spacing;
  if (fit) Self().size.y += whole.y - Room().y;

  const Vec2 lead = Lead(Room() - whole);
  for (int i = 0; i < count; ++i) {
    Object& child = *children[static_cast<size_t>(i)];
    const Vec2 place{static_cast<float>(i % perRow), static_cast<float>(i / perRow)};
    Place(child, lead + step * place + (size - child.Size()) / 2);
  }
}

void ForceLayout(Object& object) {
  for (Layout* layout : object.FindAllBelow<Layout>()) {
    if (layout->IsEnabled()) layout->Apply();
  }
}

}  // namespace tolv::engine
