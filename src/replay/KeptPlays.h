// The player's own plays, kept as ordinary replay files in a folder of their
// own: one file for every live play that ended, named so that the files sort by
// the time they were made and tell the stage and how the play ended
// ("20261216-153012-s021-fell.qrp"). The newest ones are kept, the oldest go.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

#include "replay/ReplayData.h"

namespace quillane {

// How a live play ended.
enum class PlayEnd : std::uint8_t { Clear, Caught, Fell, TimeUp };

// "clear", "caught", "fell" or "timeup".
const char* PlayEndName(PlayEnd end);

inline constexpr std::size_t kKeptPlaysLimit = 1000;

struct KeptPlayInfo {
  int StageNo = 0;        // the stage of a game, 1..30; 0 for a stage played alone
  std::string StageFile;  // the file of a stage played alone
  PlayEnd End = PlayEnd::Clear;
  // What the play made of the stage, for the player's records.
  std::int32_t Score = 0;     // points earned in the stage
  std::int32_t TimeLeft = 0;  // seconds left at the end
  std::int32_t Clicks = 0;    // clicks in its log
  bool Assisted = false;      // taken over from a replay, or helped by practice aids
};

// The file name of a kept play made at `when` (local time): the date and time,
// "s" and the three-digit stage of a game or the name of the stage file played
// alone (letters, digits, '-' and '_' only, at most 24), and the end.
std::string KeptPlayFileName(const std::tm& when, const KeptPlayInfo& info);

// True for the names KeptPlayFileName makes (and their "-2", "-3" ... twins).
bool IsKeptPlayName(const std::string& name);

// Writes the record into the folder (made when missing) under a fresh name, then
// removes the oldest kept plays beyond `limit`. Returns "" when the play was
// kept, otherwise why it was not.
std::string KeepPlay(const std::string& folder, const TReplayData& play, const KeptPlayInfo& info,
                     const std::tm& when, std::size_t limit = kKeptPlaysLimit);

}  // namespace quillane
