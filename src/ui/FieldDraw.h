// Playfield drawing: each panel code names a 32 x 32 tile of the panel sheet
// (row code div 23, column code mod 23); a map is drawn whole or cell by cell.
#pragma once

#include "field/StageData.h"
#include "ui/Bitmap.h"

namespace quillane {

// Source rectangle of a code's tile. Codes above 91 have no tile and use tile 0.
TRect TileRect(int code);

// Draws the 110 visible cells (columns 1..11, rows 1..10).
void DrawField(Bitmap& target, const Bitmap& sheet, const TMap& map);
// Draws cell (x, y) from its current code; parts outside the target are clipped.
void DrawCell(Bitmap& target, const Bitmap& sheet, const TMap& map, int x, int y);
// The 110 visible cells one by one through DrawCell.
void DrawAllCells(Bitmap& target, const Bitmap& sheet, const TMap& map);

}  // namespace quillane
