// The main window's making and life: the pieces, the game shell and the pump put
// together, the settings' view applied at start, the shut-down, and the boxes of
// the player's records.
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QTimer>
#include <QWindow>
#include <QMessageBox>
#include <algorithm>

#include "Crisp.h"
#include "PackCommands.h"
#include "PlainText.h"
#include "StageSelect.h"
#include "replay/FileIo.h"
#include "replay/Par.h"
#include "ui/FieldDraw.h"
#include "QtPictures.h"
#include "Widgets.h"

namespace quillane {

namespace {
PictureSource& PicturesFor(const MainWindow::Setup& setup, std::unique_ptr<PictureSource>& own) {
  if (setup.pictures) return *setup.pictures;
  own = std::make_unique<ResourcePictures>();
  return *own;
}

QImage LoadImage(PictureSource& pictures, std::string_view name) {
  Bitmap bitmap;
  if (!pictures.LoadPicture(name, bitmap)) return {};
  return ToImage(bitmap);
}
}  // namespace

MainWindow::MainWindow(const Setup& setup, QWidget* parent)
    : QMainWindow(parent),
      pictures_(PicturesFor(setup, ownPictures_)),
      sounds_(QString::fromStdString(setup.appDir), setup.sound),
      platform_(pictures_, sounds_),
      shell_(platform_),
      pump_(platform_) {
  setObjectName(QStringLiteral("GameWindow"));
  setWindowTitle(QStringLiteral("Quillane"));
  platform_.SetRealPacing(setup.realPacing);
  platform_.SetKeptPlaysFolder(setup.keptPlaysFolder);
  platform_.SetStagesFolder(setup.stagesFolder);
  platform_.SetRecords(setup.recordsFile, setup.recordPlaysFolder);

  // The client area: fixed, black, laid out in the game's own pixels, inside a
  // black view area of the same size (of the screen's size when full screen).
  view_ = new QWidget(this);
  view_->setObjectName(QStringLiteral("ViewArea"));
  client_ = new QWidget(view_);
  client_->setObjectName(QStringLiteral("Client"));
  client_->setGeometry(0, 0, kClientWidth, kClientHeight);
  QPalette black = client_->palette();
  black.setColor(QPalette::Window, Qt::black);
  client_->setPalette(black);
  client_->setAutoFillBackground(true);
  view_->setPalette(black);
  view_->setAutoFillBackground(true);
  view_->setFixedSize(kClientWidth, kClientHeight);
  view_->installEventFilter(this);
  setCentralWidget(view_);

  // The pieces take their places from the layout's table (LayOutClient).
  header_ = new PictureBox(client_);
  header_->setObjectName(QStringLiteral("Header"));
  header_->SetPicture(LoadImage(pictures_, "header"));

  field_ = new FieldView(shell_, client_);
  sounds_.HoldUntilPainted(field_);  // the first frame does not wait for the sound device
  connect(field_, &FieldView::StageSelectAsked, this, [this] { ShowStageSelect(); });
  // The creatures' and the signs' sheets and the title picture are made once
  // the first frame is on screen (the opening shows none of them): the frame's
  // picture goes out in this paint, and they are made on the event loop's next turn.
  shell_.DeferLaterPictures = true;
  connect(
      field_, &FieldView::FirstPainted, this,
      [this] { QTimer::singleShot(0, this, [this] { LoadLaterPictures(); }); }, Qt::SingleShotConnection);

  TStatusPanel& status = shell_.Status;
  TBitmapLabel* labels[5] = {&status.HiScoreLab, &status.ScoreLab, &status.LifeLab,
                             &status.TimeLab, &status.StageLab};
  const char* names[5] = {"HiScoreLab", "ScoreLab", "LifeLab", "TimeLab", "StageLab"};
  for (int i = 0; i < 5; ++i) {
    counters_[i] = new CounterView(*labels[i], client_);
    counters_[i]->setObjectName(QString::fromLatin1(names[i]));
  }

  infoBox_ = new SymbolBox(shell_, client_);

  url_ = new UrlView(shell_.LinkOpener, client_);
  url_->SetHandCursor(LoadImage(pictures_, "hand"));

  const QImage icon = LoadImage(pictures_, "icon");
  if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));

  BuildMenus();
  BuildKeys();
  qApp->installEventFilter(this);  // to see each key before the shortcuts do
  packs_ = new PackCommands(*this, setup.packsFolder, setup.pastedFolder);
  // The window is exactly as large as the menu bar and the client area.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Title bar with the system menu, minimize and close; no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  platform_.Attach(*this, shell_, pump_);
  connect(field_, &FieldView::FrameShown, this, &MainWindow::SyncKeys);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (!created_ || shutDown_) return;
    if (state == Qt::ApplicationActive) shell_.WindowActivated();
    else if (state == Qt::ApplicationInactive) shell_.WindowDeactivated();
    pump_.Kick();
  });

  LayOutClient();
  shell_.StartUp(setup.appDir, setup.settingsPath);
  created_ = true;
  SyncKeys();
  url_->Sync();
  for (CounterView* counter : counters_) counter->FollowLabel();

  // The view as the settings left it.
  const TViewSettings view = shell_.View;
  SetLanguage(view.Language);
  SetSound(view.Sound);
  // A zoom saved on a larger screen comes down to the largest that fits this one.
  SetZoom(std::min(ValidZoom(view.Zoom), LargestZoomOnScreen()));
  OfferZooms();
  // A window put on a screen in place of its saved place goes there at its zoom.
  if (placedElsewhere_) PlaceAt(savedPos_);
  windowedPos_ = pos();
  SetFullScreen(view.FullScreen);
}

