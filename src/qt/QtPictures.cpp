// Decoding of the embedded pictures.
#include "QtPictures.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>

#include "Crisp.h"

// The resource file is compiled into a static library: make sure it is linked in.
static void InitPictureResources() { Q_INIT_RESOURCE(quillane_pictures); }

namespace quillane {

namespace {
QString Key(std::string_view name) {
  QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
  if (key.endsWith(QLatin1String(".png"))) key.chop(4);
  return key;
}
}  // namespace

ResourcePictures::ResourcePictures() {
  InitPictureResources();
  QDirIterator it(QStringLiteral(":/pictures"), QDir::Files);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0) continue;
    paths_.insert(info.completeBaseName().toLower(), path);
  }
}

QString ResourcePictures::PathOf(std::string_view name) const { return paths_.value(Key(name)); }

bool ResourcePictures::LoadPicture(std::string_view name, Bitmap& out) {
  const QString path = PathOf(name);
  if (path.isEmpty()) return false;
  QImage image(path);
  if (image.isNull()) return false;
  CopyFromImage(image, out);
  return true;
}

}  // namespace quillane
