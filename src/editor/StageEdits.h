// The stage editor's changes to a stage record: panels, enemy slots and texts,
// each checked against what the record can hold. Plain C++ on TStageData, so the
// editor's window and its tests share one set of rules for what a change does.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

#include "field/StageData.h"

namespace quillane::editor {

// Cells a designer can paint: columns 1..11, rows 1..10 (the border ring stays as it is).
constexpr bool Paintable(int x, int y) { return x >= 1 && x <= 11 && y >= 1 && y <= 10; }

// Sets one visible cell; false (and no change) outside the visible field or when
// the cell holds that code already.
bool PaintCell(TStageData& stage, int x, int y, std::uint8_t code);

// The enemy slot (0-based) whose start is cell (x, y), or -1.
int EnemyAt(const TStageData& stage, int x, int y);
// Adds an enemy of a kind (1..3) on a visible cell as the last slot; -1 when ten
// enemies are there already, the kind is not 1..3, the cell is not visible or an
// enemy stands there; otherwise its slot.
int AddEnemy(TStageData& stage, int kind, int x, int y);
// Moves an enemy's start to a visible cell no other enemy stands on.
bool MoveEnemy(TStageData& stage, int slot, int x, int y);
// Gives an enemy another kind (1..3).
bool SetEnemyKind(TStageData& stage, int slot, int kind);
// Removes an enemy: the slots after it move up one and the freed last slot is cleared.
bool RemoveEnemy(TStageData& stage, int slot);

// A text as the record would hold it: its code page 932 bytes, or why it cannot be held.
struct FittedText {
  enum class Verdict { Fits, NotInCodePage, TooLong };
  Verdict Result = Verdict::Fits;
  std::string Bytes;       // code page 932
  std::size_t Length = 0;  // bytes the whole text takes in code page 932
};
FittedText FitText(std::string_view utf8, std::size_t limit);

// The record's designer and comment (24 and 48 bytes); false when the text does not fit.
bool SetDesigner(TStageData& stage, std::string_view utf8);
bool SetComment(TStageData& stage, std::string_view utf8);

// Mirrors of the whole field: left and right or top and bottom swap. Arrows turn to
// match and red and green swap (a red arrow turns anticlockwise, which a mirror
// shows as clockwise, the green arrows' way; so with the red and green reverse
// panels); enemies move with their cells and keep their slots. A mirrored stage
// plays as the mirror image of the stage: a play of it is the mirrored play, its
// clicks on the mirrored cells with the buttons swapped.
enum class Mirror { LeftRight, TopBottom };
std::uint8_t MirroredPanel(std::uint8_t code, Mirror how);
TStageData Mirrored(const TStageData& stage, Mirror how);
// The field turned half round: both mirrors at once (red and green stay as they are).
TStageData HalfTurned(const TStageData& stage);
// A clicked cell and button of a play, mirrored as Mirrored mirrors its stage.
void MirrorClick(std::uint8_t& x, std::uint8_t& y, std::uint8_t& button, Mirror how);

// The stage as the text of a stage source (the designers' language), and back: a
// whole source sets the whole stage; ten rows of eleven cells alone set only the
// field. Nullopt with the first error ("line N: ...") when the text is neither.
std::string StageAsText(const TStageData& stage);
std::optional<TStageData> StageFromText(const TStageData& current, std::string_view text, std::string& error);

// The proof replay kept beside a stage file: the same name with ".qrp".
std::string ProofPathFor(const std::string& stagePath);
// A free name to move a stale proof to: "NAME.old.qrp", or "NAME.old2.qrp" and on
// when that is taken (exists tells whether a name is taken).
std::string StaleProofPathFor(const std::string& proofPath, const std::function<bool(const std::string&)>& exists);

// What a record read from a file holds that no stage the editor makes holds.
struct OutOfRange {
  enum class What { EnemyCount, EnemyKind, EnemyPlace, TimeLimit };
  What Field = What::TimeLimit;
  int Slot = -1;          // the enemy's slot (0-based), for kinds and places
  long long Value = 0;    // what the file holds (a place as column * 100 + row, from 1)
};
// The longest time limit the editor offers, in seconds.
inline constexpr int kMaxTimeLimit = 9999;
std::vector<OutOfRange> OutOfRangeIn(const TStageData& stage);
// The record with every such value brought into range: at most ten enemies, kinds
// 1..3, starts on visible cells, the time limit at most the editor's maximum.
TStageData Clamped(const TStageData& stage);

}  // namespace quillane::editor
