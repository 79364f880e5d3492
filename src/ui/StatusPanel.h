// The status panel: the five digit counters above the field and the 35 x 35
// symbol panel whose four symbols light up as they are collected.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/BitmapLabel.h"
#include "ui/Spriter.h"

namespace quillane {

// Shows the symbol panel's picture on the window (the InfoBox).
class SymbolDisplay {
 public:
  virtual ~SymbolDisplay() = default;
  virtual void ShowSymbolPanel(const Bitmap& panel) = 0;
};

// What the counters and the symbol panel show, as numbers: a snapshot of a play
// keeps it, and shows it again when the play is put back.
struct TStatusShown {
  std::int32_t HiScore = 0, Score = 0, Time = 0, Lives = 0, Stage = 0;
  std::uint8_t Symbols = 0;  // bit k - 1 set while symbol k is lit
};

class TStatusPanel {
 public:
  // Sets up the five counters from the digit strips (the window layout).
  void InitLabels(PictureSource& pictures, LabelObserver* observer);
  void InitStatusPanel(PictureSource& pictures, SymbolDisplay* display);
  void FreeStatusPanel();

  void ShowSymbols();
  void ResetSymbols();
  void LightSymbol(std::uint8_t kind);
  void ShowHiScore(std::int32_t value) {
    Shown.HiScore = value;
    HiScoreLab.SetCaption(Decimal(value));
  }
  void ShowScore(std::int32_t value) {
    Shown.Score = value;
    ScoreLab.SetCaption(Decimal(value));
  }
  void ShowTime(std::int32_t value) {
    Shown.Time = value;
    TimeLab.SetCaption(Decimal(value));
  }
  void ShowLives(std::int32_t value) {
    Shown.Lives = value;
    LifeLab.SetCaption(Decimal(value));
  }
  void ShowStage(std::int32_t value);
  // Shows everything as `shown` has it (the counters, then the symbols).
  void ShowAll(const TStatusShown& shown);

  static std::string Decimal(std::int32_t value) { return std::to_string(value); }

  TBitmapLabel HiScoreLab, ScoreLab, LifeLab, TimeLab, StageLab;
  TStatusShown Shown;
  Bitmap ShadeBmp;
  Bitmap SymbolBmp;
  TRect SymbolRect;
  std::unique_ptr<TSpriter> SymbolSprites;
  SymbolDisplay* Display = nullptr;

  static constexpr int kInfoBoxWidth = 35, kInfoBoxHeight = 35;
};

}  // namespace quillane
