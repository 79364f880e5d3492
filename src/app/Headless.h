// Headless playback as quillane-sim runs it: a stage or replay record played
// through the real shell on the virtual clock, with one trace line per frame step.
#pragma once

#include <cstdint>
#include <string>

#include "app/GameShell.h"
#include "app/PlayCore.h"
#include "app/VirtualPlatform.h"

namespace quillane {

// FNV-1a over the 156 map bytes, as the trace prints it.
std::uint32_t MapHash(const TMap& map);

// Appends the trace line of frame step k (with its line end) to out.
void AppendTraceLine(long k, const TGameShell& shell, const VirtualPlatform& platform, std::string& out);

struct HeadlessResult {
  const char* Result = "running";  // clear, lost, fell or running
  long Frames = 0;
  std::int32_t Score = 0, TimeLeft = 0, Clicks = 0;
};

// The closing line: "result <r> frames <n> score <s> time <t> clicks <c>".
std::string ResultLine(const HeadlessResult& r);

// What the Replay menu's Load does with the record in a freshly started (or
// restarted) shell, then frame steps until the run ends or `frames` steps are
// done. onStep, when given, is called after every step with its number.
template <typename OnStep>
HeadlessResult PlayRecord(TGameShell& shell, VirtualPlatform& platform, const TReplayData& record,
                          long frames, OnStep&& onStep) {
  StartReplayPlay(shell, record);
  HeadlessResult r;
  long k = 0;
  for (;; ++k) {
    platform.Step(shell);
    onStep(k);
    const PlayOutcome outcome = OutcomeOf(shell);
    if (outcome != PlayOutcome::Running) {
      r.Result = OutcomeName(outcome);
      break;
    }
    if (k + 1 == frames) break;
  }
  r.Frames = k + 1;
  r.Score = shell.Player.Score;
  r.TimeLeft = shell.TimeLeft;
  r.Clicks = shell.ReplayRec.ClickCount;
  return r;
}

// The trace of a whole run as text (every line and the result line), with
// drawing on or off.
std::string TraceOfRecord(TGameShell& shell, VirtualPlatform& platform, const TReplayData& record,
                          long frames);

}  // namespace quillane
