// The stage checker: what a stage holds and what may make it unsolvable or unfair.
#include "kit/StageCheck.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <queue>
#include <set>

#include "kit/StageSource.h"
#include "field/PanelCodes.h"
#include "replay/Cp932.h"

namespace quillane::stages {

using namespace quillane::panel;

namespace {

constexpr int kDx[4] = {0, -1, 0, 1};
constexpr int kDy[4] = {-1, 0, 1, 0};
constexpr const char* kDirName[4] = {"up", "left", "down", "right"};

bool Visible(int x, int y) { return InField(x, y); }

std::string Cell(int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d)", x, y);
  return text;
}

// Kinds the report counts: everything but plain floor, pictures and banners.
constexpr bool Counted(Kind k) { return k != Kind::Floor && k != Kind::Decoration && k != Kind::Banner && k != Kind::NoTile; }

// Cells the creature can reach from the start when every turnable arrow may face
// any way: a flood over (cell, heading, pace). Framed arrows turn by themselves
// and are taken to face any way too; grey arrows face their way, or both ways
// along their line when a grey or yellow reverse panel lies on the field. The
// pace follows the rules: an arrow sets the step to the creature's speed (which
// the jars change), a slow or fast panel multiplies it once until the next arrow
// or the goal, and a step of 64 or 128 pixels touches only every second or
// fourth panel, so it flies over what lies between. Pits end a path, and so does
// leaving the field. Jars and reverse panels are taken to be there every time.
using Reach = std::array<std::array<bool, 12>, 13>;

Reach Reachable(const TMap& map, int sx, int sy, int sdir) {
  Reach reached{};
  bool greyFlips = false;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) {
      const Code c = MapGet(map, x, y);
      if (c == kReverseGrey || c == kReverseAll) greyFlips = true;
    }
  // A state: cell, heading, speed, step in pixels per frame, boosted.
  struct State {
    int X, Y, Dir;
    double Speed, Step;
    bool Boosted;
    auto operator<=>(const State&) const = default;
  };
  std::set<State> seen;
  std::queue<State> todo;
  // Moves on from (x, y) by one landing: 1, 2 or 4 cells, as the step allows.
  const auto move = [&](State s) {
    int hop = 1;
    if (s.Step > 32.0 && std::fmod(s.Step, 32.0) == 0.0) hop = static_cast<int>(s.Step / 32.0);
    s.X += kDx[s.Dir] * hop;
    s.Y += kDy[s.Dir] * hop;
    if (!Visible(s.X, s.Y)) return;
    if (seen.insert(s).second) todo.push(s);
  };
  reached[sx][sy] = true;
  move({sx, sy, sdir, 2.0, 2.0, false});
  while (!todo.empty()) {
    const State at = todo.front();
    todo.pop();
    reached[at.X][at.Y] = true;
    const Code c = MapGet(map, at.X, at.Y);
    if (IsPit(c)) continue;
    State next = at;
    if (IsJar(c)) next.Speed = Info(c).JarPace;
    std::vector<int> ways;
    const Kind kind = KindOf(c);
    if (IsClickable(c) || kind == Kind::RedFramed || kind == Kind::GreenFramed) {
      ways = {0, 1, 2, 3};
    } else if (kind == Kind::GreyArrow) {
      ways.push_back(ArrowDir(c));
      if (greyFlips) ways.push_back((ArrowDir(c) + 2) % 4);
    } else if (kind == Kind::Start) {
      ways.push_back(PlayerArrowDir(c));
    }
    if (!ways.empty()) {
      next.Step = next.Speed;
      next.Boosted = false;
    } else if (c == kGoal) {
      next.Boosted = false;
    } else if (IsSpeedPanel(c) && !next.Boosted) {
      const bool vertical = at.Dir == 0 || at.Dir == 2;
      next.Step *= vertical ? Info(c).PaceY : Info(c).PaceX;
      next.Boosted = true;
    }
    if (ways.empty()) ways.push_back(at.Dir);
    for (int w : ways) {
      State s = next;
      s.Dir = w;
      move(s);
    }
  }
  return reached;
}

}  // namespace

