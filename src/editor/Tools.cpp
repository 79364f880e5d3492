// The editor's drawing tools and regions.
#include "Tools.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "field/PanelCodes.h"
#include "kit/StageSource.h"

namespace quillane::editor {

CellRect CellRect::Between(Cell a, Cell b) {
  // The corners may come in any order, and the result is clipped to the visible field: (0,3) and
  // (14,5) give columns 1..11 and rows 3..5.
  CellRect r{std::max(1, std::min(a.X, b.X)), std::max(1, std::min(a.Y, b.Y)), std::min(11, std::max(a.X, b.X)),
             std::min(10, std::max(a.Y, b.Y))};
  return r;
}

std::vector<Cell> LineCells(Cell from, Cell to) {
  // Bresenham's line: every step moves one cell along the longer axis.
  std::vector<Cell> cells;
  // dy is kept negative, as the all-direction form of Bresenham's line needs; error holds the
  // combined step error.
  const int dx = std::abs(to.X - from.X), dy = -std::abs(to.Y - from.Y);
  const int sx = from.X < to.X ? 1 : -1, sy = from.Y < to.Y ? 1 : -1;
  int error = dx + dy;
  for (Cell c = from;;) {
    cells.push_back(c);
    // The cells are not clipped to the field; painting them through PaintCell skips any that lie
    // off it.
    if (c == to) break;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, c.X += sx;
    // Both branches can fire in one step, which moves diagonally: (1,1) to (3,2) gives (1,1),
    // (2,2), (3,2).
    if (twice <= dx) error += dx, c.Y += sy;
  }
  return cells;
}

std::vector<Cell> RectangleCells(Cell a, Cell b, bool filled) {
  std::vector<Cell> cells;
  const int left = std::min(a.X, b.X), right = std::max(a.X, b.X);
  const int top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (filled || x == left || x == right || y == top || y == bottom) cells.push_back({x, y});
  return cells;
}

std::vector<Cell> FloodCells(const TStageData& stage, Cell at) {
  std::vector<Cell> cells;
  // A start off the visible field gives no cells.
  if (!Paintable(at.X, at.Y)) return cells;
  const std::uint8_t code = MapGet(stage.Map, at.X, at.Y);
  // Indexed [x][y] with x up to 11 and y up to 10, the range Paintable allows.
  bool seen[12][11] = {};
  std::vector<Cell> todo{at};
  seen[at.X][at.Y] = true;
  while (!todo.empty()) {
    const Cell c = todo.back();
    todo.pop_back();
    cells.push_back(c);
    for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
      const Cell n{c.X + step.X, c.Y + step.Y};
      // Only the four side neighbours with the same code join the fill; diagonal cells do not.
      if (!Paintable(n.X, n.Y) || seen[n.X][n.Y] || MapGet(stage.Map, n.X, n.Y) != code) continue;
      seen[n.X][n.Y] = true;
      todo.push_back(n);
    }
  }
  return cells;
}

bool PaintCells(TStageData& stage, const std::vector<Cell>& cells, std::uint8_t code) {
  bool changed = false;
  // The |= operator does not short-circuit, so every cell is painted even after the first change.
  for (const Cell c : cells) changed |= PaintCell(stage, c.X, c.Y, code);
  return changed;
}

bool EraseCells(TStageData& stage, const std::vector<Cell>& cells) {
  bool changed = PaintCells(stage, cells, panel::kCyanGlass);
  for (const Cell c : cells)
    if (const int slot = Paintable(c.X, c.Y) ? EnemyAt(stage, c.X, c.Y) : -1; slot >= 0) {
      RemoveEnemy(stage, slot);
      changed = true;
    }
  return changed;
}

