// Decoding of the embedded pictures, ahead of their use.
#include "QtPictures.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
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
constexpr const char* kFirstNeeded[] = {"header",    "hand",     "icon", "y11",
                                        "counter2", "counterl2", "panelshd", "qcfg"};
// The sheets of the creatures and the signs and the title, which the window
// makes right after the first frame: the first of the rest.
constexpr const char* kAfterFirstFrame[] = {"ororo1", "moe1",     "moe2",     "moe3",
                                            "logosf", "logosf1", "smllogos", "title1"};

// Every embedded picture, decoded by one thread; each waits here until it is done.
// The thread decodes the pictures of the first frame, then rests until a
// picture after them is asked for, and decodes up to that one: the rest would
// only take the processor from the window and the display server while the
// first frame is being made, and a program that never shows them (the editor
// shows no sign and no title) need not decode them at all. DecodeRest lets it
// go on to the end.
class DecodedPictures {
 public:
  static DecodedPictures& Get() {
    static DecodedPictures pictures;
    return pictures;
  }

  const QHash<QString, QString>& Paths() const { return paths_; }

  // False when the picture is not embedded or does not decode. The decoded
  // pixels are handed over the first time (no copy to make); a picture asked
  // for again is decoded again.
  bool Take(const QString& key, Bitmap& out) {
    const auto found = index_.constFind(key);
    if (found == index_.constEnd()) return false;
    Slot& slot = slots_[static_cast<std::size_t>(*found)];
    {
      std::unique_lock lock(mutex_);
      AllowUpTo(static_cast<std::size_t>(*found) + 1);
      done_.wait(lock, [&slot] { return slot.Done; });
      if (!slot.Ok) return false;
      if (!slot.Taken) {
        slot.Taken = true;
        out = std::move(slot.Picture);
        return true;
      }
    }
    return Decode(slot.Path, out);
  }

  // Lets the thread decode every picture, whether asked for yet or not.
  void DecodeRest() {
    std::lock_guard lock(mutex_);
    AllowUpTo(slots_.size());
  }

  // Whether the picture is decoded (and waiting to be taken, or taken).
  bool IsDecoded(const QString& key) {
    const auto found = index_.constFind(key);
    if (found == index_.constEnd()) return false;
    std::lock_guard lock(mutex_);
    return slots_[static_cast<std::size_t>(*found)].Done;
  }

  // Waits for the thread to end: before the application's objects go, it
  // must not be decoding with them.
  void Finish() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      resume_.notify_all();
    }
    if (worker_.joinable()) worker_.join();
  }
  ~DecodedPictures() { Finish(); }

 private:
  struct Slot {
    QString Path;
    Bitmap Picture;
    bool Ok = false;
    bool Done = false;
    bool Taken = false;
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
    const std::size_t firstCount = slots_.size();
    for (const char* name : kAfterFirstFrame) AddSlot(QString::fromLatin1(name));
    QStringList rest = paths_.keys();
    rest.sort();
    for (const QString& key : rest) AddSlot(key);
    // The slots do not move from here on: the thread fills them in place.
    allowed_ = firstCount;
    worker_ = std::thread([this] {
      for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        {
          // Rest until this picture, or one after it, is asked for. Pictures
          // that nobody waits for are not decoded on the way out.
          std::unique_lock lock(mutex_);
          resume_.wait(lock, [this, i] { return stop_ || i < allowed_; });
          if (stop_) return;
        }
        Bitmap picture;
        const bool ok = Decode(slot.Path, picture);
        std::lock_guard lock(mutex_);
        slot.Picture = std::move(picture);
        slot.Ok = ok;
        slot.Done = true;
        done_.notify_all();
      }
    });
    qAddPostRoutine([] { Get().Finish(); });
  }

  // A picture of 24-bit colour, as every one of ours is, is decoded straight
  // into the bitmap's own pixels (both are 0xFFRRGGBB words); any other kind is
  // decoded apart and copied.
  static bool Decode(const QString& path, Bitmap& out) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && reader.imageFormat() == QImage::Format_RGB32) {
      out.SetSize(size.width(), size.height());
      auto* pixels = reinterpret_cast<uchar*>(out.Data());
      QImage in(pixels, size.width(), size.height(), size.width() * static_cast<int>(sizeof(Pixel)),
                QImage::Format_RGB32);
      if (!reader.read(&in)) return false;
      if (in.constBits() != pixels || in.size() != size || in.format() != QImage::Format_RGB32)
        CopyFromImage(in, out);  // the reader made a picture of its own
      return true;
    }
    const QImage image = reader.read();
    if (image.isNull()) return false;
    CopyFromImage(image, out);
    return true;
  }

  // With the mutex held.
  void AllowUpTo(std::size_t count) {
    if (count <= allowed_) return;
    allowed_ = count;
    resume_.notify_all();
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
  std::condition_variable resume_;
  std::size_t allowed_ = 0;  // how many slots, in order, the thread may decode
  bool stop_ = false;  // the program is ending
  std::thread worker_;
};
}  // namespace

ResourcePictures::ResourcePictures() : paths_(DecodedPictures::Get().Paths()) {}

void ResourcePictures::DecodeAhead() { DecodedPictures::Get(); }

void ResourcePictures::DecodeRest() { DecodedPictures::Get().DecodeRest(); }

bool ResourcePictures::IsDecoded(std::string_view name) { return DecodedPictures::Get().IsDecoded(Key(name)); }

QString ResourcePictures::PathOf(std::string_view name) const { return paths_.value(Key(name)); }

bool ResourcePictures::LoadPicture(std::string_view name, Bitmap& out) {
  return DecodedPictures::Get().Take(Key(name), out);
}

}  // namespace quillane
