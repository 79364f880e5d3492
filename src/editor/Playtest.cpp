// The playtest page.
#include "Playtest.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <exception>
#include <limits>

#include "FramePump.h"
#include "MainWindow.h"
#include "QtPlatform.h"
#include "Widgets.h"
#include "app/GameShell.h"
#include "replay/FileIo.h"

namespace quillane::editor {

PlaytestPage::PlaytestPage(const Setup& setup, QWidget* parent) : QWidget(parent), setup_(setup) {
  auto* column = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  caption_ = new QLabel(this);
  bar->addWidget(caption_, 1);
  auto* restart = new QPushButton(tr("やり直す"), this);
  restart->setObjectName(QStringLiteral("RestartPlaytest"));
  restart->setFocusPolicy(Qt::NoFocus);
  connect(restart, &QPushButton::clicked, this, [this] {
    if (game_) game_->Shell().ResetStageCommand();
  });
  bar->addWidget(restart);
  auto* back = new QPushButton(tr("編集に戻る (Esc)"), this);
  back->setObjectName(QStringLiteral("EndPlaytest"));
  back->setFocusPolicy(Qt::NoFocus);
  connect(back, &QPushButton::clicked, this, &PlaytestPage::LeaveRequested);
  bar->addWidget(back);
  column->addLayout(bar);
  // The time slider of a watched play, and the button that plays on from its frame.
  seekBar_ = new QWidget(this);
  auto* seek = new QHBoxLayout(seekBar_);
  seek->setContentsMargins(0, 0, 0, 0);
  slider_ = new QSlider(Qt::Horizontal, seekBar_);
  slider_->setObjectName(QStringLiteral("PlaySlider"));
  slider_->setFocusPolicy(Qt::NoFocus);
  slider_->setToolTip(tr("見たいところまで動かし、「ここから遊ぶ」で続きを自分で遊べます"));
  connect(slider_, &QSlider::valueChanged, this, [this](int frame) { SeekTo(frame); });
  seek->addWidget(slider_, 1);
  when_ = new QLabel(seekBar_);
  when_->setObjectName(QStringLiteral("PlayTime"));
  seek->addWidget(when_);
  takeOver_ = new QPushButton(tr("ここから遊ぶ"), seekBar_);
  takeOver_->setObjectName(QStringLiteral("PlayFromHere"));
  takeOver_->setFocusPolicy(Qt::NoFocus);
  connect(takeOver_, &QPushButton::clicked, this, [this] { PlayFromHere(); });
  seek->addWidget(takeOver_);
  seekBar_->hide();
  column->addWidget(seekBar_);
  follow_ = new QTimer(this);
  follow_->setInterval(100);
  connect(follow_, &QTimer::timeout, this, &PlaytestPage::FollowWatch);
  host_ = new QVBoxLayout;
  column->addLayout(host_);
  column->addStretch(1);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &PlaytestPage::LeaveRequested);
}

PlaytestPage::~PlaytestPage() {
  if (game_) {
    game_->Shutdown();
    delete game_.data();
  }
}

QString PlaytestPage::Play(const TStageData& stage) {
  if (game_) return {};
  // The game plays a copy of the record from a file of its own; the record is not touched.
  dir_ = std::make_unique<QTemporaryDir>();
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  stage.Write(bytes);
  const std::string file = dir_->filePath(QStringLiteral("playtest.qst")).toStdString();
  if (const std::string why = WriteFileAtomically(file, bytes); !why.empty()) return QString::fromStdString(why);
  return Start(false, file);
}

QString PlaytestPage::Watch(const TReplayData& play) {
  if (game_) return {};
  dir_ = std::make_unique<QTemporaryDir>();
  // The log's unused entries are stamped with a frame no play reaches: played
  // back they are never taken (taken, they would do nothing but move the log's
  // cursor on, one a frame, and a play taken over later would have its own
  // clicks written over the last entry).
  TReplayData watched = play;
  for (int i = std::clamp(play.ClickCount, 0, kLogEntries); i < kLogEntries; ++i)
    watched.Clicks[i] = TClickEntry{0, 0, 0, 0, std::numeric_limits<std::int32_t>::max()};
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  watched.Write(bytes);
  const std::string file = dir_->filePath(QStringLiteral("proof.qrp")).toStdString();
  if (const std::string why = WriteFileAtomically(file, bytes); !why.empty()) return QString::fromStdString(why);
  return Start(true, file);
}

