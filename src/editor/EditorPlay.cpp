// The stage editor's window and its two helpers that run beside the editing: the
// playtest page (a test play, the proof watched, a play taken over from a moment)
// with the stage locked meanwhile, and the proof search on its thread, whose
// answers the window tells and keeps.
#include <QStackedWidget>
#include <QStatusBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "EditorWindow.h"
#include "Playtest.h"
#include "ProofSearch.h"

namespace quillane::editor {

// ---------------------------------------------------------------------------
// Playtest

bool EditorWindow::InPlaytest() const { return playPage_ && playPage_->Running(); }
// Hands out the playtest page's game window; it goes through playPage_ with no check of its own.
MainWindow* EditorWindow::Game() const { return playPage_->Game(); }

void EditorWindow::StartPlaytest() { StartGame(false); }

void EditorWindow::WatchProof() {
  if (Proof()) StartGame(true);
}

// The page is shown before it is asked to start, and whether it is running afterwards is what
// counts, so a refused start returns to the editing page with the stage left unlocked and its
// reason, if the page gave one, shown as a failure.
void EditorWindow::StartGame(bool watch) {
  if (InPlaytest()) return;
  stack_->setCurrentWidget(playPage_);
  // Watch and Play return the reason the game could not start, empty when there is none to tell.
  const QString why = watch ? playPage_->Watch(*Proof()) : playPage_->Play(Record());
  if (!InPlaytest()) {
    stack_->setCurrentWidget(editPage_);
    if (!why.isEmpty()) questions_.Fail(why);
    return;
  }
  document_->SetLocked(true);
  UpdateActions();
}

void EditorWindow::EndPlaytest() {
  if (!InPlaytest()) return;
  // End stops the game, and its Ending says what was played and whether it cleared.
  const PlaytestPage::Ending ending = playPage_->End();
  const std::optional<TReplayData>& clear = ending.Clear;
  // A test play is remembered only when it was played on the stage exactly as it stands now.
  if (ending.Played && ending.Played->Stage == Record()) lastTest_ = ending.Played;
  document_->SetLocked(false);
  stack_->setCurrentWidget(editPage_);
  UpdateActions();
  // Asked once the key press that ended the play is over.
  if (clear) QTimer::singleShot(0, this, [this, play = *clear] { OfferProof(play); });
}

const TReplayData* EditorWindow::LastTest() const {
  // A remembered test play counts only while the record still equals its stage, so an edit after
  // the play makes it null without clearing lastTest_.
  return lastTest_ && lastTest_->Stage == Record() ? &*lastTest_ : nullptr;
}

bool EditorWindow::StartPlaytestFrom(int frame) {
  if (InPlaytest()) return false;
  // The last test play comes before the proof. The page is told which of the two it got, since
  // only a test play matches what was last played here.
  const TReplayData* from = LastTest() ? LastTest() : Proof();
  if (!from) {
    Refuse(tr("途中から遊ぶには、先にテストプレイするか証明を見つけてください"));
    return false;
  }
  stack_->setCurrentWidget(playPage_);
  const QString why = playPage_->WatchFrom(*from, frame, from == LastTest());
  if (!InPlaytest()) {
    stack_->setCurrentWidget(editPage_);
    if (!why.isEmpty()) questions_.Fail(why);
    return false;
  }
  document_->SetLocked(true);
  UpdateActions();
  return true;
}

void EditorWindow::OfferProof(const TReplayData& clear) {
  // A play that clears the stage as it stands, checked again headless, can be its proof.
  if (!(clear.Stage == Record())) {
    statusBar()->showMessage(tr("クリアしましたが、ステージがテストプレイの後に変わったので証明にはなりません"), 10000);
    return;
  }
  // Verify replays the clicks on the record from the very start, so a play that cleared only
  // through timing that a replay does not repeat is turned away here.
  const solver::Verdict v = solver::Verify(Record(), ClicksOf(clear));
  if (std::string(v.Result) != "clear") {
    statusBar()->showMessage(tr("クリアしましたが、最初から再生するとクリアにならないので証明にはなりません"), 10000);
    return;
  }
  if (!questions_.YesNo(tr("クリアしました。このプレイをステージの証明として残しますか？"))) return;
  TReplayData play = clear;
  // The kept proof names the stage's designer as its player, whoever played it.
  play.PlayerName = Record().Designer;
  KeepProof(play);
  statusBar()->showMessage(tr("証明を残しました (残り %1 秒)").arg(v.TimeLeft), 5000);
}

// ---------------------------------------------------------------------------
// Proof

bool EditorWindow::Proving() const { return search_->Running(); }
long EditorWindow::ProofProgress() const { return search_->Expanded(); }
const solver::Answer& EditorWindow::LastAnswer() const { return search_->Answer(); }
bool EditorWindow::WaitForProof(int ms) { return search_->Wait(ms); }

void EditorWindow::Prove() {
  // When Start does not begin a search, the progress widgets and the status bar are left as they
  // were.
  if (!search_->Start(Record(), proofNodes_)) return;
  searchLonger_->hide();
  progress_->setValue(0);
  progress_->show();
  cancel_->show();
  progressTimer_->start();
  statusBar()->showMessage(tr("証明を探しています..."));
  UpdateActions();
}

void EditorWindow::ProveLonger() {
  // Each press asks for four times the budget of the search that just ended, and FinishProof keeps
  // that budget after a "not found", so presses add up: a budget of 50000 nodes becomes 200000,
  // then 800000.
  proofNodes_ = search_->Budget() * 4;
  Prove();
}

void EditorWindow::CancelProof() { search_->Cancel(); }

void EditorWindow::FinishProof() {
  using Kind = solver::Answer::Kind;
  progressTimer_->stop();
  progress_->hide();
  cancel_->hide();
  UpdateActions();
  const solver::Answer& a = search_->Answer();
  const TStageData& proved = search_->Stage();
  switch (a.Result) {
    case Kind::Stopped:
      statusBar()->showMessage(tr("証明を中止しました"), 5000);
      break;
    case Kind::Impossible:
      statusBar()->showMessage(tr("クリアできません: %1").arg(FindingText(a.Why)));
      // An impossibility tied to one cell marks that cell on the field.
      if (a.Why.HasCell()) canvas_->SetMarked(a.Why.X, a.Why.Y);
      break;
    case Kind::NotFound:
      if (a.Exhausted)
        statusBar()->showMessage(
            tr("クリアできる手順はありません: 矢印の向きをすべて試しました (%1 ノード, %2 秒)").arg(a.Nodes).arg(a.Seconds, 0, 'f', 1));
      else
        statusBar()->showMessage(
            tr("探索の上限までに手順は見つかりませんでした (%1 ノード, %2 秒)").arg(a.Nodes).arg(a.Seconds, 0, 'f', 1));
      // "Search longer" is offered only when the search stopped at its budget; an exhausted search
      // already tried every arrow direction.
      searchLonger_->setVisible(!a.Exhausted);
      break;
    case Kind::Cleared: {
      TReplayData play = solver::ReplayOf(proved, a.Clicks, std::string(Record().Designer.Text()));
      play.PlayerName = proved.Designer;
      const solver::Verdict v = solver::Verify(proved, a.Clicks);
      // The stage may have been edited while the search ran, and a proof is kept only for the
      // stage that is now in the editor.
      if (proved == Record()) {
        KeepProof(play);
        statusBar()->showMessage(tr("クリアできます: クリック %1 回, 残り %2 秒").arg(a.Clicks.size()).arg(v.TimeLeft),
                                 10000);
      } else {
        statusBar()->showMessage(tr("証明の間にステージが変わりました。もう一度証明してください"), 10000);
      }
      break;
    }
  }
  // After any answer but "not found", the next search starts from the usual budget.
  proofNodes_ = a.Result == Kind::NotFound ? search_->Budget() : solver::Options().Nodes;
  // found is false when the stage changed during the search, because then no proof was kept.
  const bool found = Proof() != nullptr && a.Result == Kind::Cleared;
  emit ProofEnded(found);
  // Watching is offered only when the window is shown and no test play is under way, since
  // WatchProof would otherwise start over it.
  if (found && isVisible() && !InPlaytest() &&
      questions_.YesNo(tr("クリアできる手順が見つかりました。再生しますか？")))
    WatchProof();
}

}  // namespace quillane::editor
