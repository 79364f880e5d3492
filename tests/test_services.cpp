// The small services of the window: the stopwatch, the sound component, the link
// label and the About menu's commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "app/Addresses.h"
#include "ui/StopWatch.h"
#include "ui/UrlLabel.h"
#include "ui/Wave.h"

using namespace quillane;
using quillane::test::Harness;

// ---------------------------------------------------------------------------
// TStopWatch

TEST(StopWatch, FirstCheckStartsTheTimingAndAPhaseEndsStrictlyAfterItsInterval) {
  TStopWatch w;
  w.Reset();
  struct Check {
    std::uint32_t now;
    std::int32_t interval;
    bool passed;
  };
  // One running watch, started at 1000 by its first check.
  const Check checks[] = {
      {1000, 500, false},   // the first check starts the phase
      {1500, 500, false},   // exactly 500 passed: not yet
      {1501, 500, true},    // more than 500
      {9000, 500, true},    // stays true until a reset
      {2000, 1200, false},  // other intervals on the same start
      {2000, 800, true},
      {2000, 1000, false},
  };
  for (const Check& c : checks)
    EXPECT_EQ(w.Passed(c.now, c.interval), c.passed) << "now " << c.now << " interval " << c.interval;
  EXPECT_FALSE(w.Armed);
  EXPECT_EQ(w.StartTime, 1000u);
}

TEST(StopWatch, ResetRearmsAndTheNextCheckStartsAgain) {
  TStopWatch w;
  EXPECT_TRUE(w.Armed);  // a new watch is armed
  EXPECT_FALSE(w.Passed(100, 50));
  EXPECT_TRUE(w.Passed(5000, 50));
  w.Reset();
  EXPECT_TRUE(w.Armed);
  EXPECT_EQ(w.StartTime, 0u);
  EXPECT_FALSE(w.Passed(7000, 50));  // measured from 7000, not from 100
  EXPECT_FALSE(w.Passed(7050, 50));
  EXPECT_TRUE(w.Passed(7051, 50));
}

TEST(StopWatch, TheWrapOfTheTickCountDoesNotDisturbARunningPhase) {
  TStopWatch w;
  const std::uint32_t start = 0xFFFFFFFFu - 295;  // 296 ms before the count wraps to 0
  EXPECT_FALSE(w.Passed(start, 1000));
  EXPECT_FALSE(w.Passed(704, 1000));  // 296 + 704 = 1000 exactly
  EXPECT_TRUE(w.Passed(704, 999));
  EXPECT_TRUE(w.Passed(705, 1000));
}

// ---------------------------------------------------------------------------
// TWave

namespace {
// A sound output that records what it is handed and answers as told.
struct RecordingOutput : SoundOutput {
  bool PlayFile(const char* name, std::uint16_t given) override {
    names.emplace_back(name);
    flags.push_back(given);
    return answer;
  }
  std::vector<std::string> names;
  std::vector<std::uint16_t> flags;
  bool answer = true;
};
}  // namespace

TEST(Wave, ConstructionGivesTheWaveResourceTypeAndTheDefaultOptions) {
  TWave w;
  EXPECT_STREQ(w.ResourceType(), "WAVE");
  EXPECT_EQ(w.Options, woSync | woNoDefault | woNoStop);
  EXPECT_EQ(w.Options, 11);
  EXPECT_STREQ(w.WaveName(), "");
  EXPECT_EQ(w.WhereWave, wwInFile);
}

TEST(Wave, OptionsBecomeThePlayFlagsOfEveryPlay) {
  struct Case {
    std::uint8_t options;
    std::uint16_t flags;
  };
  const Case cases[] = {
      {woSync | woNoDefault | woNoStop, 0 + 2 + 16},  // the component's default
      {woNoDefault, 1 + 2},                           // the window's Sounds: async, no default sound
      {0, 1},
      {woLoop, 1 + 8},
      {woSync | woLoop, 8},
  };
  for (const Case& c : cases) {
    RecordingOutput out;
    TWave w;
    w.Output = &out;
    w.Options = c.options;
    w.SetWaveName("cls.wav");
    EXPECT_TRUE(w.Play());
    ASSERT_EQ(out.flags.size(), 1u);
    EXPECT_EQ(out.flags[0], c.flags) << "options " << int(c.options);
    EXPECT_EQ(w.Flags, c.flags);
    EXPECT_EQ(out.names[0], "cls.wav");
  }
}

