// TForm1: start-up and shut-down, the frame pump's handlers, the frame step
// state machine and the composition of every frame.
#include "app/Main1.h"

#include "app/Addresses.h"
#include "ui/FieldDraw.h"

namespace quillane {

// Only binds the platform. All loading and state set-up waits for FormCreate.
TForm1::TForm1(Platform& platform) : P(platform) {}

TForm1::~TForm1() = default;

// ---------------------------------------------------------------------------
// Start-up and shut-down

void TForm1::FormCreate(const std::string& appDir, const std::string& settingsPath) {
  // Sound path: Wave1 writes to SoundSwitch, which forwards to the platform. Clearing
  // SoundSwitch.On is how AppIdle mutes fast replays without touching Wave1.
  SoundSwitch.Out = &P;
  Wave1.Output = &SoundSwitch;
  Wave1.Options = woNoDefault;
  Wave1.SetResourceType("WAVE");
  // 1.
  Wave1.WhereWave = wwInFile;
  Wave1.SetWaveName("RIVUZI.wav");
  // 2.-6.
  PlayerSpeed = 2.0;
  TitleBmp = LoadBuiltInPicture(P, "title1");
  FieldRect = {0, 0, kFieldWidth, kFieldHeight};
  FrameBmp.SetSize(kFieldWidth, kFieldHeight);
  FieldBmp.SetSize(kFieldWidth, kFieldHeight);
  PanelSheet = LoadBuiltInPicture(P, "y11");
  // 7. The opening shows the maker's logo on empty panels.
  FillLogoField(Stage.Map);
  DrawField(FrameBmp, PanelSheet, Stage.Map);
  // 8. Sprite sheets.
  EnemySprites[1] = std::make_unique<TSpriter>(FrameBmp, P, "MOE1.bmp", 32, 32, 17);
  EnemySprites[2] = std::make_unique<TSpriter>(FrameBmp, P, "MOE2.bmp", 32, 32, 17);
  EnemySprites[3] = std::make_unique<TSpriter>(FrameBmp, P, "MOE3.bmp", 32, 32, 17);
  PlayerSprites = std::make_unique<TSpriter>(FrameBmp, P, "ororo1.bmp", 32, 32, 32);
  LogoSprites = std::make_unique<TSpriter>(FrameBmp, P, "logosF.bmp", 200, 24, 5);
  GameOverSprite = std::make_unique<TSpriter>(FrameBmp, P, "logosF1.bmp", 300, 24, 1);
  SmallLogoSprites = std::make_unique<TSpriter>(FrameBmp, P, "smllogos.bmp", 144, 16, 2);
  // 9.-11.
  AppDir = appDir;
  SettingsPath = settingsPath;
  // The returned names are discarded. Only the side effects of calling for every stage up to
  // kLastStage + 1 and for demos 1 to 5 matter here.
  for (int n = 1; n <= kLastStage + 1; ++n) StageFileName(n);
  for (int n = 1; n <= 5; ++n) DemoFileName(n);
  // Room for any path, so that a demonstration that names its file as the current
  // one inside a frame step allocates nothing.
  CurrentFile.reserve(4096);
  Status.InitLabels(P, &P);
  // created_ is set only after the whole start-up has finished, so FormDestroy does nothing if
  // creation never finished.
  StartWorld(true);
  created_ = true;
}

// Unlike FormCreate, this keeps the loaded pictures and sprites. StartWorld(false) then resets the
// status symbols rather than building the status panel again.
void TForm1::Restart(const std::string& settingsPath) {
  // Everything a run changes goes back to what the constructor gave it.
  Stage = TStageData{};
  ReplayRec = TReplayData{};
  StartMap = TMap{};
  Player = TLife{};
  for (TLifeEnemy& e : Enemies) e = TLifeEnemy{};
  CurrentFile.clear();
  LivePlay = LivePlayEnded = HaveLastPlay = KeepPending = false;
  LastPlay = TReplayData{};
  LastPlayEnd = PlayEnd::Clear;
  LastPlayStageNo = 0;
  CreaturesPlaced = PanelChanged = false;
  ClickedX = ClickedY = 0;
  Path1.clear();
  Path2.clear();
  Path3.clear();
  PlayerNameSetting.clear();
  WindowLeft = WindowTop = 0;
  SettingsAtStart = SettingsValues{};
  SettingsPath = settingsPath;
  // The opening picture, as start-up draws it.
  FillLogoField(Stage.Map);
  if (Drawing) DrawField(FrameBmp, PanelSheet, Stage.Map);
  StartWorld(false);
}

void TForm1::StartWorld(bool firstTime) {
  Wave1.SetWaveName("RIVUZI.wav");
  PlayerSpeed = 2.0;
  StateWatch.Reset();
  BonusWatch.Reset();
  // The player is created at (-100, -100), off the field, until a stage places it.
  Player.Create(this, -100, -100, PlayerSpeed);
  for (int i = 1; i <= kMaxEnemies; ++i) Enemies[i].Create(this, 0, 0, 1);
  ReadSettings();
  // A save killed halfway may have left a temporary of ours beside its file.
  if (!SettingsPath.empty()) RemoveStaleTemporaries(FolderOf(SettingsPath));
  if (!Path3.empty()) RemoveStaleTemporaries(Path3);
  // 14.-16.
  Player.PlayCue(1);
  P.MoveWindow(WindowLeft, WindowTop);
  // 17.
  StageNo = 1;
  // Start state: title mode in the opening state, with Reset and Replay disabled and Load enabled.
  GameMode = gmTitle;
  GameState = gsOpening;
  Running = true;
  Playing = Replaying = DemoHeld = false;
  DemoNo = 0;
  FrameCount = 0;
  TimeLeft = 0;
  TimeLimited = false;
  P.SetMenuEnabled(MenuItem::Reset1, false);
  P.SetMenuEnabled(MenuItem::Replay2, false);
  P.SetMenuEnabled(MenuItem::Load2, true);
  // 19.
  if (firstTime)
    Status.InitStatusPanel(P, &P);
  else
    Status.ResetSymbols();
  Status.ShowStage(0);
  Status.ShowHiScore(Player.HiScore);
  SuperURL.Opener = &P;
}

// Clearing created_ makes a second call a no-op. The ended play is kept before the settings are
// written.
void TForm1::FormDestroy() {
  if (!created_) return;
  KeepEndedPlay();
  if (Playing) FreezeCreatures();
  Playing = false;
  WriteSettings();
  Status.FreeStatusPanel();
  created_ = false;
}

// ---------------------------------------------------------------------------
// The frame pump

void TForm1::AppIdle(bool& done) {
  // done = true lets the caller stop calling until something else wakes it. done = false asks for
  // the next frame at once.
  if (WatchingReplay() && WatchPaused) {
    // A paused replay rests until a key moves it.
    done = true;
    return;
  }
  if (Running) {
    const std::uint32_t t0 = P.TickCount();
    if (WatchingReplay()) {
      ++WatchFrame;
      const bool sound = SoundSwitch.On;
      // Above speed 2 this frame plays silently. The previous switch state is restored right
      // after, so a user's mute survives.
      if (WatchSpeed > 2) SoundSwitch.On = false;
      PaintBox1Paint();
      SoundSwitch.On = sound;
    } else {
      PaintBox1Paint();
    }
    KeepEndedPlay();
    // The unsigned difference stays correct across a TickCount wraparound. Waiting the rest of
    // kFramePeriod keeps each running frame at least one period long.
    const std::uint32_t elapsed = P.TickCount() - t0;
    if (elapsed < kFramePeriod) P.PumpWait(kFramePeriod - elapsed);
    done = false;
  } else {
    PaintBox1Paint();
    KeepEndedPlay();
    done = true;
  }
}

void TForm1::AppActivate() {
  // Only a pause the player did not choose ends on reactivation. Playing resumes only if the game
  // was in gsPlay.
  if (PlayerPaused) return;  // the player's own pause outlasts a change of window
  DemoHeld = false;
  Running = true;
  if (GameState == gsPlay) Playing = true;
}

void TForm1::AppDeactivate() {
  // Losing focus on the title stops any demonstration and holds the next one. In play, the pause
  // sign is drawn and shown at once.
  if (GameMode == gmTitle) {
    Playing = false;
    GameState = gsTitle;
    DemoHeld = true;
    StateWatch.Reset();
    Player.ResetScoreBoard();
    RefreshStatus();
  }
  if (GameState == gsPlay) {
    Playing = false;
    DrawSign(*LogoSprites, lgPause, kSignX, kSignY);
    PaintBox1Paint();
  }
  if (GameState == gsPlay || GameState == gsTitle) Running = false;
}

void TForm1::WMTimer() {
  // One decrement per timer message while playing, except after a clear. WrapAdd is used so the
  // count wraps rather than overflowing.
  if (Playing && GameState != gsClear) {
    TimeLeft = WrapAdd(TimeLeft, -1);
    Status.ShowTime(TimeLeft);
  }
}

// ---------------------------------------------------------------------------
// The frame step

void TForm1::RefreshStatus() {
  // Shows one less than TimeLeft, matching the display after the first timer tick.
  Status.ShowTime(WrapAdd(TimeLeft, -1));
  Status.ResetSymbols();
  Status.ShowStage(GameMode == gmGame ? StageNo : 0);
}

void TForm1::ActivateCreatures() {
  Player.Active = true;
  for (int i = 1; i <= kMaxEnemies; ++i) Enemies[i].Active = true;
}

void TForm1::FreezeCreatures() {
  Player.Active = false;
  for (int i = 1; i <= kMaxEnemies; ++i) Enemies[i].Active = false;
}

bool TForm1::PlayerCaught() const {
  // A fallen player cannot be caught, and fallen or erased enemies never catch.
  if (Player.Fallen) return false;
  for (int i = 1; i <= EnemyCount(); ++i) {
    const TLifeEnemy& e = Enemies[i];
    if (!e.Fallen && !e.Erased && IsTouching(Player, e)) return true;
  }
  return false;
}

void TForm1::EndDemonstration() {
  StateWatch.Reset();
  Playing = false;
  GameState = gsTitle;
  Player.ResetScoreBoard();
  RefreshStatus();
}

void TForm1::PaintBox1Paint() {
  // One time reading serves every stopwatch check in this frame. The dying branch alone renews it
  // after its 500 ms wait, so the wait counts as passed time.
  std::uint32_t now = P.TickCount();
  if (Playing) {
    // 1.-3.
    FrameCount = WrapAdd(FrameCount, 1);
    // Replayed input is applied before the frame is composed and the creatures move.
    if (Replaying) ReplayStep();
    ComposePlayfield();
    // 4. Clear.
    if (Player.CheckClear()) {
      Player.Active = false;
      for (int i = 1; i <= kMaxEnemies; ++i) {
        Enemies[i].Active = false;
        Enemies[i].Erased = true;
      }
      ReplayRec.ClicksAtEnd = ReplayRec.ClickCount;
      Replaying = false;
      GameState = gsClear;
      // A live play is ended only once, and the clear is its first ending.
      if (LivePlay && !LivePlayEnded) EndLivePlay(PlayEnd::Clear);
    }
    // 5. Fall.
    if (Player.Fallen) {
      if (LivePlay && !LivePlayEnded) EndLivePlay(PlayEnd::Fell);
      P.StopTimer();
      // The fall is shown for 1000 ms on StateWatch before a life is taken or the demonstration
      // ends.
      if (StateWatch.Passed(now, 1000)) {
        if (GameMode == gmGame) {
          Player.Lives = static_cast<std::uint8_t>(Player.Lives - 1);
          Status.ShowLives(Player.Lives);
          if (Player.Lives > 0) {
            GotoStage(StageNo);
          } else {
            StateWatch.Reset();
            GameState = gsFallGameOver;
          }
        } else if (GameMode == gmTitle) {
          EndDemonstration();
        }
      }
    }
    // 6.
    if (GameState == gsFallGameOver) {
      // Clearing Fallen keeps the fall branch from running again on every game-over frame.
      Player.Fallen = false;
      DrawSign(*GameOverSprite, 0, kGameOverX, kGameOverY);
      if (StateWatch.Passed(now, 4000)) {
        StateWatch.Reset();
        Playing = false;
        GameMode = gmTitle;
        GameState = gsGameOver;
      }
    }
    // 7.
    if (GameState == gsClear) {
      DrawSign(*LogoSprites, lgClear, kSignX, kSignY);
      if (BonusWatch.Passed(now, 1800)) {
        Player.CheckExtraLife();
        Status.ShowLives(Player.Lives);
      }
      if (StateWatch.Passed(now, 3200)) {
        // Worked example: with SeriesLast 10, stage 10 advances to 11, and from then on StageNo
        // stays 11.
        if (StageNo <= SeriesLast) ++StageNo;
        if (GameMode == gmGame) {
          BonusWatch.Reset();
          GotoStage(StageNo);
        } else if (GameMode == gmTitle) {
          EndDemonstration();
        }
      }
    }
    // 8.
    if (GameState == gsReady) {
      DrawSign(*LogoSprites, lgReady, kSignX, kSignY);
      // Creatures are frozen on every ready frame, so the Update calls below leave them still
      // until the 1000 ms pass.
      FreezeCreatures();
      if (StateWatch.Passed(now, 1000)) {
        ActivateCreatures();
        StateWatch.Reset();
        GameState = gsGo;
        P.StartTimer();
        // The frame count restarts at go, so play frames count from the moment creatures move.
        FrameCount = 0;
        Player.PlayCue(9);
      }
    }
    // 9.
    if (GameState == gsGo) {
      DrawSign(*LogoSprites, lgGo, kSignX, kSignY);
      if (StateWatch.Passed(now, 1200)) {
        GameState = gsPlay;
        StateWatch.Reset();
      }
    }
    // 10. Move.
    Player.Update(Stage.Map);
    for (int i = 1; i <= EnemyCount(); ++i) Enemies[i].Update(Stage.Map);
    // 11. Loss.
    const bool caught = PlayerCaught();
    if (caught || (TimeLimited && TimeLeft <= 0)) {
      // A loss found in the frame of a clear wins over it.
      if (LivePlay && (!LivePlayEnded || LastPlayEnd == PlayEnd::Clear))
        EndLivePlay(caught ? PlayEnd::Caught : PlayEnd::TimeUp);
      P.StopTimer();
      Playing = false;
      GameState = gsDying;
      ComposePlayfield();
      // Frame 21 starts the dying animation. Each later non-playing frame draws the current frame
      // and then advances it, so frames 21 to 31 are shown before gsLost.
      Player.Frame = 21;
      Player.PlayCue(1);
    }
    // 12.-14.
    FrameCount = WrapAdd(FrameCount, 1);
    if (GameMode == gmTitle && GameState == gsPlay)
      DrawSign(*SmallLogoSprites, slDemonstration, kMarkX, kMarkY);
    else if (Replaying)
      DrawSign(*SmallLogoSprites, slReplay, kMarkX, kMarkY);
    ShowFrame();
    return;
  }

  // Not playing.
  P.ProcessEvents();
  if (GameState == gsDying) {
    ReplayRec.ClicksAtEnd = ReplayRec.ClickCount;
    ComposeDyingFrame();
    // The second dying frame plays cue 5 and holds the picture for 500 ms.
    if (Player.Frame == 22) {
      Player.PlayCue(5);
      P.PumpWait(500);
      now = P.TickCount();
    }
    Player.Frame = static_cast<std::uint8_t>(Player.Frame + 1);
    if (Player.Frame >= 32) {
      GameState = gsLost;
      Player.Frame = 31;
    }
  }
  if (GameState == gsLost) {
    // The time-up sign is drawn only when TimeLeft is exactly 0, not when it is negative.
    if (TimeLeft == 0) DrawSign(*LogoSprites, lgTimeUp, kSignX, kSignY);
    if (StateWatch.Passed(now, 1000)) {
      ComposePlayfield();
      if (GameMode == gmGame) {
        // Lives never go below zero here.
        if (Player.Lives != 0) Player.Lives = static_cast<std::uint8_t>(Player.Lives - 1);
        Status.ShowLives(Player.Lives);
        if (Player.Lives > 0) {
          GotoStage(StageNo);
        } else {
          StateWatch.Reset();
          Playing = false;
          GameState = gsGameOver;
        }
      } else if (GameMode == gmTitle) {
        EndDemonstration();
      }
    }
  }
  if (GameState == gsOpening) {
    // The logo field is redrawn every opening frame. After 2500 ms the title replaces it.
    FillLogoField(Stage.Map);
    if (Drawing) DrawField(FieldBmp, PanelSheet, Stage.Map);
    if (StateWatch.Passed(now, 2500)) {
      GameState = gsTitle;
      ShowTitle();
      StateWatch.Reset();
    }
  }
  if (GameState == gsTitle) {
    P.SetMenuEnabled(MenuItem::Replay2, false);
    P.SetMenuEnabled(MenuItem::Load2, true);
    GameMode = gmTitle;
    Player.ResetScoreBoard();
    ShowTitle();
    // Every 10000 ms on the title a demonstration starts, unless AppDeactivate has held them.
    if (StateWatch.Passed(now, 10000)) {
      StateWatch.Reset();
      if (!DemoHeld) StartNextDemo();
    }
  }
  if (GameState == gsGameOver) {
    DrawSign(*GameOverSprite, 0, kGameOverX, kGameOverY);
    if (StateWatch.Passed(now, 4000)) {
      StateWatch.Reset();
      GameMode = gmTitle;
      GameState = gsTitle;
      RefreshStatus();
    }
  }
  ShowFrame();
}

// ---------------------------------------------------------------------------
// Frame composition

void TForm1::DrawEnemy(const TLifeEnemy& enemy) {
  // Kinds outside 1 to 3 use sheet 1.
  const int sheet = enemy.Kind >= 1 && enemy.Kind <= 3 ? enemy.Kind : 1;  // other kinds look green
  EnemySprites[sheet]->Draw(enemy.Frame, enemy.PixelX, enemy.PixelY);
}

void TForm1::DrawCreatures() {
  PlayerSprites->Draw(Player.Frame, Player.PixelX, Player.PixelY);
  // Lower enemies cover higher ones; equal heights in slot order; off-field rows are not drawn.
  const int count = EnemyCount();
  // Rows are scanned from y = 0 to kFieldHeight inclusive, so an enemy with a negative PixelY or
  // one above kFieldHeight is skipped.
  for (int y = 0; y <= kFieldHeight; ++y)
    for (int i = 1; i <= count; ++i)
      if (Enemies[i].PixelY == y) DrawEnemy(Enemies[i]);
}

void TForm1::ComposePlayfield() {
  // With drawing off, the game state still advances but no pixels change. Headless runs rely on
  // this.
  if (!Drawing) return;
  CopyWhole(FrameBmp, FieldBmp);
  DrawCreatures();
}

void TForm1::ComposeDyingFrame() {
  if (!Drawing) return;
  CopyWhole(FrameBmp, FieldBmp);
  // While dying, enemies are drawn in slot order and the player last, so the player stays on top.
  for (int i = 1; i <= EnemyCount(); ++i) DrawEnemy(Enemies[i]);
  PlayerSprites->Draw(Player.Frame, Player.PixelX, Player.PixelY);
}

// ---------------------------------------------------------------------------
// The About menu

void TForm1::HelpClick() {
  SuperURL.URL = AppDir + HelpPage;
  SuperURL.Click();
}

void TForm1::QuillaneClick() {
  SuperURL.URL = address::kHomePage;
  SuperURL.Click();
}

void TForm1::MailClick() {
  SuperURL.URL = std::string("mailto:") + address::kSupportMail + "?subject=QuillaneUserSupport";
  SuperURL.Click();
}

void TForm1::WexleyClick() {
  SuperURL.URL = address::kMakerPage;
  SuperURL.Click();
}

void TForm1::VersionClick() { P.ShowAbout(); }

void TForm1::DrawCell(int x, int y) {
  // The cell is redrawn in FieldBmp, the background, which reaches the screen when the next
  // composition copies it into FrameBmp.
  if (Drawing) quillane::DrawCell(FieldBmp, PanelSheet, Stage.Map, x, y);
}

void TForm1::DrawAllCells() {
  if (Drawing) quillane::DrawAllCells(FieldBmp, PanelSheet, Stage.Map);
}

}  // namespace quillane
