// Stage sources: the text form in which stages are designed and kept, and its
// translation to and from the 272-byte stage record.
//
// A source holds a few "key: value" lines and the visible field as ten rows of
// eleven cell tokens (see tools/stages/README.md for the whole language):
//
//   designer: Wexley
//   comment:  Turn the arrow towards the blossom
//   time:     60
//   enemy:    yellow 6 3        kind, then the cell's column 1..11 and row 1..10
//   map:
//   >s .. .. vc .. ..  ...      ten rows of eleven tokens
//
// Texts are written in UTF-8 and stored in code page 932.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/StageData.h"

namespace quillane::stages {

// The designer's mnemonic of a panel code ("vc", "*b", "GG", ...), or "" for a
// code that has none (it is then written as its number).
std::string_view Mnemonic(std::uint8_t code);
// The code of a cell token: a mnemonic or a decimal number 0..255.
std::optional<std::uint8_t> CodeOfToken(std::string_view token);
// The English name of a panel code, for reports ("cyan arrow up", "swan", ...).
std::string PanelName(std::uint8_t code);
// Name of an enemy kind ("green", "yellow", "red", or "kind N").
std::string EnemyKindName(int kind);

struct SourceError {
  int Line = 0;  // 1-based; 0 when the error is not tied to a line
  std::string Message;
};

// Reads a stage source. On success returns the record; otherwise fills errors.
std::optional<TStageData> ParseStageSource(std::string_view text, std::vector<SourceError>& errors);

// Writes a record as a stage source that parses back to the same record
// (apart from bytes the game never reads: padding and text bytes past a length).
std::string PrintStageSource(const TStageData& stage);

// The visible field as ten rows of eleven tokens, each row indented by `indent`.
std::string PrintMapGrid(const TMap& map, std::string_view indent);

// File helpers, on the game's own reader and writer: a folder, a named pipe, a
// device or a file over the size limit is refused at once, never waited on.
inline constexpr std::size_t kLargestSource = 1u << 20;
// Reads a stage source (or any small file) whole; why, when given, gets the reason.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* why = nullptr);
bool ReadStageFile(const std::string& path, TStageData& out, std::string& why);
bool WriteStageFile(const std::string& path, const TStageData& stage, std::string& why);

}  // namespace quillane::stages
