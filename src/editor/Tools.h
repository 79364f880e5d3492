// The editor's drawing tools and regions as plain operations on a stage record:
// the cells of a line, a rectangle or a flood fill, painting and erasing them,
// and rectangles of the field copied, pasted, mirrored and turned, also as text.
// The window makes each use of a tool one undo step; tests use these alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StageEdits.h"
#include "field/StageData.h"

namespace quillane::editor {

// A visible cell: column 1..11, row 1..10, in the words the checks use.
struct Cell {
  int X = 0, Y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A rectangle of cells, both corners included.
struct CellRect {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  // The rectangle between two corners in any order, cut to the visible field.
  static CellRect Between(Cell a, Cell b);
  bool Empty() const { return Right < Left || Bottom < Top; }
  int Width() const { return Empty() ? 0 : Right - Left + 1; }
  int Height() const { return Empty() ? 0 : Bottom - Top + 1; }
  bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The cells of a straight line from one cell to another, both ends included.
std::vector<Cell> LineCells(Cell from, Cell to);
// The cells of a rectangle between two corners: its outline, or all of it.
std::vector<Cell> RectangleCells(Cell a, Cell b, bool filled);
// The cells joined to a cell side by side through cells of the same panel.
std::vector<Cell> FloodCells(const TStageData& stage, Cell at);

// Paints visible cells with a code; true when anything changed.
bool PaintCells(TStageData& stage, const std::vector<Cell>& cells, std::uint8_t code);
// The eraser: visible cells become cyan glass (the blank field's floor) and the
// enemies on them are removed; true when anything changed.
bool EraseCells(TStageData& stage, const std::vector<Cell>& cells);

// A rectangle of the field lifted out: its panels row by row and the enemies that
// start on it (their column and row counted from the rectangle's top-left, from 0).
struct Region {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Codes;
  std::vector<TEnemyStart> Enemies;
  std::uint8_t At(int column, int row) const { return Codes[static_cast<std::size_t>(row * Width + column)]; }
  friend bool operator==(const Region&, const Region&) = default;
};

Region CopyRegion(const TStageData& stage, CellRect rect);
// Lays a region down with its top-left on cell (x, y): what falls off the field
// is cut off; the enemies on the covered cells give way to the region's. Returns
// how many of the region's enemies found no room (ten in all at most).
int PasteRegion(TStageData& stage, const Region& region, int x, int y);
// Mirrors of a region (arrows turned and red and green traded as for the whole field).
Region MirroredRegion(const Region& region, Mirror how);
// A region turned a quarter round; its arrows turn with it (red and green stay).
Region TurnedRegion(const Region& region, bool clockwise);
// A panel turned a quarter round: arrows and start arrows face the turned way.
std::uint8_t TurnedPanel(std::uint8_t code, bool clockwise);

// A region as text in the designers' tokens: a row of tokens for each row of
// cells, and an "enemy: KIND COLUMN ROW" line for each enemy, counted from 1 at
// the region's top-left. Read back, rows of equal length up to 11 by 10.
std::string RegionAsText(const Region& region);
std::optional<Region> RegionFromText(std::string_view text, std::string& error);

}  // namespace quillane::editor
