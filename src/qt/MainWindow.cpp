// The main window's layout, menus and life.
#include "MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Crisp.h"
#include "PackCommands.h"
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

  header_ = new PictureBox(client_);
  header_->setObjectName(QStringLiteral("Header"));
  header_->setGeometry(24, 8, 321, 35);
  header_->SetPicture(LoadImage(pictures_, "header"));

  field_ = new FieldView(shell_, client_);
  sounds_.HoldUntilPainted(field_);  // the first frame does not wait for the sound device
  field_->setGeometry(10, 52, 353, 321);
  connect(field_, &FieldView::StageSelectAsked, this, [this] { ShowStageSelect(); });

  TStatusPanel& status = shell_.Status;
  TBitmapLabel* labels[5] = {&status.HiScoreLab, &status.ScoreLab, &status.LifeLab,
                             &status.TimeLab, &status.StageLab};
  const char* names[5] = {"HiScoreLab", "ScoreLab", "LifeLab", "TimeLab", "StageLab"};
  for (int i = 0; i < 5; ++i) {
    counters_[i] = new CounterView(*labels[i], client_);
    counters_[i]->setObjectName(QString::fromLatin1(names[i]));
  }

  infoBox_ = new SymbolBox(shell_, client_);
  infoBox_->setGeometry(232, 8, TStatusPanel::kInfoBoxWidth, TStatusPanel::kInfoBoxHeight);

  url_ = new UrlView(shell_.LinkOpener, client_);
  url_->setGeometry(328, 248, 22, 12);
  url_->SetHandCursor(LoadImage(pictures_, "hand"));

  const QImage icon = LoadImage(pictures_, "icon");
  if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));

  BuildMenus();
  packs_ = new PackCommands(*this, setup.packsFolder, setup.pastedFolder);
  // The window is exactly as large as the menu bar and the client area.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Title bar with the system menu, minimize and close; no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  platform_.Attach(*this, shell_, pump_);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (!created_ || shutDown_) return;
    if (state == Qt::ApplicationActive) shell_.WindowActivated();
    else if (state == Qt::ApplicationInactive) shell_.WindowDeactivated();
    pump_.Kick();
  });

  shell_.StartUp(setup.appDir, setup.settingsPath);
  created_ = true;
  url_->Sync();
  for (CounterView* counter : counters_) counter->FollowLabel();

  // The view as the settings left it.
  const TViewSettings view = shell_.View;
  SetLanguage(view.Language);
  SetSound(view.Sound);
  // A zoom saved on a larger screen comes down to the largest that fits this one.
  SetZoom(std::min(ValidZoom(view.Zoom), LargestZoomOnScreen()));
  OfferZooms();
  windowedPos_ = pos();
  SetFullScreen(view.FullScreen);
}

MainWindow::~MainWindow() { Shutdown(); }

bool MainWindow::UseGameFont() {
  const QString family = QStringLiteral("IPAPGothic");
  if (!QFontDatabase::families().contains(family)) return false;
  QFont font(family);
  font.setPixelSize(12);
  QApplication::setFont(font);
  return true;
}

QAction* MainWindow::AddCommand(QMenu* menu, const QString& name, const char* caption,
                                void (TGameShell::*command)()) {
  QAction* action = menu->addAction(tr(caption));
  action->setObjectName(name);
  captions_.emplace_back(action, caption);
  connect(action, &QAction::triggered, this, [this, command] {
    if (created_ && !shutDown_) (shell_.*command)();
  });
  return action;
}

QAction* MainWindow::AddViewItem(QMenu* menu, const QString& name, const char* caption) {
  QAction* action = menu->addAction(tr(caption));
  action->setObjectName(name);
  action->setCheckable(true);
  captions_.emplace_back(action, caption);
  return action;
}