Report Check(const TStageData& s) {
  Report r;
  const auto line = [&](std::string text) { r.Lines.push_back(std::move(text)); };
  const auto warn = [&](std::string text, int x = -1, int y = -1) {
    r.Warnings.push_back({std::move(text), x, y});
  };
  const TMap& map = s.Map;

  line("designer  " + Cp932ToUtf8(s.Designer.Text()));
  line("comment   " + Cp932ToUtf8(s.DesignerComment.Text()));
  if (s.TimeLimit > 0) {
    line("time      " + std::to_string(s.TimeLimit) + " s");
  } else {
    line("time      none");
    warn("the stage has no time limit");
  }
  if (s.Designer.Length() == 0) warn("no designer");
  if (s.DesignerComment.Length() == 0) warn("no comment");

  // Start, goal, symbols.
  int starts = 0, sx = 0, sy = 0, sdir = 0;
  std::vector<std::pair<int, int>> goals;
  std::array<std::vector<std::pair<int, int>>, 4> symbols;
  std::map<Code, int> counts;
  std::vector<std::pair<std::string, std::pair<int, int>>> badCodes;
  for (int x = 0; x < kMapColumns; ++x)
    for (int y = 0; y < kMapRows; ++y) {
      const Code c = MapGet(map, x, y);
      if (c > kLastTile) badCodes.push_back({Cell(x, y) + " holds " + std::to_string(c), {x, y}});
      if (!Visible(x, y)) {
        if (c != 0) warn("border cell " + Cell(x, y) + " holds " + PanelName(c) + "; the border is never drawn", x, y);
        continue;
      }
      ++counts[c];
      if (KindOf(c) == Kind::Start) {
        ++starts;
        sx = x, sy = y, sdir = PlayerArrowDir(c);
      }
      if (c == kGoal) goals.emplace_back(x, y);
      if (IsSymbol(c)) symbols[c - kBlossom].emplace_back(x, y);
    }
  if (starts == 0) {
    line("start     none");
    warn("no start arrow: the creature starts on cell (1, 1) and walks only if an arrow there sends it");
  } else {
    line("start     " + Cell(sx, sy) + " facing " + kDirName[sdir]);
    if (starts > 1) warn(std::to_string(starts) + " start arrows; the last in column order, " + Cell(sx, sy) + ", is the start", sx, sy);
  }
  if (goals.empty()) {
    line("goal      none");
    warn("no goal");
  } else {
    std::string g = "goal     ";
    for (auto [x, y] : goals) g.append(" ").append(Cell(x, y));
    line(g);
    if (goals.size() > 1) warn(std::to_string(goals.size()) + " goal panels", goals[1].first, goals[1].second);
  }
  const char* symbolNames[4] = {"blossom", "swan", "waves", "crescent"};
  std::string sym = "symbols  ";
  for (int k = 0; k < 4; ++k) {
    sym += std::string(" ") + symbolNames[k];
    if (symbols[k].empty()) sym += " -";
    for (auto [x, y] : symbols[k]) sym.append(" ").append(Cell(x, y));
    if (symbols[k].size() > 1)
      warn(std::to_string(symbols[k].size()) + " " + symbolNames[k] + " panels; a stage needs exactly one",
           symbols[k][1].first, symbols[k][1].second);
    else if (symbols[k].empty())
      warn(std::to_string(symbols[k].size()) + " " + symbolNames[k] + " panels; a stage needs exactly one");
  }
  line(sym);

  // Enemies.
  const int count = s.EnemyCount;
  if (count > kMaxEnemies) warn("EnemyCount is " + std::to_string(count) + "; at most 10 enemies take part");
  if (count == 0) line("enemies   none");
  const TPoint start = FindPlayerStart(map);
  for (int i = 0; i < s.ActiveEnemies(); ++i) {
    const TEnemyStart& e = s.EnemyStarts[i];
    const int ex = e.Column + 1, ey = e.Row + 1;
    const Code under = MapGet(map, ex, ey);
    line("enemy " + std::to_string(i + 1) + "   " + EnemyKindName(e.Kind) + " at " + Cell(ex, ey) +
         " on " + PanelName(under));
    if (e.Kind < 1 || e.Kind > 3) warn("enemy " + std::to_string(i + 1) + " is of kind " + std::to_string(e.Kind) + ", which has no picture", ex, ey);
    if (!Visible(ex, ey)) warn("enemy " + std::to_string(i + 1) + " starts outside the field", ex, ey);
    const long dx = 32L * e.Column - start.X;
    const long dy = 32L * e.Row - start.Y;
    if (dx * dx + dy * dy <= 484)
      warn("enemy " + std::to_string(i + 1) + " stands within 22 px of the start: it catches the creature in READY", ex, ey);
    if (IsRedTurning(under) || IsGreenTurning(under))
      warn("enemy " + std::to_string(i + 1) + " starts on a self-turning arrow, which it turns every frame of READY", ex, ey);
    if (IsReverse(under))
      warn("enemy " + std::to_string(i + 1) + " starts on a reverse panel, which it sets off every frame of READY", ex, ey);
    if (IsJar(under) || under == kLeaf)
      warn("enemy " + std::to_string(i + 1) + " starts on an item and eats it at once", ex, ey);
  }

  // Codes without a tile.
  for (const auto& [b, at] : badCodes) warn("code above 91 at " + b, at.first, at.second);

  // Cell (1, 1) acts on every creature at each stage start.
  const Code corner = MapGet(map, 1, 1);
  if (IsSymbol(corner) || IsJar(corner) || corner == kLeaf || IsRedTurning(corner) ||
      IsGreenTurning(corner) || IsReverse(corner))
    warn("cell (1, 1) holds " + PanelName(corner) + ", which acts on every creature at each stage start", 1, 1);

  // Panel groups used.
  std::string used = "panels   ";
  std::array<int, kKinds> perKind{};
  for (const auto& [c, n] : counts) perKind[static_cast<int>(KindOf(c))] += n;
  for (int k = 0; k < kKinds; ++k)
    if (perKind[k] && Counted(static_cast<Kind>(k)))
      used.append(" ").append(kKindInfo[k].Plural).append(" ").append(std::to_string(perKind[k])).append(",");
  if (used.back() == ',') used.pop_back();
  line(used);

  // Reachability.
  if (starts > 0) {
    const auto reached = Reachable(map, sx, sy, sdir);
    for (int k = 0; k < 4; ++k)
      for (auto [x, y] : symbols[k])
        if (!reached[x][y]) warn(std::string("the ") + symbolNames[k] + " at " + Cell(x, y) + " cannot be reached from the start", x, y);
    for (auto [x, y] : goals)
      if (!reached[x][y]) warn("the goal at " + Cell(x, y) + " cannot be reached from the start", x, y);
  }
  return r;
}

}  // namespace quillane::stages
