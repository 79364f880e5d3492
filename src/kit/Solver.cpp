// The solver: a search for a play that clears a stage, through the real rules.
// (quillane-solve and the stage editor's Prove run it; see Solver.h.)
#include "kit/Solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <queue>
#include <unordered_map>
#include <unordered_set>

#include "app/GameShell.h"
#include "app/VirtualPlatform.h"
#include "field/PanelCodes.h"
#include "kit/StageCheck.h"
#include "ui/Pictures.h"

namespace quillane::solver {

using namespace quillane::panel;

namespace {

// The "up" code of a clickable arrow's kind.
int GroupBase(Code c) { return ArrowBase(KindOf(c)); }

// The cell whose corner a pixel position lies on, if it lies on one.
bool CornerCell(std::int32_t px, std::int32_t py, int& cx, int& cy) {
  if (px % 32 != 0 || py % 32 != 0) return false;
  cx = px / 32 + 1;
  cy = py / 32 + 1;
  return true;
}

// A moment of the search: the play as a value, and the search's own count of it.
struct Snapshot {
  TPlaySnapshot Play;
  int Step = 0;                    // frame steps run so far
  std::int32_t Waited = INT_MIN;   // highest count the next log entry was compared with
};

// The real game on the virtual clock, driven as any driver drives it: the stage
// played alone, the search's clicks offered between two steps as the mouse makes
// them, moments taken and put back as snapshots of the play.
class Engine {
 public:
  explicit Engine(const TStageData& stage) : shell_(platform_) {
    shell_.Drawing = false;  // the search needs the rules, not the pictures
    shell_.StartUp("./", "");
    stage_ = stage;
  }

  // A fresh play of the stage alone, with nothing in its log.
  void Start() {
    StartStagePlay(shell_, stage_);
    step_ = 0;
    waited_ = INT_MIN;
  }

  // A fresh playback of the stage with the given log, as quillane-sim plays the
  // file written after a play (the entries after it zero).
  void StartPlayback(const std::vector<Click>& clicks) {
    StartReplayPlay(shell_, ReplayOf(stage_, clicks, ""));
    step_ = 0;
    waited_ = INT_MIN;
  }

  // The play from a moment of another play: the same state, played on; the
  // search's clicks come after the ones made so far.
  void StartFrom(const TPlaySnapshot& from) {
    RestoreSnapshot(shell_, from);
    shell_.WindowActivated();  // a play asked about while paused plays on here
    stage_ = shell_.Stage;
    step_ = 0;
    waited_ = INT_MIN;
  }

  void Save(Snapshot& s) const {
    TakeSnapshot(shell_, s.Play);
    s.Step = step_;
    s.Waited = waited_;
  }

  void Load(const Snapshot& s) {
    RestoreSnapshot(shell_, s.Play);
    step_ = s.Step;
    waited_ = s.Waited;
  }

  // One frame step; tells whether a click of the log was applied in it.
  bool StepOnce() {
    const bool plays = shell_.Playing;
    const std::int32_t compared = shell_.FrameCount + 1;  // what the next entry is compared with
    const std::int32_t before = shell_.ClicksApplied;
    StepFrame(shell_);
    ++step_;
    const bool applied = shell_.ClicksApplied != before;
    if (applied)
      waited_ = INT_MIN;
    else if (plays)
      waited_ = std::max(waited_, compared);
    return applied;
  }

  // Makes a click between the last step and the next, if the game takes it and
  // its log entry, stamped now, comes due in exactly the next step of the
  // playback of the log: not while READY's counts are still ahead of it (the
  // playback would apply it earlier), not once the log is full, and not while a
  // click made before is still to be applied (a play searched on from the moment
  // right after a click): the next step applies that one.
  bool Click(Click& c, int minFrame) {
    const TGameShell& f = shell_;
    if (!f.Playing || f.ReplayRec.ClickCount >= kLogEntries) return false;
    if (f.ClicksApplied < f.ReplayRec.ClickCount) return false;
    if (f.FrameCount <= waited_ || f.FrameCount < minFrame) return false;
    c.Frame = f.FrameCount;
    return OfferClick(shell_, c.X, c.Y, c.Button == 1 ? TMouseButton::mbLeft : TMouseButton::mbRight);
  }
  // Whether clicks now fail only because READY's counts are still ahead of them.
  bool TooEarly() const { return shell_.FrameCount <= waited_; }

