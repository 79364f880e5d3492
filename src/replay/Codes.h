// Codes: a stage or a replay written as one line of text that can be pasted into
// a chat, a link or a command line, and read back into exactly the same record.
//
//   QS1.<data>.<check>   a stage (the 272-byte stage record)
//   QR1.<data>.<check>   a replay (the 1108-byte replay record: its stage and clicks)
//
// <data> is the record packed with deflate and written in the URL-safe base64
// alphabet (A-Z a-z 0-9 - _, no padding); <check> is six characters of the same
// alphabet holding the CRC-32 of everything before the last dot, so a changed,
// lost or added character is found before anything is unpacked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "replay/ReplayData.h"

namespace quillane {

enum class CodeKind { Stage, Replay };

// What is wrong with a text that was offered as a code.
enum class CodeProblem {
  None,
  Empty,             // nothing but blanks
  UnknownTag,        // does not begin with QS or QR
  UnknownVersion,    // a version this game does not read
  Truncated,         // a part is missing (no checksum, no data)
  BadCharacter,      // a character outside the code's alphabet
  ChecksumMismatch,  // a character was changed, lost or added
  BadData,           // the data does not unpack
  WrongSize,         // the data unpacks to something that is not one record
  TooLong,           // longer than any code this game writes
};

struct DecodedCode {
  CodeKind Kind = CodeKind::Stage;
  // A replay code fills the whole record; a stage code fills Record.Stage and
  // leaves the click log empty, as a stage file played with no clicks.
  TReplayData Record;
};

// The code of a stage record, and of a replay record.
std::string StageCode(const TStageData& stage);
std::string ReplayCode(const TReplayData& replay);

// Reads a code. Blanks and line breaks anywhere are passed over (a code wrapped
// by a chat window still reads), and so is everything up to a '#' (a link).
// position, when given, gets the character where a BadCharacter was found.
CodeProblem DecodeCode(std::string_view text, DecodedCode& out, std::size_t* position = nullptr);

// True when the text begins as a code does ("QS" or "QR", a digit, a dot), after
// blanks and a link's part up to '#': the caller then treats it as a code, not
// as a file name.
bool LooksLikeCode(std::string_view text);

// The problem in plain English words, for the command-line tools.
const char* CodeProblemText(CodeProblem problem);

// The longest text DecodeCode looks at.
inline constexpr std::size_t kMaxCodeLength = 4096;

}  // namespace quillane
