// The window's keys for the practice aids of a stage played alone: Backspace
// goes back five seconds, H asks for a hint.
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "MainWindow.h"
#include "Widgets.h"
#include "app/Practice.h"
#include "kit/Hint.h"

namespace quillane {

void MainWindow::RewindKey() {
  if (!created_ || shutDown_) return;
  if (shell_.Rewinder.Back(shell_)) field_->Overlay().SetHint({});
  field_->RefreshOverlay();
  field_->update();
  pump_.Kick();
}

void MainWindow::HintKey() {
  if (!created_ || shutDown_ || !PracticeOpen(shell_)) return;
  TPlaySnapshot now;
  TakeSnapshot(shell_, now);
  QElapsedTimer took;
  took.start();
  // A hint comes in milliseconds on the shipped stages; a stage of the player's
  // own that takes longer is given up after two seconds rather than hold the game.
  const solver::HintAnswer answer =
      solver::HintFrom(now, 200000, [&took](long) { return took.elapsed() < 2000; });
  if (std::getenv("QUILLANE_STARTUP_LOG") != nullptr)
    std::fprintf(stderr, "hint in %lld ms (%ld nodes)\n", static_cast<long long>(took.elapsed()), answer.Nodes);
  PracticeOverlay::Hint hint;
  hint.AskedAt = shell_.FrameCount;
  hint.Clicks = shell_.ReplayRec.ClickCount;
  switch (answer.Result) {
    case solver::HintAnswer::Kind::Click:
      hint.Kind = PracticeOverlay::HintKind::Click;
      hint.X = answer.Next.X;
      hint.Y = answer.Next.Y;
      hint.Button = answer.Next.Button;
      hint.Frame = answer.Next.Frame;
      break;
    case solver::HintAnswer::Kind::NoClick: hint.Kind = PracticeOverlay::HintKind::NoClick; break;
    case solver::HintAnswer::Kind::NoClear: hint.Kind = PracticeOverlay::HintKind::NoClear; break;
    case solver::HintAnswer::Kind::NotFound: hint.Kind = PracticeOverlay::HintKind::NotFound; break;
  }
  shell_.LivePlayAssisted = true;  // a play with a hint earns no medal
  field_->Overlay().SetHint(hint);
  field_->RefreshOverlay();
  field_->update();
  pump_.Kick();
}

}  // namespace quillane
