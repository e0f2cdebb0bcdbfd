#pragma once

#include "engine/scene/component.h"

namespace tolv::engine {

// Places its object's active children, in every frame: to move one of them, move something inside it.
class Layout : public Component {
 public:
  enum class Align { kStart, kCenter, kEnd };

  void Describe(Description& d) override;
  // Layouts on the children are applied with it.
  void Apply();

  // At the sides, and above and below.
  Vec2 padding;
  // Where the children sit in spare room; the start is the left and the top.
  Align alignX = Align::kCenter;
  Align alignY = Align::kCenter;
  // Sizes the object to its children: a row's width, a column's height, a grid's height.
  bool fit = false;

 protected:
  void OnEnable() override { Apply(); }
  void OnLateUpdate() override { Apply(); }

  virtual void Arrange(const std::vector<Object*>& children) = 0;
  // The room inside the padding.
  Vec2 Room() const { return Self().Size() - padding * 2; }
  // How far from the room's top left something starts that leaves this much of it spare.
  Vec2 Lead(Vec2 spare) const;
  // `offset` is from the room's top left to the child's, right and down.
  void Place(Object& child, Vec2 offset) const;
};
TOLV_ENUM_WORDS(Layout::Align, "start center end")

// Children in a line, each at its own size.
class LineLayout : public Layout {
 public:
  void Describe(Description& d) override;

  float spacing = 0;
  // Gives the children the whole breadth of the line.
  bool stretch = false;

 protected:
  explicit LineLayout(bool vertical) : vertical_(vertical) {}
  void Arrange(const std::vector<Object*>& children) override;

 private:
  bool vertical_;
};

// From left to right.
class Row : public LineLayout {
 public:
  Row() : LineLayout(false) {}
};

// From top to bottom.
class Column : public LineLayout {
 public:
  Column() : LineLayout(true) {}
};

// Children in equal cells, row by row.
class Grid : public Layout {
 public:
  void Describe(Description& d) override;

  // Zero: as large as the largest child, and the children keep their sizes.
  Vec2 cell;
  Vec2 spacing;
  // Zero: as many as there is room for.
  int columns = 0;

 protected:
  void Arrange(const std::vector<Object*>& children) override;
};

// Takes its object out of its parent's layout.
class IgnoreLayout : public Component {};

// Applies every layout at and below an object now, hidden or not.
void ForceLayout(Object& object);

}  // namespace tolv::engine