QMenu* MainWindow::AddMenu(QMenu* parent, const QString& name, const char* title) {
  QMenu* menu = parent ? parent->addMenu(tr(title)) : menuBar()->addMenu(tr(title));
  menu->setObjectName(name);
  titles_.emplace_back(menu, title);
  return menu;
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));

  QMenu* game = AddMenu(nullptr, QStringLiteral("GameMenu"), QT_TR_NOOP("&Game"));
  menuItems_[static_cast<int>(MenuItem::ResetStage)] =
      AddCommand(game, QStringLiteral("ResetStage"), QT_TR_NOOP("リセット(&R)"), &TGameShell::ResetStageCommand);
  AddCommand(game, QStringLiteral("LoadStage"), QT_TR_NOOP("ロード(&L)"), &TGameShell::LoadStageCommand);
  game->addSeparator();
  AddCommand(game, QStringLiteral("GameStart"), QT_TR_NOOP("ゲームスタート(&S)"),
             &TGameShell::GameStartCommand);
  AddCommand(game, QStringLiteral("TitleScreen"), QT_TR_NOOP("タイトル画面(&T)"), &TGameShell::TitleCommand);
  game->addSeparator();
  AddCommand(game, QStringLiteral("Exit"), QT_TR_NOOP("終了(&X)"), &TGameShell::ExitCommand);

  QMenu* replay = AddMenu(nullptr, QStringLiteral("ReplayMenu"), QT_TR_NOOP("&Replay"));
  menuItems_[static_cast<int>(MenuItem::PlayReplay)] =
      AddCommand(replay, QStringLiteral("PlayReplay"), QT_TR_NOOP("再生(&P)"), &TGameShell::PlayReplayCommand);
  menuItems_[static_cast<int>(MenuItem::LoadReplay)] =
      AddCommand(replay, QStringLiteral("LoadReplay"), QT_TR_NOOP("ロード(&L)"), &TGameShell::LoadReplayCommand);
  AddCommand(replay, QStringLiteral("SaveReplay"), QT_TR_NOOP("セーブ(&S)"), &TGameShell::SaveReplayCommand);
  replay->addSeparator();
  AddCommand(replay, QStringLiteral("ReplayInfo"), QT_TR_NOOP("リプレイ情報(&A)"),
             &TGameShell::ReplayInfoCommand);

  BuildViewMenu(AddMenu(nullptr, QStringLiteral("ViewMenu"), QT_TR_NOOP("&View")));

  QMenu* records = AddMenu(nullptr, QStringLiteral("RecordsMenu"), QT_TR_NOOP("記録(&K)"));
  QAction* select = records->addAction(tr(QT_TR_NOOP("ステージセレクト(&S)")));
  select->setObjectName(QStringLiteral("StageSelect"));
  captions_.emplace_back(select, QT_TR_NOOP("ステージセレクト(&S)"));
  connect(select, &QAction::triggered, this, [this] { ShowStageSelect(); });
  QAction* top = records->addAction(tr(QT_TR_NOOP("ベスト10(&B)")));
  top->setObjectName(QStringLiteral("TopTen"));
  captions_.emplace_back(top, QT_TR_NOOP("ベスト10(&B)"));
  connect(top, &QAction::triggered, this, [this] { ShowTopTen(); });

  QMenu* about = AddMenu(nullptr, QStringLiteral("AboutMenu"), QT_TR_NOOP("&About"));
  AddCommand(about, QStringLiteral("Help"), QT_TR_NOOP("ヘルプ(&H)"), &TGameShell::HelpCommand);
  QMenu* internet = AddMenu(about, QStringLiteral("InternetMenu"), QT_TR_NOOP("インターネット"));
  AddCommand(internet, QStringLiteral("Quillane"), QT_TR_NOOP("Quillaneホームページ(&Q)"),
             &TGameShell::HomePageCommand);
  AddCommand(internet, QStringLiteral("Mail"), QT_TR_NOOP("メールサポート(&E)"), &TGameShell::SupportMailCommand);
  internet->addSeparator();
  AddCommand(internet, QStringLiteral("Wexley"), QT_TR_NOOP("Wexley(&W)"), &TGameShell::MakerPageCommand);
  about->addSeparator();
  AddCommand(about, QStringLiteral("Version"), QT_TR_NOOP("バージョン情報(&V)"), &TGameShell::AboutCommand);

  menuItems_[static_cast<int>(MenuItem::ResetStage)]->setEnabled(false);
  menuItems_[static_cast<int>(MenuItem::PlayReplay)]->setEnabled(false);
}

