// The stage checker: what a stage holds and what may make it unsolvable or unfair.
#include "kit/StageCheck.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <queue>
#include <set>

#include "kit/Solver.h"
#include "kit/StageSource.h"
#include "field/PanelCodes.h"
#include "replay/Cp932.h"

namespace quillane::stages {

using namespace quillane::panel;

namespace {

constexpr int kDx[4] = {0, -1, 0, 1};
constexpr int kDy[4] = {-1, 0, 1, 0};
constexpr const char* kDirName[4] = {"up", "left", "down", "right"};
// Frame steps in the first second of the creature's walk (24 ms each).
constexpr int kFirstSecond = 42;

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

// A state of the flood: cell, heading, speed, step in pixels per frame, boosted.
struct State {
  int X, Y, Dir;
  double Speed, Step;
  bool Boosted;
  auto operator<=>(const State&) const = default;
};

// Whether a grey or yellow reverse panel lies on the field (grey arrows may then face back).
bool GreyFlips(const TMap& map) {
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) {
      const Code c = MapGet(map, x, y);
      if (c == kReverseGrey || c == kReverseAll) return true;
    }
  return false;
}

// The states a creature standing in `at` may go on in (none on a pit); `choice`
// tells whether the panel there lets the player choose (a turnable or framed arrow).
std::vector<State> NextStates(const TMap& map, const State& at, bool greyFlips, bool& choice) {
  const Code c = MapGet(map, at.X, at.Y);
  choice = false;
  if (IsPit(c)) return {};
  State next = at;
  if (IsJar(c)) next.Speed = Info(c).JarPace;
  std::vector<int> ways;
  const Kind kind = KindOf(c);
  if (IsClickable(c) || kind == Kind::RedFramed || kind == Kind::GreenFramed) {
    ways = {0, 1, 2, 3};
    choice = true;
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
  std::vector<State> out;
  for (int w : ways) {
    State s = next;
    s.Dir = w;
    // One landing on: 1, 2 or 4 cells, as the step allows.
    int hop = 1;
    if (s.Step > 32.0 && std::fmod(s.Step, 32.0) == 0.0) hop = static_cast<int>(s.Step / 32.0);
    s.X += kDx[s.Dir] * hop;
    s.Y += kDy[s.Dir] * hop;
    out.push_back(s);
  }
  return out;
}

Reach Reachable(const TMap& map, int sx, int sy, int sdir) {
  Reach reached{};
  const bool greyFlips = GreyFlips(map);
  std::set<State> seen;
  std::queue<State> todo;
  todo.push({sx, sy, sdir, 2.0, 2.0, false});
  while (!todo.empty()) {
    const State at = todo.front();
    todo.pop();
    reached[at.X][at.Y] = true;
    bool choice = false;
    for (const State& s : NextStates(map, at, greyFlips, choice))
      if (Visible(s.X, s.Y) && seen.insert(s).second) todo.push(s);
  }
  return reached;
}

// Where the creature's path from the start ends before it meets a panel that lets
// the player steer it: in a pit, off the edge of the field, or round and round on
// fixed arrows. None when it reaches such a panel (or the goal) first.
struct Dead {
  enum class End { None, Pit, Edge, Circle } How = End::None;
  int X = 0, Y = 0;  // the pit, the last cell before the edge, or an arrow of the circle
};

Dead ForcedPath(const TMap& map, int sx, int sy, int sdir) {
  const bool greyFlips = GreyFlips(map);
  std::set<State> seen;
  State at{sx, sy, sdir, 2.0, 2.0, false};
  for (;;) {
    const Code c = MapGet(map, at.X, at.Y);
    if (IsPit(c)) return {Dead::End::Pit, at.X, at.Y};
    bool choice = false;
    const std::vector<State> next = NextStates(map, at, greyFlips, choice);
    if (choice || next.size() != 1 || c == kGoal) return {};
    if (!Visible(next[0].X, next[0].Y)) return {Dead::End::Edge, at.X, at.Y};
    if (!seen.insert(next[0]).second) return {Dead::End::Circle, next[0].X, next[0].Y};
    at = next[0];
  }
}

}  // namespace

std::string Fill(std::string_view text, const std::vector<Arg>& args) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < args.size()) out += args[n].En;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

