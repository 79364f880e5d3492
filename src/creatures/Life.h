// TLife, the player creature (it also carries the game's score board), and TLifeEnemy, an enemy; the map operations both share; the contact test.
// What the creatures do to the rest of the game (drawing a changed cell, the
// counters, the sounds) goes through TLifeHost, which the game shell provides.
#pragma once

#include <cstdint>

#include "creatures/ScoreBoard.h"
#include "field/StageData.h"

namespace quillane {

class TWave;
class TLifeEnemy;

// The services the creatures use from the game shell.
class TLifeHost {
 public:
  virtual ~TLifeHost() = default;
  virtual void DrawCell(int x, int y) = 0;     // one cell of the live map into the field picture
  virtual void DrawAllCells() = 0;             // the 110 visible cells
  virtual TWave& Wave() = 0;                   // the one sound component
  virtual void LightSymbol(int kind) = 0;
  virtual void ShowScore(std::int32_t value) = 0;
  virtual void ShowHiScore(std::int32_t value) = 0;
  virtual void ShowLives(std::int32_t value) = 0;
  virtual void ShowTime(std::int32_t value) = 0;
  virtual int CurrentGameMode() const = 0;
  virtual int CurrentStageNo() const = 0;
  virtual bool IsTimeLimited() const = 0;
  virtual void SetTimeLimited(bool value) = 0;
  virtual std::int32_t RemainingTime() const = 0;
  virtual void SetRemainingTime(std::int32_t value) = 0;
  virtual int EnemiesInStage() const = 0;      // slots in use, 0..10
  virtual const TLifeEnemy& Enemy(int slot) const = 0;  // slot 1..10
};

// Cell from pixel, each axis on its own: the cell changes only when the pixel
// coordinate lies exactly on a cell edge. The cell is an unsigned byte.
void CellFromPixel(std::int32_t px, std::int32_t py, std::uint8_t& cx, std::uint8_t& cy);
void SetPanel(TMap& map, int x, int y, std::uint8_t code);
// Reverses the arrow group(s) of a reverse panel over the visible cells.
void ReverseArrows(std::uint8_t code, TMap& map);
// Round to the nearest whole pixel, ties to even; values beyond 32 bits wrap.
std::int32_t RoundPixel(double v);
// Wrapping 32-bit addition, as the stored fields behave.
inline std::int32_t WrapAdd(std::int32_t a, std::int64_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
// Animation period for a speed; speeds outside 0..10 leave it unchanged.
double AnimPeriodFor(double speed, double current);

// The sound cues, each named for the moment it marks.
enum class Cue : std::uint8_t {
  Symbol,    // a symbol picked up
  Chime,     // start-up, a new game, an extra life, a loss
  Reverse,   // a reverse panel; also a question or the replay's information
  Turn,      // a turning arrow turns
  Finale,    // the last stage cleared
  GameOver,  // the game is over
  Power,     // a jar or a leaf taken
  Warp,      // a speed panel
  Clear,     // the stage cleared
  Go,        // GO!!
  Erase,     // an enemy on a leaf
};
inline constexpr int kCueCount = 11;
// The sound file of a cue.
constexpr const char* CueFile(Cue cue) {
  constexpr const char* kFiles[kCueCount] = {"getin.wav", "ninten.wav", "reverse.wav", "auto.wav",
                                             "final.wav", "over.wav",   "power.wav",   "warp.wav",
                                             "cls.wav",   "pokopoko.wav", "erase.wav"};
  return kFiles[static_cast<int>(cue)];
}

// Plays a cue through the host's one sound component, which then goes back to
// the click sound.
void PlayCue(TLifeHost& host, Cue cue);

class TLife : public TScoreBoard {
 public:
  void Create(TLifeHost* host, int x, int y, double speed);
  void SetSpeed(double speed);
  void Place(int x, int y, double speed);
  bool IsNotAt(int x, int y) const { return x != CellX || y != CellY; }

  void Update(TMap& map);
  void PlayCue(Cue cue);
  bool CheckClear();
  bool AnyEnemyFallen() const;
  // The score board's rules, told through this creature's host.
  void CheckExtraLife() { TScoreBoard::CheckExtraLife(*Host); }
  void ResetScoreBoard() { TScoreBoard::ResetScoreBoard(*Host); }

  TLifeHost* Host = nullptr;
  double PosX = 0, PosY = 0;
  double StepX = 0, StepY = 0;
  double AnimClock = 0;
  double Speed = 0;
  double AnimPeriod = 0;
  std::int32_t FallBase = 0;
  std::uint8_t PrevCellX = 0, PrevCellY = 0;
  bool Entered = false;
  bool Boosted = false;
  bool HasBlossom = false, HasSwan = false, HasWaves = false, HasCrescent = false;
  bool OnGoal = false;
  std::uint8_t Frame = 0;
  bool Active = false;
  bool Fallen = false;
  std::int32_t PixelX = 0, PixelY = 0;
  std::uint8_t CellX = 0, CellY = 0;
};

class TLifeEnemy {
 public:
  void Create(TLifeHost* host, int x, int y, int kind);
  void SetKind(int kind);
  void Place(int x, int y, int kind);
  bool IsNotAt(int x, int y) const { return x != CellX || y != CellY; }

  void Update(TMap& map);
  void PlayCue(Cue cue);

  TLifeHost* Host = nullptr;
  double PosX = 0, PosY = 0;
  double StepX = 0, StepY = 0;
  double AnimClock = 0;
  double Speed = 0;
  double AnimPeriod = 0;
  double FadeClock = 0;
  std::uint8_t PrevCellX = 0, PrevCellY = 0;
  bool Entered = false;
  std::int32_t Kind = 0;
  std::uint8_t Frame = 0;
  std::int32_t PixelX = 0, PixelY = 0;
  std::uint8_t CellX = 0, CellY = 0;
  bool Fallen = false;
  bool Erased = false;
  bool Active = false;
};

// Within 22 pixels between the sprites' top-left corners (squared distance in 64 bits).
bool IsTouching(const TLife& player, const TLifeEnemy& enemy);

}  // namespace quillane
