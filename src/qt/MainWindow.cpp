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
#include <QMenuBar>
#include <algorithm>

#include "Crisp.h"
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
      form_(platform_),
      pump_(platform_) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quillane"));
  platform_.SetRealPacing(setup.realPacing);
  platform_.SetKeptPlaysFolder(setup.keptPlaysFolder);
  platform_.SetStagesFolder(setup.stagesFolder);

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

  field_ = new FieldView(form_, client_);
  sounds_.HoldUntilPainted(field_);  // the first frame does not wait for the sound device
  field_->setGeometry(10, 52, 353, 321);

  TStatusPanel& status = form_.Status;
  TBitmapLabel* labels[5] = {&status.HiScoreLab, &status.ScoreLab, &status.LifeLab,
                             &status.TimeLab, &status.StageLab};
  const char* names[5] = {"HiScoreLab", "ScoreLab", "LifeLab", "TimeLab", "StageLab"};
  for (int i = 0; i < 5; ++i) {
    counters_[i] = new CounterView(*labels[i], client_);
    counters_[i]->setObjectName(QString::fromLatin1(names[i]));
  }

  infoBox_ = new SymbolBox(form_, client_);
  infoBox_->setGeometry(232, 8, TStatusPanel::kInfoBoxWidth, TStatusPanel::kInfoBoxHeight);

  url_ = new UrlView(form_.SuperURL, client_);
  url_->setGeometry(328, 248, 22, 12);
  url_->SetHandCursor(LoadImage(pictures_, "hand"));

  const QImage icon = LoadImage(pictures_, "icon");
  if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));

  BuildMenus();
  // The window is exactly as large as the menu bar and the client area.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Title bar with the system menu, minimize and close; no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  platform_.Attach(*this, form_, pump_);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (!created_ || shutDown_) return;
    if (state == Qt::ApplicationActive) form_.AppActivate();
    else if (state == Qt::ApplicationInactive) form_.AppDeactivate();
    pump_.Kick();
  });

  form_.FormCreate(setup.appDir, setup.settingsPath);
  created_ = true;
  url_->Sync();
  for (CounterView* counter : counters_) counter->FollowLabel();

  // The view as the settings left it.
  const TViewSettings view = form_.View;
  SetLanguage(view.Language);
  SetSound(view.Sound);
  SetZoom(view.Zoom);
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
                                void (TForm1::*command)()) {
  QAction* action = menu->addAction(tr(caption));
  action->setObjectName(name);
  captions_.emplace_back(action, caption);
  connect(action, &QAction::triggered, this, [this, command] {
    if (created_ && !shutDown_) (form_.*command)();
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
  bar->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* game = AddMenu(nullptr, QStringLiteral("Game1"), QT_TR_NOOP("&Game"));
  menuItems_[static_cast<int>(MenuItem::Reset1)] =
      AddCommand(game, QStringLiteral("Reset1"), QT_TR_NOOP("リセット(&R)"), &TForm1::Reset1Click);
  AddCommand(game, QStringLiteral("Load1"), QT_TR_NOOP("ロード(&L)"), &TForm1::Load1Click);
  game->addSeparator();
  AddCommand(game, QStringLiteral("GameStart1"), QT_TR_NOOP("ゲームスタート(&S)"),
             &TForm1::GameStart1Click);
  AddCommand(game, QStringLiteral("Title1"), QT_TR_NOOP("タイトル画面(&T)"), &TForm1::Title1Click);
  game->addSeparator();
  AddCommand(game, QStringLiteral("Exit1"), QT_TR_NOOP("終了(&X)"), &TForm1::Exit1Click);

  QMenu* replay = AddMenu(nullptr, QStringLiteral("Replay1"), QT_TR_NOOP("&Replay"));
  menuItems_[static_cast<int>(MenuItem::Replay2)] =
      AddCommand(replay, QStringLiteral("Replay2"), QT_TR_NOOP("再生(&P)"), &TForm1::Replay2Click);
  menuItems_[static_cast<int>(MenuItem::Load2)] =
      AddCommand(replay, QStringLiteral("Load2"), QT_TR_NOOP("ロード(&L)"), &TForm1::Load2Click);
  AddCommand(replay, QStringLiteral("Save1"), QT_TR_NOOP("セーブ(&S)"), &TForm1::Save1Click);
  replay->addSeparator();
  AddCommand(replay, QStringLiteral("Information1"), QT_TR_NOOP("リプレイ情報(&A)"),
             &TForm1::Information1Click);

  BuildViewMenu(AddMenu(nullptr, QStringLiteral("View1"), QT_TR_NOOP("&View")));

  QMenu* about = AddMenu(nullptr, QStringLiteral("About1"), QT_TR_NOOP("&About"));
  AddCommand(about, QStringLiteral("Help"), QT_TR_NOOP("ヘルプ(&H)"), &TForm1::HelpClick);
  QMenu* internet = AddMenu(about, QStringLiteral("Internet1"), QT_TR_NOOP("インターネット"));
  AddCommand(internet, QStringLiteral("Quillane"), QT_TR_NOOP("Quillaneホームページ(&Q)"),
             &TForm1::QuillaneClick);
  AddCommand(internet, QStringLiteral("Mail"), QT_TR_NOOP("メールサポート(&E)"), &TForm1::MailClick);
  internet->addSeparator();
  AddCommand(internet, QStringLiteral("Wexley"), QT_TR_NOOP("Wexley(&W)"), &TForm1::WexleyClick);
  about->addSeparator();
  AddCommand(about, QStringLiteral("Version"), QT_TR_NOOP("バージョン情報(&V)"), &TForm1::VersionClick);

  menuItems_[static_cast<int>(MenuItem::Reset1)]->setEnabled(false);
  menuItems_[static_cast<int>(MenuItem::Replay2)]->setEnabled(false);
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
  fullScreenItem_ = AddViewItem(view, QStringLiteral("FullScreen1"), QT_TR_NOOP("フルスクリーン(&F)"));
  connect(fullScreenItem_, &QAction::triggered, this, [this](bool on) { SetFullScreen(on); });
  soundItem_ = AddViewItem(view, QStringLiteral("Sound1"), QT_TR_NOOP("サウンド(&O)"));
  connect(soundItem_, &QAction::triggered, this, [this](bool on) { SetSound(on); });
  view->addSeparator();
  QMenu* language = AddMenu(view, QStringLiteral("Language1"), QT_TR_NOOP("言語(&L)"));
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
    scale_ = form_.View.Zoom;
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

void MainWindow::SetZoom(int zoom) {
  form_.View.Zoom = ValidZoom(zoom);
  if (QAction* item = zoomItems_[form_.View.Zoom]) item->setChecked(true);
  LayOutClient();
}

void MainWindow::SetFullScreen(bool on) {
  form_.View.FullScreen = on;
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
  form_.SetSoundOn(on);
  soundItem_->setChecked(on);
}

void MainWindow::SetLanguage(TLanguage language) {
  form_.View.Language = language;
  languages_.Apply(language);
  form_.HelpPage = languages_.HelpPage();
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
  TForm1& f = form_;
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
  if ((plain || mods == Qt::KeypadModifier || mods == Qt::ShiftModifier) && form_.WatchingReplay() &&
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
      case Qt::Key_F2: command = QStringLiteral("GameStart1"); break;
      case Qt::Key_F5: command = QStringLiteral("Reset1"); break;
      case Qt::Key_F11: command = QStringLiteral("FullScreen1"); break;
      case Qt::Key_M: command = QStringLiteral("Sound1"); break;
      case Qt::Key_Escape:
      case Qt::Key_P:
      case Qt::Key_Pause:
        form_.PauseKey();
        pump_.Kick();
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
      case Qt::Key_O: command = QStringLiteral("Load1"); break;
      case Qt::Key_S: command = QStringLiteral("Save1"); break;
      case Qt::Key_I: command = QStringLiteral("Information1"); break;
      case Qt::Key_Q: command = QStringLiteral("Exit1"); break;
      case Qt::Key_Plus:
      case Qt::Key_Equal: command = QStringLiteral("Zoom%1").arg(std::min(form_.View.Zoom + 1, kMaxZoom)); break;
      case Qt::Key_Minus: command = QStringLiteral("Zoom%1").arg(std::max(form_.View.Zoom - 1, kMinZoom)); break;
      case Qt::Key_0: command = QStringLiteral("Zoom1"); break;
      default: break;
    }
  } else if (ctrlShift && key == Qt::Key_O) {
    command = QStringLiteral("Load2");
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
  if (created_) form_.FormDestroy();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  pump_.Stop();
  // With a frame step on the stack the game is torn down once it has unwound
  // (main() does it when the event loop ends); otherwise at once.
  if (!pump_.InStep()) Shutdown();
  event->accept();
}

}  // namespace quillane