namespace {
Arg CellArg(int x, int y) { return {Cell(x, y)}; }
Arg NumberArg(long n) { return {std::to_string(n)}; }
Arg PanelArg(Code c) { return {PanelName(c), Info(c).ShortName}; }
// An enemy by its colour ("green enemy"), as the palette names it.
Arg EnemyArg(int kind) {
  switch (kind) {
    case 1: return {"green enemy", QT_TRANSLATE_NOOP("Palette", "緑の敵")};
    case 2: return {"yellow enemy", QT_TRANSLATE_NOOP("Palette", "黄の敵")};
    case 3: return {"red enemy", QT_TRANSLATE_NOOP("Palette", "赤の敵")};
    default: return {"enemy", QT_TRANSLATE_NOOP("Palette", "敵")};
  }
}
}  // namespace

Report Check(const TStageData& s) {
  Report r;
  const auto line = [&](std::string text) { r.Lines.push_back(std::move(text)); };
  // A finding: English and Japanese with the same arguments, maybe at a cell.
  const auto warn = [&](const char* en, const char* ja, std::vector<Arg> args, int x = -1, int y = -1,
                        bool impossible = false) {
    Warning w;
    w.Text = Fill(en, args);
    w.X = x, w.Y = y;
    w.Template = ja;
    w.Args = std::move(args);
    w.Impossible = impossible;
    r.Warnings.push_back(std::move(w));
  };
  const TMap& map = s.Map;

  line("designer  " + Cp932ToUtf8(s.Designer.Text()));
  line("comment   " + Cp932ToUtf8(s.DesignerComment.Text()));
  if (s.TimeLimit > 0) {
    line("time      " + std::to_string(s.TimeLimit) + " s");
  } else {
    line("time      none");
    warn("The stage has no time limit: a player can wait for ever. Set a time in seconds.",
         QT_TRANSLATE_NOOP("Finding", "制限時間がありません。プレイヤーはいつまでも待てます。秒数を設定してください。"), {});
  }
  if (s.Designer.Length() == 0)
    warn("No designer's name: write yours in the designer field.",
         QT_TRANSLATE_NOOP("Finding", "作者名がありません。作者名の欄に名前を書いてください。"), {});
  if (s.DesignerComment.Length() == 0)
    warn("No comment: write a hint for the player in the comment field.",
         QT_TRANSLATE_NOOP("Finding", "コメントがありません。コメントの欄にプレイヤーへのヒントを書いてください。"), {});

  // Start, goal, symbols.
  int starts = 0, sx = 0, sy = 0, sdir = 0;
  std::vector<std::pair<int, int>> goals;
  std::array<std::vector<std::pair<int, int>>, 4> symbols;
  std::map<Code, int> counts;
  std::vector<std::pair<Code, std::pair<int, int>>> badCodes;
  for (int x = 0; x < kMapColumns; ++x)
    for (int y = 0; y < kMapRows; ++y) {
      const Code c = MapGet(map, x, y);
      if (!Info(c).Visible) badCodes.push_back({c, {x, y}});
      if (!Visible(x, y)) {
        if (c != 0)
          warn("The border cell %1 holds %2, which the field never shows. Clear it.",
               QT_TRANSLATE_NOOP("Finding", "枠のマス %1 に%2があります。枠は表示されません。消してください。"),
               {CellArg(x, y), PanelArg(c)}, x, y);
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
    warn("No start arrow: the creature starts at (1, 1) and walks only if an arrow there sends it. Place a start "
         "arrow.",
         QT_TRANSLATE_NOOP("Finding", "スタートの矢印がありません。キャラクターは (1, 1) から始まり、そこに矢印がなければ歩きません。"
                                      "スタートの矢印を置いてください。"),
         {});
  } else {
    line("start     " + Cell(sx, sy) + " facing " + kDirName[sdir]);
    if (starts > 1)
      warn("%1 start arrows: only the last in column order, at %2, is used. Remove the others.",
           QT_TRANSLATE_NOOP("Finding", "スタートの矢印が%1個あります。使われるのは列の順で最後の %2 だけです。ほかを消してください。"),
           {NumberArg(starts), CellArg(sx, sy)}, sx, sy);
  }
  if (goals.empty()) {
    line("goal      none");
    warn("No goal: the stage cannot be cleared. Place a goal.",
         QT_TRANSLATE_NOOP("Finding", "ゴールがありません。このステージはクリアできません。ゴールを置いてください。"), {}, -1, -1, true);
  } else {
    std::string g = "goal     ";
    for (auto [x, y] : goals) g.append(" ").append(Cell(x, y));
    line(g);
    if (goals.size() > 1)
      warn("%1 goals (a second at %2): keep one.",
           QT_TRANSLATE_NOOP("Finding", "ゴールが%1個あります(2つ目は %2)。1つにしてください。"),
           {NumberArg(static_cast<long>(goals.size())), CellArg(goals[1].first, goals[1].second)}, goals[1].first,
           goals[1].second);
  }
  const char* symbolNames[4] = {"blossom", "swan", "waves", "crescent"};
  std::string sym = "symbols  ";
  for (int k = 0; k < 4; ++k) {
    sym += std::string(" ") + symbolNames[k];
    if (symbols[k].empty()) sym += " -";
    for (auto [x, y] : symbols[k]) sym.append(" ").append(Cell(x, y));
    const Arg name = PanelArg(static_cast<Code>(kBlossom + k));
    if (symbols[k].size() > 1)
      warn("%1 %2 panels (a second at %3): the creature takes only one, the others stay. Keep one.",
           QT_TRANSLATE_NOOP("Finding", "%2が%1個あります(2つ目は %3)。キャラクターが取るのは1つだけです。1つにしてください。"),
           {NumberArg(static_cast<long>(symbols[k].size())), name, CellArg(symbols[k][1].first, symbols[k][1].second)},
           symbols[k][1].first, symbols[k][1].second);
    else if (symbols[k].empty())
      warn("No %1: the goal opens only when all four symbols are held. Place a %1.",
           QT_TRANSLATE_NOOP("Finding", "%1がありません。ゴールは4つのシンボルがそろうまで開きません。%1を置いてください。"), {name},
           -1, -1, true);
  }
  line(sym);

  // Enemies.
  const int count = s.EnemyCount;
  if (count > kMaxEnemies)
    warn("The file counts %1 enemies: only the first 10 take part.",
         QT_TRANSLATE_NOOP("Finding", "ファイルの敵の数は%1です。参加するのは最初の10体だけです。"), {NumberArg(count)});
  if (count == 0) line("enemies   none");
  for (int i = 0; i < s.ActiveEnemies(); ++i) {
    const TEnemyStart& e = s.EnemyStarts[i];
    const int ex = e.Column + 1, ey = e.Row + 1;
    const Code under = MapGet(map, ex, ey);
    line("enemy " + std::to_string(i + 1) + "   " + EnemyKindName(e.Kind) + " at " + Cell(ex, ey) +
         " on " + PanelName(under));
    const Arg who = EnemyArg(e.Kind), where = CellArg(ex, ey);
    if (e.Kind < 1 || e.Kind > 3)
      warn("The enemy at %1 is of kind %2, which has no picture: make it green, yellow or red.",
           QT_TRANSLATE_NOOP("Finding", "%1 の敵は種類%2で、絵がありません。緑・黄・赤のどれかにしてください。"),
           {where, NumberArg(e.Kind)}, ex, ey);
    if (!Visible(ex, ey))
      warn("The %1 starts outside the field, at %2: move it onto the field.",
           QT_TRANSLATE_NOOP("Finding", "%1がフィールドの外 %2 から始まります。フィールドの中に動かしてください。"), {who, where}, ex,
           ey);
    if (IsRedTurning(under) || IsGreenTurning(under))
      warn("The %1 at %2 stands on a %3, which turns each time it is entered: the enemy turns it again and again "
           "while READY is shown. Move the enemy to another panel.",
           QT_TRANSLATE_NOOP("Finding", "%2 の%1は、入るたびに回る%3の上にいます。READYの間に何度も回してしまいます。"
                                        "敵を別のパネルに動かしてください。"),
           {who, where, PanelArg(under)}, ex, ey);
    if (IsReverse(under))
      warn("The %1 at %2 stands on a %3: it reverses the arrows again and again while READY is shown. Move the "
           "enemy to another panel.",
           QT_TRANSLATE_NOOP("Finding", "%2 の%1は%3の上にいます。READYの間に矢印を何度も反転させてしまいます。"
                                        "敵を別のパネルに動かしてください。"),
           {who, where, PanelArg(under)}, ex, ey);
    if (IsJar(under) || under == kLeaf)
      warn("The %1 at %2 stands on a %3 and eats it at once. Move the enemy or the item.",
           QT_TRANSLATE_NOOP("Finding", "%2 の%1は%3の上にいて、すぐに食べてしまいます。敵かアイテムを動かしてください。"),
           {who, where, PanelArg(under)}, ex, ey);
  }
  // An enemy that catches the creature in its first second of walking, played through the rules.
  if (s.ActiveEnemies() > 0) {
    const solver::EarlyCatch caught = solver::CatchWithoutClicks(s, kFirstSecond);
    if (caught.Enemy > 0) {
      const TEnemyStart& e = s.EnemyStarts[caught.Enemy - 1];
      const TPoint start = FindPlayerStart(map);
      warn("The %1 at %2 catches the creature within a second of the start: move it further from the start at %3.",
           QT_TRANSLATE_NOOP("Finding", "%2 の%1は、スタートから1秒以内にキャラクターを捕まえます。スタート %3 から離してください。"),
           {EnemyArg(e.Kind), CellArg(caught.Column, caught.Row), CellArg(start.X / 32 + 1, start.Y / 32 + 1)},
           caught.Column, caught.Row);
    }
  }

  // Codes without a tile.
  for (const auto& [code, at] : badCodes)
    warn("%1 holds code %2, which has no picture (it shows as cyan glass). Paint a panel from the palette there.",
         QT_TRANSLATE_NOOP("Finding", "%1 にはコード%2があり、絵がありません(水色ガラスに見えます)。パレットのパネルで塗ってください。"),
         {CellArg(at.first, at.second), NumberArg(code)}, at.first, at.second);

  // Cell (1, 1) acts on every creature at each stage start.
  const Code corner = MapGet(map, 1, 1);
  if (IsSymbol(corner) || IsJar(corner) || corner == kLeaf || IsRedTurning(corner) ||
      IsGreenTurning(corner) || IsReverse(corner))
    warn("The %1 at (1, 1) acts on every creature when the stage starts, as they all stand on that cell for a "
         "moment. Move it to another cell.",
         QT_TRANSLATE_NOOP("Finding", "(1, 1) の%1は、ステージの始めにすべてのキャラクターに働きます(一瞬みんながそのマスにいるため)。"
                                      "別のマスに動かしてください。"),
         {PanelArg(corner)}, 1, 1);

  // Panel groups used.
  std::string used = "panels   ";
  std::array<int, kKinds> perKind{};
  for (const auto& [c, n] : counts) perKind[static_cast<int>(KindOf(c))] += n;
  for (int k = 0; k < kKinds; ++k)
    if (perKind[k] && Counted(static_cast<Kind>(k)))
      used.append(" ").append(kKindInfo[k].Plural).append(" ").append(std::to_string(perKind[k])).append(",");
  if (used.back() == ',') used.pop_back();
  line(used);

  // Reachability: first the path the player cannot steer, then the flood.
  if (starts > 0) {
    const Dead dead = ForcedPath(map, sx, sy, sdir);
    switch (dead.How) {
      case Dead::End::Pit:
        warn("From the start the creature walks straight into the %1 at %2 before it meets an arrow you can turn. "
             "Turn its path with an arrow or move the pit.",
             QT_TRANSLATE_NOOP("Finding", "キャラクターはスタートから、回せる矢印に出会う前に %2 の%1に落ちます。"
                                          "矢印で道を変えるか、穴を動かしてください。"),
             {PanelArg(MapGet(map, dead.X, dead.Y)), CellArg(dead.X, dead.Y)}, dead.X, dead.Y, true);
        break;
      case Dead::End::Edge:
        warn("From the start the creature walks off the field past %1 before it meets an arrow you can turn. Put a "
             "turnable arrow on its way.",
             QT_TRANSLATE_NOOP("Finding", "キャラクターはスタートから、回せる矢印に出会う前に %1 の先でフィールドの外に出ます。"
                                          "道に回せる矢印を置いてください。"),
             {CellArg(dead.X, dead.Y)}, dead.X, dead.Y, true);
        break;
      case Dead::End::Circle:
        warn("From the start the creature goes round and round on fixed arrows (through %1) and never meets an arrow "
             "you can turn. Make one of them turnable.",
             QT_TRANSLATE_NOOP("Finding", "キャラクターはスタートから固定の矢印の上を回り続け(%1 を通ります)、回せる矢印に出会いません。"
                                          "どれかを回せる矢印にしてください。"),
             {CellArg(dead.X, dead.Y)}, dead.X, dead.Y, true);
        break;
      case Dead::End::None: {
        const auto reached = Reachable(map, sx, sy, sdir);
        const auto unreachable = [&](Code c, int x, int y) {
          warn("The %1 at %2 cannot be reached from the start whichever way the arrows face. Open a way to it.",
               QT_TRANSLATE_NOOP("Finding", "%2 の%1には、矢印をどう向けてもスタートから行けません。道を作ってください。"),
               {PanelArg(c), CellArg(x, y)}, x, y, true);
        };
        for (int k = 0; k < 4; ++k)
          for (auto [x, y] : symbols[k])
            if (!reached[x][y]) unreachable(static_cast<Code>(kBlossom + k), x, y);
        for (auto [x, y] : goals)
          if (!reached[x][y]) unreachable(kGoal, x, y);
        break;
      }
    }
  }
  return r;
}

}  // namespace quillane::stages
