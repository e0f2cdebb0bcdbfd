/*
 * Builds a box-matching level by dragging pieces from a palette onto a grid, and turns the result
 * into a matrix of codes. A drag passes from EditorBox to LevelCreatingManager, which places, bins
 * or returns the piece; then Spwaner refills empty slots and ScreenGridLevel reads the pieces back
 * into the manager's matrix. That matrix and its count of destroyable pieces are what createLevel
 * and CreateAndPlay use. InitializeGrid must run before DrawGrid or a cell lookup, because it sets
 * the cell size and the grid's origin.
 */
#include "minigames/box_matching/developer/level_editor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/utility_data.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/line.h"
#include "engine/scene/loader.h"

namespace tolv::minigames {

TOLV_COMPONENT(ScreenGridLevel);
TOLV_COMPONENT(Spwaner);
TOLV_COMPONENT(EditorBox);
TOLV_COMPONENT(LevelCreatingManager);
TOLV_COMPONENT(BackToEditor);

namespace {

constexpr std::string_view kTestPlayScene = "testPlay";
constexpr std::string_view kEditorScene = "BoxLevelEditor";

// The level as the game's list of levels writes it, to be pasted there.
std::string LevelRecordText(const BoxMatrixData& level, int number) {
  // With 3 destroyable pieces and number 51 the text opens "- DestroyableObjects: 3  # 51"; the
  // cells then share one bracketed list, broken by row.
  std::string text = fmt::format("- DestroyableObjects: {}  # {}\n  integers: [", level.DestroyableObjects, number);
  for (int row = 0; row < BoxBoard::kSize; ++row) {
    if (row > 0) text += "\n              ";
    for (int col = 0; col < BoxBoard::kSize; ++col) {
      const bool last = row == BoxBoard::kSize - 1 && col == BoxBoard::kSize - 1;
      text += fmt::format("{}{}", level.getMatrixAt(row, col), last ? "]" : ", ");
    }
  }
  return text;
}

}  // namespace

// The grid.

void ScreenGridLevel::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(rows, columns, lineColor, lineWidth, leftPadding, screenCoverage, manager);
}

void ScreenGridLevel::InitializeGrid() {
  const Rect screen = Self().WorldBounds();
  bottomLeft = screen.min;
  topRight = screen.max;
  xStart = bottomLeft.x + leftPadding;
  // Square cells: the smaller of the allowed width and the height is split by the larger
  // dimension. A 1200 x 900 rectangle with full coverage and 12 x 12 cells gives 900 / 12 = 75.
  const float cell = std::min((topRight.x - bottomLeft.x) * screenCoverage, topRight.y - bottomLeft.y) /
                     static_cast<float>(std::max(rows, columns));
  cellWidth = cellHeight = cell;
}

void ScreenGridLevel::DrawGrid() {
  Object& cells = Self().AddChild("cells");
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Vec2 center = GetCellCenter(row, column);
      Log::Info("Cell ({},{}) Center: ({}, {}), Scale: ({}, {})", row, column, center.x, center.y, cellWidth,
                cellHeight);
      Object& placer = manager->placerObjects.Make(cells);
      placer.name = fmt::format("cell_{}_{}", row, column);
      placer.size = {cellWidth, cellHeight};
      placer.SetWorldPosition(center);
    }
  }
  // The lines, each in its own object's space.
  const float right = xStart + cellWidth * static_cast<float>(columns);
  const float bottom = topRight.y - cellHeight * static_cast<float>(rows);
  const auto draw = [this](std::string name, Vec2 from, Vec2 to) {
    Object& made = Self().AddChild(std::move(name));
    Line& line = made.Add<Line>();
    line.points = {made.WorldToLocal(from), made.WorldToLocal(to)};
    line.width = lineWidth;
    line.color = lineColor;
  };
  for (int row = 0; row <= rows; ++row) {
    const float y = topRight.y - cellHeight * static_cast<float>(row);
    draw(fmt::format("row_line{}", row), {xStart, y}, {right, y});
  }
  for (int column = 0; column <= columns; ++column) {
    const float x = xStart + cellWidth * static_cast<float>(column);
    draw(fmt::format("column_line{}", column), {x, bottom}, {x, topRight.y});
  }
}

