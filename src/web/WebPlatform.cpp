// The browser edition's platform: clock, dialogs by asking again, sounds and the
// client picture.
#include "web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/GameShell.h"

namespace quillane {

// Plays a sound of the game by its file name through the page's Web Audio; 1 when it plays.
EM_JS(int, quillane_play_sound, (const char* name), {
  return Module.quillanePlaySound ? Module.quillanePlaySound(UTF8ToString(name)) : 0;
});

namespace {

// Picture names are kept in lower case, so Add, LoadPicture and Has match "Header" and "header" as
// the same picture.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The page's RGBA bytes must hold width * height * 4 values. Alpha is dropped, and a later Add
// under the same name, in any case, replaces the earlier picture.
void WebPictures::Add(std::string_view name, int width, int height, const std::uint8_t* rgba) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    Pixel* row = picture.Row(y);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
      row[x] = Rgb(p[0], p[1], p[2]);
    }
  }
  pictures_[Lower(name)] = std::move(picture);
}

// On a miss, out is left as it was.
bool WebPictures::LoadPicture(std::string_view name, Bitmap& out) {
  const auto found = pictures_.find(Lower(name));
  if (found == pictures_.end()) return false;
  out = found->second;
  return true;
}

bool WebPictures::Has(std::string_view name) const { return pictures_.count(Lower(name)) != 0; }

// The client picture and its RGBA copy are sized once here; each ComposeClient reuses both
// buffers.
WebPlatform::WebPlatform(PictureSource& pictures) : pictures_(pictures) {
  client_.SetSize(kClientWidth, kClientHeight, kBlack);
  rgba_.resize(static_cast<std::size_t>(kClientWidth) * kClientHeight * 4);
  pictures_.LoadPicture("header", header_);
}

void WebPlatform::Attach(TGameShell& shell) { shell_ = &shell; }

// done starts true and IdleStep may clear it. When game time runs, the step goes through the clock
// together with ClockTick; otherwise IdleStep runs alone.
bool WebPlatform::RunIdle() {
  bool done = true;
  if (shell_->TakesGameTime())
    clock_.RunStep([this] { shell_->ClockTick(); }, [this, &done] { shell_->IdleStep(done); });
  else
    shell_->IdleStep(done);
  return done;
}

// ---------------------------------------------------------------------------
// Commands with dialogs

void WebPlatform::BeginCommand(std::vector<Answer> answers) {
  // Each command run starts with nothing pending, so a stale question from an earlier run cannot
  // leak into this one.
  answers_ = std::move(answers);
  pending_ = Pending::None;
  pendingText_.clear();
}

// True while an unused answer to a question remains, which means the command is still replaying
// steps it already made before.
bool WebPlatform::QuestionsAhead() const {
  return std::any_of(answers_.begin(), answers_.end(),
                     [](const Answer& a) { return a.Kind == Pending::Question && !a.Used; });
}

// Answers are taken in order and each is used once. For file dialogs, stage and replay answers
// stand in for each other: with answers [Question, OpenStage "/uploads/a.qst"], an OpenReplay ask
// takes the stage file.
std::optional<Answer> WebPlatform::NextAnswer(Pending kind, const std::string& text) {
  const bool file = kind == Pending::OpenStage || kind == Pending::OpenReplay;
  for (Answer& a : answers_) {
    const bool fits = a.Kind == kind || (file && (a.Kind == Pending::OpenStage || a.Kind == Pending::OpenReplay));
    if (fits && !a.Used) {
      a.Used = true;
      return a;
    }
  }
  // Only the first thing left unanswered is asked: what follows it depends on its answer.
  if (pending_ == Pending::None) {
    // Records only the first ask that found no answer. Later asks still get nullopt but leave
    // pending_ and pendingText_ alone.
    pending_ = kind;
    pendingText_ = text;
  }
  return std::nullopt;
}

bool WebPlatform::AskQuestion(const std::string& text) {
  const auto answer = NextAnswer(Pending::Question, text);
  // An unanswered question counts as "no".
  return answer && answer->Ok;
}

std::optional<std::string> WebPlatform::ChooseFile(FileDialog dialog, const std::string&) {
  // Saving never asks. Each save goes to the same file, which replaces the last one, and its path
  // is kept until qw_take_saved_replay swaps it out.
  if (dialog == FileDialog::SaveReplay) {
    // The browser asks where downloads go: the record is written here first.
    SavedReplayPath = std::string(kSaveFolder) + "quillane.qrp";
    return SavedReplayPath;
  }
  const auto answer =
      NextAnswer(dialog == FileDialog::OpenStage ? Pending::OpenStage : Pending::OpenReplay, "");
  // A cancelled answer (Ok false) and a missing one both give no file.
  if (!answer || !answer->Ok) return std::nullopt;
  return answer->Text;
}

std::optional<std::string> WebPlatform::AskPlayerName(const std::string& lastName) {
  const auto answer = NextAnswer(Pending::PlayerName, lastName);
  if (!answer || !answer->Ok) return std::nullopt;
  return answer->Text;
}

// The flags are ignored. While the command is being replayed, success is reported without sound,
// so a cue is heard only once.
bool WebPlatform::PlayFile(const char* name, std::uint16_t) {
  // A command asked again replays the cues it made before its question: only
  // what follows the newest answer is heard.
  if (QuestionsAhead()) return SoundAvailable;
  return SoundAvailable && quillane_play_sound(name) != 0;
}

// ---------------------------------------------------------------------------
// The client picture

