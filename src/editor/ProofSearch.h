// The search for a proof that a stage can be cleared, run by the solver on a
// thread of its own so that the window goes on answering; it can be stopped,
// tells how far it has come, and hands its answer back on the window's thread.
#pragma once

#include <QObject>
#include <atomic>
#include <thread>

#include "field/StageData.h"
#include "kit/Solver.h"

namespace quillane::editor {

class ProofSearch : public QObject {
  Q_OBJECT
 public:
  explicit ProofSearch(QObject* parent = nullptr);
  ~ProofSearch() override;

  // Starts a search of a stage with a budget of nodes (the solver's own when it is
  // larger); false while one is under way.
  bool Start(const TStageData& stage, long nodes);
  void Cancel();
  bool Running() const { return running_; }
  // Nodes searched so far, and the budget of the search under way.
  long Expanded() const { return expanded_.load(); }
  long Budget() const { return budget_; }
  // The stage of the last search and its answer.
  const TStageData& Stage() const { return stage_; }
  const solver::Answer& Answer() const { return answer_; }
  // Waits for a running search, answering the window's events meanwhile (tests);
  // true when it ended.
  bool Wait(int ms);

 signals:
  // The search ended (found, impossible, not found or stopped): Answer() says how.
  void Finished();

 private:
  void Finish(solver::Answer answer);

  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> cancel_{false};
  std::atomic<long> expanded_{0};
  long budget_ = 0;
  TStageData stage_;
  solver::Answer answer_;
};

}  // namespace quillane::editor