  TGameShell& Shell() { return shell_; }
  const TGameShell& Shell() const { return shell_; }
  int StepNo() const { return step_; }

 private:
  PatternPictures pictures_;
  VirtualPlatform platform_{pictures_};
  TGameShell shell_;
  TStageData stage_;
  int step_ = 0;
  std::int32_t waited_ = INT_MIN;
};

enum class Outcome { Running, Clear, Dead };

// ---------------------------------------------------------------------------
// The search

struct Node {
  Snapshot State;
  int ClickTail = -1;     // last click in the arena, -1 for none
  int Clicks = 0;
  bool OnlyPresets = true;  // every click so far was made during READY
  double Rank = 0;
};

struct ClickLink {
  Click C;
  int Parent;
};

class Solver {
 public:
  Solver(const TStageData& stage, const Options& opt) : stage_(stage), opt_(opt), engine_(stage) {
    for (int x = 1; x <= 11; ++x)
      for (int y = 1; y <= 10; ++y) {
        const Code c = MapGet(stage.Map, x, y);
        if (IsSymbol(c)) symbols_[c - kBlossom] = {x, y};
        if (c == kGoal) goal_ = {x, y};
      }
    minLeft_ = opt.MinLeft >= 0 ? opt.MinLeft : (stage.TimeLimit + 4) / 5;
  }

  bool Run(std::vector<Click>& best, long& expanded, const KeepGoing& keepGoing);
  // Whether the last Run looked at everything it had to (see FewestResult).
  bool Complete() const { return complete_; }

 private:
  std::vector<Click> ClicksOf(int tail) const {
    std::vector<Click> out;
    for (int i = tail; i >= 0; i = arena_[i].Parent) out.push_back(arena_[i].C);
    std::reverse(out.begin(), out.end());
    return out;
  }
  int AddClicks(int tail, const std::vector<Click>& more) {
    for (const Click& c : more) {
      arena_.push_back({c, tail});
      tail = static_cast<int>(arena_.size()) - 1;
    }
    return tail;
  }

  Outcome Judge() const {
    const TGameShell& f = engine_.Shell();
    if (f.GameState == gsClear) return Outcome::Clear;
    if (f.GameState == gsDying || f.GameState == gsLost || !f.Playing) return Outcome::Dead;
    if (f.Player.Fallen) return Outcome::Dead;
    if (engine_.StepNo() >= 30000) return Outcome::Dead;
    if (f.TimeLimited && f.TimeLeft < minLeft_) return Outcome::Dead;
    const TLife& p = f.Player;
    if (p.PixelX < 0 || p.PixelX > 320 || p.PixelY < 0 || p.PixelY > 288) return Outcome::Dead;
    return Outcome::Running;
  }

  // The turnable cells creatures step onto in the next frame step.
  std::vector<std::pair<int, int>> Decisions() const {
    std::vector<std::pair<int, int>> cells;
    const TGameShell& f = engine_.Shell();
    const auto consider = [&](std::int32_t px, std::int32_t py, std::uint8_t cellX, std::uint8_t cellY) {
      int cx, cy;
      if (!CornerCell(px, py, cx, cy) || !InField(cx, cy)) return;
      if (cx == cellX && cy == cellY) return;
      if (!IsClickable(MapGet(f.Stage.Map, cx, cy))) return;
      if (std::find(cells.begin(), cells.end(), std::make_pair(cx, cy)) == cells.end()) cells.emplace_back(cx, cy);
    };
    const TLife& p = f.Player;
    if (p.Active && !p.Fallen) consider(p.PixelX, p.PixelY, p.CellX, p.CellY);
    if (opt_.SteerEnemies)
      for (int i = 1; i <= f.EnemyCount(); ++i) {
        const TLifeEnemy& e = f.Enemies[i];
        if (e.Active && !e.Fallen && !e.Erased) consider(e.PixelX, e.PixelY, e.CellX, e.CellY);
      }
    return cells;
  }