void WebPlatform::DrawLabel(TBitmapLabel& label) {
  // The picture is drawn into the output rectangle by nearest pixel. A glyph strip 10 wide drawn
  // into 20 pixels reads source columns 0,0,1,1,… because x * pw / w rounds down. Pixels outside
  // the client are skipped.
  if (!label.Visible) return;
  const LabelPaint made = label.Paint();
  if (made.Picture.Empty() || made.Output.Width() <= 0 || made.Output.Height() <= 0) return;
  // The glyphs are drawn scaled into their output rectangle, whole pixels only.
  const int w = made.Output.Width(), h = made.Output.Height();
  const int pw = made.Picture.Width(), ph = made.Picture.Height();
  for (int y = 0; y < h; ++y) {
    const int cy = label.Top + made.Output.Top + y;
    if (cy < 0 || cy >= kClientHeight) continue;
    const Pixel* src = made.Picture.Row(y * ph / h);
    Pixel* dst = client_.Row(cy);
    for (int x = 0; x < w; ++x) {
      const int cx = label.Left + made.Output.Left + x;
      if (cx >= 0 && cx < kClientWidth) dst[cx] = src[x * pw / w];
    }
  }
}

const std::uint8_t* WebPlatform::ComposeClient() {
  // The order sets what lies on top: black, then the header, labels and symbols, then the field
  // frame. The keyboard cursor comes last, over everything.
  client_.Fill(kBlack);
  CopyRect(client_, 24, 8, header_, 0, 0, header_.Width(), header_.Height());
  if (shell_ != nullptr) {
    TStatusPanel& status = shell_->Status;
    for (TBitmapLabel* label : {&status.HiScoreLab, &status.ScoreLab, &status.LifeLab,
                                &status.TimeLab, &status.StageLab})
      DrawLabel(*label);
    // Runs before symbols_ is copied, so the copy shows the symbols as they are now.
    shell_->PaintSymbols();
  }
  CopyRect(client_, 232, 8, symbols_, 0, 0, symbols_.Width(), symbols_.Height());
  if (frame_ != nullptr)
    CopyRect(client_, kFieldLeft, kFieldTop, *frame_, 0, 0, frame_->Width(), frame_->Height());
  if (cursorShown_) {
    // Yellow with a dark inner edge, so that it shows on light and dark panels alike.
    const int x = kFieldLeft + 32 * (cursorColumn_ - 1), y = kFieldTop + 32 * (cursorRow_ - 1);
    const Pixel yellow = Rgb(255, 224, 0), dark = Rgb(40, 24, 0);
    client_.Fill({x, y, x + 32, y + 2}, yellow);
    client_.Fill({x, y + 30, x + 32, y + 32}, yellow);
    client_.Fill({x, y + 2, x + 2, y + 30}, yellow);
    client_.Fill({x + 30, y + 2, x + 32, y + 30}, yellow);
    client_.Fill({x + 2, y + 2, x + 30, y + 3}, dark);
    client_.Fill({x + 2, y + 28, x + 30, y + 29}, dark);
    client_.Fill({x + 2, y + 3, x + 3, y + 28}, dark);
    client_.Fill({x + 28, y + 3, x + 29, y + 28}, dark);
  }
  // 0xAARRGGBB to the canvas's R, G, B, A bytes.
  const Pixel* from = client_.Data();
  std::uint8_t* to = rgba_.data();
  const std::size_t count = static_cast<std::size_t>(kClientWidth) * kClientHeight;
  // For example, 0xFF12AB34 becomes the bytes 0x12, 0xAB, 0x34, 0xFF. Alpha is always written
  // opaque, whatever the pixel held.
  for (std::size_t i = 0; i < count; ++i, to += 4) {
    const Pixel p = from[i];
    to[0] = static_cast<std::uint8_t>(p >> 16);
    to[1] = static_cast<std::uint8_t>(p >> 8);
    to[2] = static_cast<std::uint8_t>(p);
    to[3] = 0xFF;
  }
  return rgba_.data();
}


// ---------------------------------------------------------------------------
// The player's records

void WebPlatform::OpenRecords(const std::string& file) {
  // An empty reason means the records opened. Otherwise an error naming the file and the reason is
  // shown.
  const std::string reason = progress_.Open(file, "");
  if (!reason.empty())
    ShowError("記録ファイルを読み込めません。このファイルはそのままにし、今回の記録は保存しません:\n" + file + "\n" + reason);
}

void WebPlatform::KeepPlay(const TReplayData& play, const KeptPlayInfo& info) {
  progress_.PlayEnded(play, info, LocalDateNow());
  TellProgressProblems();
}

void WebPlatform::StageReached(const TStageData& stage, int stageNo) {
  progress_.StageReached(stage, stageNo);
  TellProgressProblems();
}

void WebPlatform::GameEnded(const GameSummary& summary) {
  // GameEndedUntold stays set until the page calls qw_dialogs_shown, so qw_status keeps reporting
  // this game's end until then.
  LastGamePlace = progress_.GameEnded(summary, LocalDateNow());
  LastGame = summary;
  GameEndedUntold = true;
  TellProgressProblems();
}

void WebPlatform::TellProgressProblems() {
  // The game goes on; the page's log says what could not be kept.
  const std::string problems = progress_.TakeProblems();
  // Problems go to standard output, which the page's log shows. Nothing is shown to the player.
  if (!problems.empty()) std::printf("quillane: %s", problems.c_str());
}

}  // namespace quillane
