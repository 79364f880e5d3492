// Proofs of a pack's stages: each proof replay played headless through the real
// shell, as quillane-sim plays it, to tell whether it clears its stage.
#pragma once

#include <memory>
#include <string>

#include "app/Headless.h"
#include "replay/Packs.h"

namespace quillane {

enum class ProofOutcome {
  Clears,      // the proof is of this stage and clears it
  NoProof,     // the stage has no proof beside it
  OtherStage,  // the proof's stage is not this stage
  Fails,       // the proof plays to lost, a fall or the end of its frames
};

struct ProofCheck {
  ProofOutcome Outcome = ProofOutcome::NoProof;
  HeadlessResult Result;  // the run, when the proof was played
};

// A headless game kept for checking one proof after another.
class ProofChecker {
 public:
  ProofChecker();
  ~ProofChecker();
  // Plays a replay record from a fresh start (at most 30,000 frames).
  HeadlessResult Play(const TReplayData& record);
  // Checks a stage's proof.
  ProofCheck Check(const PackStage& stage);

 private:
  struct Game;
  std::unique_ptr<Game> game_;
};

// One line on a stage's proof: "clears in 563 frames with 41 clicks", "has no
// proof", "its proof is of another stage", "its proof ends lost after 900 frames".
std::string ProofLine(const ProofCheck& check);

}  // namespace quillane
