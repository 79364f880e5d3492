// The browser edition's way in: the calls the page makes into the game (start,
// one pump call per frame, presses, keys, menu commands with their answers,
// files and links) and what it reads back (the client picture and a short
// status in JSON).
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/GameShell.h"
#if QUILLANE_WEB_CODES
#include "replay/Codes.h"
#endif
#include "replay/FileIo.h"
#include "ui/Pictures.h"
#include "web/WebPlatform.h"

using namespace quillane;

namespace {

constexpr const char* kAppDir = "/game/";
constexpr const char* kSettingsPath = "/settings/quillane.ini";
// The player's records, beside the settings (the page keeps both in the browser's storage).
constexpr const char* kRecordsPath = "/settings/records.ini";


struct Game {
  WebPictures Pictures;
  std::unique_ptr<WebPlatform> Platform;
  std::unique_ptr<TGameShell> Shell;
  std::vector<Answer> Answers;  // of the command the page is asking about
  std::string Result;           // the result line of the watched replay that ended
  bool ResultFound = false;
  std::string Scratch;          // the text handed back by the last call that answers one
  bool CursorShown = false;
  int CursorColumn = 6, CursorRow = 5;
};

Game& G() {
  static Game game;
  return game;
}

bool Ready() { return G().Shell != nullptr; }

// The game's commands, numbered as the page's menus call them.
using Command = void (TGameShell::*)();
constexpr Command kCommands[] = {
    &TGameShell::ResetStageCommand,      &TGameShell::LoadStageCommand,   &TGameShell::GameStartCommand,
    &TGameShell::TitleCommand,      &TGameShell::ExitCommand,   &TGameShell::PlayReplayCommand,
    &TGameShell::LoadReplayCommand,       &TGameShell::SaveReplayCommand,   &TGameShell::ReplayInfoCommand,
    &TGameShell::HelpCommand,        &TGameShell::HomePageCommand, &TGameShell::SupportMailCommand,
    &TGameShell::MakerPageCommand,      &TGameShell::AboutCommand,
};
constexpr int kCommandCount = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

// Once a watched replay reaches its last step, its result line as quillane-sim prints it.
void NoteResult() {
  Game& g = G();
  TGameShell& f = *g.Shell;
  if (g.ResultFound || !f.WatchingReplay() || f.WatchFrame < f.WatchLast) return;
  HeadlessResult r;
  if (f.GameState == gsClear) r.Result = "clear";
  else if (f.GameState == gsLost) r.Result = "lost";
  else if (f.Player.Fallen) r.Result = "fell";
  r.Frames = f.WatchLast;
  r.Score = f.Player.Score;
  r.TimeLeft = f.TimeLeft;
  r.Clicks = f.ReplayRec.ClickCount;
  g.Result = ResultLine(r);
  if (!g.Result.empty() && g.Result.back() == '\n') g.Result.pop_back();
  g.ResultFound = true;
}

// A new play or replay begins: the last one's result line goes.
void ForgetResult() {
  G().Result.clear();
  G().ResultFound = false;
}

void AppendJson(std::string& out, const char* key, const std::string& text) {
  out += '"';
  out += key;
  out += "\":\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += "\",";
}

void AppendJson(std::string& out, const char* key, long value) {
  out += '"';
  out += key;
  out += "\":";
  out += std::to_string(value);
  out += ',';
}

}  // namespace