  std::uint64_t Key() const {
    const TGameShell& f = engine_.Shell();
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&](const void* p, std::size_t n) {
      const auto* b = static_cast<const std::uint8_t*>(p);
      for (std::size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
      }
    };
    // Without enemies an arrow's facing only matters when the creature enters it, and
    // the search sets it then; counting clicks, its facing until then matters too.
    const bool exact = opt_.FewestClicks || f.EnemyCount() > 0;
    for (int i = 0; i < kMapBytes; ++i) {
      Code c = f.Stage.Map[i];
      if (!exact && IsClickable(c)) c = static_cast<Code>(GroupBase(c));
      mix(&c, 1);
    }
    const TLife& p = f.Player;
    mix(&p.PosX, 8), mix(&p.PosY, 8), mix(&p.StepX, 8), mix(&p.StepY, 8), mix(&p.Speed, 8);
    const bool flags[] = {p.Boosted, p.Entered, p.HasBlossom, p.HasSwan, p.HasWaves, p.HasCrescent, p.Active};
    mix(flags, sizeof flags);
    mix(&p.CellX, 1), mix(&p.CellY, 1);
    for (int i = 1; i <= f.EnemyCount(); ++i) {
      const TLifeEnemy& e = f.Enemies[i];
      mix(&e.PosX, 8), mix(&e.PosY, 8), mix(&e.StepX, 8), mix(&e.StepY, 8), mix(&e.Speed, 8);
      const bool ef[] = {e.Entered, e.Fallen, e.Erased, e.Active};
      mix(ef, sizeof ef);
      mix(&e.Kind, 4), mix(&e.CellX, 1), mix(&e.CellY, 1);
    }
    return h;
  }

  // Frames still needed at the least, roughly: a nearest-first tour over the symbols
  // not yet taken and then the goal, one cell every 16 frames.
  double Estimate() const {
    const TLife& p = engine_.Shell().Player;
    int x = p.PixelX / 32 + 1, y = p.PixelY / 32 + 1;
    std::vector<std::pair<int, int>> left;
    const bool has[4] = {p.HasBlossom, p.HasSwan, p.HasWaves, p.HasCrescent};
    for (int k = 0; k < 4; ++k)
      if (!has[k]) left.push_back(symbols_[k]);
    int cells = 0;
    while (!left.empty()) {
      std::size_t bestI = 0;
      int bestD = INT_MAX;
      for (std::size_t i = 0; i < left.size(); ++i) {
        const int d = std::abs(left[i].first - x) + std::abs(left[i].second - y);
        if (d < bestD) bestD = d, bestI = i;
      }
      cells += bestD;
      x = left[bestI].first, y = left[bestI].second;
      left.erase(left.begin() + static_cast<long>(bestI));
    }
    cells += std::abs(goal_.first - x) + std::abs(goal_.second - y);
    return 16.0 * cells;
  }

  // Whether a state was already reached with no more clicks in no more frame steps;
  // if not, it is noted as reached this way.
  bool Dominated(std::uint64_t key, int clicks, int step) {
    std::vector<std::pair<int, int>>& front = front_[key];
    for (const auto& [c, s] : front)
      if (c <= clicks && s <= step) return true;
    std::erase_if(front, [&](const std::pair<int, int>& e) { return clicks <= e.first && step <= e.second; });
    front.emplace_back(clicks, step);
    return false;
  }

  void Push(int tail, int clicks, bool onlyPresets) {
    if (opt_.FewestClicks) {
      if (Dominated(Key(), clicks, engine_.StepNo())) return;
    } else if (!seen_.insert(Key()).second) {
      return;
    }
    auto node = std::make_unique<Node>();
    engine_.Save(node->State);
    node->ClickTail = tail;
    node->Clicks = clicks;
    node->OnlyPresets = onlyPresets;
    node->Rank = engine_.StepNo() + opt_.Weight * Estimate() + opt_.ClickCost * clicks;
    if (opt_.FewestClicks) node->Rank = 1e7 * clicks + engine_.StepNo() + opt_.Weight * Estimate();
    open_.push({node->Rank, static_cast<long>(nodes_.size())});
    nodes_.push_back(std::move(node));
  }

