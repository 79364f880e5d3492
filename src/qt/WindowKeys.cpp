// The main window's keys, from one table: each is an action of the window with
// its shortcuts. A key that stands for a menu command follows that item's
// enabling and does what the item does (with the same questions); the keys of a
// watched replay (pause, step, seek, speed, take over) are enabled only while a
// replay is watched, and the live play's keys they share (Esc, P, the left and
// right arrows) only while none is.
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <iterator>

#include "MainWindow.h"
#include "Widgets.h"

namespace quillane {

namespace {

using When = MainWindow::KeyWhen;

// One row of the key table.
struct KeyRow {
  const char* name;              // the action's object name
  When when;
  const char* item = nullptr;    // WithItem: the menu item the key stands for
  void (*act)(MainWindow&) = nullptr;  // otherwise: what the key does
  bool repeats = false;          // held down, it acts again and again
  bool kicks = true;             // the pump and the field are told at once
  QKeyCombination keys[4] = {};
};

constexpr QKeyCombination kNone{};

}  // namespace

void MainWindow::BuildKeys() {
  using K = QKeyCombination;
  const auto ctrl = [](Qt::Key key) { return K(Qt::ControlModifier, key); };
  const auto ctrlShift = [](Qt::Key key) { return K(Qt::ControlModifier | Qt::ShiftModifier, key); };
  const KeyRow rows[] = {
      // The menu commands.
      {"HelpKey", When::WithItem, "Help", nullptr, false, true, {K(Qt::Key_F1)}},
      {"GameStartKey", When::WithItem, "GameStart", nullptr, false, true, {K(Qt::Key_F2)}},
      {"StageSelectKey", When::WithItem, "StageSelect", nullptr, false, true, {K(Qt::Key_F3)}},
      {"ResetStageKey", When::WithItem, "ResetStage", nullptr, false, true, {K(Qt::Key_F5)}},
      {"FullScreenKey", When::WithItem, "FullScreen", nullptr, false, true, {K(Qt::Key_F11)}},
      {"SoundKey", When::WithItem, "Sound", nullptr, false, true, {K(Qt::Key_M)}},
      {"LoadStageKey", When::WithItem, "LoadStage", nullptr, false, true, {ctrl(Qt::Key_O)}},
      {"LoadReplayKey", When::WithItem, "LoadReplay", nullptr, false, true, {ctrlShift(Qt::Key_O)}},
      {"SaveReplayKey", When::WithItem, "SaveReplay", nullptr, false, true, {ctrl(Qt::Key_S)}},
      {"ReplayInfoKey", When::WithItem, "ReplayInfo", nullptr, false, true, {ctrl(Qt::Key_I)}},
      {"ExitKey", When::WithItem, "Exit", nullptr, false, true, {ctrl(Qt::Key_Q)}},
      // Zoom: the next zoom offered, up or down; x1.
      {"ZoomInKey", When::Always, nullptr, [](MainWindow& w) { w.ZoomKey(1); }, false, true,
       {ctrl(Qt::Key_Plus), ctrl(Qt::Key_Equal), ctrlShift(Qt::Key_Plus), ctrlShift(Qt::Key_Equal)}},
      {"ZoomOutKey", When::Always, nullptr, [](MainWindow& w) { w.ZoomKey(-1); }, false, true,
       {ctrl(Qt::Key_Minus)}},
      {"ZoomResetKey", When::Always, nullptr, [](MainWindow& w) { w.ZoomKey(0); }, false, true,
       {ctrl(Qt::Key_0)}},

      // A live play: pause, and play by keyboard (the arrow keys move the panel
      // frame, Z and X turn the arrow under it); the practice aids.
      {"PauseKey", When::Live, nullptr, [](MainWindow& w) { w.shell_.PauseKey(); }, false, true,
       {K(Qt::Key_Escape), K(Qt::Key_P), K(Qt::Key_Pause)}},
      {"CursorLeftKey", When::Live, nullptr, [](MainWindow& w) { w.field_->MoveCursor(-1, 0); }, true, false,
       {K(Qt::Key_Left)}},
      {"CursorRightKey", When::Live, nullptr, [](MainWindow& w) { w.field_->MoveCursor(1, 0); }, true, false,
       {K(Qt::Key_Right)}},
      {"CursorUpKey", When::Always, nullptr, [](MainWindow& w) { w.field_->MoveCursor(0, -1); }, true, false,
       {K(Qt::Key_Up)}},
      {"CursorDownKey", When::Always, nullptr, [](MainWindow& w) { w.field_->MoveCursor(0, 1); }, true, false,
       {K(Qt::Key_Down)}},
      {"TurnLeftKey", When::Always, nullptr, [](MainWindow& w) { w.field_->PressAtCursor(TMouseButton::mbLeft); },
       false, true, {K(Qt::Key_Z)}},
      {"TurnRightKey", When::Always, nullptr,
       [](MainWindow& w) { w.field_->PressAtCursor(TMouseButton::mbRight); }, false, true, {K(Qt::Key_X)}},
      {"RewindKey", When::Always, nullptr, [](MainWindow& w) { w.RewindKey(); }, false, false,
       {K(Qt::Key_Backspace)}},
      {"HintKey", When::Always, nullptr, [](MainWindow& w) { w.HintKey(); }, false, false, {K(Qt::Key_H)}},

      // A watched replay (with Shift as well, for keyboards that need it for . , [ ]).
      {"WatchPauseKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.ToggleWatchPause(); }, false, true,
       {K(Qt::Key_Escape), K(Qt::Key_P), K(Qt::Key_Pause), K(Qt::Key_Space)}},
      {"WatchStepKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.StepWatchForward(); }, true, true,
       {K(Qt::Key_Period)}},
      {"WatchStepBackKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.StepWatchBack(); }, true, true,
       {K(Qt::Key_Comma)}},
      {"WatchBackKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.SeekBySeconds(-5); }, true, true,
       {K(Qt::Key_Left)}},
      {"WatchForwardKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.SeekBySeconds(5); }, true, true,
       {K(Qt::Key_Right)}},
      {"WatchStartKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.SeekReplay(1); }, false, true,
       {K(Qt::Key_Home)}},
      {"WatchEndKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.SeekReplay(w.shell_.WatchLast); },
       false, true, {K(Qt::Key_End)}},
      {"WatchFasterKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.CycleWatchSpeed(true); }, false,
       true, {K(Qt::Key_BracketRight)}},
      {"WatchSlowerKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.CycleWatchSpeed(false); }, false,
       true, {K(Qt::Key_BracketLeft)}},
      {"TakeOverKey", When::Watching, nullptr, [](MainWindow& w) { w.shell_.TakeOver(); }, false, true,
       {K(Qt::Key_Return), K(Qt::Key_Enter)}},
  };

  for (const KeyRow& row : rows) {
    QList<QKeySequence> shortcuts;
    for (const QKeyCombination key : row.keys) {
      if (key == kNone) continue;
      shortcuts.append(QKeySequence(key));
      if (row.when == When::Watching) shortcuts.append(QKeySequence(K(key.keyboardModifiers() | Qt::ShiftModifier, key.key())));
    }
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(row.name));
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(row.repeats);
    QAction* item = row.item ? Command(QString::fromLatin1(row.item)) : nullptr;
    const auto act = row.act;
    const bool kicks = row.kicks;
    connect(action, &QAction::triggered, this, [this, act, item, kicks] {
      if (!created_ || shutDown_) return;
      // The key of a menu item does what the item does, only while it is enabled.
      if (item != nullptr) {
        if (!item->isEnabled()) return;
        item->trigger();
      } else {
        act(*this);
      }
      if (kicks) AfterKey();
    });
    if (item != nullptr) connect(item, &QAction::changed, this, [this] { SyncKeys(); });
    addAction(action);
    keys_.push_back({action, row.when, item});
  }
  SyncKeys();
}

