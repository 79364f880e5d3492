// Qt's side of the game: clock, pump, dialogs, menus, pictures, sounds and desktop.
#include "QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "Crisp.h"
#include "Dialogs.h"
#include "FramePump.h"
#include "Language.h"
#include "MainWindow.h"
#include "SoundBank.h"
#include "Widgets.h"
#include "app/Main1.h"

namespace quillane {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }

QString T(const char* source) { return QCoreApplication::translate("QtPlatform", source); }

QImage PictureOrNothing(PictureSource& pictures, std::string_view name) {
  Bitmap bitmap;
  if (!pictures.LoadPicture(name, bitmap)) return {};
  return ToImage(bitmap);
}
}  // namespace

QtPlatform::QtPlatform(PictureSource& pictures, SoundBank& sounds)
    : pictures_(pictures), sounds_(sounds) {
  clock_.start();
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1000);
}

void QtPlatform::Attach(MainWindow& window, TForm1& form, FramePump& pump) {
  window_ = &window;
  form_ = &form;
  pump_ = &pump;
  QObject::connect(&timer_, &QTimer::timeout, &window, [this] {
    form_->WMTimer();
    pump_->Kick();
  });
}

// ---------------------------------------------------------------------------
// Clock and pump

std::uint32_t QtPlatform::TickCount() {
  if (manualClock_) return *manualClock_;
  return static_cast<std::uint32_t>(clock_.elapsed());
}

void QtPlatform::StartTimer() { timer_.start(); }  // start() restarts a running timer

void QtPlatform::StopTimer() { timer_.stop(); }

void QtPlatform::ProcessEvents() { QCoreApplication::processEvents(); }

