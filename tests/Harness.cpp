// The test harness.
#include "Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include <sys/wait.h>

namespace quillane::test {

// Rows past the tenth and tokens past the eleventh are ignored, and cells land one place over
// (token x of row y goes to column x+1, row y+1). Cells a short row leaves out keep the default
// record's value. A token that is neither "." nor a number makes std::stoi throw.
TStageData MakeStage(const std::vector<std::string>& rows, int timeLimit,
                     std::initializer_list<TEnemyStart> enemies) {
  TStageData s;
  s.TimeLimit = timeLimit;
  s.Designer.Assign("tester");
  s.DesignerComment.Assign("made by a test");
  s.EnemyCount = static_cast<std::uint8_t>(enemies.size());
  int i = 0;
  // Enemy starts are copied in list order, and EnemyCount is the list's size.
  for (const TEnemyStart& e : enemies) s.EnemyStarts[i++] = e;
  for (int y = 0; y < static_cast<int>(rows.size()) && y < 10; ++y) {
    std::istringstream in(rows[y]);
    std::string cell;
    for (int x = 0; x < 11 && in >> cell; ++x)
      MapSet(s.Map, x + 1, y + 1, cell == "." ? 0 : static_cast<std::uint8_t>(std::stoi(cell)));
  }
  return s;
}

TStageData WalkedClearStage() {
  // The field is set cell by cell here because MakeStage's "." and decimal picture is not used.
  // Row 3, columns 1 to 7, takes the seven codes in order, and row 8 gets one code at each end.
  TStageData s = MakeStage({}, 60, {{1, 0, 7}});
  const int row3[] = {17, 19, 20, 21, 22, 37, 18};
  for (int x = 1; x <= 7; ++x) MapSet(s.Map, x, 3, static_cast<std::uint8_t>(row3[x - 1]));
  MapSet(s.Map, 1, 8, 4);
  MapSet(s.Map, 11, 8, 24);
  return s;
}

void WriteStageFile(const std::filesystem::path& path, const TStageData& stage) {
  // Exactly kSize bytes are written, zeroed first. Stream errors are not checked, so a path that
  // cannot be opened leaves no file and gives no sign.
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  stage.Write(bytes);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteReplayFile(const std::filesystem::path& path, const TReplayData& record) {
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  record.Write(bytes);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path SourceDir() { return std::filesystem::path(QUILLANE_SOURCE_DIR); }

std::string StageName(int n) {
  char name[8];
  // "%03d" pads to three digits (7 gives "007", 123 stays "123"), and snprintf cuts anything over
  // seven characters to fit the buffer.
  std::snprintf(name, sizeof name, "%03d", n);
  return name;
}

std::vector<std::filesystem::path> ShippedPlays() {
  std::vector<std::filesystem::path> plays;
  // Thirty solution paths come first, then five demonstrations: 35 paths in all, none checked to
  // exist.
  for (int n = 1; n <= 30; ++n) plays.push_back(SourceDir() / "tests/solutions" / (StageName(n) + ".qrp"));
  for (int n = 1; n <= 5; ++n) plays.push_back(SourceDir() / "data/system/demos" / (std::to_string(n) + ".QRP"));
  return plays;
}

std::string Quote(const std::filesystem::path& path) {
  std::string quoted = "'";
  quoted.append(path.string()).append("'");
  return quoted;
}

CommandRun RunCommand(const std::string& command, int seconds) {
  CommandRun r;
  std::string line;
  // Redirecting 2>&1 merges errors into the piped output, and `timeout` exits with 124 when the
  // limit ends the command.
  if (seconds > 0) line.append("timeout ").append(std::to_string(seconds)).append(" ");
  line.append(command).append(" 2>&1");
  FILE* pipe = popen(line.c_str(), "r");
  // When popen fails, the result stays at Status -1 with empty output.
  if (pipe == nullptr) return r;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.Out.append(buffer.data(), n);
  const int rc = pclose(pipe);
  // A normal exit gives its code, and a signal gives 128 plus its number (SIGSEGV, 11, gives 139).
  // Anything else gives -1.
  r.Status = WIFEXITED(rc) ? WEXITSTATUS(rc) : WIFSIGNALED(rc) ? 128 + WTERMSIG(rc) : -1;
  return r;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TReplayData ReadReplayFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  TReplayData r;
  // Only the first kSize bytes are read; anything after them is ignored.
  if (bytes.size() >= TReplayData::kSize)
    r.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes.data(), TReplayData::kSize));
  else
    ADD_FAILURE() << path << " is too short for a replay";
  return r;
}

void WriteDemoFile(const std::filesystem::path& dir, int n, const TStageData& stage) {
  // Every field but Stage keeps the default replay's value, so the demo has no clicks. Its folder
  // must already exist, as the Harness constructor makes it.
  TReplayData demo;
  demo.Stage = stage;
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  demo.Write(bytes);
  std::ofstream(dir / "system/demos" / (std::to_string(n) + ".QRP"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Harness::Harness() {
  std::random_device rd;
  // A random number in the folder name keeps tests that run at the same time apart.
  Dir = std::filesystem::temp_directory_path() / ("quillane-test-" + std::to_string(rd()));
  std::filesystem::create_directories(Dir / "system/stages");
  std::filesystem::create_directories(Dir / "system/demos");
  // The folders are made before StartUp, which is given the program folder with a trailing slash.
  Shell.StartUp(Dir.string() + "/", (Dir / "quillane.ini").string());
}

Harness::~Harness() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing in the destructor.
  std::filesystem::remove_all(Dir, ec);
}

void Harness::Frames(int n) {
  for (int i = 0; i < n; ++i) Platform.Step(Shell);
}

bool Harness::RunUntilState(int state, int limit) {
  for (int i = 0; i < limit; ++i) {
    // The state is tested before each step, so one already reached takes no frame.
    if (Shell.GameState == state) return true;
    Platform.Step(Shell);
  }
  return Shell.GameState == state;
}

void Harness::LoadStage(const TStageData& stage, const std::string& name) {
  const auto path = Dir / name;
  WriteStageFile(path, stage);
  // The path is queued before the command runs, so the command's file dialog gets it as its
  // answer.
  Platform.FileAnswers.push_back(path.string());
  Shell.LoadStageCommand();
}

void Harness::SkipToPlay() { RunUntilState(gsPlay); }

int Harness::SoundCount(const std::string& name) const {
  return static_cast<int>(std::count(Platform.AllSounds.begin(), Platform.AllSounds.end(), name));
}

void PumpFrame(Harness& h) {
  // A shell that takes no game time gets no step. Otherwise the fast steps run before the
  // platform's step, which gets the clock tick and the idle step, and the idle step's done flag is
  // dropped.
  if (!h.Shell.TakesGameTime()) return;
  h.Shell.RunFastSteps();
  h.Platform.RunStep([&] { h.Shell.ClockTick(); }, [&] {
    bool done = false;
    h.Shell.IdleStep(done);
  });
}

}  // namespace quillane::test