  void Found(const std::vector<Click>& clicks);

  // Runs step `s` (the engine stands before it) with `clicks` made in the steps
  // that end with it, from the snapshot `from` taken before step s - clicks + 1.
  bool MakeClicks(const Snapshot& from, const std::vector<Click>& prior, std::vector<Click> more,
                  std::vector<Click>& made);
  // The same clicks made during READY instead, replaying the play from its start.
  bool MakePresets(const std::vector<Click>& prior, int presetCount, const std::vector<Click>& more,
                   int untilStep, std::vector<Click>& made);

  TStageData stage_;
  Options opt_;
  Engine engine_;
  std::array<std::pair<int, int>, 4> symbols_{};
  std::pair<int, int> goal_{};
  int minLeft_ = 0;
  std::vector<ClickLink> arena_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::priority_queue<std::pair<double, long>, std::vector<std::pair<double, long>>, std::greater<>> open_;
  std::unordered_set<std::uint64_t> seen_;
  std::unordered_map<std::uint64_t, std::vector<std::pair<int, int>>> front_;  // (clicks, step) per state
  bool complete_ = false;
  Snapshot root_;
  bool found_ = false;
  std::vector<Click> best_;
  int bestLeft_ = INT_MIN;
};

void Solver::Found(const std::vector<Click>& clicks) {
  const int left = engine_.Shell().TimeLeft;
  bool better = !found_ || left > bestLeft_ || (left == bestLeft_ && clicks.size() < best_.size());
  if (opt_.FewestClicks)
    better = !found_ || clicks.size() < best_.size() || (clicks.size() == best_.size() && left > bestLeft_);
  if (better) {
    found_ = true;
    best_ = clicks;
    bestLeft_ = left;
    if (!opt_.Quiet)
      std::fprintf(stderr, "  clear after %d frame steps, %d s left, %zu clicks\n", engine_.StepNo(), left,
                   clicks.size());
  }
}

bool Solver::MakeClicks(const Snapshot& from, const std::vector<Click>& prior, std::vector<Click> more,
                        std::vector<Click>& made) {
  engine_.Load(from);
  made = prior;
  for (Click& c : more) {
    if (!engine_.Click(c, opt_.MinFrame)) return false;
    made.push_back(c);
    if (!engine_.StepOnce()) return false;
  }
  return true;
}

bool Solver::MakePresets(const std::vector<Click>& prior, int presetCount, const std::vector<Click>& more,
                         int untilStep, std::vector<Click>& made) {
  std::vector<Click> presets(prior.begin(), prior.begin() + presetCount);
  presets.insert(presets.end(), more.begin(), more.end());
  if (static_cast<int>(presets.size()) > opt_.MaxClicks) return false;
  engine_.Load(root_);
  made.clear();
  for (Click c : presets) {
    if (engine_.Shell().GameState != gsReady || !engine_.Click(c, opt_.MinFrame)) return false;
    made.push_back(c);
    if (!engine_.StepOnce()) return false;
  }
  while (engine_.StepNo() <= untilStep) {
    engine_.StepOnce();
    if (Judge() != Outcome::Running) return Judge() == Outcome::Clear;
  }
  return true;
}

bool Solver::Run(std::vector<Click>& best, long& expanded, const KeepGoing& keepGoing) {
  if (opt_.From) engine_.StartFrom(*opt_.From);
  else engine_.Start();
  engine_.Save(root_);
  Push(-1, 0, true);
  expanded = 0;
  std::vector<Snapshot> ring(8);  // snapshots before the last steps, by step number mod 8

  complete_ = false;
  bool stopped = false;
  while (!open_.empty()) {
    const long id = open_.top().second;
    // Counting clicks, the nodes come by click count: once they come with as many
    // clicks as the best clear, no fewer can be found.
    if (opt_.FewestClicks && found_ && nodes_[id]->Clicks >= static_cast<int>(best_.size())) break;
    if (expanded >= opt_.Nodes) {
      stopped = true;
      break;
    }
    open_.pop();
    std::unique_ptr<Node> node = std::move(nodes_[id]);
    ++expanded;
    if (keepGoing && expanded % 64 == 0 && !keepGoing(expanded)) {
      stopped = true;
      break;
    }
    const std::vector<Click> prior = ClicksOf(node->ClickTail);
    engine_.Load(node->State);
    const int segmentStart = engine_.StepNo();

    // Walk on without clicks to the next step in which a turnable arrow is entered.
    std::vector<std::pair<int, int>> cells;
    Outcome out = Outcome::Running;
    for (;;) {
      engine_.Save(ring[engine_.StepNo() % 8]);
      cells = Decisions();
      if (!cells.empty()) break;
      engine_.StepOnce();
      out = Judge();
      if (out != Outcome::Running) break;
    }
    if (out == Outcome::Clear) {
      Found(prior);
      if (!opt_.Best && !opt_.FewestClicks) break;
      continue;
    }
    if (out == Outcome::Dead) continue;

    const int s = engine_.StepNo();  // the step in which the cells are entered
    // Every way the cells could face: 4^n combinations.
    const int n = static_cast<int>(cells.size());
    int combos = 1;
    for (int i = 0; i < n; ++i) combos *= 4;
    const Snapshot& here = ring[s % 8];  // the ring is not written again before the next node
    for (int combo = 0; combo < combos; ++combo) {
      std::vector<Click> more;
      int code = combo;
      for (int i = 0; i < n; ++i) {
        const int want = code % 4;
        code /= 4;
        const Code c = MapGet(here.Play.State.Stage.Map, cells[i].first, cells[i].second);
        const int turn = (want - (c - GroupBase(c)) + 4) % 4;  // quarter turns anticlockwise
        const auto cx = static_cast<std::uint8_t>(cells[i].first);
        const auto cy = static_cast<std::uint8_t>(cells[i].second);
        if (turn == 1) more.push_back({cx, cy, 1, 0});
        if (turn == 2) more.push_back({cx, cy, 1, 0}), more.push_back({cx, cy, 1, 0});
        if (turn == 3) more.push_back({cx, cy, 2, 0});
      }
      const int k = static_cast<int>(more.size());
      if (node->Clicks + k > opt_.MaxClicks) continue;
      std::vector<Click> made;
      bool ok = false;
      bool presets = node->OnlyPresets;
      if (k == 0) {
        engine_.Load(here);
        made = prior;
        engine_.StepOnce();
        ok = true;
      } else if (s - k + 1 >= segmentStart && s - k + 1 >= 0) {
        ok = MakeClicks(ring[(s - k + 1) % 8], prior, more, made);
        if (ok) presets = false;
        // Too early for a click of a playback to land: make them during READY.
        if (!ok && node->OnlyPresets) {
          engine_.Load(ring[(s - k + 1) % 8]);
          if (engine_.TooEarly()) ok = MakePresets(prior, node->Clicks, more, s, made);
        }
      } else if (node->OnlyPresets) {
        engine_.Load(here);
        if (engine_.TooEarly()) ok = MakePresets(prior, node->Clicks, more, s, made);
      }
      if (!ok) continue;
      const Outcome o = Judge();
      if (o == Outcome::Clear) {
        Found(made);
        continue;
      }
      if (o == Outcome::Dead) continue;
      const int tail = AddClicks(-1, made);
      Push(tail, static_cast<int>(made.size()), presets);
    }
    if (found_ && !opt_.Best && !opt_.FewestClicks) break;
  }
  complete_ = !stopped;
  best = best_;
  return found_;
}

}  // namespace

