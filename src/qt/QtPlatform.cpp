// Qt's side of the game: clock, pump, dialogs, menus, pictures, sounds and desktop.
#include "QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <array>
#include <cstdio>
#include <ctime>
#include <time.h>

#include "Crisp.h"
#include "Dialogs.h"
#include "FramePump.h"
#include "HelpWindow.h"
#include "Language.h"
#include "MainWindow.h"
#include "PlainText.h"
#include "SoundBank.h"
#include "Widgets.h"
#include "app/GameShell.h"
#include "replay/FileIo.h"

namespace quillane {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }

QString T(const char* source) { return QCoreApplication::translate("QtPlatform", source); }

// The monotonic clock the frames are paced on, in nanoseconds.
FrameSchedule::Nanoseconds MonotonicNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

QImage PictureOrNothing(PictureSource& pictures, std::string_view name) {
  Bitmap bitmap;
  if (!pictures.LoadPicture(name, bitmap)) return {};
  return ToImage(bitmap);
}
}  // namespace

QtPlatform::QtPlatform(PictureSource& pictures, SoundBank& sounds) : pictures_(pictures), sounds_(sounds) {}

void QtPlatform::Attach(MainWindow& window, TGameShell& shell, FramePump& pump) {
  window_ = &window;
  shell_ = &shell;
  pump_ = &pump;
}

// ---------------------------------------------------------------------------
// Clock and pump

void QtPlatform::RunIdle(bool& done) {
  const FrameSchedule::Nanoseconds began = MonotonicNow();
  // The step's frame is painted right after it, below, not by a repaint the event
  // loop would be woken for.
  const bool held = window_ && realPacing_ && window_->Field()->HoldRepaints(true);
  const auto step = [this, &done] {
    if (stepDelayMs_ > 0) QThread::msleep(static_cast<unsigned long>(stepDelayMs_));
    shell_->IdleStep(done);
  };
  if (shell_->TakesGameTime()) {
    shell_->RunFastSteps();  // a fast replay's extra steps of this frame
    clock_.RunStep([this] { shell_->ClockTick(); }, step);
    // The next step falls due a frame after this one was due (the dying hold's
    // half second after it), however long this one took.
    schedule_.Took(began, clock_.Held ? FrameSchedule::kMillisecond * GameClock::kHold : FrameSchedule::kFrame);
  } else {
    step();
  }
  // The step's frame goes to the screen before anything else happens.
  if (window_ && realPacing_) {
    window_->Field()->HoldRepaints(held);
    window_->Field()->PresentFrame();
  }
  // Tests that step as fast as they like have the pending events handled between
  // their steps, as the event loop handles them between the pump's.
  if (!realPacing_) QCoreApplication::processEvents();
}

void QtPlatform::PresentShownFrame() {
  if (window_) window_->Field()->PresentFrame();
}

FrameSchedule::Nanoseconds QtPlatform::UntilNextStep() const {
  return realPacing_ ? schedule_.Until(MonotonicNow()) : 0;
}