MainWindow::~MainWindow() { Shutdown(); }

void MainWindow::LoadLaterPictures() {
  try {
    shell_.LoadLaterPictures();
    // The all-clear picture and any other the game shows later.
    ResourcePictures::DecodeRest();
  } catch (const ResourceNotFound& e) {
    // As at start-up: a program without its pictures cannot go on.
    ShowCannotStart(this, e.what());
    QCoreApplication::exit(1);
  }
}

bool MainWindow::UseGameFont() {
  const QString family = QStringLiteral("IPAPGothic");
  if (!QFontDatabase::families().contains(family)) return false;
  QFont font(family);
  font.setPixelSize(12);
  QApplication::setFont(font);
  return true;
}

CounterView* MainWindow::CounterFor(const TBitmapLabel& label) const {
  for (CounterView* counter : counters_)
    if (counter && &counter->Label() == &label) return counter;
  return nullptr;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Every key, whichever window it is for, is matched against the shortcuts
  // right after this: the window's keys first stand as the game does now, and
  // only for a key that came to this window (a box it opened has keys of its own).
  if (event->type() == QEvent::ShortcutOverride) {
    if (const auto* widget = qobject_cast<const QWidget*>(watched)) keysHere_ = widget->window() == window();
    else if (const auto* handle = qobject_cast<const QWindow*>(watched)) keysHere_ = handle == window()->windowHandle();
    SyncKeys();
    ShareKeysWithHost();
  }
  if (watched == view_ && event->type() == QEvent::Resize && (windowState() & Qt::WindowFullScreen))
    LayOutClient();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QMainWindow::changeEvent(event);
}

void MainWindow::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  SyncKeys();  // no key acts any more
  pump_.Stop();
  platform_.StopTimer();
  if (created_) shell_.ShutDown();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A play under way is not thrown away unasked.
  if (created_ && !shutDown_ && !pump_.Stopped() && !shell_.ConfirmQuit()) {
    event->ignore();
    return;
  }
  pump_.Stop();
  // With a frame step on the stack the game is torn down once it has unwound
  // (main() does it when the event loop ends); otherwise at once.
  if (!pump_.InStep()) Shutdown();
  event->accept();
}

// ---------------------------------------------------------------------------
// The player's records

void MainWindow::ShowTopTen() {
  if (!created_ || shutDown_) return;
  QString text;
  const std::vector<TopGame>& top = platform_.PlayerRecords().TopTen();
  if (top.empty()) text = tr("まだ記録はありません。");
  for (std::size_t i = 0; i < top.size(); ++i)
    text += tr("%1位  %2点  ステージ %3  %4  %5\n")
                .arg(i + 1)
                .arg(top[i].Score)
                .arg(top[i].Stage)
                .arg(QString::fromStdString(top[i].Name))
                .arg(QString::fromStdString(top[i].Date));
  QMessageBox box(QMessageBox::Information, tr("ベスト10"), text, QMessageBox::Ok, this);
  FramePump::ModalScope modal(pump_);
  box.exec();
}

void MainWindow::ShowGameSummary(const GameSummary& summary, int topTenPlace) {
  QString text = summary.AllClear ? tr("オールクリア！") : tr("ゲームオーバー");
  text += QLatin1Char('\n') + tr("最終スコア %1　ステージ %2 まで").arg(summary.Score).arg(summary.StageReached);
  if (summary.Continued) {
    text += QLatin1Char('\n') + tr("続きからのゲームは、ハイスコアとベスト10には残りません。");
  } else {
    if (summary.Score > 0 && summary.Score >= shell_.Player.HiScore) text += QLatin1Char('\n') + tr("ハイスコア更新！");
    if (topTenPlace > 0) text += QLatin1Char('\n') + tr("ベスト10の %1 位に入りました。").arg(topTenPlace);
  }
  // Beside the game, never in its way: the title comes on as always.
  auto* box = new QMessageBox(QMessageBox::Information, tr("ゲームの結果"), text, QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("GameSummary"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setModal(false);
  box->show();
}

void MainWindow::MarkContinuedGame(bool continued) {
  setWindowTitle(continued ? tr("Quillane - 続きからのゲーム（ハイスコアに残りません）") : QStringLiteral("Quillane"));
}

}  // namespace quillane
