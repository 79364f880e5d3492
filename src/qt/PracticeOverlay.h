// What the window lays over the playfield besides the game's own frame (which it
// never changes): on the title, the offer of the stage select; in a stage played
// alone, the practice aids' words: a hint's cell and button, the notice that the
// creature has walked off the field, and that no clear is left.
#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class QPainter;

namespace quillane {

class TGameShell;

class PracticeOverlay {
  Q_DECLARE_TR_FUNCTIONS(PracticeOverlay)

 public:
  // What a hint found, for the play at `frame` with `clicks` in its log.
  enum class HintKind { None, Click, NoClick, NoClear, NotFound };
  struct Hint {
    HintKind Kind = HintKind::None;
    int X = 0, Y = 0;           // the cell (1..11, 1..10)
    int Button = 1;             // 1 left (anticlockwise), 2 right (clockwise)
    std::int32_t Frame = 0;     // the frame count at which the click is due
    std::int32_t AskedAt = 0;   // the frame count it was asked at
    std::int32_t Clicks = 0;    // the clicks in the log when it was asked
  };
  void SetHint(const Hint& hint) { hint_ = hint; }
  const Hint& CurrentHint() const { return hint_; }

  // Works out what to show for the game now; true when it differs from before.
  bool Refresh(const TGameShell& shell);
  // Draws it, in field pixels.
  void Draw(QPainter& painter) const;
  // The lines shown now (for the tests).
  const QStringList& Lines() const { return lines_; }
  // Where the lines were drawn last (field pixels; empty before any).
  QRect DrawnBox() const { return lines_.isEmpty() ? QRect() : box_; }
  // Whether a press at this field pixel is on the title's offer of the stage select.
  bool OnTitleOffer(QPoint fieldPixel) const { return titleOffer_ && box_.contains(fieldPixel); }

 private:
  Hint hint_;
  QStringList lines_;
  QPoint cell_{0, 0};       // a cell marked for the hint (0, 0 for none)
  int button_ = 0;
  bool due_ = false;        // the hinted click is due now
  bool titleOffer_ = false;
  mutable QRect box_;       // where the lines were drawn last
};

}  // namespace quillane