Region CopyRegion(const TStageData& stage, CellRect rect) {
  Region region;
  // Passing the rectangle through Between accepts corners in any order and clips them to the
  // field.
  rect = CellRect::Between({rect.Left, rect.Top}, {rect.Right, rect.Bottom});
  if (rect.Empty()) return region;
  region.Width = rect.Width();
  region.Height = rect.Height();
  for (int y = rect.Top; y <= rect.Bottom; ++y)
    for (int x = rect.Left; x <= rect.Right; ++x) region.Codes.push_back(MapGet(stage.Map, x, y));
  for (int i = 0; i < stage.ActiveEnemies(); ++i) {
    const TEnemyStart& e = stage.EnemyStarts[i];
    // Enemies are stored 0-based relative to the top-left corner: an enemy on cell (5,4) in a
    // rectangle from (3,2) is stored as (2,2).
    if (rect.Contains(e.Column + 1, e.Row + 1))
      region.Enemies.push_back({e.Kind, static_cast<std::uint8_t>(e.Column + 1 - rect.Left),
                                static_cast<std::uint8_t>(e.Row + 1 - rect.Top)});
  }
  return region;
}

int PasteRegion(TStageData& stage, const Region& region, int x, int y) {
  const CellRect covered = CellRect::Between({x, y}, {x + region.Width - 1, y + region.Height - 1});
  // When nothing can be placed, every enemy of the region counts as left over.
  if (region.Width <= 0 || region.Height <= 0 || covered.Empty()) return static_cast<int>(region.Enemies.size());
  for (int row = 0; row < region.Height; ++row)
    for (int column = 0; column < region.Width; ++column)
      if (Paintable(x + column, y + row)) MapSet(stage.Map, x + column, y + row, region.At(column, row));
  // The loop runs backwards so that RemoveEnemy's shifting never skips a slot not yet checked;
  // enemies under the paste are removed even where the region has none.
  for (int i = stage.ActiveEnemies() - 1; i >= 0; --i)
    if (covered.Contains(stage.EnemyStarts[i].Column + 1, stage.EnemyStarts[i].Row + 1)) RemoveEnemy(stage, i);
  int left = 0;
  for (const TEnemyStart& e : region.Enemies)
    if (AddEnemy(stage, e.Kind, x + e.Column, y + e.Row) < 0) ++left;
  return left;
}

Region MirroredRegion(const Region& region, Mirror how) {
  Region out = region;
  for (int row = 0; row < region.Height; ++row)
    for (int column = 0; column < region.Width; ++column) {
      // The region is mirrored within its own width and height, not the field's.
      const int mc = how == Mirror::LeftRight ? region.Width - 1 - column : column;
      const int mr = how == Mirror::TopBottom ? region.Height - 1 - row : row;
      out.Codes[static_cast<std::size_t>(mr * region.Width + mc)] = MirroredPanel(region.At(column, row), how);
    }
  for (TEnemyStart& e : out.Enemies) {
    if (how == Mirror::LeftRight) e.Column = static_cast<std::uint8_t>(region.Width - 1 - e.Column);
    else e.Row = static_cast<std::uint8_t>(region.Height - 1 - e.Row);
  }
  return out;
}

std::uint8_t TurnedPanel(std::uint8_t code, bool clockwise) {
  const int base = panel::ArrowBase(panel::KindOf(code));
  if (base < 0) return code;
  // Directions run anticlockwise: up, left, down, right.
  const int dir = (code - base + (clockwise ? 3 : 1)) % 4;
  return static_cast<std::uint8_t>(base + dir);
}

Region TurnedRegion(const Region& region, bool clockwise) {
  Region out;
  out.Width = region.Height;
  out.Height = region.Width;
  out.Codes.assign(region.Codes.size(), 0);
  // Where a cell of the region goes: clockwise, its row becomes the column counted
  // from the right; anticlockwise, its column becomes the row counted from the bottom.
  const auto place = [&](int column, int row) {
    // In a region 3 wide and 2 high, a clockwise turn sends cell (0,0) to column 1, row 0 of the
    // result, which is 2 wide and 3 high, so top-left becomes top-right.
    return clockwise ? std::pair{region.Height - 1 - row, column} : std::pair{row, region.Width - 1 - column};
  };
  for (int row = 0; row < region.Height; ++row)
    for (int column = 0; column < region.Width; ++column) {
      const auto [c, r] = place(column, row);
      out.Codes[static_cast<std::size_t>(r * out.Width + c)] = TurnedPanel(region.At(column, row), clockwise);
    }
  for (const TEnemyStart& e : region.Enemies) {
    // Enemies move by the same mapping as the cells.
    const auto [c, r] = place(e.Column, e.Row);
    out.Enemies.push_back({e.Kind, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)});
  }
  return out;
}