void MainWindow::BuildViewMenu(QMenu* view) {
  static const char* const kZoomCaptions[kMaxZoom + 1] = {
      nullptr, QT_TR_NOOP("拡大 ×1(&1)"), QT_TR_NOOP("拡大 ×2(&2)"), QT_TR_NOOP("拡大 ×3(&3)"),
      QT_TR_NOOP("拡大 ×4(&4)")};
  auto* zooms = new QActionGroup(this);
  zooms->setExclusive(true);
  for (int z = kMinZoom; z <= kMaxZoom; ++z) {
    QAction* item = AddViewItem(view, QStringLiteral("Zoom%1").arg(z), kZoomCaptions[z]);
    zooms->addAction(item);
    zoomItems_[z] = item;
    connect(item, &QAction::triggered, this, [this, z] { SetZoom(z); });
  }
  view->addSeparator();
  fullScreenItem_ = AddViewItem(view, QStringLiteral("FullScreen"), QT_TR_NOOP("フルスクリーン(&F)"));
  connect(fullScreenItem_, &QAction::triggered, this, [this](bool on) { SetFullScreen(on); });
  soundItem_ = AddViewItem(view, QStringLiteral("Sound"), QT_TR_NOOP("サウンド(&O)"));
  connect(soundItem_, &QAction::triggered, this, [this](bool on) { SetSound(on); });
  view->addSeparator();
  QMenu* language = AddMenu(view, QStringLiteral("LanguageMenu"), QT_TR_NOOP("言語(&L)"));
  static const char* const kLanguageCaptions[3] = {
      QT_TR_NOOP("システムに合わせる(&A)"), QT_TR_NOOP("日本語(&J)"), QT_TR_NOOP("English(&E)")};
  static const char* const kLanguageNames[3] = {"LanguageAuto", "LanguageJapanese", "LanguageEnglish"};
  static const TLanguage kLanguages[3] = {TLanguage::lnAuto, TLanguage::lnJapanese, TLanguage::lnEnglish};
  auto* languages = new QActionGroup(this);
  languages->setExclusive(true);
  for (int i = 0; i < 3; ++i) {
    QAction* item = AddViewItem(language, QString::fromLatin1(kLanguageNames[i]), kLanguageCaptions[i]);
    languages->addAction(item);
    languageItems_[i] = item;
    const TLanguage chosen = kLanguages[i];
    connect(item, &QAction::triggered, this, [this, chosen] { SetLanguage(chosen); });
  }
}

void MainWindow::RetranslateUi() {
  for (const auto& [menu, title] : titles_) menu->setTitle(tr(title));
  for (const auto& [action, caption] : captions_) action->setText(tr(caption));
}

CounterView* MainWindow::CounterFor(const TBitmapLabel& label) const {
  for (CounterView* counter : counters_)
    if (counter && &counter->Label() == &label) return counter;
  return nullptr;
}

QAction* MainWindow::Action(MenuItem item) const { return menuItems_[static_cast<int>(item)]; }

QAction* MainWindow::Command(const QString& name) const {
  for (const auto& [action, caption] : captions_)
    if (action->objectName() == name) return action;
  return nullptr;
}

// ---------------------------------------------------------------------------
// The View menu

int MainWindow::FullScreenFactor(QSize available) {
  const int factor = std::min(available.width() / kClientWidth, available.height() / kClientHeight);
  return std::max(factor, 1);
}

void MainWindow::LayOutClient() {
  const bool full = (windowState() & Qt::WindowFullScreen) != 0;
  if (full) {
    scale_ = FullScreenFactor(view_->size());
  } else {
    scale_ = shell_.View.Zoom;
    view_->setFixedSize(kClientWidth * scale_, kClientHeight * scale_);
    if (layout()) layout()->activate();  // the window takes its new size at once
  }
  const QSize size(kClientWidth * scale_, kClientHeight * scale_);
  const QPoint at = full ? QPoint((view_->width() - size.width()) / 2, (view_->height() - size.height()) / 2)
                         : QPoint(0, 0);
  client_->setGeometry(QRect(at, size));
  header_->setGeometry(Zoomed(QRect(24, 8, 321, 35), scale_));
  header_->SetZoom(scale_);
  field_->setGeometry(Zoomed(QRect(10, 52, 353, 321), scale_));
  field_->SetZoom(scale_);
  infoBox_->setGeometry(
      Zoomed(QRect(232, 8, TStatusPanel::kInfoBoxWidth, TStatusPanel::kInfoBoxHeight), scale_));
  infoBox_->SetZoom(scale_);
  url_->setGeometry(Zoomed(QRect(328, 248, 22, 12), scale_));
  for (CounterView* counter : counters_) counter->SetZoom(scale_);
}

