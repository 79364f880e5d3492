// The creatures' rules: placement, one frame of movement and panel effects, the
// stage-clear test, points, extra lives and the sound cues.
#include "creatures/Life.h"

#include <cmath>

#include "ui/Wave.h"

namespace quillane {

using namespace panel;

void CellFromPixel(std::int32_t px, std::int32_t py, std::uint8_t& cx, std::uint8_t& cy) {
  // C := trunc((P + 32) / 32), stored only when P = (C - 1) * 32.
  const auto axis = [](std::int32_t p, std::uint8_t& c) {
    const auto cell = static_cast<std::int64_t>(std::trunc((static_cast<double>(p) + 32.0) / 32.0));
    if (static_cast<std::int64_t>(p) == (cell - 1) * 32) c = static_cast<std::uint8_t>(cell);
  };
  axis(px, cx);
  axis(py, cy);
}

void SetPanel(TMap& map, int x, int y, std::uint8_t code) { MapSet(map, x, y, code); }

void ReverseArrows(std::uint8_t code, TMap& map) {
  for (int x = 1; x <= 11; ++x)
    for (int y = 1; y <= 10; ++y) {
      std::uint8_t& c = map[12 * x + y];
      if (Reverses(code, KindOf(c))) c = Turned(c, 2);
    }
}

std::int32_t RoundPixel(double v) {
  const double r = std::nearbyint(v);  // the default rounding mode: nearest, ties to even
  if (!(std::fabs(r) < 9.2e18)) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(r)));
}

double AnimPeriodFor(double speed, double current) {
  if (speed >= 0 && speed < 2) return speed * 5;
  if (speed >= 2 && speed < 4) return speed * 2;
  if (speed >= 4 && speed < 10) return speed;
  return current;
}

bool IsTouching(const TLife& player, const TLifeEnemy& enemy) {
  const std::int64_t dx = static_cast<std::int64_t>(player.PixelX) - enemy.PixelX;
  const std::int64_t dy = static_cast<std::int64_t>(player.PixelY) - enemy.PixelY;
  return dx * dx + dy * dy <= 484;  // 22 pixels
}


namespace {

// Both creatures: the cell reached by the last move; a new cell counts as entered.
template <class Creature>
void FindCell(Creature& c) {
  c.PrevCellX = c.CellX;
  c.PrevCellY = c.CellY;
  CellFromPixel(c.PixelX, c.PixelY, c.CellX, c.CellY);
  if (c.CellX != c.PrevCellX || c.CellY != c.PrevCellY) c.Entered = true;
}

// Both creatures: red and green arrows turn as they are entered, reverse panels
// reverse their arrows. False for any other panel.
template <class Creature>
bool TurnOrReverse(Creature& c, TMap& map, Code code) {
  if (IsRedTurning(code) || IsGreenTurning(code)) {
    SetPanel(map, c.CellX, c.CellY, IsRedTurning(code) ? RedTurn(code) : GreenTurn(code));
    c.Host->DrawCell(c.CellX, c.CellY);
    c.PlayCue(Cue::Turn);
    return true;
  }
  if (IsReverse(code)) {
    ReverseArrows(code, map);
    c.Host->DrawAllCells();
    c.PlayCue(Cue::Reverse);
    return true;
  }
  return false;
}

// Both creatures: an arrow sets the steps to Speed along its direction. False when
// dir is no direction.
template <class Creature>
bool FollowArrow(Creature& c, int dir) {
  switch (dir) {
    case kUp: c.StepY = -c.Speed; c.StepX = 0; return true;
    case kLeft: c.StepX = -c.Speed; c.StepY = 0; return true;
    case kDown: c.StepY = c.Speed; c.StepX = 0; return true;
    case kRight: c.StepX = c.Speed; c.StepY = 0; return true;
    default: return false;
  }
}

// Both creatures: one move, then the whole pixels used for drawing and contact.
template <class Creature>
void Move(Creature& c) {
  c.PosX = c.PosX + c.StepX;
  c.PosY = c.PosY + c.StepY;
  c.PixelX = RoundPixel(c.PosX);
  c.PixelY = RoundPixel(c.PosY);
}

// A cue: the sound component plays the file, then is set back to the click sound.
}  // namespace

