// The player's pause, the press that ends it, the sound switch and the [VIEW]
// section of the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Harness.h"
#include "app/ViewSettings.h"
#include "replay/Settings.h"

using namespace quillane;
using namespace quillane::test;
namespace fs = std::filesystem;

namespace {

// A small loop in the top left corner that the player walks for ever, and a
// cyan arrow at (6, 6) away from it.
TStageData LoopStage(int timeLimit = 60) {
  TStageData s = MakeStage({"17 3", "1 2"}, timeLimit);
  // Code 1 at (6, 6) is the panel the click tests aim at: one applied click turns it to 2, and a
  // press that only ends the pause leaves it at 1.
  MapSet(s.Map, 6, 6, 1);
  return s;
}

// The colour the pattern pictures give the pause sign; comparing the frame's pixel at (kSignX,
// kSignY) with it shows whether the sign is on screen.
Pixel PauseSignPixel() { return PatternPictures::PatternPixel(5, 200 * lgPause, 0); }

}  // namespace

TEST(PlayerPause, ThePauseKeyHoldsFramesCountdownAndCreaturesUntilPressedAgain) {
  Harness h;
  h.LoadStage(LoopStage());
  h.SkipToPlay();
  // Sixty steps into play, so the countdown, the frame count and the creature's position all have
  // live values to freeze.
  h.Frames(60);
  const std::int32_t time = h.Shell.TimeLeft;
  const std::int32_t frames = h.Shell.FrameCount;
  const std::int32_t x = h.Shell.Player.PixelX, y = h.Shell.Player.PixelY;

  // Pausing drops Playing and Running but leaves GameState at gsPlay, so the pause is a hold on
  // top of the state rather than a state of its own.
  h.Shell.PauseKey();
  EXPECT_TRUE(h.Shell.PlayerPaused);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_FALSE(h.Shell.Running);
  EXPECT_EQ(h.Shell.GameState, gsPlay);
  EXPECT_EQ(h.Shell.FrameBmp.At(kSignX, kSignY), PauseSignPixel());

  h.Frames(150);  // 3.6 s of timer ticks that must not count
  EXPECT_EQ(h.Shell.TimeLeft, time);
  EXPECT_EQ(h.Shell.FrameCount, frames);
  EXPECT_EQ(h.Shell.Player.PixelX, x);
  EXPECT_EQ(h.Shell.Player.PixelY, y);

  h.Shell.PauseKey();
  EXPECT_FALSE(h.Shell.PlayerPaused);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_TRUE(h.Shell.Running);
  // Fifty steps, or 1.2 s of ticks, after resuming must be enough for the countdown to move again
  // below its frozen value.
  h.Frames(50);
  EXPECT_LT(h.Shell.TimeLeft, time);
  EXPECT_NE(h.Shell.FrameCount, frames);
}

TEST(PlayerPause, APressThatEndsThePauseTurnsNothingAndLogsNothing) {
  Harness h;
  h.LoadStage(LoopStage());
  h.SkipToPlay();
  h.Shell.PauseKey();
  ASSERT_TRUE(h.Shell.PlayerPaused);
  const int cx = 5 * 32 + 10, cy = 5 * 32 + 10;  // cell (6, 6)

  // While paused, a press on the playfield is spent on ending the pause: the panel keeps code 1
  // and the replay records no click.
  h.Shell.PlayfieldPress(TMouseButton::mbLeft, cx, cy);
  EXPECT_FALSE(h.Shell.PlayerPaused);
  EXPECT_TRUE(h.Shell.Playing);
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 6, 6), 1);
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 0);

  // The next press is a click again, which the next step applies.
  h.Shell.PlayfieldPress(TMouseButton::mbLeft, cx, cy);
  h.Frames(1);
  // One applied click moves (6, 6) from code 1 to 2, and the replay now counts exactly that one
  // click.
  EXPECT_EQ(MapGet(h.Shell.Stage.Map, 6, 6), 2);
  EXPECT_EQ(h.Shell.ReplayRec.ClickCount, 1);
}

TEST(PlayerPause, ChangingWindowsDoesNotEndItButAnyStageStartDoes) {
  Harness h;
  h.LoadStage(LoopStage());
  h.SkipToPlay();
  h.Shell.PauseKey();
  // Losing and regaining focus must not end the player's pause, since the player did not ask for
  // it to end.
  h.Shell.WindowDeactivated();
  h.Shell.WindowActivated();
  EXPECT_TRUE(h.Shell.PlayerPaused);
  EXPECT_FALSE(h.Shell.Playing);
  EXPECT_FALSE(h.Shell.Running);

  // Restarting the stage clears the pause and puts the game back in READY, which must still reach
  // play within 200 steps.
  h.Shell.ResetStageCommand();
  EXPECT_FALSE(h.Shell.PlayerPaused);
  EXPECT_TRUE(h.Shell.Running);
  EXPECT_EQ(h.Shell.GameState, gsReady);
  EXPECT_TRUE(h.RunUntilState(gsPlay, 200));

  h.Shell.PauseKey();
  h.Shell.TitleCommand();  // a single stage: no question
  EXPECT_FALSE(h.Shell.PlayerPaused);
  EXPECT_TRUE(h.Shell.Running);
  // Leaving play for the title must not carry the pause over as a hold on the demonstrations.
  EXPECT_FALSE(h.Shell.DemoHeld);
  EXPECT_EQ(h.Shell.GameState, gsTitle);
}

