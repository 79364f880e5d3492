// Decoding of the embedded pictures, ahead of their use.
#include "QtPictures.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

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

// The pictures the window and the first frame show, decoded first.
constexpr const char* kFirstNeeded[] = {"header", "hand", "icon", "title1", "y11"};

// Every embedded picture, decoded by one thread; each waits here until it is done.
class DecodedPictures {
 public:
  static DecodedPictures& Get() {
    static DecodedPictures pictures;
    return pictures;
  }

  const QHash<QString, QString>& Paths() const { return paths_; }

  // False when the picture is not embedded or does not decode.
  bool Take(const QString& key, Bitmap& out) {
    const auto found = index_.constFind(key);
    if (found == index_.constEnd()) return false;
    Slot& slot = slots_[static_cast<std::size_t>(*found)];
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&slot] { return slot.Done; });
    if (!slot.Ok) return false;
    out = slot.Picture;
    return true;
  }

  // Waits for the thread to end: before the application's objects go, it
  // must not be decoding with them.
  void Finish() {
    if (worker_.joinable()) worker_.join();
  }
  ~DecodedPictures() { Finish(); }

 private:
  struct Slot {
    QString Path;
    Bitmap Picture;
    bool Ok = false;
    bool Done = false;
  };

  DecodedPictures() {
    InitPictureResources();
    QDirIterator it(QStringLiteral(":/pictures"), QDir::Files);
    while (it.hasNext()) {
      const QString path = it.next();
      const QFileInfo info(path);
      if (info.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0) continue;
      paths_.insert(info.completeBaseName().toLower(), path);
    }
    // The slots in the order they are decoded: what is shown first, then the rest.
    for (const char* name : kFirstNeeded) AddSlot(QString::fromLatin1(name));
    QStringList rest = paths_.keys();
    rest.sort();
    for (const QString& key : rest) AddSlot(key);
    // The slots do not move from here on: the thread fills them in place.
    worker_ = std::thread([this] {
      for (Slot& slot : slots_) {
        Bitmap picture;
        const QImage image(slot.Path);
        if (!image.isNull()) CopyFromImage(image, picture);
        std::lock_guard lock(mutex_);
        slot.Picture = std::move(picture);
        slot.Ok = !image.isNull();
        slot.Done = true;
        done_.notify_all();
      }
    });
    qAddPostRoutine([] { Get().Finish(); });
  }

  void AddSlot(const QString& key) {
    if (index_.contains(key) || !paths_.contains(key)) return;
    index_.insert(key, static_cast<int>(slots_.size()));
    Slot slot;
    slot.Path = paths_.value(key);
    slots_.push_back(std::move(slot));
  }

  QHash<QString, QString> paths_;  // lower-case name without extension -> resource path
  QHash<QString, int> index_;      // lower-case name -> slot
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::thread worker_;
};
}  // namespace

ResourcePictures::ResourcePictures() : paths_(DecodedPictures::Get().Paths()) {}

void ResourcePictures::DecodeAhead() { DecodedPictures::Get(); }

QString ResourcePictures::PathOf(std::string_view name) const { return paths_.value(Key(name)); }

bool ResourcePictures::LoadPicture(std::string_view name, Bitmap& out) {
  return DecodedPictures::Get().Take(Key(name), out);
}

}  // namespace quillane