Vec2 ScreenGridLevel::GetCellCenter(int row, int column) const {
  // Row 0 is at the top while world y grows upward, so y is subtracted. With xStart 0, top 900 and
  // cells of 75, cell (1, 2) has its middle at (187.5, 787.5).
  return {xStart + cellWidth * static_cast<float>(column) + cellWidth / 2,
          topRight.y - cellHeight * static_cast<float>(row) - cellHeight / 2};
}

std::pair<int, int> ScreenGridLevel::GetCellByPosition(Vec2 position) const {
  const float right = xStart + cellWidth * static_cast<float>(columns);
  const float bottom = topRight.y - cellHeight * static_cast<float>(rows);
  // The left and top edges belong to the grid, the right and bottom ones do not: a point there
  // would come out as column `columns` or row `rows`. The cellWidth test keeps a grid without a
  // size from dividing by zero.
  if (cellWidth <= 0 || position.x < xStart || position.x >= right || position.y <= bottom || position.y > topRight.y) {
    Log::Warning("Position is outside the grid bounds.");
    return {-1, -1};
  }
  // The inverse of GetCellCenter: in the same grid (187.5, 787.5) gives 112.5 / 75 = 1.5 and 187.5
  // / 75 = 2.5, floored to (1, 2).
  return {static_cast<int>(std::floor((topRight.y - position.y) / cellHeight)),
          static_cast<int>(std::floor((position.x - xStart) / cellWidth))};
}

void ScreenGridLevel::getanSetallDataintoMatrix() {
  int destroyable = 0;
  std::vector<EditorBox*> placed = manager->PlacedPieces().FindAllBelow<EditorBox>();
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Vec2 center = GetCellCenter(row, column);
      int code = 0;
      // The first piece whose bounds cover the cell's middle fills it and ends the search, so a
      // cell adds at most one to the count.
      for (EditorBox* box : placed) {
        if (box->Self().IsBeingDestroyed() || !box->Self().WorldBounds().Contains(center)) continue;
        code = box->code;
        if (box->kind.isDestroyable) ++destroyable;
        break;
      }
      // The count passed is the running one, so the manager holds the total only after the last
      // cell. An uncovered cell writes 0, which clears the code of a piece that has left.
      manager->setDataIntoMatrix(row, column, code, destroyable);
    }
  }
}

// The palette.

void Spwaner::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LevelObjets, kindsOf, spwanPoints, manager, slotSize, slotColumns);
}

void Spwaner::OnLoad(Problems& problems) {
  if (!LevelObjets.empty()) return;
  // The game's own kinds, so that the editor never offers a piece the game draws otherwise.
  const Value& game = LoadDocument(kindsOf, Self().where, problems);
  const Value& kinds = game["children"]["game"]["BoxMatching"]["levelObjects"];
  if (kinds.IsNull()) return problems.Add(Self().where, fmt::format("{} names no kinds of piece", kindsOf));
  FromValue(kinds, LevelObjets, problems);
}

void Spwaner::OnStart() {
  if (spwanPoints.empty()) {
    for (int k = 0; k < std::ssize(LevelObjets); ++k) {
      Object& slot = Self().AddChild(fmt::format("slot{}", k + 1));
      slot.size = {slotSize, slotSize};
      const Rect room = Self().LocalRect();
      // Slots fill rows from the top left. With size 96 and 4 columns the step is 110.4; k = 5
      // falls in column 1, row 1, its middle 165.6 in from the left and 165.6 down.
      slot.position = {room.min.x + (static_cast<float>(k % slotColumns) + 0.5f) * slotSize * 1.15f,
                       room.max.y - (static_cast<float>(k / slotColumns) + 0.5f) * slotSize * 1.15f};
      spwanPoints.push_back(&slot);
    }
  }
  spwanObjects();
}

