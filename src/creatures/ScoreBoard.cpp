// The score board: points, extra lives, the clear's points, lives lost.
#include "creatures/ScoreBoard.h"

#include "creatures/Life.h"

namespace quillane {

void TScoreBoard::AddPoints(TLifeHost& host, std::int32_t points) {
  Score = WrapAdd(Score, points);
  host.ShowScore(Score);
  CheckExtraLife(host);
}

void TScoreBoard::CheckExtraLife(TLifeHost& host) {
  // Outside game mode 1 this returns before RaiseHiScore, so there points neither give lives nor
  // raise the high score.
  if (host.CurrentGameMode() != 1) return;
  // Worked bands: 75,000 / 50,000 = 1 is odd and counts like the 10,000 life; 110,000 / 50,000 = 2
  // is even and counts like the 30,000 life.
  const bool oddBand = Score >= 50000 && (Score / 50000) % 2 == 1;
  const bool evenBand = Score >= 50000 && (Score / 50000) % 2 == 0;
  // A life more, shown with its chime.
  const auto giveLife = [this, &host] {
    Lives = static_cast<std::uint8_t>(Lives + 1);
    host.ShowLives(Lives);
    PlayCue(host, Cue::Chime);
  };
  // Each life given clears the other flag, so the two lives alternate: 12,000 gives one, 31,000
  // the next, 50,000 another.
  if (!TenThousandLifeGiven && ((Score >= 10000 && Score <= 29999) || oddBand)) {
    giveLife();
    TenThousandLifeGiven = true;
    ThirtyThousandLifeGiven = false;
  }
  if (!ThirtyThousandLifeGiven && ((Score >= 30000 && Score <= 49999) || evenBand)) {
    giveLife();
    ThirtyThousandLifeGiven = true;
    TenThousandLifeGiven = false;
  }
  RaiseHiScore(host);
}

void TScoreBoard::AddClearPoints(TLifeHost& host, bool timeBonus) {
  // With 40 seconds left and stage 3, the clear adds 40 × 30 = 1,200, then 3 × 1,000 = 3,000.
  if (timeBonus && host.IsTimeLimited())
    Score = WrapAdd(Score, static_cast<std::int64_t>(host.RemainingTime()) * 30);
  Score = WrapAdd(Score, static_cast<std::int64_t>(host.CurrentStageNo()) * 1000);
  RaiseHiScore(host);
  host.ShowScore(Score);
}

void TScoreBoard::ResetScoreBoard(TLifeHost& host) {
  // The high score itself is kept; only its hold is lifted.
  HiScoreHeld = false;
  host.SetTimeLimited(false);
  Score = 0;
  host.ShowScore(0);
  Lives = 0;
  host.ShowLives(0);
  host.SetRemainingTime(0);
  host.ShowTime(0);
}

void TScoreBoard::RaiseHiScore(TLifeHost& host) {
  if (!HiScoreHeld && Score >= HiScore) {
    HiScore = Score;
    host.ShowHiScore(HiScore);
  }
}

}  // namespace quillane
