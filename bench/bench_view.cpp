// What the window's zoom costs: one repaint of the playfield at x1 to x4, for a
// whole new frame (drawn enlarged by the zoom, with the keyboard cursor over it)
// and for a step of play (only the blocks that changed). Both count the screen
// pixels painted, so the cost per pixel can be set side by side across zooms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <vector>

#include "BusyStage.h"
#include "Widgets.h"
#include "app/GameShell.h"
#include "app/VirtualPlatform.h"
#include "ui/Pictures.h"

using namespace quillane;

namespace {

void BM_FieldRepaintAtZoom(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  PatternPictures pictures;
  VirtualPlatform platform{pictures};
  TGameShell shell{platform};
  shell.StartUp("/nonexistent/", "");
  FieldView view(shell);
  view.resize(353 * zoom, 321 * zoom);
  view.SetZoom(zoom);
  view.MoveCursor(0, 0);
  QImage target(view.size(), QImage::Format_RGB32);
  Bitmap frames[2] = {shell.TitleBmp, shell.FrameBmp};
  BlockMarks whole;
  whole.MarkAll();
  int k = 0;
  for (auto _ : state) {
    view.ShowFrame(frames[k ^= 1], whole);  // a frame unlike the last, drawn all over
    QPainter painter(&target);
    view.render(&painter);
    benchmark::DoNotOptimize(target.constBits());
  }
  state.SetItemsProcessed(state.iterations() * target.width() * target.height());
  state.SetLabel('x' + std::to_string(zoom));
}
BENCHMARK(BM_FieldRepaintAtZoom)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

std::int64_t PixelsIn(const QRegion& region) {
  std::int64_t pixels = 0;
  for (const QRect& r : region) pixels += std::int64_t{r.width()} * r.height();
  return pixels;
}

// A step of play on the busy stage (ten enemies and the player on the move): the
// next frame shown, and the part of the window it changed painted.
void BM_PlayStepRepaintAtZoom(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  bench::BusyGame game;
  for (int i = 0; i < 200; ++i) game.platform.Step(game.shell);  // past READY and GO
  // A second and a half of frames, made beforehand so that the rules' step is not timed.
  std::vector<Bitmap> frames;
  std::vector<BlockMarks> drawn;  // the blocks drawn on since the frame before
  BlockMarks any;
  for (int i = 0; i < 60; ++i) {
    game.platform.Drawn.Clear();
    game.platform.Step(game.shell);
    frames.push_back(game.shell.FrameBmp);
    drawn.push_back(game.platform.Drawn);
    any |= game.platform.Drawn;
  }
  drawn[0] = any;  // from the last frame back to the first
  FieldView view(game.shell);
  view.resize(353 * zoom, 321 * zoom);
  view.SetZoom(zoom);
  QImage target(view.size(), QImage::Format_RGB32);
  BlockMarks whole;
  whole.MarkAll();
  view.ShowFrame(frames.back(), whole);
  std::size_t k = 0;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    view.ShowFrame(frames[k], drawn[k]);
    k = (k + 1) % frames.size();
    const QRegion changed = view.PendingRegion();
    QPainter painter(&target);
    view.render(&painter, changed.boundingRect().topLeft(), changed);
    pixels += PixelsIn(changed);
    benchmark::DoNotOptimize(target.constBits());
  }
  state.SetItemsProcessed(pixels);
  state.counters["share"] = benchmark::Counter(
      static_cast<double>(pixels) / static_cast<double>(state.iterations()) / (target.width() * target.height()));
  state.SetLabel('x' + std::to_string(zoom));
}
BENCHMARK(BM_PlayStepRepaintAtZoom)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
