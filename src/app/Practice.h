// Practice aids of a stage played alone: going back some seconds of the live play
// (rewind) and telling when the creature has walked off the field (stranded).
// A play helped by an aid is marked assisted in the player's records and earns no
// medal; a game of the series has no aids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/PlayCore.h"

namespace quillane {

class TGameShell;

// Whether the player's live play of a stage alone is under way (READY, GO!! or
// play, not ended): the time practice aids may be used.
bool PracticeOpen(const TGameShell& shell);

// Whether the creature of the player's live play alone has walked off the field:
// it never comes back, and only F5 (or the clock) ends the play.
bool PlayerStranded(const TGameShell& shell);

// The play a second of game time apart, back to its start, and the way back.
class TRewind {
 public:
  static constexpr std::uint32_t kBackMs = 5000;   // how far one rewind goes back
  static constexpr std::uint32_t kEveryMs = 1000;  // game time between two snapshots
  static constexpr std::size_t kKept = 1024;       // seconds kept (the oldest go first)

  // Forgets the play (a stage starts).
  void Clear() { count_ = 0; }
  // After a frame step: notes the play when a second of game time has passed since
  // the last note (and at its first step). Only a live play alone is noted.
  void Note(const TGameShell& shell);
  // Puts the live play back at least kBackMs of game time (or to its start): the
  // clicks made since are dropped from its log. False when there is no play to go
  // back in.
  bool Back(TGameShell& shell);
  // Snapshots held (for the tests).
  std::size_t Count() const { return count_; }

 private:
  TPlaySnapshot& At(std::size_t i) { return ring_[(first_ + i) % kKept]; }
  std::vector<TPlaySnapshot> ring_;  // kKept snapshots, made at the first note
  std::size_t first_ = 0, count_ = 0;
};

}  // namespace quillane