int MainWindow::LargestZoomThatFits(QSize available, QSize around) {
  int zoom = kMinZoom;
  while (zoom < kMaxZoom && kClientWidth * (zoom + 1) + around.width() <= available.width() &&
         kClientHeight * (zoom + 1) + around.height() <= available.height())
    ++zoom;
  return zoom;
}

int MainWindow::LargestZoomOnScreen() const {
  const QScreen* on = screen();
  if (on == nullptr) return kMaxZoom;
  // Around the client area: the menu bar, and the frame the desktop draws (known once shown).
  const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
  const QSize around(frame.width(), frame.height() + menuBar()->sizeHint().height());
  return LargestZoomThatFits(on->availableGeometry().size(), around);
}

void MainWindow::OfferZooms() {
  const int largest = LargestZoomOnScreen();
  for (int z = kMinZoom; z <= kMaxZoom; ++z)
    if (zoomItems_[z]) zoomItems_[z]->setEnabled(z <= largest);
  const bool full = (windowState() & Qt::WindowFullScreen) != 0;
  if (!full && shell_.View.Zoom > largest) SetZoom(largest);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  OfferZooms();  // the desktop's frame is known now
  if (windowHandle() != nullptr && !screenWatched_) {
    screenWatched_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* on) {
      OfferZooms();
      if (on) connect(on, &QScreen::availableGeometryChanged, this, &MainWindow::OfferZooms, Qt::UniqueConnection);
    });
    if (QScreen* on = windowHandle()->screen())
      connect(on, &QScreen::availableGeometryChanged, this, &MainWindow::OfferZooms, Qt::UniqueConnection);
  }
}

void MainWindow::SetZoom(int zoom) {
  shell_.View.Zoom = ValidZoom(zoom);
  if (QAction* item = zoomItems_[shell_.View.Zoom]) item->setChecked(true);
  LayOutClient();
}

void MainWindow::SetFullScreen(bool on) {
  shell_.View.FullScreen = on;
  fullScreenItem_->setChecked(on);
  const bool now = (windowState() & Qt::WindowFullScreen) != 0;
  if (on && !now) {
    windowedPos_ = pos();
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    view_->setMinimumSize(kClientWidth, kClientHeight);
    view_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() | Qt::WindowFullScreen);
  } else if (!on && now) {
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    LayOutClient();
    adjustSize();
    move(windowedPos_);
  }
  LayOutClient();
}

QPoint MainWindow::WindowedPosition() const {
  return (windowState() & Qt::WindowFullScreen) ? windowedPos_ : pos();
}

void MainWindow::SetSound(bool on) {
  shell_.SetSoundOn(on);
  soundItem_->setChecked(on);
}

void MainWindow::SetLanguage(TLanguage language) {
  shell_.View.Language = language;
  languages_.Apply(language);
  shell_.HelpPage = languages_.HelpPage();
  const int index = language == TLanguage::lnJapanese ? 1 : language == TLanguage::lnEnglish ? 2 : 0;
  languageItems_[index]->setChecked(true);
  RetranslateUi();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Resize && (windowState() & Qt::WindowFullScreen))
    LayOutClient();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------------------
// Keys: each stands for a menu command (carried out only when the item is
// enabled, with the same questions), or pauses, or plays by keyboard.

