// A headless game for the tests: the real shell on a virtual clock with pattern
// pictures, in a temporary program folder; and small builders for stage records.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/GameShell.h"
#include "app/VirtualPlatform.h"
#include "ui/Pictures.h"

namespace quillane::test {

// A stage record from a picture of the visible field: 10 rows of 11 cells, each
// cell a panel code in decimal, separated by blanks ("." means 0).
TStageData MakeStage(const std::vector<std::string>& rows, int timeLimit = 60,
                     std::initializer_list<TEnemyStart> enemies = {});

// The walked clear: the player walks right along row 3 over the four symbols, a
// red !! (0.4 pixels a frame) and onto the goal; an enemy walks right along row 8
// towards a red arrow at its end, which it reaches in the frame of the clear.
TStageData WalkedClearStage();

// Writes a record to a file.
void WriteStageFile(const std::filesystem::path& path, const TStageData& stage);
void WriteReplayFile(const std::filesystem::path& path, const TReplayData& record);
// A file's whole content, as text or bytes (empty when it cannot be read).
std::string ReadText(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
// The source tree, and a shipped stage's number as its file is named ("007").
std::filesystem::path SourceDir();
std::string StageName(int n);
// Every shipped play: the thirty stages' solutions (tests/solutions/001.qrp on)
// and then the five title demonstrations (data/system/demos/1.QRP on).
std::vector<std::filesystem::path> ShippedPlays();
// A path quoted for a shell command line.
std::string Quote(const std::filesystem::path& path);

// What a command printed (standard output and errors) and its exit status: a
// signal shows as 128 plus its number, a hang under a time limit as 124.
struct CommandRun {
  int Status = -1;
  std::string Out;
};
// Runs a shell command, with seconds > 0 under that time limit.
CommandRun RunCommand(const std::string& command, int seconds = 0);

// The replay record at the start of a file (a test failure when it is too short).
TReplayData ReadReplayFile(const std::filesystem::path& path);
// Writes demonstration n (system/demos/n.QRP under dir): the stage and no clicks.
void WriteDemoFile(const std::filesystem::path& dir, int n, const TStageData& stage);

class Harness {
 public:
  Harness();
  ~Harness();

  // Steps frames on the virtual clock.
  void Frames(int n);
  // Steps until the state is reached (at most limit frames); true when it was.
  bool RunUntilState(int state, int limit = 5000);
  // Starts a single stage from a record, as the Game menu's Load does.
  void LoadStage(const TStageData& stage, const std::string& name = "stage.qst");
  // Advances from READY into GO and play.
  void SkipToPlay();
  // How often a sound was played, with RecordAllSounds on.
  int SoundCount(const std::string& name) const;

  std::filesystem::path Dir;  // the program's folder, with system/stages and system/demos
  PatternPictures Pictures;
  VirtualPlatform Platform{Pictures};
  TGameShell Shell{Platform};
};

// One frame of the pump while a replay is watched: the fast steps, then the
// pump's own.
void PumpFrame(Harness& h);

}  // namespace quillane::test
