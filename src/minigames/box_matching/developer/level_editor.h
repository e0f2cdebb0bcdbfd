#pragma once

// The box-matching level editor, a tool of a development build: pieces dragged from a palette onto a 12 x 12 grid make
// a level, which is printed cell by cell, kept as the level that the game's record would take, or tried out at once in
// the game's own board ("testPlay").

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/box_matching/box_board.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

class LevelCreatingManager;

// The editor's grid, fitted into its own object's rectangle: a placeholder in every cell, and the lines between them.
class ScreenGridLevel : public Component {
 public:
  void Describe(Description& d) override;

  void InitializeGrid();
  void DrawGrid();
  // In world space.
  Vec2 GetCellCenter(int row, int column) const;
  // (row, column) of the cell at a point of the world, or (-1, -1) outside the grid.
  std::pair<int, int> GetCellByPosition(Vec2 position) const;
  // Reads every cell's piece back into the manager's matrix, with the count of destroyable pieces.
  void getanSetallDataintoMatrix();

  int rows = BoxBoard::kSize;
  int columns = BoxBoard::kSize;
  Color lineColor{0, 0, 0, 1};
  float lineWidth = 3;
  float leftPadding = 0;
  float screenCoverage = 1;  // Of the width, that the grid may take.
  Ref<LevelCreatingManager> manager;
  float cellWidth = 0, cellHeight = 0;
  Vec2 bottomLeft, topRight;
  float xStart = 0;
};

// The palette: a piece of every kind at its slot, made again when its slot is empty.
class Spwaner : public Component {
 public:
  void Describe(Description& d) override;

  void spwanObjects();

  // The kinds of piece, as the game itself has them (`kindsOf`, the field of its board) unless given here.
  std::vector<BoxKind> LevelObjets;
  std::string kindsOf = "pages/minigames/p12";
  std::vector<Ref<Object>> spwanPoints;
  Ref<LevelCreatingManager> manager;
  float slotSize = 96;
  int slotColumns = 4;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;
};

// A piece of the editor, in the palette or on the grid: it follows a drag, and says where it was let go.
class EditorBox : public Component, public DragHandler {
 public:
  void Describe(Description& d) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Ref<LevelCreatingManager> manager;
  BoxKind kind;
  int code = 0;
  bool isForLevelArrange = true;  // Takes none of the game's input.
};

class LevelCreatingManager : public Component {
 public:
  void Describe(Description& d) override;

  int getMatrixData(int row, int col) const;
  void setDataIntoMatrix(int row, int col, int data, int destroyable);
  void printMatrix();
  void createLevel();
  void CreateAndPlay();
  void BackToMenu();

  void BeginDrag(EditorBox& box, Vec2 pointer);
  void DragTo(Vec2 pointer);
  void Release(Vec2 pointer);
  // The pieces on the grid, for reading it back.
  Object& PlacedPieces() const;
  const BoxMatrixData::Matrix& PresentObjects() const { return presentObjects; }
  int DestroyableObjects() const { return destroyableObjects; }

  Blueprint placerObjects;  // One cell's placeholder.
  Blueprint piece;          // The look of a piece; its picture is the kind's.
  Ref<Spwaner> spwaner;
  Ref<ScreenGridLevel> screenGridLevel;
  Ref<Object> dustPin;  // The bin: a piece let go over it is gone.
  Ref<Label> status;
  int levelNumber = 51;

 protected:
  void OnStart() override;

 private:
  void GivePairCode(EditorBox& box);
  void Say(std::string text);

  bool isDragging = false;
  Vec2 offset;
  Vec2 dragStart;
  Ref<Object> draggedObject;
  BoxMatrixData::Matrix presentObjects{};
  int destroyableObjects = 0;
  int teleIndex = 100, teleCount = 0;
  int magIndex = 200, magCount = 0;
};

// The test play's way back to the editor.
class BackToEditor : public Component {
 public:
  void Describe(Description& d) override;
  void Open();
};

}  // namespace tolv::minigames
