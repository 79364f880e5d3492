// The editor's changes to a stage record.
#include "StageEdits.h"

#include <algorithm>

#include "field/PanelCodes.h"
#include "kit/StageSource.h"
#include "replay/Cp932.h"

namespace quillane::editor {

bool PaintCell(TStageData& stage, int x, int y, std::uint8_t code) {
  // The false return for an unchanged cell tells callers whether a paint actually changed
  // anything.
  if (!Paintable(x, y) || MapGet(stage.Map, x, y) == code) return false;
  MapSet(stage.Map, x, y, code);
  return true;
}

int EnemyAt(const TStageData& stage, int x, int y) {
  for (int i = 0; i < stage.ActiveEnemies(); ++i) {
    const TEnemyStart& e = stage.EnemyStarts[i];
    // Starts are stored 0-based while cells are 1-based, hence the +1; only the active slots are
    // searched, first match wins.
    if (e.Column + 1 == x && e.Row + 1 == y) return i;
  }
  return -1;
}

int AddEnemy(TStageData& stage, int kind, int x, int y) {
  if (kind < 1 || kind > 3 || !Paintable(x, y) || stage.EnemyCount >= kMaxEnemies) return -1;
  if (EnemyAt(stage, x, y) >= 0) return -1;
  // The new enemy goes into slot EnemyCount, right after the used slots, which RemoveEnemy keeps
  // packed.
  const int slot = stage.EnemyCount;
  stage.EnemyStarts[slot] = {static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(x - 1),
                             static_cast<std::uint8_t>(y - 1)};
  stage.EnemyCount = static_cast<std::uint8_t>(slot + 1);
  return slot;
}

bool MoveEnemy(TStageData& stage, int slot, int x, int y) {
  if (slot < 0 || slot >= stage.ActiveEnemies() || !Paintable(x, y)) return false;
  const int there = EnemyAt(stage, x, y);
  if (there >= 0) return false;  // its own cell included: nothing to move
  stage.EnemyStarts[slot].Column = static_cast<std::uint8_t>(x - 1);
  stage.EnemyStarts[slot].Row = static_cast<std::uint8_t>(y - 1);
  return true;
}

bool SetEnemyKind(TStageData& stage, int slot, int kind) {
  if (slot < 0 || slot >= stage.ActiveEnemies() || kind < 1 || kind > 3) return false;
  // Giving an enemy the kind it already has counts as no change.
  if (stage.EnemyStarts[slot].Kind == kind) return false;
  stage.EnemyStarts[slot].Kind = static_cast<std::uint8_t>(kind);
  return true;
}

bool RemoveEnemy(TStageData& stage, int slot) {
  const int count = stage.ActiveEnemies();
  if (slot < 0 || slot >= count) return false;
  // Later slots shift up to keep the slots packed and in order: with 4 enemies, removing slot 1
  // moves 2 to 1 and 3 to 2, then clears slot 3 and leaves a count of 3.
  for (int i = slot; i + 1 < count; ++i) stage.EnemyStarts[i] = stage.EnemyStarts[i + 1];
  stage.EnemyStarts[count - 1] = {};
  stage.EnemyCount = static_cast<std::uint8_t>(count - 1);
  return true;
}

FittedText FitText(std::string_view utf8, std::size_t limit) {
  FittedText fit;
  // Converted without a limit first: the whole text's length tells whether it fits.
  // A character with no code page 932 form becomes '?', so more question marks
  // out than in means one was lost (a character with two forms, such as the wave
  // dash, converts and stays).
  std::string whole = Utf8ToCp932(utf8, 4 * utf8.size() + 4);
  // Length is the whole text's converted size even when it does not fit, so a caller can tell how
  // many bytes it needs.
  fit.Length = whole.size();
  const auto marks = [](std::string_view t) { return std::count(t.begin(), t.end(), '?'); };
  // For example, "a?b" holds one question mark; if its conversion holds two, some character had no
  // code page 932 form.
  if (marks(whole) != marks(utf8)) {
    fit.Result = FittedText::Verdict::NotInCodePage;
  } else if (whole.size() > limit) {
    fit.Result = FittedText::Verdict::TooLong;
  } else {
    // Bytes is filled only for Fits and stays empty otherwise.
    fit.Bytes = std::move(whole);
  }
  return fit;
}

bool SetDesigner(TStageData& stage, std::string_view utf8) {
  const FittedText fit = FitText(utf8, ShortString<24>::kCapacity);
  // For any verdict but Fits, the record keeps its old designer; SetComment below works the same
  // way.
  if (fit.Result != FittedText::Verdict::Fits) return false;
  stage.Designer.Assign(fit.Bytes);
  return true;
}

bool SetComment(TStageData& stage, std::string_view utf8) {
  const FittedText fit = FitText(utf8, ShortString<48>::kCapacity);
  if (fit.Result != FittedText::Verdict::Fits) return false;
  stage.DesignerComment.Assign(fit.Bytes);
  return true;
}

std::string ProofPathFor(const std::string& stagePath) {
  const auto slash = stagePath.find_last_of('/');
  const auto dot = stagePath.find_last_of('.');
  // Only a dot in the last part of the path counts as an extension: "a.b/stage" gives
  // "a.b/stage.qrp", and "dir/s.qst" gives "dir/s.qrp".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return stagePath + ".qrp";
  return stagePath.substr(0, dot) + ".qrp";
}

std::string StaleProofPathFor(const std::string& proofPath, const std::function<bool(const std::string&)>& exists) {
  // The last four characters are dropped as the extension without being checked; a path of four
  // characters or fewer is used whole.
  const std::string base = proofPath.size() > 4 ? proofPath.substr(0, proofPath.size() - 4) : proofPath;
  for (int n = 1;; ++n) {
    // n = 1 gives "NAME.old.qrp" and n = 2 gives "NAME.old2.qrp"; the loop ends only when exists
    // returns false.
    const std::string name = base + ".old" + (n > 1 ? std::to_string(n) : std::string()) + ".qrp";
    if (!exists(name)) return name;
  }
}

std::vector<OutOfRange> OutOfRangeIn(const TStageData& stage) {
  using What = OutOfRange::What;
  std::vector<OutOfRange> found;
  if (stage.EnemyCount > kMaxEnemies) found.push_back({What::EnemyCount, -1, stage.EnemyCount});
  // The slots are walked up to ActiveEnemies(), not up to the raw count reported above.
  for (int i = 0; i < stage.ActiveEnemies(); ++i) {
    const TEnemyStart& e = stage.EnemyStarts[i];
    if (e.Kind < 1 || e.Kind > 3) found.push_back({What::EnemyKind, i, e.Kind});
    if (!Paintable(e.Column + 1, e.Row + 1))
      found.push_back({What::EnemyPlace, i, (e.Column + 1) * 100LL + (e.Row + 1)});
  }
  if (stage.TimeLimit > kMaxTimeLimit) found.push_back({What::TimeLimit, -1, stage.TimeLimit});
  return found;
}

TStageData Clamped(const TStageData& stage) {
  TStageData out = stage;
  if (out.EnemyCount > kMaxEnemies) out.EnemyCount = kMaxEnemies;
  for (int i = 0; i < out.ActiveEnemies(); ++i) {
    TEnemyStart& e = out.EnemyStarts[i];
    e.Kind = static_cast<std::uint8_t>(std::clamp<int>(e.Kind, 1, 3));
    // Unsigned 0-based starts are capped at column 10 and row 9, which are visible cells 11 and
    // 10; they cannot go below 0.
    e.Column = static_cast<std::uint8_t>(std::min<int>(e.Column, 10));
    e.Row = static_cast<std::uint8_t>(std::min<int>(e.Row, 9));
  }
  if (out.TimeLimit > kMaxTimeLimit) out.TimeLimit = kMaxTimeLimit;
  return out;
}

namespace {
// A kind's mirror twin: red and green trade places, everything else stays.
panel::Kind Twin(panel::Kind k) {
  using panel::Kind;
  switch (k) {
    case Kind::RedArrow: return Kind::GreenArrow;
    case Kind::GreenArrow: return Kind::RedArrow;
    case Kind::RedFramed: return Kind::GreenFramed;
    case Kind::GreenFramed: return Kind::RedFramed;
    default: return k;
  }
}

}  // namespace

std::uint8_t MirroredPanel(std::uint8_t code, Mirror how) {
  using namespace panel;
  // The reverse panels have no arrow base, so they are swapped by hand; they swap under either
  // mirror.
  if (code == kReverseRed) return kReverseGreen;
  if (code == kReverseGreen) return kReverseRed;
  const Kind kind = KindOf(code);
  const int base = ArrowBase(kind);
  // Any other panel without an arrow base has no direction or colour to change and is returned as
  // it is.
  if (base < 0) return code;
  int dir = code - base;
  // Adding 2 mod 4 turns an arrow to its opposite direction; a left-right mirror does this only to
  // left and right arrows, so an up arrow stays up.
  const bool across = how == Mirror::LeftRight ? (dir == kLeft || dir == kRight) : (dir == kUp || dir == kDown);
  if (across) dir = (dir + 2) % 4;
  // The colour swaps for every arrow, even when its direction stays the same.
  return static_cast<std::uint8_t>(ArrowBase(Twin(kind)) + dir);
}

TStageData Mirrored(const TStageData& stage, Mirror how) {
  TStageData out = stage;
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) {
      // Columns map x to 12 - x and rows map y to 11 - y: column 1 and column 11 trade places, and
      // column 6 stays.
      const int mx = how == Mirror::LeftRight ? 12 - x : x, my = how == Mirror::TopBottom ? 11 - y : y;
      // Cells are read from the untouched stage and written into out, so a swap never reads a cell
      // that is already mirrored.
      MapSet(out.Map, mx, my, MirroredPanel(MapGet(stage.Map, x, y), how));
    }
  for (int i = 0; i < stage.ActiveEnemies(); ++i) {
    TEnemyStart& e = out.EnemyStarts[i];
    if (!Paintable(e.Column + 1, e.Row + 1)) continue;  // an enemy off the field stays where it is
    // This is the 0-based form of the cell mapping above: column c becomes 10 - c, and row r
    // becomes 9 - r.
    if (how == Mirror::LeftRight) e.Column = static_cast<std::uint8_t>(10 - e.Column);
    else e.Row = static_cast<std::uint8_t>(9 - e.Row);
  }
  return out;
}