void PlayCue(TLifeHost& host, Cue cue) {
  TWave& wave = host.Wave();
  wave.SetWaveName(CueFile(cue));
  wave.Play();
  wave.SetWaveName("rivuzi.wav");
}

// ---------------------------------------------------------------------------
// TLife

void TLife::Create(TLifeHost* host, int x, int y, double speed) {
  *this = TLife{};
  Host = host;
  PosX = x;
  PosY = y;
  SetSpeed(speed);
  Entered = true;
}

void TLife::SetSpeed(double speed) {
  Speed = speed;
  AnimPeriod = AnimPeriodFor(speed, AnimPeriod);
}

void TLife::Place(int x, int y, double speed) {
  PosX = x;
  PosY = y;
  SetSpeed(speed);
  Entered = true;
  StepX = StepY = AnimClock = 0;
  Frame = 0;
  PixelX = PixelY = 0;
  CellX = CellY = 0;
  Fallen = false;
  FallBase = 0;
  Boosted = OnGoal = false;
  HasBlossom = HasSwan = HasWaves = HasCrescent = false;
}

void TLife::PlayCue(Cue cue) { quillane::PlayCue(*Host, cue); }

void TLife::Update(TMap& map) {
  // Cell.
  FindCell(*this);

  // Panel effects of the cell just entered.
  if (Entered) {
    const Code code = MapGet(map, CellX, CellY);
    if (IsSymbol(code)) {
      bool* flags[4] = {&HasBlossom, &HasSwan, &HasWaves, &HasCrescent};
      bool& has = *flags[code - kBlossom];
      if (!has) {
        has = true;
        Host->LightSymbol(code - kBlossom + 1);
        SetPanel(map, CellX, CellY, kBlank);
        Host->DrawCell(CellX, CellY);
        PlayCue(Cue::Symbol);
        AddPoints(*Host, 1000);
      }
    } else if (TurnOrReverse(*this, map, code)) {
      // turned or reversed
    } else if (IsJar(code)) {
      SetPanel(map, CellX, CellY, kBlank);
      Host->DrawCell(CellX, CellY);
      PlayCue(Cue::Power);
      SetSpeed(Info(code).JarPace);
      AddPoints(*Host, 1000);
    } else if (code == kLeaf) {
      SetPanel(map, CellX, CellY, kBlank);
      Host->DrawCell(CellX, CellY);
      PlayCue(Cue::Power);
      AddPoints(*Host, 5000);
    }
  }

  // The goal counts only in the frame it is entered.
  OnGoal = false;

  // Direction, read again so that a turned arrow gives its new direction.
  if (Active && Entered) {
    const Code code = MapGet(map, CellX, CellY);
    if (FollowArrow(*this, PlayerArrowDir(code))) {
      Boosted = false;
    } else if (IsPit(code)) {
      StepX = StepY = 0;
      Fallen = true;
    } else if (code == kGoal) {
      Boosted = false;
      OnGoal = true;
    } else if (IsSpeedPanel(code) && !Boosted) {
      StepX = StepX * Info(code).PaceX;
      StepY = StepY * Info(code).PaceY;
      Boosted = true;
      PlayCue(Cue::Warp);
    }
    Entered = false;
  }

  // Move.
  Move(*this);

  // Animation.
  AnimClock = AnimClock + Speed;
  if (AnimClock >= AnimPeriod) {
    switch (PlayerArrowDir(MapGet(map, CellX, CellY))) {
      case kUp: Frame = Frame == 0 ? 1 : 0; break;
      case kLeft: Frame = Frame == 2 ? 3 : 2; break;
      case kDown: Frame = Frame == 4 ? 5 : 4; break;
      case kRight: Frame = Frame == 6 ? 7 : 6; break;
      default: break;
    }
    if (Fallen) {
      if (FallBase == 0) {
        if (Frame < 8) {
          FallBase = 8 + 3 * (Frame / 2);
          Frame = static_cast<std::uint8_t>(FallBase);
        }
      } else if (Frame != 20) {
        Frame = static_cast<std::uint8_t>(Frame + 1);
        if (Frame >= FallBase + 3) Frame = 20;
      }
    }
    AnimClock = 0;
  }
}