extern "C" {

// Keeps a built-in picture the page decoded (RGBA, width x height).
EMSCRIPTEN_KEEPALIVE void qw_add_picture(const char* name, int width, int height,
                                         const std::uint8_t* rgba) {
  G().Pictures.Add(name, width, height, rgba);
}

// Builds the game as start-up does; with a file (a link's record) it opens that
// instead of the opening logo. Answers 0 when a built-in picture is missing.
EMSCRIPTEN_KEEPALIVE int qw_start(int soundAvailable, const char* openFile) {
  Game& g = G();
  if (Ready()) return 1;
  for (const BuiltInPicture& picture : kBuiltInPictures)
    if (!g.Pictures.Has(picture.Name)) return 0;
  // The files in memory are made as on a desktop: Emscripten starts with every
  // permission masked, which would leave each new file unwritable after its first save.
  ::umask(022);
  g.Platform = std::make_unique<WebPlatform>(g.Pictures);
  g.Platform->SoundAvailable = soundAvailable != 0;
  g.Shell = std::make_unique<TGameShell>(*g.Platform);
  g.Platform->Attach(*g.Shell);
  g.Shell->StartUp(kAppDir, kSettingsPath);
  g.Platform->OpenRecords(kRecordsPath);
  g.Shell->ShowFirstFrame();
  // The page's folders in memory: links, saved replays and the player's files.
  for (const char* folder : {"/links", "/downloads", "/uploads"}) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  if (openFile != nullptr && openFile[0] != '\0') g.Shell->OpenAtStart(openFile);
  return 1;
}

// A stage or replay code from a link: played or watched at once, as a file named
// on the desktop game's command line is. Answers 0, or what is wrong with the
// code (CodeProblem), leaving the game as it was.
EMSCRIPTEN_KEEPALIVE int qw_open_code(const char* text) {
#if !QUILLANE_WEB_CODES
  // Built without the codes module: no text is a code.
  (void)text;
  return 2;
#else
  // Where a link's stage or replay is written to be opened as a file.
  constexpr const char* kLinkStage = "/links/link.qst";
  constexpr const char* kLinkReplay = "/links/link.qrp";
  if (!Ready()) return static_cast<int>(CodeProblem::Empty);
  DecodedCode decoded;
  const CodeProblem problem = DecodeCode(text != nullptr ? text : "", decoded);
  if (problem != CodeProblem::None) return static_cast<int>(problem);
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  std::size_t size = TReplayData::kSize;
  const char* path = kLinkReplay;
  if (decoded.Kind == CodeKind::Replay) {
    decoded.Record.Write(bytes);
  } else {
    decoded.Record.Stage.Write(std::span<std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
    size = TStageData::kSize;
    path = kLinkStage;
  }
  // The page's own file in memory: written plainly, read as any file of the player's.
  if (std::FILE* file = std::fopen(path, "wb")) {
    std::fwrite(bytes.data(), 1, size, file);
    std::fclose(file);
  }
  ForgetResult();
  G().Shell->OpenAtStart(path);
  return 0;
#endif
}

// A link whose code could not be read: the title without the opening logo.
EMSCRIPTEN_KEEPALIVE void qw_show_title() {
  if (!Ready()) return;
  G().Shell->ReturnToTitle();
  G().Shell->ShowTitle();
  G().Shell->ShowFrame();
}

// One call of the pump: a fast replay's extra steps, then the game's own step.
// Answers 1 when the game rests until the next input.
EMSCRIPTEN_KEEPALIVE int qw_tick() {
  if (!Ready()) return 1;
  Game& g = G();
  TGameShell& f = *g.Shell;
  if (f.TakesGameTime() && f.StepsPerFrame() > 1) {
    // As the desktop's fast replay, but one step at a time, so that the step that
    // ends the replay is the one whose result is read.
    const DrawingAndSoundOff quiet(f, false, f.WatchSpeed > 2);
    for (int i = 1; i < f.StepsPerFrame() && f.WatchingReplay(); ++i) {
      g.Platform->Clock().RunStep([&f] { f.ClockTick(); }, [&f] { f.WatchStep(); });
      NoteResult();
    }
  }
  const bool done = g.Platform->RunIdle();
  NoteResult();
  return done ? 1 : 0;
}

// The client picture, composed now: RGBA bytes, 371 x 381.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* qw_compose() {
  if (!Ready()) return nullptr;
  Game& g = G();
  g.Platform->SetCursor(g.CursorShown, g.CursorColumn, g.CursorRow);
  return g.Platform->ComposeClient();
}

// A mouse press (1 left, 2 right, 3 middle) at a pixel of the client picture.
EMSCRIPTEN_KEEPALIVE void qw_press(int button, int x, int y) {
  if (!Ready() || button < 1 || button > 3) return;
  const int fx = x - WebPlatform::kFieldLeft, fy = y - WebPlatform::kFieldTop;
  // The field's box is a pixel wider and higher than its frame, as on the desktop.
  if (fx < 0 || fy < 0 || fx > kFieldWidth || fy > kFieldHeight) return;
  G().CursorShown = false;
  G().Shell->PlayfieldPress(static_cast<TMouseButton>(button), fx, fy);
}

// The keyboard cursor: moved by the arrow keys (shown first if hidden), hidden by the mouse.
EMSCRIPTEN_KEEPALIVE void qw_cursor_move(int dx, int dy) {
  Game& g = G();
  if (g.CursorShown) {
    g.CursorColumn = std::clamp(g.CursorColumn + dx, 1, kFieldWidth / 32);
    g.CursorRow = std::clamp(g.CursorRow + dy, 1, kFieldHeight / 32);
  }
  g.CursorShown = true;
}

EMSCRIPTEN_KEEPALIVE void qw_cursor_hide() { G().CursorShown = false; }

// Z and X: the press a left or right click on the panel under the cursor makes.
EMSCRIPTEN_KEEPALIVE void qw_cursor_press(int button) {
  if (!Ready()) return;
  Game& g = G();
  g.CursorShown = true;
  g.Shell->PlayfieldPress(static_cast<TMouseButton>(button), 32 * (g.CursorColumn - 1) + 16,
                         32 * (g.CursorRow - 1) + 16);
}

// The pause key, and the replay keys while a replay is watched (see the page's key table).
EMSCRIPTEN_KEEPALIVE void qw_action(int action) {
  if (!Ready()) return;
  TGameShell& f = *G().Shell;
  switch (action) {
    case 1: f.PauseKey(); break;
    case 10: f.ToggleWatchPause(); break;
    case 11: f.StepWatchForward(); break;
    case 12: f.StepWatchBack(); break;
    case 13: f.SeekBySeconds(-5); break;
    case 14: f.SeekBySeconds(5); break;
    case 15: f.SeekReplay(1); break;
    case 16: f.SeekReplay(f.WatchLast); break;
    case 17: f.CycleWatchSpeed(true); break;
    case 18: f.CycleWatchSpeed(false); break;
    case 19: f.TakeOver(); break;
    default: break;
  }
  NoteResult();
}

// The page was shown again (1) or hidden (0): as the window's activation.
EMSCRIPTEN_KEEPALIVE void qw_activate(int active) {
  if (!Ready()) return;
  if (active) G().Shell->WindowActivated();
  else G().Shell->WindowDeactivated();
}

// --- menu commands and their answers

EMSCRIPTEN_KEEPALIVE void qw_answers_clear() { G().Answers.clear(); }

// An answer for the command about to run again: kind as Pending, ok, and a file or name.
EMSCRIPTEN_KEEPALIVE void qw_answer(int kind, int ok, const char* text) {
  Answer a;
  a.Kind = static_cast<Pending>(kind);
  a.Ok = ok != 0;
  a.Text = text != nullptr ? text : "";
  G().Answers.push_back(std::move(a));
}

// Runs a menu command with the answers given; answers what it left to ask (Pending).
EMSCRIPTEN_KEEPALIVE int qw_command(int command) {
  if (!Ready() || command < 0 || command >= kCommandCount) return 0;
  Game& g = G();
  g.Platform->BeginCommand(g.Answers);
  (g.Shell.get()->*kCommands[command])();
  const Pending pending = g.Platform->PendingAsk();
  // Reset, the two Loads, Game start, Title and Play begin something new.
  const bool begins = command <= 3 || command == 5 || command == 6;
  if (begins && pending == Pending::None) ForgetResult();
  g.Platform->BeginCommand({});
  return static_cast<int>(pending);
}

// The text of what the last command left to ask (the question, or the last name).
EMSCRIPTEN_KEEPALIVE const char* qw_pending_text() {
  return Ready() ? G().Platform->PendingText().c_str() : "";
}

// --- settings and view

EMSCRIPTEN_KEEPALIVE void qw_save_settings() {
  if (Ready()) G().Shell->WriteSettings();
}

EMSCRIPTEN_KEEPALIVE void qw_set_sound(int on) {
  if (Ready()) G().Shell->SetSoundOn(on != 0);
}

EMSCRIPTEN_KEEPALIVE void qw_set_language(int language) {
  if (Ready() && language >= 0 && language <= 2) G().Shell->View.Language = static_cast<TLanguage>(language);
}

EMSCRIPTEN_KEEPALIVE void qw_set_full_screen(int on) {
  if (Ready()) G().Shell->View.FullScreen = on != 0;
}

// The help page in the language the page shows.
EMSCRIPTEN_KEEPALIVE void qw_set_help_page(int japanese) {
  if (Ready()) G().Shell->HelpPage = japanese ? "help/help-ja.htm" : "help/help.htm";
}

// Ends the game as closing the window does: the settings are written.
EMSCRIPTEN_KEEPALIVE void qw_close() {
  if (Ready()) G().Shell->ShutDown();
}

// --- what the page reads back

// The state the page's menus, overlay and dialogs follow, as one JSON object.
EMSCRIPTEN_KEEPALIVE const char* qw_status() {
  Game& g = G();
  std::string& out = g.Scratch;
  out = "{";
  if (Ready()) {
    const TGameShell& f = *g.Shell;
    const WebPlatform& p = *g.Platform;
    AppendJson(out, "reset", p.MenuEnabled[0] ? 1 : 0);
    AppendJson(out, "replay", p.MenuEnabled[1] ? 1 : 0);
    AppendJson(out, "loadReplay", p.MenuEnabled[2] ? 1 : 0);
    AppendJson(out, "watching", f.WatchingReplay() ? 1 : 0);
    AppendJson(out, "watchPaused", f.WatchPaused ? 1 : 0);
    AppendJson(out, "watchSpeed", f.WatchSpeed);
    AppendJson(out, "watchFrame", f.WatchFrame);
    AppendJson(out, "watchLast", f.WatchLast);
    AppendJson(out, "state", f.GameState);
    AppendJson(out, "mode", f.GameMode);
    AppendJson(out, "running", f.Running ? 1 : 0);
    AppendJson(out, "paused", f.PlayerPaused ? 1 : 0);
    AppendJson(out, "sound", f.View.Sound ? 1 : 0);
    AppendJson(out, "language", static_cast<long>(f.View.Language));
    AppendJson(out, "fullScreen", f.View.FullScreen ? 1 : 0);
    AppendJson(out, "frameCount", f.FrameCount);
    AppendJson(out, "allClear", p.AllClearWanted ? 1 : 0);
    AppendJson(out, "about", p.AboutWanted ? 1 : 0);
    AppendJson(out, "quit", p.QuitWanted ? 1 : 0);
    AppendJson(out, "result", g.Result);
    if (p.GameEndedUntold) {
      AppendJson(out, "gameEndScore", p.LastGame.Score);
      AppendJson(out, "gameEndStage", p.LastGame.StageReached);
      AppendJson(out, "gameEndAllClear", p.LastGame.AllClear ? 1 : 0);
      AppendJson(out, "gameEndPlace", p.LastGamePlace);
    }
  }
  if (out.back() == ',') out.pop_back();
  out += '}';
  return out.c_str();
}

// The next notice to show ("info\n..." or "error\n..."), or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* qw_take_notice() {
  Game& g = G();
  g.Scratch.clear();
  if (Ready() && !g.Platform->Notices.empty()) {
    g.Scratch = g.Platform->Notices.front();
    g.Platform->Notices.pop_front();
  }
  return g.Scratch.c_str();
}