TEST(PlayerPause, OnTheTitleItHoldsTheDemonstrationsAndOutsidePlayItDoesNothing) {
  Harness h;
  // Demonstration number 1 is the loop stage, so the title has something to start once it is left
  // alone.
  WriteDemoFile(h.Dir, 1, LoopStage());
  ASSERT_TRUE(h.RunUntilState(gsTitle));
  h.Shell.PauseKey();
  EXPECT_TRUE(h.Shell.PlayerPaused);
  EXPECT_TRUE(h.Shell.DemoHeld);
  h.Frames(1000);  // 24 s: no demonstration starts
  EXPECT_EQ(h.Shell.DemoNo, 0);
  EXPECT_EQ(h.Shell.GameState, gsTitle);
  h.Shell.PauseKey();
  EXPECT_FALSE(h.Shell.DemoHeld);
  // Once the hold is lifted, the first demonstration starts within 600 steps and DemoNo becomes 1.
  EXPECT_TRUE(h.RunUntilState(gsReady, 600));
  EXPECT_EQ(h.Shell.DemoNo, 1);

}

TEST(PlayerPause, ReadyAndGoPauseAsPlayDoesAndGoOnWhereTheyStopped) {
  // The pump's way: game time passes only while the game takes it.
  const auto pump = [](Harness& h, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (h.Shell.TakesGameTime()) {
        h.Platform.Step(h.Shell);
      } else {
        bool done = false;
        h.Shell.IdleStep(done);
      }
    }
  };
  for (const int state : {int(gsReady), int(gsGo)}) {
    SCOPED_TRACE(state == gsReady ? "READY" : "GO!!");
    Harness h;
    h.LoadStage(LoopStage());
    ASSERT_TRUE(h.RunUntilState(state, 200));
    // Five steps into the phase, so the pause falls in the middle of READY or GO!! and not at its
    // edge.
    pump(h, 5);
    ASSERT_EQ(h.Shell.GameState, state);
    const std::int32_t x = h.Shell.Player.PixelX, y = h.Shell.Player.PixelY;
    const std::uint32_t now = h.Platform.Now;

    h.Shell.PauseKey();
    EXPECT_TRUE(h.Shell.PlayerPaused);
    EXPECT_FALSE(h.Shell.Playing);
    EXPECT_EQ(h.Shell.FrameBmp.At(kSignX, kSignY), PauseSignPixel());
    pump(h, 200);  // nearly five seconds: READY and GO!! would both be over
    EXPECT_EQ(h.Shell.GameState, state);
    EXPECT_EQ(h.Shell.Player.PixelX, x);
    EXPECT_EQ(h.Shell.Player.PixelY, y);
    EXPECT_EQ(h.Platform.Now, now);

    // A press ends the pause; the phase goes on where it stopped.
    h.Shell.PlayfieldPress(TMouseButton::mbLeft, 0, 0);
    EXPECT_FALSE(h.Shell.PlayerPaused);
    EXPECT_TRUE(h.Shell.Playing);
    // One more step after the press must leave the phase where it was, neither restarted nor
    // skipped past the 200 paused steps.
    pump(h, 1);
    EXPECT_EQ(h.Shell.GameState, state);
    EXPECT_TRUE(h.RunUntilState(gsPlay, 200));
  }
}

TEST(SoundSwitch, SoundOffSilencesEveryCueAndEveryClick) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "sound on" : "sound off");
    Harness h;
    // With a sound device present, silence can only come from the switch, not from a missing
    // device.
    h.Platform.SoundDevice = true;
    h.Platform.RecordAllSounds = true;
    h.Shell.SetSoundOn(on);
    h.LoadStage(LoopStage());
    h.SkipToPlay();                                                  // the GO!! cue
    // Pixel (160, 160) is the top left corner of cell (6, 6), since 160 / 32 = 5 plus one for
    // cells counted from 1.
    h.Shell.PlayfieldPress(TMouseButton::mbLeft, 5 * 32, 5 * 32);
    h.Frames(1);                                                     // the click sound
    h.Shell.ReplayInfoCommand();                                      // the "reverse" cue
    h.Shell.Player.PlayCue(Cue::Chime);
    // Four sounds with the switch on: the GO!! cue, the click, the reverse cue and the chime.
    const std::size_t expected = on ? 4u : 0u;
    EXPECT_EQ(h.Platform.AllSounds.size(), expected);
    // The switch silences only sound; the click still turns the panel from 1 to 2.
    EXPECT_EQ(MapGet(h.Shell.Stage.Map, 6, 6), 2);  // the click itself was taken
  }
}

