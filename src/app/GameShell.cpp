// TGameShell: start-up and shut-down, the frame pump's handlers, the frame step
// state machine and the composition of every frame.
#include "app/GameShell.h"

#include "app/Addresses.h"
#include "ui/FieldDraw.h"

namespace quillane {

TGameShell::TGameShell(Platform& platform) : P(platform) {}

TGameShell::~TGameShell() = default;

// ---------------------------------------------------------------------------
// Start-up and shut-down

void TGameShell::StartUp(const std::string& appDir, const std::string& settingsPath) {
  SoundSwitch.Out = &P;
  Sounds.Output = &SoundSwitch;
  Sounds.Options = woNoDefault;
  Sounds.SetResourceType("WAVE");
  // The click sound is the sound component's own name.
  Sounds.WhereWave = wwInFile;
  Sounds.SetWaveName("RIVUZI.wav");
  // The creature's speed, the frame and field pictures, the panel sheet.
  PlayerSpeed = 2.0;
  FieldRect = {0, 0, kFieldWidth, kFieldHeight};
  FrameBmp.SetSize(kFieldWidth, kFieldHeight);
  FieldBmp.SetSize(kFieldWidth, kFieldHeight);
  PanelSheet = LoadBuiltInPicture(P, "y11");
  // The opening shows the maker's logo on empty panels.
  FillLogoField(Stage.Map);
  DrawField(FrameBmp, PanelSheet, Stage.Map);
  FrameDrawnWhole();
  if (!DeferLaterPictures) LoadLaterPictures();
  // Folders and the files of the stages and demonstrations.
  AppDir = appDir;
  SettingsPath = settingsPath;
  for (int n = 1; n <= kLastStage + 1; ++n) StageFileName(n);
  for (int n = 1; n <= 5; ++n) DemoFileName(n);
  // Room for any path, so that a demonstration that names its file as the current
  // one inside a frame step allocates nothing.
  CurrentFile.reserve(4096);
  Status.InitLabels(P, &P);
  StartWorld(true);
  created_ = true;
}

void TGameShell::LoadLaterPictures() {
  LoadCreatureSheets();
  LoadSignsAndTitle();
}

void TGameShell::LoadCreatureSheets() {
  if (PlayerSprites) return;
  EnemySprites[1] = std::make_unique<TSpriter>(FrameBmp, P, "MOE1.bmp", 32, 32, 17);
  EnemySprites[2] = std::make_unique<TSpriter>(FrameBmp, P, "MOE2.bmp", 32, 32, 17);
  EnemySprites[3] = std::make_unique<TSpriter>(FrameBmp, P, "MOE3.bmp", 32, 32, 17);
  // The last made: the one LoadCreatureSheets asks after.
  PlayerSprites = std::make_unique<TSpriter>(FrameBmp, P, "ororo1.bmp", 32, 32, 32);
}

void TGameShell::LoadSignsAndTitle() {
  if (SmallLogoSprites) return;
  LogoSprites = std::make_unique<TSpriter>(FrameBmp, P, "logosF.bmp", 200, 24, 5);
  GameOverSprite = std::make_unique<TSpriter>(FrameBmp, P, "logosF1.bmp", 300, 24, 1);
  TitleBmp = LoadBuiltInPicture(P, "title1");
  // The last made: the one LoadSignsAndTitle asks after.
  SmallLogoSprites = std::make_unique<TSpriter>(FrameBmp, P, "smllogos.bmp", 144, 16, 2);
}

void TGameShell::Restart(const std::string& settingsPath) {
  // Everything a run changes goes back to what the constructor gave it.
  static_cast<TPlayState&>(*this) = TPlayState{};
  CurrentFile.clear();
  HaveLastPlay = KeepPending = false;
  LastPlay = TReplayData{};
  LastPlayEnd = PlayEnd::Clear;
  LastPlayStageNo = 0;
  StageFolder.clear();
  ReplayFolder.clear();
  SaveFolder.clear();
  PlayerNameSetting.clear();
  WindowLeft = WindowTop = 0;
  SettingsAtStart = SettingsValues{};
  SettingsPath = settingsPath;
  // The opening picture, as start-up draws it.
  FillLogoField(Stage.Map);
  if (Drawing) {
    DrawField(FrameBmp, PanelSheet, Stage.Map);
    FrameDrawnWhole();
  }
  StartWorld(false);
}

void TGameShell::StartWorld(bool firstTime) {
  Sounds.SetWaveName("RIVUZI.wav");
  PlayerSpeed = 2.0;
  StateWatch.Reset();
  BonusWatch.Reset();
  Player.Create(this, -100, -100, PlayerSpeed);
  for (int i = 1; i <= kMaxEnemies; ++i) Enemies[i].Create(this, 0, 0, 1);
  ReadSettings();
  // A save killed halfway may have left a temporary of ours beside its file.
  if (!SettingsPath.empty()) RemoveStaleTemporaries(FolderOf(SettingsPath));
  if (!SaveFolder.empty()) RemoveStaleTemporaries(SaveFolder);
  // The start-up chime, and the window where the settings put it.
  Player.PlayCue(Cue::Chime);
  P.MoveWindow(WindowLeft, WindowTop);
  // The opening of the title mode.
  StageNo = 1;
  GameMode = gmTitle;
  GameState = gsOpening;
  Running = true;
  Playing = Replaying = DemoHeld = false;
  DemoNo = 0;
  FrameCount = 0;
  TimeLeft = 0;
  TimeLimited = false;
  P.SetMenuEnabled(MenuItem::ResetStage, false);
  P.SetMenuEnabled(MenuItem::PlayReplay, false);
  P.SetMenuEnabled(MenuItem::LoadReplay, true);
  // The status panel.
  if (firstTime)
    Status.InitStatusPanel(P, &P);
  else
    Status.ResetSymbols();
  Status.ShowStage(0);
  Status.ShowHiScore(Player.HiScore);
  LinkOpener.Opener = &P;
}

void TGameShell::ShutDown() {
  if (!created_) return;
  KeepEndedPlay();
  ReportEndedGame();
  if (Playing) FreezeCreatures();
  Playing = false;
  WriteSettings();
  Status.FreeStatusPanel();
  created_ = false;
}

// ---------------------------------------------------------------------------
// The frame pump

void TGameShell::IdleStep(bool& done) {
  if (WatchingReplay() && WatchPaused) {
    // A paused replay rests until a key moves it.
    done = true;
    return;
  }
  // The platform's pump paces the steps and handles the window's events between
  // them; a step itself never waits and never handles events.
  if (Running) {
    if (WatchingReplay()) {
      ++WatchFrame;
      const DrawingAndSoundOff quiet(*this, false, WatchSpeed > 2);  // too many cues to tell apart
      FrameStep();
    } else {
      FrameStep();
    }
    Rewinder.Note(*this);
    KeepEndedPlay();
    ReportEndedGame();
    done = false;
  } else {
    FrameStep();
    Rewinder.Note(*this);
    KeepEndedPlay();
    ReportEndedGame();
    done = true;
  }
}

void TGameShell::WindowActivated() {
  if (PlayerPaused) return;  // the player's own pause outlasts a change of window
  DemoHeld = false;
  Running = true;
  if (GameState == gsPlay) Playing = true;
}

void TGameShell::WindowDeactivated() {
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
    DrawSign(LogoSprites, lgPause, kSignX, kSignY);
    FrameStep();
  }
  if (GameState == gsPlay || GameState == gsTitle) Running = false;
}