TStageData HalfTurned(const TStageData& stage) {
  // Mirroring twice swaps red and green twice, so the colours come back while arrows and positions
  // turn half round.
  TStageData out = Mirrored(Mirrored(stage, Mirror::LeftRight), Mirror::TopBottom);
  return out;
}

void MirrorClick(std::uint8_t& x, std::uint8_t& y, std::uint8_t& button, Mirror how) {
  // Only on-field coordinates are mirrored, so a click off the field keeps them; buttons 1 and 2
  // trade places, and any other button stays.
  if (how == Mirror::LeftRight && Paintable(x, 1)) x = static_cast<std::uint8_t>(12 - x);
  if (how == Mirror::TopBottom && Paintable(1, y)) y = static_cast<std::uint8_t>(11 - y);
  if (button == 1 || button == 2) button = static_cast<std::uint8_t>(3 - button);
}

std::string StageAsText(const TStageData& stage) { return stages::PrintStageSource(stage); }

std::optional<TStageData> StageFromText(const TStageData& current, std::string_view text, std::string& error) {
  std::vector<stages::SourceError> errors;
  // The word "map:" anywhere in the text marks a whole stage source; without it the text is taken
  // as rows of cells alone.
  const bool whole = text.find("map:") != std::string_view::npos;
  if (whole) {
    auto stage = stages::ParseStageSource(text, errors);
    if (stage) return stage;
  } else {
    // Ten rows of cells alone: the field of the stage as it stands.
    const std::string source = "designer:\ncomment:\ntime: 1\nmap:\n" + std::string(text);
    if (auto stage = stages::ParseStageSource(source, errors)) {
      // Only the parsed map is used; the designer, comment, time limit and enemies stay those of
      // current.
      TStageData out = current;
      for (int x = 1; x <= 11; ++x)
        for (int y = 1; y <= 10; ++y) MapSet(out.Map, x, y, MapGet(stage->Map, x, y));
      return out;
    }
    for (auto& e : errors) e.Line = e.Line > 4 ? e.Line - 4 : 0;
  }
  // Only the first error is reported.
  error = errors.empty() ? std::string("not a stage")
                         : (errors.front().Line > 0 ? "line " + std::to_string(errors.front().Line) + ": " : "") +
                               errors.front().Message;
  return std::nullopt;
}

}  // namespace quillane::editor
