// The main window's layout, menus and life.
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>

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
      sounds_(QString::fromStdString(setup.appDir), setup.sound && SoundBank::SystemHasAudioOutput()),
      platform_(pictures_, sounds_),
      form_(platform_),
      pump_(platform_) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quillane"));
  platform_.SetRealPacing(setup.realPacing);
  platform_.SetKeptPlaysFolder(setup.keptPlaysFolder);
  platform_.SetStagesFolder(setup.stagesFolder);

  // The client area: fixed, black, laid out in the game's own pixels.
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  client_->setFixedSize(kClientWidth, kClientHeight);
  QPalette black = client_->palette();
  black.setColor(QPalette::Window, Qt::black);
  client_->setPalette(black);
  client_->setAutoFillBackground(true);
  setCentralWidget(client_);

  header_ = new PictureBox(client_);
  header_->setObjectName(QStringLiteral("Header"));
  header_->setGeometry(24, 8, 321, 35);
  header_->SetPicture(LoadImage(pictures_, "header"));

  field_ = new FieldView(form_, client_);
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

QAction* MainWindow::AddCommand(QMenu* menu, const QString& name, const QString& caption,
                                void (TForm1::*command)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  connect(action, &QAction::triggered, this, [this, command] {
    if (created_ && !shutDown_) (form_.*command)();
  });
  return action;
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* game = bar->addMenu(QStringLiteral("&Game"));
  game->setObjectName(QStringLiteral("Game1"));
  menuItems_[static_cast<int>(MenuItem::Reset1)] =
      AddCommand(game, QStringLiteral("Reset1"), QStringLiteral("リセット(&R)"), &TForm1::Reset1Click);
  AddCommand(game, QStringLiteral("Load1"), QStringLiteral("ロード(&L)"), &TForm1::Load1Click);
  game->addSeparator();
  AddCommand(game, QStringLiteral("GameStart1"), QStringLiteral("ゲームスタート(&S)"),
             &TForm1::GameStart1Click);
  AddCommand(game, QStringLiteral("Title1"), QStringLiteral("タイトル画面(&T)"), &TForm1::Title1Click);
  game->addSeparator();
  AddCommand(game, QStringLiteral("Exit1"), QStringLiteral("終了(&X)"), &TForm1::Exit1Click);

  QMenu* replay = bar->addMenu(QStringLiteral("&Replay"));
  replay->setObjectName(QStringLiteral("Replay1"));
  menuItems_[static_cast<int>(MenuItem::Replay2)] =
      AddCommand(replay, QStringLiteral("Replay2"), QStringLiteral("再生(&P)"), &TForm1::Replay2Click);
  menuItems_[static_cast<int>(MenuItem::Load2)] =
      AddCommand(replay, QStringLiteral("Load2"), QStringLiteral("ロード(&L)"), &TForm1::Load2Click);
  AddCommand(replay, QStringLiteral("Save1"), QStringLiteral("セーブ(&S)"), &TForm1::Save1Click);
  replay->addSeparator();
  AddCommand(replay, QStringLiteral("Information1"), QStringLiteral("リプレイ情報(&A)"),
             &TForm1::Information1Click);

  QMenu* about = bar->addMenu(QStringLiteral("&About"));
  about->setObjectName(QStringLiteral("About1"));
  AddCommand(about, QStringLiteral("Help"), QStringLiteral("ヘルプ(&H)"), &TForm1::HelpClick);
  QMenu* internet = about->addMenu(QStringLiteral("インターネット"));
  internet->setObjectName(QStringLiteral("Internet1"));
  AddCommand(internet, QStringLiteral("Quillane"), QStringLiteral("Quillaneホームページ(&Q)"),
             &TForm1::QuillaneClick);
  AddCommand(internet, QStringLiteral("Mail"), QStringLiteral("メールサポート(&E)"), &TForm1::MailClick);
  internet->addSeparator();
  AddCommand(internet, QStringLiteral("Wexley"), QStringLiteral("Wexley(&W)"), &TForm1::WexleyClick);
  about->addSeparator();
  AddCommand(about, QStringLiteral("Version"), QStringLiteral("バージョン情報(&V)"), &TForm1::VersionClick);

  menuItems_[static_cast<int>(MenuItem::Reset1)]->setEnabled(false);
  menuItems_[static_cast<int>(MenuItem::Replay2)]->setEnabled(false);
}

CounterView* MainWindow::CounterFor(const TBitmapLabel& label) const {
  for (CounterView* counter : counters_)
    if (counter && &counter->Label() == &label) return counter;
  return nullptr;
}

QAction* MainWindow::Action(MenuItem item) const { return menuItems_[static_cast<int>(item)]; }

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
