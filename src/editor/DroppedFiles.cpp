// The stage and replay files among dragged data.
#include "DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace quillane::editor {

// Keeps the local files whose names end in .qst or .qrp, in the order dragged.
QStringList StageFilesIn(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    const QString path = url.toLocalFile();
    if (path.endsWith(QLatin1String(".qst"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".qrp"), Qt::CaseInsensitive))
      files << path;
  }
  return files;
}

}  // namespace quillane::editor