bool TLife::AnyEnemyFallen() const {
  for (int i = 1; i <= Host->EnemiesInStage(); ++i)
    if (Host->Enemy(i).Fallen) return true;
  return false;
}

bool TLife::CheckClear() {
  if (!(HasBlossom && HasSwan && HasWaves && HasCrescent && OnGoal)) return false;
  Frame = 5;
  StepX = StepY = 0;
  Entered = false;
  PlayCue(Cue::Clear);
  AddClearPoints(*Host, !AnyEnemyFallen());
  return true;
}


// ---------------------------------------------------------------------------
// TLifeEnemy

void TLifeEnemy::Create(TLifeHost* host, int x, int y, int kind) {
  *this = TLifeEnemy{};
  Host = host;
  PosX = x;
  PosY = y;
  Kind = kind;
  SetKind(kind);
  Entered = true;
}

void TLifeEnemy::SetKind(int kind) {
  if (kind == 1 || kind == 4 || kind == 5) Speed = 2.0;
  else if (kind == 2) Speed = 0.8;
  else if (kind == 3) Speed = 4.0;
  AnimPeriod = AnimPeriodFor(Speed, AnimPeriod);
}

void TLifeEnemy::Place(int x, int y, int kind) {
  PosX = x;
  PosY = y;
  Kind = kind;
  SetKind(kind);
  Entered = true;
  StepX = StepY = AnimClock = FadeClock = 0;
  Frame = 0;
  PixelX = PixelY = 0;
  CellX = CellY = 0;
  Fallen = Erased = false;
}

void TLifeEnemy::PlayCue(Cue cue) { quillane::PlayCue(*Host, cue); }

void TLifeEnemy::Update(TMap& map) {
  // Cell.
  FindCell(*this);

  // Panel effects.
  if (Entered) {
    const Code code = MapGet(map, CellX, CellY);
    if (TurnOrReverse(*this, map, code)) {
      // turned or reversed
    } else if (IsJar(code)) {
      SetPanel(map, CellX, CellY, kBlank);
      Host->DrawCell(CellX, CellY);
      PlayCue(Cue::Power);
      AnimClock = 0;
      SetKind(Info(code).JarEnemyKind);
      Kind = Info(code).JarEnemyKind;
    } else if (code == kLeaf) {
      SetPanel(map, CellX, CellY, kBlank);
      Host->DrawCell(CellX, CellY);
      PlayCue(Cue::Erase);
      Erased = true;
    }
  }

  // Direction.
  if (Active && Entered) {
    const Code code = MapGet(map, CellX, CellY);
    if (!FollowArrow(*this, ArrowDir(code)) && IsPit(code)) {
      StepX = StepY = 0;
      Fallen = true;
    }
    Entered = false;
  }

  // Move.
  Move(*this);

  // Idle animation.
  AnimClock = AnimClock + Speed;
  if (AnimClock >= AnimPeriod) {
    if (Frame <= 2) Frame = static_cast<std::uint8_t>((Frame + 1) % 3);
    AnimClock = 0;
  }

  // Sinking into a pit: frames 3, 4, 5 for three frames each, then gone (16).
  if (Fallen) {
    if (Frame < 3) {
      Frame = 3;
    } else if (Frame >= 3 && Frame <= 5) {
      FadeClock = FadeClock + 4.0;
      if (FadeClock >= 10.0) {
        Frame = static_cast<std::uint8_t>(Frame + 1);
        if (Frame == 6) Frame = 16;
        FadeClock = 0;
      }
    }
  }

  // Being erased: frames 7 to 15 for three frames each, then gone (16).
  if (Erased) {
    StepX = StepY = 0;
    Entered = false;
    if (Frame < 3) {
      Frame = 7;
    } else if (Frame >= 7 && Frame <= 15) {
      FadeClock = FadeClock + 4.0;
      if (FadeClock >= 10.0) {
        Frame = static_cast<std::uint8_t>(Frame + 1);
        FadeClock = 0;
      }
    }
  }
}

}  // namespace quillane