// The next address the game asked to open, or "".
EMSCRIPTEN_KEEPALIVE const char* qw_take_address() {
  Game& g = G();
  g.Scratch.clear();
  if (Ready() && !g.Platform->AddressesToOpen.empty()) {
    g.Scratch = g.Platform->AddressesToOpen.front();
    g.Platform->AddressesToOpen.erase(g.Platform->AddressesToOpen.begin());
  }
  return g.Scratch.c_str();
}

// The replay file the last Save wrote, for the page to download, or "".
EMSCRIPTEN_KEEPALIVE const char* qw_take_saved_replay() {
  Game& g = G();
  g.Scratch.clear();
  if (Ready()) std::swap(g.Scratch, g.Platform->SavedReplayPath);
  return g.Scratch.c_str();
}

// The text the game asked to copy to the clipboard, or "".
EMSCRIPTEN_KEEPALIVE const char* qw_take_copy() {
  Game& g = G();
  g.Scratch.clear();
  if (Ready()) std::swap(g.Scratch, g.Platform->TextToCopy);
  return g.Scratch.c_str();
}

// The page has shown the all-clear, About or the end: they are asked for no more.
EMSCRIPTEN_KEEPALIVE void qw_dialogs_shown() {
  if (!Ready()) return;
  G().Platform->AllClearWanted = false;
  G().Platform->AboutWanted = false;
  G().Platform->GameEndedUntold = false;
}