void QtPlatform::PumpWait(std::uint32_t ms) {
  if (manualClock_) {
    *manualClock_ += ms;
    QCoreApplication::processEvents();
    return;
  }
  if (ms == 0) {
    QCoreApplication::processEvents();
    return;
  }
  // Sleeps in the event loop: a click or a menu command is handled the moment it comes.
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void QtPlatform::ShowFrame(const Bitmap& frame) {
  if (window_) window_->Field()->ShowFrame(frame);
}

// ---------------------------------------------------------------------------
// Dialogs

bool QtPlatform::AskQuestion(const std::string& text) {
  QMessageBox box(QMessageBox::Information, T(QT_TRANSLATE_NOOP("QtPlatform", "情報")),
                  TranslateGameText(text), QMessageBox::Ok | QMessageBox::Cancel, window_);
  box.setObjectName(QStringLiteral("QuestionBox"));
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  box.open();
  {
    // The game goes on behind the question; the pump leaves the stepping to this loop.
    FramePump::StepScope hold(*pump_);
    while (box.isVisible() && !pump_->Stopped()) {
      bool done = false;
      form_->AppIdle(done);
      if (done && box.isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

void QtPlatform::ShowInformation(const std::string& text) {
  QMessageBox box(QMessageBox::Information, T(QT_TRANSLATE_NOOP("QtPlatform", "情報")),
                  TranslateGameText(text), QMessageBox::Ok, window_);
  box.setObjectName(QStringLiteral("InformationBox"));
  FramePump::ModalScope modal(*pump_);
  box.exec();
}

void QtPlatform::ShowError(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, T(QT_TRANSLATE_NOOP("QtPlatform", "エラー")),
                  TranslateGameText(text), QMessageBox::Ok, window_);
  box.setObjectName(QStringLiteral("ErrorBox"));
  FramePump::ModalScope modal(*pump_);
  box.exec();
}

QString QtPlatform::FilterOf(FileDialog dialog) {
  // Each filter is its caption followed by its pattern; the dialog hides the
  // pattern (HideNameFilterDetails), so the list reads exactly as the captions.
  const QString stages = T(QT_TRANSLATE_NOOP("QtPlatform", "Quillaneステージファイル(*.qst)")) +
                         QStringLiteral(" (*.qst)");
  const QString replays = T(QT_TRANSLATE_NOOP("QtPlatform", "Quillaneリプレイファイル (*.qrp)")) +
                          QStringLiteral(" (*.qrp)");
  if (dialog == FileDialog::OpenStage)
    return stages + QStringLiteral(";;") +
           T(QT_TRANSLATE_NOOP("QtPlatform", "Quillaneリプレイファイル （*.qrp)")) + QStringLiteral(" (*.qrp)");
  return replays;
}

QString QtPlatform::SuffixOf(FileDialog dialog) {
  return dialog == FileDialog::OpenStage ? QStringLiteral("qst") : QStringLiteral("qrp");
}

std::optional<std::string> QtPlatform::ChooseFile(FileDialog dialog, const std::string& initialDir) {
  const bool save = dialog == FileDialog::SaveReplay;
  QFileDialog chooser(window_,
                      save ? T(QT_TRANSLATE_NOOP("QtPlatform", "名前を付けて保存"))
                           : T(QT_TRANSLATE_NOOP("QtPlatform", "開く")),
                      Q(initialDir), FilterOf(dialog));
  chooser.setObjectName(QStringLiteral("FileChooser"));
  chooser.setOption(QFileDialog::HideNameFilterDetails, true);
  chooser.setDefaultSuffix(SuffixOf(dialog));
  chooser.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  chooser.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A save asks before it replaces a file (QFileDialog's own question).
  chooser.setOption(QFileDialog::DontConfirmOverwrite, false);
  FramePump::ModalScope modal(*pump_);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = chooser.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first().toStdString();
}

std::optional<std::string> QtPlatform::AskPlayerName(const std::string& lastName) {
  QInputDialog ask(window_);
  ask.setObjectName(QStringLiteral("PlayerNameBox"));
  ask.setWindowTitle(T(QT_TRANSLATE_NOOP("QtPlatform", "リプレイのセーブ")));
  ask.setLabelText(T(QT_TRANSLATE_NOOP("QtPlatform", "プレイヤー名を入力してください")));
  ask.setInputMode(QInputDialog::TextInput);
  ask.setTextValue(Q(lastName));
  FramePump::ModalScope modal(*pump_);
  if (ask.exec() != QDialog::Accepted) return std::nullopt;
  return ask.textValue().toStdString();
}

void QtPlatform::ShowAllClear() {
  AllClearDialog box(PictureOrNothing(pictures_, "allclear"), window_);
  FramePump::ModalScope modal(*pump_);
  box.exec();
}

void QtPlatform::ShowAbout() {
  AboutDialog box(PictureOrNothing(pictures_, "icon"), window_);
  FramePump::ModalScope modal(*pump_);
  box.exec();
}

// ---------------------------------------------------------------------------
// Window

void QtPlatform::SetMenuEnabled(MenuItem item, bool enabled) {
  if (window_) window_->Action(item)->setEnabled(enabled);
}

void QtPlatform::MoveWindow(int left, int top) {
  if (!window_) return;
  // A place saved on a screen that is gone is left to the desktop.
  if (QGuiApplication::screenAt(QPoint(left + 40, top + 40)) == nullptr) return;
  window_->move(left, top);
}

void QtPlatform::WindowPosition(int& left, int& top) {
  if (!window_) return;
  const QPoint at = window_->WindowedPosition();  // the frame's top-left, out of full screen
  left = at.x();
  top = at.y();
}

void QtPlatform::Quit() {
  if (window_) window_->close();
}

// ---------------------------------------------------------------------------
// Pictures, sounds, desktop, labels

bool QtPlatform::LoadPicture(std::string_view name, Bitmap& out) {
  return pictures_.LoadPicture(name, out);
}

bool QtPlatform::PlayFile(const char* name, std::uint16_t flags) {
  return sounds_.PlayFile(name, flags);
}

QUrl QtPlatform::UrlFor(const std::string& target) {
  const QString text = Q(target).trimmed();
  if (text.isEmpty()) return {};
  if (text.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(text);
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
       scheme != QLatin1String("mailto")))
    return {};
  return url;
}

void QtPlatform::OpenAddress(const std::string& target) {
  const QUrl url = UrlFor(target);
  if (url.isValid()) QDesktopServices::openUrl(url);
}

void QtPlatform::CopyText(const std::string& text) {
  QGuiApplication::clipboard()->setText(Q(text));
}

void QtPlatform::LabelInvalidated(TBitmapLabel& label, bool eraseParent) {
  if (!window_) return;
  if (CounterView* view = window_->CounterFor(label)) view->Invalidated(eraseParent);
}

void QtPlatform::ShowSymbolPanel(const Bitmap& panel) {
  if (window_) window_->InfoBox()->ShowPanel(panel);
}

}  // namespace quillane