void Spwaner::spwanObjects() {
  for (int k = 0; k < std::ssize(LevelObjets) && k < std::ssize(spwanPoints); ++k) {
    Object& slot = *spwanPoints[k];
    const Vec2 at = slot.WorldPosition();
    // A slot is empty when none of its pieces lies on it still.
    const std::vector<EditorBox*> there = slot.FindAllBelow<EditorBox>();
    // Being below the slot is not enough: a piece dragged off it but not put on the grid remains
    // its child, and must not keep the slot from being refilled.
    if (std::ranges::any_of(there, [&](EditorBox* box) {
          return !box->Self().IsBeingDestroyed() && box->Self().WorldBounds().Contains(at);
        }))
      continue;
    Object& made = manager->piece.Make(slot);
    made.name = fmt::format("piece{}", k + 1);
    made.size = {slotSize * 0.9f, slotSize * 0.9f};
    made.SetWorldPosition(at);
    if (Image* image = made.Get<Image>()) image->SetPicture(LevelObjets[k].picture);
    EditorBox& box = made.Add<EditorBox>();
    box.manager = manager;
    box.kind = LevelObjets[k];
    box.code = LevelObjets[k].code;
  }
}

// A piece.

void EditorBox::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(manager, kind, code, isForLevelArrange);
}

void EditorBox::OnBeginDrag(const PointerEvent& event) {
  // The press position, not the current one, so that the offset fits the point that was grabbed
  // even if the pointer has moved since.
  if (manager) manager->BeginDrag(*this, event.pressPosition);
}

void EditorBox::OnDrag(const PointerEvent& event) {
  if (manager) manager->DragTo(event.position);
}

void EditorBox::OnEndDrag(const PointerEvent& event) {
  if (manager) manager->Release(event.position);
}

// The editor.

void LevelCreatingManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(placerObjects, piece, spwaner, screenGridLevel, dustPin, status, levelNumber);
  TOLV_OPERATIONS(printMatrix, createLevel, CreateAndPlay, BackToMenu);
}

void LevelCreatingManager::OnStart() {
  screenGridLevel->InitializeGrid();
  screenGridLevel->DrawGrid();
  // Must exist before the first drop or read-back: PlacedPieces finds it by this name.
  screenGridLevel->Self().AddChild("placed");
  Say(fmt::format("Level {}: drag pieces onto the grid. Teleports and magnets are paired in the order placed.",
                  levelNumber));
}

Object& LevelCreatingManager::PlacedPieces() const { return screenGridLevel->Self().At("placed"); }

int LevelCreatingManager::getMatrixData(int row, int col) const {
  // Outside the matrix reads 0, the same as an empty cell, so callers must rule out (-1, -1)
  // themselves.
  if (row < 0 || col < 0 || row >= BoxBoard::kSize || col >= BoxBoard::kSize) return 0;
  return presentObjects[row][col];
}

void LevelCreatingManager::setDataIntoMatrix(int row, int col, int data, int destroyable) {
  presentObjects[row][col] = data;
  destroyableObjects = destroyable;
}

void LevelCreatingManager::printMatrix() {
  for (int row = 0; row < BoxBoard::kSize; ++row) {
    for (int col = 0; col < BoxBoard::kSize; ++col) Log::Info("[{}][{}]: {}", row, col, presentObjects[row][col]);
  }
  Say(fmt::format("The grid's {} cells are in the log; {} boxes to clear.", BoxBoard::kSize * BoxBoard::kSize,
                  destroyableObjects));
}

void LevelCreatingManager::createLevel() {
  const std::string path = CreateLevelAsset::createLevelAsset(presentObjects, destroyableObjects, levelNumber);
  // The record is written from boxMatrixData, not from presentObjects, so createLevelAsset has to
  // come first.
  Log::Info("{}\n{}", path, LevelRecordText(*CreateLevelAsset::boxMatrixData, levelNumber));
  Say(fmt::format("Level {} made ({} boxes to clear): its record is in the log.", levelNumber, destroyableObjects));
}