std::string RegionAsText(const Region& region) {
  std::ostringstream out;
  for (int row = 0; row < region.Height; ++row) {
    for (int column = 0; column < region.Width; ++column) {
      const std::uint8_t code = region.At(column, row);
      const std::string_view token = stages::Mnemonic(code);
      // A code with no mnemonic is written as its number; every cell is padded to two characters
      // so the columns line up.
      std::string cell = token.empty() ? std::to_string(code) : std::string(token);
      if (cell.size() < 2) cell.insert(0, 2 - cell.size(), ' ');
      out << (column ? " " : "") << cell;
    }
    out << '\n';
  }
  for (const TEnemyStart& e : region.Enemies)
    out << "enemy: " << stages::EnemyKindName(e.Kind) << ' ' << e.Column + 1 << ' ' << e.Row + 1 << '\n';
  return out.str();
}

namespace {
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<int> Number(std::string_view word) {
  // At most three digits and no sign are accepted, so the value stays within 0..999.
  if (word.empty() || word.size() > 3) return std::nullopt;
  int n = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}
}  // namespace

std::optional<Region> RegionFromText(std::string_view text, std::string& error) {
  Region region;
  std::vector<std::pair<int, std::vector<std::string_view>>> enemies;
  int lineNo = 0;
  const auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line needs no newline; a trailing newline leaves an empty text, which ends the
    // loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNo;
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    if (words.front() == "enemy:") {
      words.erase(words.begin());
      // Enemy lines are kept with their line numbers and checked only after all the rows, because
      // they need the final width and height.
      enemies.emplace_back(lineNo, std::move(words));
      continue;
    }
    if (!enemies.empty()) return fail("the rows of cells come before the enemies");
    if (region.Height == 0) region.Width = static_cast<int>(words.size());
    // The first row fixes the width, and every later row must match it.
    if (static_cast<int>(words.size()) != region.Width) return fail("every row has as many cells as the first");
    if (region.Width > 11) return fail("a row has at most 11 cells");
    // The height is counted before the row's cells are read, so the check fails on the eleventh
    // row.
    if (++region.Height > 10) return fail("at most 10 rows");
    for (const std::string_view w : words) {
      const auto code = stages::CodeOfToken(w);
      if (!code) return fail('"' + std::string(w) + "\" is no panel");
      region.Codes.push_back(*code);
    }
  }
  if (region.Height == 0) {
    error = "no rows of cells";
    return std::nullopt;
  }
  for (const auto& [at, words] : enemies) {
    lineNo = at;
    if (words.size() != 3) return fail("an enemy is written \"enemy: KIND COLUMN ROW\"");
    // The kind is a name or a number; an unknown name gives 0, which fails the check below.
    int kind = words[0] == "green" ? 1 : words[0] == "yellow" ? 2 : words[0] == "red" ? 3 : Number(words[0]).value_or(0);
    const auto column = Number(words[1]), row = Number(words[2]);
    if (kind < 1 || kind > 3) return fail("unknown enemy kind \"" + std::string(words[0]) + "\" (green, yellow or red)");
    // Column and row are 1-based within the region and are stored 0-based.
    if (!column || !row || *column < 1 || *row < 1 || *column > region.Width || *row > region.Height)
      return fail("an enemy stands inside the rows of cells");
    region.Enemies.push_back({static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(*column - 1),
                              static_cast<std::uint8_t>(*row - 1)});
  }
  return region;
}

}  // namespace quillane::editor