QString PlaytestPage::Start(bool watch, const std::string& file) {
  MainWindow::Setup setup;
  setup.appDir = setup_.appDir;
  setup.sound = setup_.sound;
  setup.realPacing = setup_.realPacing;
  try {
    game_ = new MainWindow(setup, this);
  } catch (const std::exception& e) {
    return tr("テストプレイを始められません:\n%1").arg(QString::fromUtf8(e.what()));
  }
  watching_ = watch;
  game_->setWindowFlags(Qt::Widget);
  game_->menuBar()->hide();
  // The game's keys act while the focus is in it; those the editor binds stay the editor's.
  game_->EmbedKeysIn(window());
  host_->addWidget(game_, 0, Qt::AlignLeft | Qt::AlignTop);
  caption_->setText(watch ? tr("証明の再生中") : tr("テストプレイ中 (保存されていないステージ)"));
  game_->show();
  if (watch) game_->Shell().OpenReplayFile(file);
  else game_->Shell().OpenStageFile(file);
  game_->Shell().ShowFirstFrame();
  if (setup_.pump) game_->StartPump();
  game_->Field()->setFocus();
  seekBar_->setVisible(watch);
  if (watch) {
    FollowWatch();
    follow_->start();
  }
  return {};
}

QString PlaytestPage::WatchFrom(const TReplayData& play, int frame, bool ofTest) {
  const QString why = Watch(play);
  if (!why.isEmpty() || !game_) return why;
  if (ofTest) caption_->setText(tr("前のテストプレイの再生中"));
  TGameShell& f = game_->Shell();
  if (!f.WatchPaused) f.ToggleWatchPause();
  SeekTo(frame);
  return {};
}

int PlaytestPage::Frame() const { return game_ ? game_->Shell().WatchFrame : 0; }
int PlaytestPage::LastFrame() const { return game_ ? game_->Shell().WatchLast : 0; }

void PlaytestPage::SeekTo(int frame) {
  if (!game_ || !game_->Shell().WatchingReplay()) return;
  TGameShell& f = game_->Shell();
  if (!f.WatchPaused) f.ToggleWatchPause();
  frame = std::clamp(frame, 1, std::max(1, f.WatchLast));
  if (frame != f.WatchFrame) f.SeekReplay(frame);
  FollowWatch();
}

bool PlaytestPage::PlayFromHere() {
  if (!game_) return false;
  TGameShell& f = game_->Shell();
  const int frame = f.WatchFrame;
  if (!f.TakeOver()) return false;
  // From here on it is a test play: a clear can be the stage's proof.
  watching_ = false;
  follow_->stop();
  seekBar_->hide();
  caption_->setText(tr("テストプレイ中 (%1 秒目から)").arg(frame * kFramePeriod / 1000.0, 0, 'f', 1));
  game_->Field()->setFocus();
  return true;
}

void PlaytestPage::FollowWatch() {
  if (!game_ || !game_->Shell().WatchingReplay()) return;
  const TGameShell& f = game_->Shell();
  const QSignalBlocker quiet(slider_);
  slider_->setRange(1, std::max(1, f.WatchLast));
  slider_->setValue(f.WatchFrame);
  when_->setText(QStringLiteral("%1 / %2 s").arg(f.WatchFrame * kFramePeriod / 1000.0, 0, 'f', 1).arg(f.WatchLast * kFramePeriod / 1000.0, 0, 'f', 1));
}

PlaytestPage::Ending PlaytestPage::End() {
  Ending ending;
  if (!game_) return ending;
  MainWindow* game = game_;
  TGameShell& f = game->Shell();
  if (!watching_) {
    if (f.HaveLastPlay && f.LastPlayEnd == PlayEnd::Clear) ending.Clear = f.LastPlay;
    // The play as far as it went: the last that ended, or the one under way.
    if (f.HaveLastPlay) {
      ending.Played = f.LastPlay;
    } else {
      TReplayData played = f.ReplayRec;
      const int n = std::clamp(played.ClickCount, 0, kLogEntries);
      for (int i = n; i < kLogEntries; ++i) played.Clicks[i] = TClickEntry{};
      ending.Played = played;
    }
  }
  follow_->stop();
  seekBar_->hide();
  game->Pump().Stop();
  game->Platform().StopTimer();
  game->hide();
  game_ = nullptr;
  Dispose(game);
  return ending;
}

void PlaytestPage::Dispose(MainWindow* game) {
  // A frame step may still be on the stack (the key came in the step's wait):
  // the game is taken down once it has unwound.
  if (game->Pump().InStep()) {
    QTimer::singleShot(10, this, [this, game] { Dispose(game); });
    return;
  }
  game->Shutdown();
  game->deleteLater();
}

}  // namespace quillane::editor
