// The built-in pictures: PNG files embedded as resources under :/pictures,
// found by name without regard to case ("MOE1", "moe1" and "Moe1" are one picture).
#pragma once

#include <QHash>
#include <QString>
#include <string_view>

#include "ui/Spriter.h"

namespace quillane {

class ResourcePictures : public PictureSource {
 public:
  ResourcePictures();
  bool LoadPicture(std::string_view name, Bitmap& out) override;
  // The resource path of a picture ("" when there is none).
  QString PathOf(std::string_view name) const;
  // Every embedded picture's name, lower-cased and without ".png".
  QStringList Names() const { return paths_.keys(); }

 private:
  QHash<QString, QString> paths_;  // lower-case name without extension -> resource path
};

}  // namespace quillane