struct ViewCase {
  const char* name;
  const char* text;  // the [VIEW] section as found in the file
  int zoom;
  bool fullScreen;
  bool sound;
  TLanguage language;
};

class ViewSettingsRead : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewSettingsRead, ValuesAndDefaults) {
  const ViewCase& c = GetParam();
  Harness h;
  const fs::path ini = h.Dir / "view.ini";
  std::ofstream(ini, std::ios::binary) << c.text;
  h.Shell.SettingsPath = ini.string();
  h.Shell.ReadSettings();
  EXPECT_EQ(h.Shell.View.Zoom, c.zoom);
  EXPECT_EQ(h.Shell.View.FullScreen, c.fullScreen);
  EXPECT_EQ(h.Shell.View.Sound, c.sound);
  // Reading the file also sets the live sound switch, not just the stored view setting.
  EXPECT_EQ(h.Shell.SoundSwitch.On, c.sound);
  EXPECT_EQ(h.Shell.View.Language, c.language);
}

// The cases show that an empty file gives zoom 1, a window, sound on and automatic language;
// section and key names and the language value match in any case; a zoom of 5 or 0 falls back to
// 1; an unknown language or a non-numeric sound keeps its default; 0x1 reads as on; and keys
// outside [VIEW] are ignored.
INSTANTIATE_TEST_SUITE_P(
    Settings, ViewSettingsRead,
    ::testing::Values(
        ViewCase{"NoFile", "", 1, false, true, TLanguage::lnAuto},
        ViewCase{"AllSet", "[VIEW]\nZOOM=3\nFULLSCREEN=1\nSOUND=0\nLANGUAGE=en\n", 3, true, false, TLanguage::lnEnglish},
        ViewCase{"AnyCase", "[view]\nzoom=4\nlanguage=JA\n", 4, false, true, TLanguage::lnJapanese},
        ViewCase{"OutOfRange", "[VIEW]\nZOOM=5\nLANGUAGE=fr\nSOUND=x\n", 1, false, true, TLanguage::lnAuto},
        ViewCase{"ZeroZoomHexSwitch", "[VIEW]\nZOOM=0\nFULLSCREEN=0x1\n", 1, true, true, TLanguage::lnAuto},
        ViewCase{"OtherSection", "[GAME]\nZOOM=2\nSOUND=0\n", 1, false, true, TLanguage::lnAuto}),
    [](const ::testing::TestParamInfo<ViewCase>& param) { return std::string(param.param.name); });

TEST(ViewSettings, TheViewSectionRoundTripsAndForeignLinesStay) {
  Harness h;
  const fs::path ini = h.Dir / "quillane.ini";
  // The file holds a comment line, an unknown key inside [VIEW] and a foreign section, all of
  // which must survive the rewrite.
  std::ofstream(ini, std::ios::binary) << "; kept\n[VIEW]\nTHEME=dark\n[OTHER]\nA=1\n";
  h.Shell.SettingsPath = ini.string();
  h.Shell.ReadSettings();
  h.Shell.View.Zoom = 2;
  h.Shell.View.FullScreen = true;
  h.Shell.SetSoundOn(false);
  h.Shell.View.Language = TLanguage::lnEnglish;
  h.Shell.WriteSettings();

  const std::string text = ReadText(ini);
  for (const char* line : {"; kept", "THEME=dark", "[OTHER]", "A=1", "ZOOM=2", "FULLSCREEN=1",
                           "SOUND=0", "LANGUAGE=en"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("[VIEW]"), text.rfind("[VIEW]"));  // one section, not two

  // A fresh harness reads the file back, so the values come from disk and not from the first
  // shell's memory.
  Harness again;
  again.Shell.SettingsPath = ini.string();
  again.Shell.ReadSettings();
  EXPECT_EQ(again.Shell.View.Zoom, 2);
  EXPECT_TRUE(again.Shell.View.FullScreen);
  EXPECT_FALSE(again.Shell.View.Sound);
  EXPECT_FALSE(again.Shell.SoundSwitch.On);
  EXPECT_EQ(again.Shell.View.Language, TLanguage::lnEnglish);
}

TEST(ViewSettings, SoundOffInTheFileSilencesTheStartUpCue) {
  Harness probe;  // only for a folder
  const fs::path ini = probe.Dir / "muted.ini";
  std::ofstream(ini, std::ios::binary) << "[VIEW]\nSOUND=0\n";
  PatternPictures pictures;
  VirtualPlatform platform{pictures};
  platform.SoundDevice = true;
  platform.RecordAllSounds = true;
  // The shell is built without a harness so that StartUp, given the folder with its trailing slash
  // and the muted file, is the first thing to read the settings, before any cue could play.
  TGameShell shell{platform};
  shell.StartUp(probe.Dir.string() + "/", ini.string());
  EXPECT_TRUE(platform.AllSounds.empty());
}
