// The proof search on its own thread.
#include "ProofSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace quillane::editor {

ProofSearch::ProofSearch(QObject* parent) : QObject(parent) {}

ProofSearch::~ProofSearch() {
  // Raising the cancel flag makes the solver's progress callback return false, so the join below
  // waits only for the search to stop, not for its whole budget.
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

bool ProofSearch::Start(const TStageData& stage, long nodes) {
  if (running_) return false;
  // A search that has ended may leave a joinable thread behind; it is joined before thread_ is
  // assigned again.
  if (thread_.joinable()) thread_.join();
  running_ = true;
  cancel_ = false;
  expanded_ = 0;
  stage_ = stage;
  solver::Options options;
  options.ClickCost = 30;  // as the shipped solutions were found
  options.Quiet = true;
  options.Nodes = std::max(options.Nodes, nodes);
  budget_ = options.Nodes;
  thread_ = std::thread([this, stage, options] {
    // Runs on the search thread: it publishes the node count for Expanded() and keeps the search
    // going until Cancel is called.
    solver::Answer answer = solver::Prove(stage, options, [this](long n) {
      expanded_ = n;
      return !cancel_.load();
    });
    // Queued onto this object's thread, so Finish stores the answer and emits Finished there, not
    // on the search thread.
    QMetaObject::invokeMethod(
        this, [this, answer = std::move(answer)]() mutable { Finish(std::move(answer)); }, Qt::QueuedConnection);
  });
  return true;
}

void ProofSearch::Finish(solver::Answer answer) {
  if (thread_.joinable()) thread_.join();
  answer_ = std::move(answer);
  running_ = false;
  emit Finished();
}

void ProofSearch::Cancel() {
  if (running_) cancel_ = true;
}

bool ProofSearch::Wait(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (running_ && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return !running_;
}

}  // namespace quillane::editor
