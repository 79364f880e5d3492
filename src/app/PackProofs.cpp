// Proofs of a pack's stages, played on one headless game restarted for each.
#include "app/PackProofs.h"

#include "ui/Pictures.h"

namespace quillane {

// Each member is built from the one declared before it (the pictures feed the platform, the
// platform feeds the shell), so these declarations must keep this order.
struct ProofChecker::Game {
  PatternPictures pictures;  // the pictures do not change what happens
  VirtualPlatform platform{pictures};
  TGameShell form{platform};
  Game() {
    // Drawing is switched off before StartUp, so the headless shell never draws a frame.
    form.Drawing = false;
    form.StartUp("./", "");
  }
};

ProofChecker::ProofChecker() : game_(std::make_unique<Game>()) {}
ProofChecker::~ProofChecker() = default;

HeadlessResult ProofChecker::Play(const TReplayData& record) {
  // Both the platform and the shell are reset before every play, so a proof's result does not
  // depend on the proofs checked before it.
  game_->platform.Reset();
  game_->form.Restart();
  // Play stops after 30,000 frames at most, and the progress callback does nothing.
  return PlayRecord(game_->form, game_->platform, record, 30000, [](long) {});
}

ProofCheck ProofChecker::Check(const PackStage& stage) {
  ProofCheck c;
  if (!stage.Proof) return c;
  // A proof recorded on a different stage is never played, and Result keeps its default value.
  if (!(stage.Proof->Stage == stage.Stage)) {
    c.Outcome = ProofOutcome::OtherStage;
    return c;
  }
  c.Result = Play(*stage.Proof);
  // Only the text "clear" counts as a clear; "lost", "fell" or a run still going at the frame
  // limit all count as Fails.
  c.Outcome = std::string(c.Result.Result) == "clear" ? ProofOutcome::Clears : ProofOutcome::Fails;
  return c;
}

std::string ProofLine(const ProofCheck& check) {
  switch (check.Outcome) {
    case ProofOutcome::Clears:
      return "clears in " + std::to_string(check.Result.Frames) + " frames with " +
             std::to_string(check.Result.Clicks) + " clicks";
    case ProofOutcome::NoProof: return "has no proof";
    case ProofOutcome::OtherStage: return "its proof is of another stage";
    case ProofOutcome::Fails:
      return std::string("its proof ends ") + check.Result.Result + " after " + std::to_string(check.Result.Frames) +
             " frames";
  }
  return "";
}

}  // namespace quillane
