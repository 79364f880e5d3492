// The playtest page.
#include "Playtest.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <exception>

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
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  play.Write(bytes);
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
  host_->addWidget(game_, 0, Qt::AlignLeft | Qt::AlignTop);
  caption_->setText(watch ? tr("証明の再生中") : tr("テストプレイ中 (保存されていないステージ)"));
  game_->show();
  if (watch) game_->Shell().OpenReplayFile(file);
  else game_->Shell().OpenStageFile(file);
  game_->Shell().ShowFirstFrame();
  if (setup_.pump) game_->StartPump();
  game_->Field()->setFocus();
  return {};
}

std::optional<TReplayData> PlaytestPage::End() {
  if (!game_) return std::nullopt;
  MainWindow* game = game_;
  TGameShell& f = game->Shell();
  std::optional<TReplayData> clear;
  if (!watching_ && f.HaveLastPlay && f.LastPlayEnd == PlayEnd::Clear) clear = f.LastPlay;
  game->Pump().Stop();
  game->Platform().StopTimer();
  game->hide();
  game_ = nullptr;
  Dispose(game);
  return clear;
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
