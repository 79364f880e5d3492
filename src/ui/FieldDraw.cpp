// Playfield drawing: tiles copied from the panel sheet into a 352 x 320 target.
#include "ui/FieldDraw.h"

namespace quillane {

TRect TileRect(int code) {
  const panel::PanelInfo& p = panel::Info(static_cast<panel::Code>(code >= 0 && code <= 255 ? code : 0));
  const int row = p.PictureRow, col = p.PictureColumn;
  return {32 * col, 32 * row, 32 * col + 32, 32 * row + 32};
}

void DrawCell(Bitmap& target, const Bitmap& sheet, const TMap& map, int x, int y) {
  const TRect src = TileRect(MapGet(map, x, y));
  CopyRect(target, 32 * (x - 1), 32 * (y - 1), sheet, src.Left, src.Top, 32, 32);
}

void DrawField(Bitmap& target, const Bitmap& sheet, const TMap& map) {
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) DrawCell(target, sheet, map, x, y);
}

void DrawAllCells(Bitmap& target, const Bitmap& sheet, const TMap& map) {
  DrawField(target, sheet, map);  // the same cells in the same order
}

}  // namespace quillane