Verdict Verify(const TStageData& stage, const std::vector<Click>& clicks) {
  Engine e(stage);
  e.StartPlayback(clicks);
  Verdict v;
  for (long k = 0; k < 30000; ++k) {
    e.StepOnce();
    const TGameShell& f = e.Shell();
    v.Frames = k + 1;
    if (f.GameState == gsClear) { v.Result = "clear"; break; }
    if (f.GameState == gsLost) { v.Result = "lost"; break; }
    if (f.Player.Fallen) { v.Result = "fell"; break; }
  }
  v.TimeLeft = e.Shell().TimeLeft;
  v.Score = e.Shell().Player.Score;
  return v;
}

bool Solve(const TStageData& stage, const Options& opt, std::vector<Click>& clicks, long& expanded,
           const KeepGoing& keepGoing) {
  Solver solver(stage, opt);
  return solver.Run(clicks, expanded, keepGoing);
}

EarlyCatch CatchWithoutClicks(const TStageData& stage, int frames) {
  Engine e(stage);
  e.StartPlayback({});  // an empty log, as quillane-sim reads a stage file
  int afterGo = -1;
  for (long k = 0; k < 30000; ++k) {
    e.StepOnce();
    const TGameShell& f = e.Shell();
    if (afterGo < 0 && (f.GameState == gsGo || f.GameState == gsPlay)) afterGo = 0;
    else if (afterGo >= 0) ++afterGo;
    if (afterGo > frames) break;
    if (f.GameState == gsDying && !f.Player.Fallen) {
      for (int i = 1; i <= f.EnemyCount(); ++i)
        if (IsTouching(f.Player, f.Enemies[i])) {
          const TEnemyStart& start = stage.EnemyStarts[i - 1];
          return {i, start.Column + 1, start.Row + 1, afterGo < 0 ? 0 : afterGo};
        }
      break;
    }
    if (f.GameState != gsReady && f.GameState != gsGo && f.GameState != gsPlay) break;
  }
  return {};
}

