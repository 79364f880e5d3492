// The stage editor's codes: the stage being edited copied as one line of text
// (the code the game pastes and plays), and a code pasted back as a new stage
// that is not saved yet; a replay code's stage comes with its play as the proof
// when the play clears it.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

#include "EditorWindow.h"
#include "replay/Codes.h"

namespace quillane::editor {

namespace {

// What is wrong with a code, in the maker's words.
QString ProblemWords(CodeProblem p) {
  switch (p) {
    case CodeProblem::None: return {};
    case CodeProblem::Empty: return EditorWindow::tr("クリップボードが空です。");
    case CodeProblem::UnknownTag:
      return EditorWindow::tr("コードではありません。コードは QS（ステージ）か QR（リプレイ）で始まります。");
    case CodeProblem::UnknownVersion: return EditorWindow::tr("このエディタでは読めない版のコードです。");
    case CodeProblem::Truncated: return EditorWindow::tr("コードが途中で切れています。");
    case CodeProblem::BadCharacter: return EditorWindow::tr("コードに使われない文字が入っています。");
    case CodeProblem::ChecksumMismatch:
      return EditorWindow::tr("コードの検査が合いません。文字が変わったか、抜けたか、増えています。");
    case CodeProblem::BadData: return EditorWindow::tr("コードのデータが壊れています。");
    case CodeProblem::WrongSize: return EditorWindow::tr("コードのデータがステージやリプレイになりません。");
    case CodeProblem::TooLong: return EditorWindow::tr("コードにしては長すぎます。");
  }
  return {};
}

}  // namespace

QString EditorWindow::CopyStageCode() {
  const QString code = QString::fromStdString(StageCode(Record()));
  QGuiApplication::clipboard()->setText(code);
  statusBar()->showMessage(tr("ステージのコードをコピーしました（%1 文字）").arg(code.size()), 5000);
  return code;
}

bool EditorWindow::PasteCode(const QString& text) {
  if (InPlaytest()) return Refuse(LockedWord()), false;
  DecodedCode code;
  if (const CodeProblem problem = DecodeCode(text.trimmed().toStdString(), code); problem != CodeProblem::None) {
    Refuse(tr("貼り付けたコードを読めません: %1").arg(ProblemWords(problem)));
    return false;
  }
  if (!MayDiscardChanges()) return false;
  StageDocument::Read read;
  read.Stage = code.Record.Stage;
  read.Replay = code.Kind == CodeKind::Replay;
  if (read.Replay && Proves(code.Record, read.Stage)) read.Proof = code.Record;
  Select({});
  message_->clear();
  document_->Take(read);
  // A new stage from outside the editor: closing asks before it is lost.
  document_->Undo().resetClean();
  UpdateTitle();
  statusBar()->showMessage(read.Proof ? tr("コードのステージを開きました（リプレイはその証明です）")
                                      : tr("コードのステージを開きました"),
                           5000);
  return true;
}

}  // namespace quillane::editor