bool MainWindow::TriggerCommand(const QString& name) {
  QAction* action = Command(name);
  if (action == nullptr || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

bool MainWindow::ReplayKey(int key, bool repeat) {
  TGameShell& f = shell_;
  // Held down, only the steps and the jumps repeat.
  const bool repeats = key == Qt::Key_Period || key == Qt::Key_Comma || key == Qt::Key_Left ||
                       key == Qt::Key_Right;
  if (repeat && !repeats) {
    switch (key) {
      case Qt::Key_Escape: case Qt::Key_P: case Qt::Key_Pause: case Qt::Key_Space:
      case Qt::Key_Home: case Qt::Key_End: case Qt::Key_BracketRight: case Qt::Key_BracketLeft:
      case Qt::Key_Return: case Qt::Key_Enter: return true;
      default: return false;
    }
  }
  switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_P:
    case Qt::Key_Pause:
    case Qt::Key_Space: f.ToggleWatchPause(); return true;
    case Qt::Key_Period: f.StepWatchForward(); return true;
    case Qt::Key_Comma: f.StepWatchBack(); return true;
    case Qt::Key_Left: f.SeekBySeconds(-5); return true;
    case Qt::Key_Right: f.SeekBySeconds(5); return true;
    case Qt::Key_Home: f.SeekReplay(1); return true;
    case Qt::Key_End: f.SeekReplay(f.WatchLast); return true;
    case Qt::Key_BracketRight: f.CycleWatchSpeed(true); return true;
    case Qt::Key_BracketLeft: f.CycleWatchSpeed(false); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: f.TakeOver(); return true;
    default: return false;
  }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (!created_ || shutDown_) return QMainWindow::keyPressEvent(event);
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool ctrl = mods == Qt::ControlModifier;
  const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
  const bool plain = mods == Qt::NoModifier;
  const bool repeat = event->isAutoRepeat();
  const int key = event->key();

  // While a replay of the player's is watched, its own keys come first.
  if ((plain || mods == Qt::KeypadModifier || mods == Qt::ShiftModifier) && shell_.WatchingReplay() &&
      ReplayKey(key, repeat)) {
    pump_.Kick();
    field_->update();
    return event->accept();
  }

  // The arrow keys move the cursor (and may repeat); Z and X turn the arrow under it.
  if (plain || (mods == Qt::KeypadModifier)) {
    int dx = 0, dy = 0;
    switch (key) {
      case Qt::Key_Left: dx = -1; break;
      case Qt::Key_Right: dx = 1; break;
      case Qt::Key_Up: dy = -1; break;
      case Qt::Key_Down: dy = 1; break;
      default: break;
    }
    if (dx != 0 || dy != 0) {
      field_->MoveCursor(dx, dy);
      return event->accept();
    }
  }
  if (repeat) return event->accept();

  QString command;
  if (plain) {
    switch (key) {
      case Qt::Key_F1: command = QStringLiteral("Help"); break;
      case Qt::Key_F2: command = QStringLiteral("GameStart"); break;
      case Qt::Key_F3: command = QStringLiteral("StageSelect"); break;
      case Qt::Key_F5: command = QStringLiteral("ResetStage"); break;
      case Qt::Key_F11: command = QStringLiteral("FullScreen"); break;
      case Qt::Key_M: command = QStringLiteral("Sound"); break;
      case Qt::Key_Escape:
      case Qt::Key_P:
      case Qt::Key_Pause:
        shell_.PauseKey();
        pump_.Kick();
        return event->accept();
      case Qt::Key_Backspace:
        RewindKey();
        return event->accept();
      case Qt::Key_H:
        HintKey();
        return event->accept();
      case Qt::Key_Z:
        field_->PressAtCursor(TMouseButton::mbLeft);
        pump_.Kick();
        return event->accept();
      case Qt::Key_X:
        field_->PressAtCursor(TMouseButton::mbRight);
        pump_.Kick();
        return event->accept();
      default: break;
    }
  } else if (ctrl || (ctrlShift && (key == Qt::Key_Plus || key == Qt::Key_Equal))) {
    switch (key) {
      case Qt::Key_O: command = QStringLiteral("LoadStage"); break;
      case Qt::Key_S: command = QStringLiteral("SaveReplay"); break;
      case Qt::Key_I: command = QStringLiteral("ReplayInfo"); break;
      case Qt::Key_Q: command = QStringLiteral("Exit"); break;
      case Qt::Key_Plus:
      case Qt::Key_Equal:
        command = QStringLiteral("Zoom%1").arg(std::min(shell_.View.Zoom + 1, LargestZoomOnScreen()));
        break;
      case Qt::Key_Minus: command = QStringLiteral("Zoom%1").arg(std::max(shell_.View.Zoom - 1, kMinZoom)); break;
      case Qt::Key_0: command = QStringLiteral("Zoom1"); break;
      default: break;
    }
  } else if (ctrlShift && key == Qt::Key_O) {
    command = QStringLiteral("LoadReplay");
  }
  if (command.isEmpty()) return QMainWindow::keyPressEvent(event);
  TriggerCommand(command);
  pump_.Kick();
  event->accept();
}

void MainWindow::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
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
