// What the window's zoom costs: one repaint of the playfield (a new frame drawn
// enlarged by the zoom, with the keyboard cursor over it) at x1 to x4.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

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
  int k = 0;
  for (auto _ : state) {
    view.ShowFrame(frames[k ^= 1]);  // a frame unlike the last, as in play
    QPainter painter(&target);
    view.render(&painter);
    benchmark::DoNotOptimize(target.constBits());
  }
  state.SetLabel('x' + std::to_string(zoom));
}
BENCHMARK(BM_FieldRepaintAtZoom)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
