#include <gtest/gtest.h>

#include "engine/scene/loader.h"
#include "minigames/box_matching/box_matching.h"
#include "minigames/box_matching/developer/level_editor.h"
#include "playtest/menu_steps.h"

namespace tolv::minigames {
namespace {

using playtest::Driver;

// The palette's slots, by kind: 1 red, 2 blue, 3 green, 5 wall, 18 and 19 a teleport's entry and exit, 20 and 21 a
// magnet and its switch.
std::string Palette(int kind) { return fmt::format("palette.slot{}.piece{}", kind + 1, kind + 1); }
std::string Cell(int row, int column) { return fmt::format("board.cells.cell_{}_{}", row, column); }

LevelCreatingManager& Editor(Driver& driver) { return *driver.Find("editor")->Get<LevelCreatingManager>(); }
// The middle of a cell, where a piece may already lie.
Vec2 Middle(Driver& driver, int row, int column) {
  return driver.Find("board")->Get<ScreenGridLevel>()->GetCellCenter(row, column);
}

void Place(Driver& driver, int kind, int row, int column) {
  driver.Drag(Palette(kind), Cell(row, column));
  driver.Wait(0.2f);
}

// Opened from the developers' panel, pieces dragged onto the grid make the level that is then tried out.
TEST(BoxLevelEditor, PiecesDraggedOntoTheGridMakeTheLevelThatIsTriedOut) {
  Driver driver;
  playtest::StartAtQuietMenu(driver);
  Instantiate("developer/tools", *driver.Find("home")->Parent());
  driver.Tap("open_tools");
  driver.Tap("tools_panel.box_editor");
  driver.ExpectScene("BoxLevelEditor");
  driver.Reach(Palette(1));
  LevelCreatingManager& editor = Editor(driver);

  // Three coloured boxes and a wall: the wall is not destroyable.
  Place(driver, 1, 2, 5);
  Place(driver, 2, 11, 0);
  Place(driver, 3, 11, 1);
  Place(driver, 5, 10, 0);
  EXPECT_EQ(editor.getMatrixData(2, 5), 1);
  EXPECT_EQ(editor.getMatrixData(11, 1), 3);
  EXPECT_EQ(editor.getMatrixData(10, 0), 5);
  EXPECT_EQ(editor.DestroyableObjects(), 3);
  // A drop on a taken cell places nothing, and the piece goes back to its slot rather than hide the one there.
  const Vec2 slot = driver.Reach(Palette(4));
  driver.Drag(slot, Middle(driver, 2, 5));
  driver.Wait(0.2f);
  EXPECT_EQ(editor.getMatrixData(2, 5), 1);
  EXPECT_EQ(driver.Reach(Palette(4)), slot);

  // Teleports and magnets are numbered in pairs, in the order placed.
  Place(driver, 18, 0, 0);
  Place(driver, 19, 0, 11);
  Place(driver, 18, 1, 0);
  Place(driver, 19, 1, 11);
  Place(driver, 20, 5, 5);
  Place(driver, 21, 6, 5);
  EXPECT_EQ(editor.getMatrixData(0, 0), 100);
  EXPECT_EQ(editor.getMatrixData(0, 11), -100);
  EXPECT_EQ(editor.getMatrixData(1, 0), 101);
  EXPECT_EQ(editor.getMatrixData(1, 11), -101);
  EXPECT_EQ(editor.getMatrixData(5, 5), 200);
  EXPECT_EQ(editor.getMatrixData(6, 5), -200);

  // A piece thrown in the bin leaves the level at once.
  driver.Drag(Middle(driver, 11, 0), driver.Find("bin")->WorldPosition());
  driver.Wait(0.2f);
  EXPECT_EQ(editor.getMatrixData(11, 0), 0);
  EXPECT_EQ(editor.DestroyableObjects(), 2);
  EXPECT_EQ(editor.getMatrixData(-1, 3), 0);

  driver.Tap("tools.create");
  ASSERT_TRUE(CreateLevelAsset::boxMatrixData);
  EXPECT_EQ(CreateLevelAsset::boxMatrixData->integers[29], 1);  // row 2, column 5
  EXPECT_EQ(CreateLevelAsset::boxMatrixData->getDestroyableObject(), 2);
  EXPECT_TRUE(driver.Shows("Level 51 made (2 boxes to clear): its record is in the log."));

  // The test play is the game's own board with that level alone, and comes back to the editor.
  driver.Tap("tools.play");
  driver.ExpectScene("testPlay");
  const BoxMatching& game = *driver.Find("game")->Get<BoxMatching>();
  driver.Expect("the made level on the board", [&] { return game.Board().Goal() == 2; });
  // The teleports are fixed; the boxes have fallen as they would in the game.
  EXPECT_TRUE(game.Board().KindOf(game.Board().PieceAt(1, 0)).isFrom);
  EXPECT_TRUE(game.Board().KindOf(game.Board().PieceAt(1, 11)).isTo);
  driver.Tap("back_to_editor");
  driver.ExpectScene("BoxLevelEditor");
}

TEST(BoxLevelEditor, TheGridFindsItsCellsAndAnEmptyGridPrintsZeros) {
  Driver driver;
  playtest::StartAtQuietMenu(driver);
  Object& editor = Instantiate("developer/box_editor", World::Get().Root());
  driver.Wait(0.2f);
  const ScreenGridLevel& grid = *editor.At("board").Get<ScreenGridLevel>();
  for (const auto& [row, column] : {std::pair{0, 0}, {2, 5}, {11, 11}}) {
    EXPECT_EQ(grid.GetCellByPosition(grid.GetCellCenter(row, column)), std::pair(row, column));
  }
  EXPECT_EQ(grid.GetCellByPosition(grid.topRight + Vec2{10, 10}), std::pair(-1, -1));
  // The palette holds the game's own twenty-two kinds.
  EXPECT_EQ(editor.At("palette").Get<Spwaner>()->LevelObjets.size(), 22u);

  driver.Tap("tools.print");
  EXPECT_TRUE(driver.Shows("The grid's 144 cells are in the log; 0 boxes to clear."));
}

}  // namespace
}  // namespace tolv::minigames