void QtPlatform::SleepUntilNextStep() const {
  if (!realPacing_ || !schedule_.Started()) return;
  const FrameSchedule::Nanoseconds due = schedule_.Due();
  if (due - MonotonicNow() > FrameSchedule::kMillisecond) return;
  // steady_clock is CLOCK_MONOTONIC: sleep to the due time itself.
  timespec at{};
  at.tv_sec = static_cast<time_t>(due / 1'000'000'000);
  at.tv_nsec = static_cast<long>(due % 1'000'000'000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

void QtPlatform::WaitForNextStep() {
  const FrameSchedule::Nanoseconds left = UntilNextStep();
  if (left >= FrameSchedule::kMillisecond) {
    // The event loop runs (a click or a key is handled the moment it comes) until
    // the whole milliseconds have passed.
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(left / FrameSchedule::kMillisecond));
    loop.exec();
  }
  SleepUntilNextStep();
}

std::uint32_t QtPlatform::TickCount() { return clock_.Now; }

void QtPlatform::StartTimer() { clock_.StartTimer(); }

void QtPlatform::StopTimer() { clock_.StopTimer(); }

void QtPlatform::ShowFrame(const Bitmap& frame, const BlockMarks& drawn) {
  if (window_) window_->Field()->ShowFrame(frame, drawn);
}

// ---------------------------------------------------------------------------
// Dialogs

bool QtPlatform::AskQuestion(const std::string& text) {
  QMessageBox box(QMessageBox::Information, T(QT_TRANSLATE_NOOP("QtPlatform", "情報")),
                  TranslateGameText(text), QMessageBox::Ok | QMessageBox::Cancel, window_);
  box.setObjectName(QStringLiteral("QuestionBox"));
  MakePlain(box);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  RunGameBehind(box);
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

void QtPlatform::RunGameBehind(QMessageBox& box) {
  box.open();
  // The game goes on behind the box; the pump leaves the stepping to this loop,
  // which takes the same steps as the pump, one after another.
  FramePump::StepScope hold(*pump_);
  while (box.isVisible() && !pump_->Stopped()) {
    bool done = false;
    RunIdle(done);
    if (!box.isVisible()) break;
    if (done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    else WaitForNextStep();
  }
}

void QtPlatform::ShowInformation(const std::string& text) {
  QMessageBox box(QMessageBox::Information, T(QT_TRANSLATE_NOOP("QtPlatform", "情報")),
                  TranslateGameText(text), QMessageBox::Ok, window_);
  box.setObjectName(QStringLiteral("InformationBox"));
  MakePlain(box);  // the replay's names and comment are shown as written
  if (pump_->InStep()) {
    // Asked from inside a step: the game waits for the box.
    FramePump::ModalScope modal(*pump_);
    box.exec();
    return;
  }
  // As the question box: the game goes on behind it.
  RunGameBehind(box);
}

void QtPlatform::ShowError(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, T(QT_TRANSLATE_NOOP("QtPlatform", "エラー")),
                  TranslateGameText(text), QMessageBox::Ok, window_);
  box.setObjectName(QStringLiteral("ErrorBox"));
  MakePlain(box);  // a file's name is shown as written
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
  // The replay loader and saver start in the player's kept plays while they have
  // no folder of their own (never in the program's folder, which an installed
  // game cannot write); the stage loader starts with the thirty stages.
  const bool replays = (dialog == FileDialog::OpenReplay || save) && !keptPlays_.empty();
  if (replays) QDir().mkpath(Q(keptPlays_));
  const QString shipped =
      shell_ ? QFileInfo(Q(shell_->StageFileName(1))).absolutePath() : QString();
  QString start = Q(initialDir);
  if (initialDir.empty() && replays) start = Q(keptPlays_);
  else if (initialDir.empty() && dialog == FileDialog::OpenStage && !shipped.isEmpty()) start = shipped;
  QFileDialog chooser(window_,
                      save ? T(QT_TRANSLATE_NOOP("QtPlatform", "名前を付けて保存"))
                           : T(QT_TRANSLATE_NOOP("QtPlatform", "開く")),
                      start, FilterOf(dialog));
  if (replays) {
    QList<QUrl> side = chooser.sidebarUrls();
    const QUrl kept = QUrl::fromLocalFile(Q(keptPlays_));
    if (!side.contains(kept)) side.append(kept);
    chooser.setSidebarUrls(side);
  }
  // The stage loader lists the thirty stages and the player's own (the stage editor's folder).
  if (dialog == FileDialog::OpenStage) {
    QList<QUrl> side = chooser.sidebarUrls();
    if (!shipped.isEmpty() && QDir(shipped).exists()) {
      const QUrl stages = QUrl::fromLocalFile(shipped);
      if (!side.contains(stages)) side.append(stages);
    }
    if (!stages_.empty()) {
      QDir().mkpath(Q(stages_));
      const QUrl own = QUrl::fromLocalFile(Q(stages_));
      if (!side.contains(own)) side.append(own);
    }
    chooser.setSidebarUrls(side);
  }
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
  // A place saved on a screen that is gone is kept, the window put on a screen.
  if (window_) window_->PlaceAt(QPoint(left, top));
}

void QtPlatform::WindowPosition(int& left, int& top) {
  if (!window_) return;
  const QPoint at = window_->PlaceToKeep();  // the frame's top-left, out of full screen
  left = at.x();
  top = at.y();
}

void QtPlatform::Quit() {
  if (window_) window_->close();
}

void QtPlatform::KeepPlay(const TReplayData& play, const KeptPlayInfo& info) {
  if (!keptPlays_.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    const std::string error = quillane::KeepPlay(keptPlays_, play, info, when);
    // The game goes on whatever happened; a play that could not be kept is told of once.
    if (!error.empty()) std::fprintf(stderr, "quillane: could not keep the play: %s\n", error.c_str());
  }
  // The records count the play whether or not the player's plays are kept.
  progress_.PlayEnded(play, info, LocalDateNow());
  TellProgressProblems();
}

// ---------------------------------------------------------------------------
// The player's records

void QtPlatform::SetRecords(const std::string& file, const std::string& playsFolder) {
  const std::string reason = progress_.Open(file, playsFolder);
  if (!reason.empty())
    ShowError(T(QT_TRANSLATE_NOOP("QtPlatform", "記録ファイルを読み込めません。このファイルはそのままにし、今回の記録は保存しません:"))
                  .toStdString() + "\n" + file + "\n" + reason);
}

void QtPlatform::TellProgressProblems() {
  const std::string problems = progress_.TakeProblems();
  if (!problems.empty()) std::fprintf(stderr, "quillane: %s", problems.c_str());
}

void QtPlatform::StageReached(const TStageData& stage, int stageNo) {
  progress_.StageReached(stage, stageNo);
  TellProgressProblems();
}

void QtPlatform::GameEnded(const GameSummary& summary) {
  const int place = progress_.GameEnded(summary, LocalDateNow());
  TellProgressProblems();
  if (window_) window_->ShowGameSummary(summary, place);
}

void QtPlatform::MarkContinuedGame(bool continued) {
  if (window_) window_->MarkContinuedGame(continued);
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
  if (!url.isValid()) return;
  // The help page opens in the game's own help window, browser or none.
  if (url.isLocalFile() && url.path().endsWith(QLatin1String(".htm")) && window_) {
    auto* help = window_->findChild<HelpWindow*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly);
    if (help == nullptr) {
      help = new HelpWindow(window_);
      QObject::connect(help, &HelpWindow::OpenOutside, help, [](const QUrl& outside) {
        QDesktopServices::openUrl(outside);
      });
    }
    if (help->ShowPage(url.toLocalFile())) return;
  }
  QDesktopServices::openUrl(url);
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
