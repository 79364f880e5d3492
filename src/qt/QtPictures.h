// The built-in pictures: PNG files embedded as resources under :/pictures,
// found by name without regard to case ("MOE1", "moe1" and "Moe1" are one picture).
// They are decoded once per program, on a thread of their own, while the window
// is being built: first those of the first frame, then, as pictures after them
// are asked for, up to the last one asked for; the rest when DecodeRest says so.
// A picture asked for before its turn waits only for those before it.
#pragma once

#include <QHash>
#include <QString>
#include <string_view>

#include "ui/Spriter.h"

namespace quillane {

class ResourcePictures : public PictureSource {
 public:
  // Starts decoding every embedded picture, once per program.
  ResourcePictures();
  // The same start, for a program to call as soon as its application is made,
  // so that the decoding runs while the window is built.
  static void DecodeAhead();
  // Lets the decoding go on past the pictures asked for so far, to the last:
  // for a program that will show them all (the game, once its first frame is up).
  static void DecodeRest();
  // Whether a picture is decoded by now (for the tests).
  static bool IsDecoded(std::string_view name);
  bool LoadPicture(std::string_view name, Bitmap& out) override;
  // The resource path of a picture ("" when there is none).
  QString PathOf(std::string_view name) const;
  // Every embedded picture's name, lower-cased and without ".png".
  QStringList Names() const { return paths_.keys(); }

 private:
  QHash<QString, QString> paths_;  // lower-case name without extension -> resource path
};

}  // namespace quillane
