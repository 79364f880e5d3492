// What the editor's tests share: the shipped stages and solutions, byte helpers,
// a short stage cleared by one click, and the editor with its questions answered
// by the test (its settings and stages in a folder of the test's own).
#pragma once

#include <QAction>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

#include "EditorWindow.h"
#include "FramePump.h"
#include "MainWindow.h"
#include "QtPlatform.h"
#include "Tools.h"
#include "field/PanelCodes.h"

namespace quillane::editor::testing {

inline QString ShippedStage(int n) {
  return QStringLiteral(QUILLANE_SOURCE_DIR "/data/system/stages/%1.qst").arg(n, 3, 10, QLatin1Char('0'));
}
inline QString Solution(int n) {
  return QStringLiteral(QUILLANE_SOURCE_DIR "/tests/solutions/%1.qrp").arg(n, 3, 10, QLatin1Char('0'));
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray Bytes(const TStageData& s) {
  std::array<std::uint8_t, TStageData::kSize> b{};
  s.Write(b);
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

inline TStageData StageOf(const QByteArray& bytes) {
  TStageData s;
  s.Read(std::span<const std::uint8_t, TStageData::kSize>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                         TStageData::kSize));
  return s;
}

inline bool WriteStage(const QString& path, const TStageData& s) { return WriteAll(path, Bytes(s)); }

// The middle of a cell, in the field's pixels.
inline int Px(int cell) { return 32 * (cell - 1) + 16; }

// A short stage: the start arrow sends the creature right over the four symbols
// to a cyan arrow that points up, off the field; one right click turns it towards
// the goal just after it.
inline TStageData OneClickStage() {
  using namespace panel;
  TStageData s;
  s.TimeLimit = 30;
  s.Designer.Assign("Tester");
  s.DesignerComment.Assign("one click");
  MapSet(s.Map, 1, 1, kStartArrow + kRight);
  MapSet(s.Map, 2, 1, kBlossom);
  MapSet(s.Map, 3, 1, kSwan);
  MapSet(s.Map, 4, 1, kWaves);
  MapSet(s.Map, 5, 1, kCrescent);
  MapSet(s.Map, 6, 1, kCyanArrow + kUp);
  MapSet(s.Map, 7, 1, kGoal);
  return s;
}

// The editor with its questions answered by the test.
struct Editor {
  QTemporaryDir dir;
  std::unique_ptr<EditorWindow> window;
  bool answer = true;  // to yes-or-no questions; true discards unsaved changes too
  int choice = -1;     // the answer chosen among several (-1: the box closed)
  QStringList asked;   // every question
  QStringList offered; // the answers of the last question with several
  QStringList told, failed;

  Editor() { Make(); }
  // A new editor on the same folder (its settings kept from the one before).
  void Make() {
    EditorWindow::Setup setup;
    setup.appDir = QStringLiteral(QUILLANE_BUILD_DIR "/").toStdString();
    setup.stagesFolder = dir.filePath(QStringLiteral("stages")).toStdString();
    setup.settingsFile = dir.filePath(QStringLiteral("editor.ini")).toStdString();
    setup.packsFolder = dir.filePath(QStringLiteral("packs")).toStdString();
    setup.sound = false;
    setup.realPacing = false;
    setup.pumpPlaytest = false;
    window = std::make_unique<EditorWindow>(setup);
    window->show();
    window->activateWindow();
    Questions& q = window->Ask();
    q.YesNo = [this](const QString& text) {
      asked << text;
      return answer;
    };
    q.SaveChanges = [this](const QString& text) {
      asked << text;
      return answer ? Questions::Keep::Discard : Questions::Keep::Cancel;
    };
    q.Inform = [this](const QString& text) { told << text; };
    q.Fail = [this](const QString& text) { failed << text; };
    q.Choose = [this](const QString& text, const QStringList& answers) {
      asked << text;
      offered = answers;
      return choice;
    };
    q.ChooseFile = [](bool, const QString&, const QString&) { return QString(); };
  }
  EditorWindow* operator->() { return window.get(); }
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  // One frame step of the playtest, as the pump makes it.
  void Frame() {
    bool done = false;
    window->Game()->Platform().RunIdle(done);
  }
  bool FramesUntil(const std::function<bool()>& condition, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
  // A press, drags over the cells and a release, as the mouse makes them.
  void Stroke(std::initializer_list<Cell> cells) {
    auto c = cells.begin();
    window->PressCell(c->X, c->Y, Qt::LeftButton);
    for (++c; c != cells.end(); ++c) window->DragCell(c->X, c->Y);
    window->ReleaseCell();
  }
  // A menu command by its caption.
  QAction* Action(const QString& caption) {
    for (QAction* a : window->findChildren<QAction*>())
      if (a->text() == caption) return a;
    return nullptr;
  }
};

}  // namespace quillane::editor::testing