void LevelCreatingManager::CreateAndPlay() {
  CreateLevelAsset::createLevelAsset(presentObjects, destroyableObjects, -1);
  World::Get().LoadScene(std::string(kTestPlayScene));
}

void LevelCreatingManager::BackToMenu() { World::Get().LoadScene(data::UtilityData::newMainMenuSceneName); }

void LevelCreatingManager::BeginDrag(EditorBox& box, Vec2 pointer) {
  draggedObject = &box.Self();
  isDragging = true;
  // Keeps the piece from jumping to the pointer: at (100, 100), pressed at (110, 95), the offset
  // is (-10, 5), and a pointer at (210, 95) puts it at (200, 100).
  offset = box.Self().WorldPosition() - pointer;
  dragStart = box.Self().WorldPosition();
  box.Self().BringToFront();
}

void LevelCreatingManager::DragTo(Vec2 pointer) {
  if (isDragging && draggedObject) draggedObject->SetWorldPosition(pointer + offset);
}

void LevelCreatingManager::Release(Vec2 pointer) {
  if (!isDragging || !draggedObject) return;
  Object& dragged = *draggedObject;
  auto* box = dragged.Get<EditorBox>();
  const auto [row, column] = screenGridLevel->GetCellByPosition(pointer);
  bool changed = false;
  // The row is tested first because getMatrixData gives 0 for (-1, -1) too. The cell is the one
  // under the pointer, not under the piece's middle, and a free cell wins over a bin that overlaps
  // it.
  if (row >= 0 && getMatrixData(row, column) == 0) {
    dragged.SetParent(PlacedPieces());
    // Slightly smaller than the cell, so that the piece covers only its own cell's middle when the
    // grid is read back.
    dragged.size = {screenGridLevel->cellWidth * 0.94f, screenGridLevel->cellHeight * 0.94f};
    dragged.SetWorldPosition(screenGridLevel->GetCellCenter(row, column));
    if (box) GivePairCode(*box);
    changed = true;
  } else if (dustPin && dustPin->Contains(pointer)) {
    dragged.Destroy();
    changed = true;
  } else if (row >= 0) {
    // Left over a piece of the level, it would hide it: it goes back.
    dragged.SetWorldPosition(dragStart);
  }
  isDragging = false;
  draggedObject = nullptr;
  if (!changed) return;
  spwaner->spwanObjects();
  // Read back after a piece is thrown away too, so that the matrix never holds a piece that has gone.
  screenGridLevel->getanSetallDataintoMatrix();
}

void LevelCreatingManager::GivePairCode(EditorBox& box) {
  // Numbers go out in twos. From teleIndex 100 a first piece with isFrom gets 100, a following one
  // with isTo gets -100, and the second step moves the index to 101 for the next pair; magnets do
  // the same from 200. The sign comes from the kind, not from the order, and abs undoes the sign
  // that the index took from the last code. Other kinds keep their own code.
  const auto step = [&](int& index, int& count, bool positive) {
    box.code = positive ? std::abs(index) : -std::abs(index);
    index = box.code;
    if (++count == 2) {
      count = 0;
      index = std::abs(index) + 1;
    }
  };
  if (box.kind.isFrom || box.kind.isTo) step(teleIndex, teleCount, box.kind.isFrom);
  if (box.kind.isMagnet || box.kind.isMagnetSwitch) step(magIndex, magCount, box.kind.isMagnet);
}

void LevelCreatingManager::Say(std::string text) {
  if (status) status->SetText(std::move(text));
}

void BackToEditor::Describe(Description& d) {
  Component::Describe(d);
  TOLV_OPERATIONS(Open);
}

void BackToEditor::Open() { World::Get().LoadScene(std::string(kEditorScene)); }

}  // namespace tolv::minigames