TEST(Wave, AMissingFileOrNoDeviceGivesFalseAndShowsNothing) {
  // The sound service refuses a file it cannot find: the component passes that on.
  RecordingOutput out;
  out.answer = false;
  TWave w;
  w.Output = &out;
  w.SetWaveName("no-such-sound.wav");
  EXPECT_FALSE(w.Play());
  EXPECT_EQ(out.names, std::vector<std::string>{"no-such-sound.wav"});

  // The game's own component on a machine without a sound device: every cue is
  // false, the game goes on and no message is shown.
  Harness h;
  h.Platform.SoundDevice = false;
  EXPECT_FALSE(h.Shell.Sounds.Play());
  h.Shell.Player.PlayCue(Cue::Finale);
  h.Frames(3);
  EXPECT_TRUE(h.Platform.Messages.empty());
  h.Platform.SoundDevice = true;
  EXPECT_TRUE(h.Shell.Sounds.Play());
}

TEST(Wave, WindowsComponentPlaysFromFilesAndEveryCueSetsTheClickSoundBack) {
  Harness h;
  EXPECT_EQ(h.Shell.Sounds.WhereWave, wwInFile);
  EXPECT_EQ(h.Shell.Sounds.Options, woNoDefault);
  EXPECT_STREQ(h.Shell.Sounds.ResourceType(), "WAVE");
  // Start-up names the click sound, then its "ninten" cue sets the name back.
  EXPECT_STREQ(h.Shell.Sounds.WaveName(), "rivuzi.wav");

  h.Platform.RecordAllSounds = true;
  for (int cue = 0; cue < kCueCount; ++cue) {
    h.Shell.Player.PlayCue(static_cast<Cue>(cue));
    EXPECT_EQ(h.Platform.AllSounds.back(), CueFile(static_cast<Cue>(cue)));
    EXPECT_STREQ(h.Shell.Sounds.WaveName(), "rivuzi.wav") << "after player cue " << cue;
  }
  for (int cue = 0; cue < kCueCount; ++cue) {
    h.Shell.Enemies[1].PlayCue(static_cast<Cue>(cue));
    EXPECT_EQ(h.Platform.AllSounds.back(), CueFile(static_cast<Cue>(cue)));
    EXPECT_STREQ(h.Shell.Sounds.WaveName(), "rivuzi.wav") << "after enemy cue " << cue;
  }
  // A play without a name change is the click sound.
  h.Shell.Sounds.Play();
  EXPECT_EQ(h.Platform.AllSounds.back(), "rivuzi.wav");
}

TEST(Wave, NamesOf255CharactersAreStoredAndPlayedWhole) {
  RecordingOutput out;
  TWave w;
  w.Output = &out;
  std::string name(251, 'a');
  name += ".wav";
  ASSERT_EQ(name.size(), 255u);
  w.SetWaveName(name);
  EXPECT_EQ(std::string(w.WaveName()), name);
  w.Play();
  EXPECT_EQ(out.names.back(), name);

  w.SetResourceType(std::string(255, 'R'));
  EXPECT_EQ(std::string(w.ResourceType()), std::string(255, 'R'));
  // Longer names do not fit the buffer; they are cut to 255 characters.
  w.SetWaveName(name + "xyz");
  EXPECT_EQ(std::string(w.WaveName()), name);
}

// ---------------------------------------------------------------------------
// TUrlLabel

namespace {
struct RecordingDesktop : Desktop {
  void OpenAddress(const std::string& target) override { opened.push_back(target); }
  void CopyText(const std::string& text) override { copied.push_back(text); }
  std::vector<std::string> opened, copied;
};
}  // namespace