void MainWindow::AfterKey() {
  pump_.Kick();
  field_->update();
}

void MainWindow::SyncKeys() {
  // A key for a box the window opened (a question, a file dialog, the stage
  // select) is the box's: Esc, Return and the arrows are its own then.
  const bool on = created_ && !shutDown_ && keysHere_;
  const bool watching = on && shell_.WatchingReplay();
  for (const KeyAction& key : keys_) {
    bool enabled = on;
    switch (key.when) {
      case KeyWhen::Always: break;
      case KeyWhen::Live: enabled = on && !watching; break;
      case KeyWhen::Watching: enabled = watching; break;
      case KeyWhen::WithItem: enabled = on && key.item->isEnabled(); break;
    }
    key.action->setEnabled(enabled);
  }
}

QAction* MainWindow::Key(const QString& name) const {
  for (const KeyAction& key : keys_)
    if (key.action->objectName() == name) return key.action;
  return nullptr;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // A key that came to the window without being taken as a shortcut (it was sent
  // straight to a window the desktop had not made the active one): the same
  // table answers it.
  SyncKeys();
  ShareKeysWithHost();
  const QKeyCombination pressed = event->keyCombination();
  const QKeyCombination offKeypad(pressed.keyboardModifiers() & ~Qt::KeypadModifier, pressed.key());
  for (const KeyAction& key : keys_) {
    QAction* action = key.action;
    if (!action->isEnabled()) continue;
    const QList<QKeySequence> shortcuts = action->shortcuts();
    if (!shortcuts.contains(QKeySequence(pressed)) && !shortcuts.contains(QKeySequence(offKeypad))) continue;
    if (!event->isAutoRepeat() || action->autoRepeat()) action->trigger();
    return event->accept();
  }
  QMainWindow::keyPressEvent(event);
}

void MainWindow::EmbedKeysIn(QWidget* host) {
  host_ = host;
  embeddedKeys_.clear();
  for (QAction* mine : findChildren<QAction*>()) {
    if (mine->shortcuts().isEmpty()) continue;
    mine->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    embeddedKeys_.emplace_back(mine, mine->shortcuts());
  }
  ShareKeysWithHost();
}

bool MainWindow::IsOwnObject(const QObject* object) const {
  while (object != nullptr && object != this) object = object->parent();
  return object == this;
}

void MainWindow::ShareKeysWithHost() {
  if (!host_) return;
  // Two enabled bindings of one key would both be refused as ambiguous: the
  // host's enabled keys are the host's, the game keeps the rest.
  QList<QKeySequence> taken;
  for (const QAction* theirs : host_->findChildren<QAction*>())
    if (theirs->isEnabled() && !IsOwnObject(theirs)) taken += theirs->shortcuts();
  for (const QShortcut* theirs : host_->findChildren<QShortcut*>())
    if (theirs->isEnabled() && !IsOwnObject(theirs)) taken += theirs->keys();
  for (const auto& [mine, keys] : embeddedKeys_) {
    if (!mine) continue;
    QList<QKeySequence> kept;
    for (const QKeySequence& key : keys)
      if (!taken.contains(key)) kept.append(key);
    if (mine->shortcuts() != kept) mine->setShortcuts(kept);
  }
}

}  // namespace quillane