void TGameShell::ClockTick() {
  if (Playing && GameState != gsClear) {
    TimeLeft = WrapAdd(TimeLeft, -1);
    Status.ShowTime(TimeLeft);
  }
}

// ---------------------------------------------------------------------------
// The frame step

void TGameShell::RefreshStatus() {
  Status.ShowTime(WrapAdd(TimeLeft, -1));
  Status.ResetSymbols();
  Status.ShowStage(GameMode == gmGame ? StageNo : 0);
}

void TGameShell::ActivateCreatures() {
  Player.Active = true;
  for (int i = 1; i <= kMaxEnemies; ++i) Enemies[i].Active = true;
}

void TGameShell::FreezeCreatures() {
  Player.Active = false;
  for (int i = 1; i <= kMaxEnemies; ++i) Enemies[i].Active = false;
}

bool TGameShell::PlayerCaught() const {
  if (Player.Fallen) return false;
  for (int i = 1; i <= EnemyCount(); ++i) {
    const TLifeEnemy& e = Enemies[i];
    if (!e.Fallen && !e.Erased && IsTouching(Player, e)) return true;
  }
  return false;
}

void TGameShell::EndDemonstration() {
  StateWatch.Reset();
  Playing = false;
  GameState = gsTitle;
  Player.ResetScoreBoard();
  RefreshStatus();
}