TEST(UrlLabel, AClickOpensTheAddressUntrimmedOrTheCaptionWhenTheAddressIsBlank) {
  struct Case {
    std::string url, caption;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"https://a.example/", "URL", {"https://a.example/"}},
      {" x ", "URL", {" x "}},             // blanks around are handed on
      {"", "URL", {"URL"}},                // no address: the caption
      {"   ", "URL", {"URL"}},             // blanks only count as none
      {"\t \t", " cap ", {" cap "}},       // the caption, untrimmed too
      {"", "", {}},                        // nothing to open
      {"  ", "   ", {}},
  };
  for (const Case& c : cases) {
    RecordingDesktop desk;
    TUrlLabel l;
    l.Opener = &desk;
    l.URL = c.url;
    l.Caption = c.caption;
    l.Click();
    EXPECT_EQ(desk.opened, c.opened) << "URL '" << c.url << "' caption '" << c.caption << "'";
  }
}

TEST(UrlLabel, CopyCopiesTheCaptionNotTheAddress) {
  RecordingDesktop desk;
  TUrlLabel l;
  l.Opener = &desk;
  l.URL = "https://somewhere.example/";
  l.CopyClick();
  EXPECT_EQ(desk.copied, std::vector<std::string>{"URL"});
  EXPECT_TRUE(desk.opened.empty());
}

TEST(UrlLabel, TheTextIsPurpleOnlyWhileTheLeftButtonIsDown) {
  TUrlLabel l;
  const Pixel blue = Rgb(0, 0, 255), purple = Rgb(128, 0, 128);
  EXPECT_EQ(l.FontColor, blue);
  EXPECT_EQ(l.ActiveColor, purple);
  l.MouseDown(false);  // the right button changes nothing
  EXPECT_EQ(l.FontColor, blue);
  l.MouseDown(true);
  EXPECT_EQ(l.FontColor, purple);
  l.MouseUp(false);
  EXPECT_EQ(l.FontColor, purple);
  l.MouseUp(true);
  EXPECT_EQ(l.FontColor, blue);
}

// ---------------------------------------------------------------------------
// The About menu

TEST(AboutMenu, EachLinkCommandOverwritesTheAddressAndOpensIt) {
  Harness h;
  auto& opened = h.Platform.Opened;

  h.Shell.HelpCommand();
  ASSERT_EQ(opened.size(), 1u);
  // Built from the program's folder, whatever the working folder is.
  EXPECT_EQ(opened.back(), (h.Dir / "help" / "help.htm").string());
  EXPECT_EQ(opened.back(), h.Shell.AppDir + "help/help.htm");

  h.Shell.HomePageCommand();
  EXPECT_EQ(opened.back(), address::kHomePage);
  h.Shell.MakerPageCommand();
  EXPECT_EQ(opened.back(), address::kMakerPage);
  h.Shell.SupportMailCommand();
  EXPECT_EQ(opened.back(), std::string("mailto:") + address::kSupportMail + "?subject=QuillaneUserSupport");
  h.Shell.HelpCommand();  // no rest of the mail address survives
  EXPECT_EQ(opened.back(), h.Shell.AppDir + "help/help.htm");
  EXPECT_EQ(opened.size(), 5u);

  // The home pages are web pages; the link label stays hidden with its caption.
  EXPECT_EQ(std::string(address::kHomePage).rfind("https://", 0), 0u);
  EXPECT_EQ(std::string(address::kMakerPage).rfind("https://", 0), 0u);
  EXPECT_FALSE(h.Shell.LinkOpener.Visible);
  EXPECT_EQ(h.Shell.LinkOpener.Caption, "URL");

  h.Shell.AboutCommand();
  EXPECT_EQ(h.Platform.AboutShown, 1);
  EXPECT_EQ(opened.size(), 5u);
}

TEST(AboutMenu, CopyOnTheHiddenLinkLabelCopiesItsCaption) {
  Harness h;
  h.Shell.SupportMailCommand();
  h.Shell.LinkOpener.CopyClick();
  EXPECT_EQ(h.Platform.Clipboard, "URL");
}