// The player's records for the page's records box, as one JSON object: for each
// of the thirty stages whether it was reached and cleared, the best score, the
// most time left and the fewest clicks (-1: none yet); and the ten best games.
EMSCRIPTEN_KEEPALIVE const char* qw_records() {
  Game& g = G();
  std::string& out = g.Scratch;
  out = "{\"stages\":[";
  if (Ready()) {
    const Records& records = g.Platform->PlayerRecords();
    for (int n = 1; n <= kLastStage; ++n) {
      std::array<std::uint8_t, TStageData::kSize> bytes{};
      if (ReadFirstBytes(g.Shell->StageFileName(n), bytes) != ReadResult::Ok) continue;
      TStageData stage;
      stage.Read(bytes);
      const StageRecord r = records.Find(stage);
      out += '{';
      AppendJson(out, "stage", n);
      AppendJson(out, "reached", r.Reached || n == 1 ? 1 : 0);
      AppendJson(out, "cleared", r.Cleared() ? 1 : 0);
      AppendJson(out, "score", r.Score.Value);
      AppendJson(out, "time", r.Time.Value);
      AppendJson(out, "clicks", r.Clicks.Value);
      out.back() = '}';
      out += ',';
    }
    if (out.back() == ',') out.pop_back();
    out += "],\"top\":[";
    for (const TopGame& game : records.TopTen()) {
      out += '{';
      AppendJson(out, "score", game.Score);
      AppendJson(out, "stage", game.Stage);
      AppendJson(out, "name", game.Name);
      AppendJson(out, "date", game.Date);
      out.back() = '}';
      out += ',';
    }
    if (out.back() == ',') out.pop_back();
    out += "]}";
  } else {
    out += "],\"top\":[]}";
  }
  return out.c_str();
}

}  // extern "C"