void TGameShell::FrameStep() {
  const std::uint32_t now = P.TickCount();
  if (Playing) {
    // Count the frame, apply the click that is due (a replay's or the player's), compose the field.
    FrameCount = WrapAdd(FrameCount, 1);
    PlayDueClick();
    ComposePlayfield();
    // Clear.
    if (Player.CheckClear()) {
      Player.Active = false;
      for (int i = 1; i <= kMaxEnemies; ++i) {
        Enemies[i].Active = false;
        Enemies[i].Erased = true;
      }
      ReplayRec.ClicksAtEnd = ReplayRec.ClickCount;
      Replaying = false;
      GameState = gsClear;
      if (LivePlay && !LivePlayEnded) EndLivePlay(PlayEnd::Clear);
    }
    // Fall.
    if (Player.Fallen) {
      if (LivePlay && !LivePlayEnded) EndLivePlay(PlayEnd::Fell);
      P.StopTimer();
      if (StateWatch.Passed(now, 1000)) {
        if (GameMode == gmGame) {
          Player.LoseLifeToFall();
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
    // Game over after a fall.
    if (GameState == gsFallGameOver) {
      Player.Fallen = false;
      DrawSign(GameOverSprite, 0, kGameOverX, kGameOverY);
      if (StateWatch.Passed(now, 4000)) {
        StateWatch.Reset();
        Playing = false;
        GameMode = gmTitle;
        GameState = gsGameOver;
        NoteGameEnd(false);
      }
    }
    // Stage clear: the extra life check, then the next stage or the title.
    if (GameState == gsClear) {
      DrawSign(LogoSprites, lgClear, kSignX, kSignY);
      if (BonusWatch.Passed(now, 1800)) {
        Player.CheckExtraLife();
        Status.ShowLives(Player.Lives);
      }
      if (StateWatch.Passed(now, 3200)) {
        if (StageNo <= SeriesLast) ++StageNo;
        if (GameMode == gmGame) {
          BonusWatch.Reset();
          GotoStage(StageNo);
        } else if (GameMode == gmTitle) {
          EndDemonstration();
        }
      }
    }
    // READY: the creatures wait; then GO!! starts the clock.
    if (GameState == gsReady) {
      DrawSign(LogoSprites, lgReady, kSignX, kSignY);
      FreezeCreatures();
      if (StateWatch.Passed(now, 1000)) {
        ActivateCreatures();
        StateWatch.Reset();
        GameState = gsGo;
        P.StartTimer();
        FrameCount = 0;
        Player.PlayCue(Cue::Go);
      }
    }
    // GO!!: the sign stays up, then play.
    if (GameState == gsGo) {
      DrawSign(LogoSprites, lgGo, kSignX, kSignY);
      if (StateWatch.Passed(now, 1200)) {
        GameState = gsPlay;
        StateWatch.Reset();
      }
    }
    // Move.
    Player.Update(Stage.Map);
    for (int i = 1; i <= EnemyCount(); ++i) Enemies[i].Update(Stage.Map);
    // Loss: caught, or out of time.
    const bool caught = PlayerCaught();
    if (caught || (TimeLimited && TimeLeft <= 0)) {
      // A loss found in the frame of a clear wins over it.
      if (LivePlay && (!LivePlayEnded || LastPlayEnd == PlayEnd::Clear))
        EndLivePlay(caught ? PlayEnd::Caught : PlayEnd::TimeUp);
      P.StopTimer();
      Playing = false;
      GameState = gsDying;
      ComposePlayfield();
      Player.Frame = 21;
      Player.PlayCue(Cue::Chime);
    }
    // Count the frame again, mark a demonstration or a replay, show the frame.
    FrameCount = WrapAdd(FrameCount, 1);
    if (GameMode == gmTitle && GameState == gsPlay)
      DrawSign(SmallLogoSprites, slDemonstration, kMarkX, kMarkY);
    else if (Replaying)
      DrawSign(SmallLogoSprites, slReplay, kMarkX, kMarkY);
    ShowFrame();
    return;
  }

  // Not playing.
  if (GameState == gsDying) {
    ReplayRec.ClicksAtEnd = ReplayRec.ClickCount;
    ComposeDyingFrame();
    if (Player.Frame == 22) {
      // The animation holds half a second here: the game clock's next step comes
      // that much later, and the pump shows it that much later.
      Player.PlayCue(Cue::GameOver);
      P.Clock().Hold();
    }
    Player.Frame = static_cast<std::uint8_t>(Player.Frame + 1);
    if (Player.Frame >= 32) {
      GameState = gsLost;
      Player.Frame = 31;
    }
  }
  if (GameState == gsLost) {
    if (TimeLeft == 0) DrawSign(LogoSprites, lgTimeUp, kSignX, kSignY);
    if (StateWatch.Passed(now, 1000)) {
      ComposePlayfield();
      if (GameMode == gmGame) {
        Player.LoseLifeToLoss();
        Status.ShowLives(Player.Lives);
        if (Player.Lives > 0) {
          GotoStage(StageNo);
        } else {
          StateWatch.Reset();
          Playing = false;
          GameState = gsGameOver;
          NoteGameEnd(false);
        }
      } else if (GameMode == gmTitle) {
        EndDemonstration();
      }
    }
  }
  if (GameState == gsOpening) {
    FillLogoField(Stage.Map);
    DrawAllCells();
    if (StateWatch.Passed(now, 2500)) {
      GameState = gsTitle;
      ShowTitle();
      StateWatch.Reset();
    }
  }
  if (GameState == gsTitle) {
    P.SetMenuEnabled(MenuItem::PlayReplay, false);
    P.SetMenuEnabled(MenuItem::LoadReplay, true);
    GameMode = gmTitle;
    Player.ResetScoreBoard();
    ShowTitle();
    if (StateWatch.Passed(now, 10000)) {
      StateWatch.Reset();
      if (!DemoHeld) StartNextDemo();
    }
  }
  if (GameState == gsGameOver) {
    DrawSign(GameOverSprite, 0, kGameOverX, kGameOverY);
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

void TGameShell::DrawEnemy(const TLifeEnemy& enemy) {
  const int sheet = enemy.Kind >= 1 && enemy.Kind <= 3 ? enemy.Kind : 1;  // other kinds look green
  DrawSprite(*EnemySprites[sheet], enemy.Frame, enemy.PixelX, enemy.PixelY);
}

void TGameShell::DrawCreatures() {
  DrawSprite(*PlayerSprites, Player.Frame, Player.PixelX, Player.PixelY);
  // Lower enemies cover higher ones; equal heights in slot order; off-field rows are not drawn.
  const int count = EnemyCount();
  for (int y = 0; y <= kFieldHeight; ++y)
    for (int i = 1; i <= count; ++i)
      if (Enemies[i].PixelY == y) DrawEnemy(Enemies[i]);
}

void TGameShell::CopyBaseUnderFrame(const Bitmap& base, FrameBaseKind kind) {
  // The picture goes under the frame again where the frame was drawn over it, or
  // whole when the frame showed something else.
  if (FrameBase == kind && !ComposeWhole) {
    CopyMarkedBlocks(FrameBmp, base, FrameOverBase);
    FrameDrawn |= FrameOverBase;
  } else {
    CopyWhole(FrameBmp, base);
    FrameDrawn.MarkAll();
    FrameBase = kind;
  }
  FrameOverBase.Clear();
}

void TGameShell::CopyFieldUnderFrame() {
  // Also where the field was drawn since.
  FrameOverBase |= FieldDrawn;
  CopyBaseUnderFrame(FieldBmp, FrameBaseKind::Field);
  FieldDrawn.Clear();
}

void TGameShell::ResetFrameToField() {
  FrameBase = FrameBaseKind::Other;
  CopyFieldUnderFrame();
}

void TGameShell::ComposePlayfield() {
  if (!Drawing) return;
  LoadCreatureSheets();
  CopyFieldUnderFrame();
  DrawCreatures();
}

void TGameShell::ComposeDyingFrame() {
  if (!Drawing) return;
  LoadCreatureSheets();
  CopyFieldUnderFrame();
  for (int i = 1; i <= EnemyCount(); ++i) DrawEnemy(Enemies[i]);
  DrawSprite(*PlayerSprites, Player.Frame, Player.PixelX, Player.PixelY);
}

void TGameShell::ShowTitle() {
  if (!Drawing) return;
  // Nothing to do in the title's ten seconds, while nothing is drawn over it.
  if (FrameBase == FrameBaseKind::Title && !ComposeWhole && !FrameOverBase.Any()) return;
  LoadSignsAndTitle();
  CopyBaseUnderFrame(TitleBmp, FrameBaseKind::Title);
}

// ---------------------------------------------------------------------------
// The About menu

void TGameShell::HelpCommand() {
  LinkOpener.URL = AppDir + HelpPage;
  LinkOpener.Click();
}

void TGameShell::HomePageCommand() {
  LinkOpener.URL = address::kHomePage;
  LinkOpener.Click();
}

void TGameShell::SupportMailCommand() {
  LinkOpener.URL = std::string("mailto:") + address::kSupportMail + "?subject=QuillaneUserSupport";
  LinkOpener.Click();
}

void TGameShell::MakerPageCommand() {
  LinkOpener.URL = address::kMakerPage;
  LinkOpener.Click();
}

void TGameShell::AboutCommand() { P.ShowAbout(); }

void TGameShell::DrawCell(int x, int y) {
  if (!Drawing) return;
  quillane::DrawCell(FieldBmp, PanelSheet, Stage.Map, x, y);
  FieldDrawn.Mark({32 * (x - 1), 32 * (y - 1), 32 * x, 32 * y});
}

void TGameShell::DrawAllCells() {
  if (!Drawing) return;
  quillane::DrawAllCells(FieldBmp, PanelSheet, Stage.Map);
  FieldDrawn.MarkAll();
}

}  // namespace quillane
