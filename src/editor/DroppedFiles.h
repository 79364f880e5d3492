// What the editor's windows take when files are dragged onto them from outside.
#pragma once

#include <QStringList>

class QMimeData;

namespace quillane::editor {

// The stage and replay files (.qst, .qrp, in any case) among what is dragged in.
QStringList StageFilesIn(const QMimeData* data);

}  // namespace quillane::editor
