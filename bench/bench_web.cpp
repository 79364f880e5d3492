// The browser edition's frame-step benchmark: the busy stage of bench_frame.cpp
// stepped in WebAssembly, drawing on and off, timed by the browser's clock. The
// page bench.html runs it; bench/web.mjs reads its figures from Chromium.
#include <emscripten.h>

#include "BusyStage.h"

using namespace quillane;

extern "C" {

// Microseconds per frame step in play (past READY and GO): the quickest of
// `batches` runs of `steps` steps each, so that a busy machine's pauses between
// them do not count (the browser has no processor-time clock). Negative when the
// busy stage is not in play as it should be.
EMSCRIPTEN_KEEPALIVE double qb_frame_step_us(int drawing, int batches, int steps) {
  bench::BusyGame game(drawing != 0);
  for (int i = 0; i < 200; ++i) game.platform.Step(game.shell);
  if (game.shell.GameState != gsPlay || game.shell.EnemyCount() != 10 || steps <= 0) return -1;
  double best = 1e300;
  for (int b = 0; b < batches; ++b) {
    const double start = emscripten_get_now();
    for (int i = 0; i < steps; ++i) game.platform.Step(game.shell);
    const double elapsed = emscripten_get_now() - start;
    if (elapsed < best) best = elapsed;
  }
  if (game.shell.GameState != gsPlay) return -1;
  return best * 1000.0 / steps;
}

}  // extern "C"
