// TScoreBoard: the score, the high score and the lives of a game, and the rules
// that change them: points and their extra lives, the clear's bonuses, the life a
// fall or a loss takes, a fresh board. The player creature carries it; what it
// shows goes through the creatures' host.
#pragma once

#include <cstdint>

namespace quillane {

class TLifeHost;

class TScoreBoard {
 public:
  // Adds points, shows the score, then the extra life check.
  void AddPoints(TLifeHost& host, std::int32_t points);
  // In a game, a life at 10,000 and at 30,000 points, then one in every band of
  // 50,000 (odd bands as at 10,000, even ones as at 30,000); the high score follows
  // the score unless it is held.
  void CheckExtraLife(TLifeHost& host);
  // The clear's points: 30 for every second left (with a time limit and no enemy
  // fallen: `timeBonus`), then 1,000 for every stage number; the high score follows.
  void AddClearPoints(TLifeHost& host, bool timeBonus);
  // A fresh board: no score, no lives, no time limit and no time.
  void ResetScoreBoard(TLifeHost& host);
  // A fall takes a life even from none: the count wraps round to 255.
  void LoseLifeToFall() { Lives = static_cast<std::uint8_t>(Lives - 1); }
  // A loss (caught, or out of time) takes a life only while there is one.
  void LoseLifeToLoss() {
    if (Lives != 0) Lives = static_cast<std::uint8_t>(Lives - 1);
  }

  std::int32_t HiScore = 0;
  // A game continued from a later stage never raises the high score.
  bool HiScoreHeld = false;
  std::int32_t Score = 0;
  std::uint8_t Lives = 0;
  // Which of the two extra lives of the current band has been given.
  bool TenThousandLifeGiven = false, ThirtyThousandLifeGiven = false;

 private:
  // The high score follows the score unless it is held.
  void RaiseHiScore(TLifeHost& host);
};

}  // namespace quillane