std::string Answer::Text() const {
  char text[160];
  switch (Result) {
    case Kind::Cleared:
      std::snprintf(text, sizeof text, "cleared (%zu click%s)", Clicks.size(), Clicks.size() == 1 ? "" : "s");
      return text;
    case Kind::Impossible: return "impossible: " + Why.Text;
    case Kind::Stopped:
      std::snprintf(text, sizeof text, "stopped (%ld nodes, %.1f s)", Nodes, Seconds);
      return text;
    case Kind::NotFound:
      if (Exhausted)
        std::snprintf(text, sizeof text, "not found: every way the arrows can face was tried (%ld nodes, %.1f s)",
                      Nodes, Seconds);
      else
        std::snprintf(text, sizeof text, "not found within the search budget (%ld nodes, %.1f s)", Nodes, Seconds);
      return text;
  }
  return {};
}

Answer Prove(const TStageData& stage, const Options& opt, const KeepGoing& keepGoing) {
  Answer a;
  const stages::Report report = stages::Check(stage);
  for (const stages::Warning& w : report.Warnings)
    if (w.Impossible) {
      a.Result = Answer::Kind::Impossible;
      a.Why = w;
      return a;
    }
  const auto began = std::chrono::steady_clock::now();
  bool stopped = false;
  const KeepGoing watch = [&](long n) {
    if (!keepGoing || keepGoing(n)) return true;
    stopped = true;
    return false;
  };
  std::vector<Click> clicks;
  const bool found = Solve(stage, opt, clicks, a.Nodes, watch);
  a.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (found && std::string(Verify(stage, clicks).Result) == "clear") {
    a.Result = Answer::Kind::Cleared;
    a.Clicks = std::move(clicks);
  } else if (stopped) {
    a.Result = Answer::Kind::Stopped;
  } else {
    a.Result = Answer::Kind::NotFound;
    a.Exhausted = a.Nodes < opt.Nodes;
  }
  return a;
}

FewestResult SolveFewestClicks(const TStageData& stage, Options opt, const KeepGoing& keepGoing) {
  opt.FewestClicks = true;
  Solver solver(stage, opt);
  FewestResult r;
  r.Found = solver.Run(r.Clicks, r.Expanded, keepGoing);
  r.Complete = solver.Complete();
  return r;
}

TReplayData ReplayOf(const TStageData& stage, const std::vector<Click>& clicks, const std::string& player) {
  TReplayData rec;
  rec.Stage = stage;
  for (std::size_t i = 0; i < clicks.size() && i < kLogEntries; ++i)
    rec.Clicks[i] = {clicks[i].X, clicks[i].Y, clicks[i].Button, 0, clicks[i].Frame};
  rec.ClickCount = static_cast<std::int32_t>(clicks.size());
  rec.ClicksAtEnd = rec.ClickCount;
  rec.PlayerName.Assign(player);
  return rec;
}

}  // namespace quillane::solver
