// The settings file kept beside the program, and the code page 932 texts of the
// records (the player's name in a saved replay, the information box).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "replay/Cp932.h"
#include "replay/Settings.h"
#include "ui/Names.h"

using namespace quillane;
namespace fs = std::filesystem;
using quillane::test::ReadText;

namespace {

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// A program folder of its own, removed afterwards.
struct TempDir {
  TempDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("quillane-settings-" + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// The game started with a given settings file (which may already exist).
struct Program {
  explicit Program(const fs::path& dir, const std::string& settings, int left = -1, int top = -1) {
    platform.Left = left;  // start-up must move the window from here
    platform.Top = top;
    shell.StartUp(dir.string() + "/", settings);
  }
  PatternPictures pictures;
  VirtualPlatform platform{pictures};
  TGameShell shell{platform};
};

}  // namespace

TEST(Settings, WithoutAFileTheDefaultsHoldAndClosingWritesAllSixKeysInOrder) {
  TempDir dir;
  const fs::path ini = dir.path / "quillane.ini";
  {
    Program p(dir.path, ini.string());
    EXPECT_EQ(p.platform.Left, 0);  // top left corner of the screen
    EXPECT_EQ(p.platform.Top, 0);
    EXPECT_EQ(p.shell.Player.HiScore, 50000);
    EXPECT_EQ(p.shell.Status.HiScoreLab.Caption(), "50000");
    EXPECT_EQ(p.shell.StageFolder, "");
    EXPECT_EQ(p.shell.ReplayFolder, "");
    EXPECT_EQ(p.shell.SaveFolder, "");
    EXPECT_FALSE(fs::exists(ini));  // nothing is written before closing
    p.platform.Left = 120;           // the window was moved meanwhile
    p.platform.Top = -8;
    p.shell.ShutDown();
  }
  const std::vector<std::string> lines = Lines(ReadText(ini));
  const std::vector<std::string> expected = {"[FORM]", "LEFT=120", "TOP=-8", "[FILE]", "PATH1=",
                                             "PATH2=", "PATH3=",   "[GAME]", "HISCORE=50000"};
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);

  // The next run reads back what was written.
  Program again(dir.path, ini.string());
  EXPECT_EQ(again.platform.Left, 120);
  EXPECT_EQ(again.platform.Top, -8);
}

TEST(Settings, NumbersAreDecimalOrHexadecimalAndAnythingElseGivesTheDefault) {
  struct Case {
    const char* value;
    std::int32_t hiScore;
  };
  const Case cases[] = {
      {"abc", 50000}, {"0x10", 16},  {"-5", -5},      {"0X1f", 31},    {"0x", 50000},
      {"12abc", 50000}, {"", 50000}, {"1.5", 50000}, {"30000", 30000}, {"0", 0},
      // Numbers that do not fit a signed 32-bit field are no high score.
      {"0xFFFFFFFF", 50000}, {"0x80000000", 50000}, {"4294967295", 50000}, {"0x7FFFFFFF", 2147483647},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path ini = dir.path / "quillane.ini";
    WriteText(ini, std::string("[GAME]\nHISCORE=") + c.value + "\n");
    Program p(dir.path, ini.string());
    EXPECT_EQ(p.shell.Player.HiScore, c.hiScore) << "HISCORE=" << c.value;
  }

  struct Parse {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  const Parse parses[] = {
      {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0},
      {"0xFFFFFFFF", false, 0},         {"0x100000000", false, 0},        {"0xg", false, 0},
      {"0x7fffffff", true, 2147483647}, {"0x80000000", false, 0},
      {"-", false, 0},                  {"-8", true, -8},
  };
  for (const Parse& c : parses) {
    std::int32_t v = 12345;
    EXPECT_EQ(ParseSettingInteger(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(Settings, SectionsAndKeysMatchWithoutRegardToCaseAndOtherLinesAreKept) {
  TempDir dir;
  const fs::path ini = dir.path / "quillane.ini";
  WriteText(ini,
            "; written by hand\r\n"
            "[Other]\r\n"
            "colour=green\r\n"
            "[form]\r\n"
            "left=12\r\n"
            "Top=34\r\n"
            "stray line without a key\r\n"
            "[File]\r\n"
            "path1=/stages/\r\n"
            "PaTh3=/saved/\r\n"
            "[game]\r\n"
            "HiScore=777\r\n");
  {
    Program p(dir.path, ini.string());
    EXPECT_EQ(p.platform.Left, 12);
    EXPECT_EQ(p.platform.Top, 34);
    EXPECT_EQ(p.shell.StageFolder, "/stages/");
    EXPECT_EQ(p.shell.ReplayFolder, "");
    EXPECT_EQ(p.shell.SaveFolder, "/saved/");
    EXPECT_EQ(p.shell.Player.HiScore, 777);
    EXPECT_EQ(p.shell.Status.HiScoreLab.Caption(), "777");
    p.platform.Left = 50;
    p.shell.ShutDown();
  }
  const std::vector<std::string> lines = Lines(ReadText(ini));
  auto count = [&](const std::string& prefixLower) {
    int n = 0;
    for (const std::string& l : lines) {
      std::string low = l;
      for (char& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (low.rfind(prefixLower, 0) == 0) ++n;
    }
    return n;
  };
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // Every key is written once, over its old line; nothing else is lost.
  EXPECT_EQ(count("left="), 1);
  EXPECT_EQ(count("top="), 1);
  EXPECT_EQ(count("path1="), 1);
  EXPECT_EQ(count("path2="), 1);
  EXPECT_EQ(count("path3="), 1);
  EXPECT_EQ(count("hiscore="), 1);
  EXPECT_EQ(count("[form]"), 1);
  EXPECT_TRUE(has("; written by hand"));
  EXPECT_TRUE(has("[Other]"));
  EXPECT_TRUE(has("colour=green"));
  EXPECT_TRUE(has("stray line without a key"));
  EXPECT_EQ(lines.front(), "; written by hand");

  IniFile back;
  back.Load(ini.string());
  EXPECT_EQ(back.ReadInteger("FORM", "LEFT", -1), 50);
  EXPECT_EQ(back.ReadInteger("FORM", "TOP", -1), 34);
  EXPECT_EQ(back.ReadString("FILE", "PATH1", "?"), "/stages/");
  EXPECT_EQ(back.ReadString("FILE", "PATH2", "?"), "");
  EXPECT_EQ(back.ReadString("FILE", "PATH3", "?"), "/saved/");
  EXPECT_EQ(back.ReadInteger("GAME", "HISCORE", -1), 777);
  EXPECT_EQ(back.ReadString("OTHER", "COLOUR", "?"), "green");
}

TEST(Settings, AKeyCountsOnlyInItsOwnSectionAndFoldersAreHandedOnAsStored) {
  TempDir dir;
  const fs::path ini = dir.path / "quillane.ini";
  WriteText(ini,
            "LEFT=5\n"  // before any section
            "[GAME]\n"
            "LEFT=6\n"
            "[FILE]\n"
            "PATH2=/no/such/folder/\n"
            "[FORMS]\n"
            "TOP=7\n");
  Program p(dir.path, ini.string());
  EXPECT_EQ(p.platform.Left, 0);
  EXPECT_EQ(p.platform.Top, 0);
  EXPECT_EQ(p.shell.Player.HiScore, 50000);
  // A folder that no longer exists goes to the replay dialog unchanged.
  p.shell.LoadReplayCommand();
  ASSERT_EQ(p.platform.FileDialogs.size(), 1u);
  EXPECT_EQ(p.platform.FileDialogs[0].first, FileDialog::OpenReplay);
  EXPECT_EQ(p.platform.FileDialogs[0].second, "/no/such/folder/");
}

TEST(Settings, TheFolderOfALoadedStageIsKeptForTheNextRun) {
  TempDir dir;
  const fs::path ini = dir.path / "quillane.ini";
  fs::create_directories(dir.path / "my stages");
  const fs::path stage = dir.path / "my stages" / "x.qst";
  quillane::test::WriteStageFile(stage, quillane::test::MakeStage({}));
  {
    Program p(dir.path, ini.string());
    p.platform.FileAnswers.push_back(stage.string());
    p.shell.LoadStageCommand();
    EXPECT_EQ(p.shell.StageFolder, (dir.path / "my stages").string() + "/");
    p.shell.ShutDown();
  }
  Program again(dir.path, ini.string());
  EXPECT_EQ(again.shell.StageFolder, (dir.path / "my stages").string() + "/");
  // The stage dialog opens there.
  again.shell.LoadStageCommand();
  ASSERT_FALSE(again.platform.FileDialogs.empty());
  EXPECT_EQ(again.platform.FileDialogs.back().second, again.shell.StageFolder);
}

TEST(Settings, ANewHighScoreIsWrittenAndALowerScoreNeverLowersIt) {
  TempDir dir;
  const fs::path ini = dir.path / "quillane.ini";
  WriteText(ini, "[GAME]\nHISCORE=60000\n");
  {
    Program p(dir.path, ini.string());
    p.shell.GameMode = gmGame;    // the high score follows the score in a game
    p.shell.Player.Score = 1200;  // a poor game
    p.shell.Player.CheckExtraLife();
    EXPECT_EQ(p.shell.Player.HiScore, 60000);
    p.shell.ShutDown();
  }
  {
    IniFile back;
    back.Load(ini.string());
    EXPECT_EQ(back.ReadInteger("GAME", "HISCORE", -1), 60000);
  }
  {
    Program p(dir.path, ini.string());
    p.shell.GameMode = gmGame;
    p.shell.Player.Score = 61500;  // a better one
    p.shell.Player.CheckExtraLife();
    EXPECT_EQ(p.shell.Player.HiScore, 61500);
    EXPECT_EQ(p.shell.Status.HiScoreLab.Caption(), "61500");
    p.shell.Player.ResetScoreBoard();  // the game ends; the high score stays
    p.shell.ShutDown();
  }
  IniFile back;
  back.Load(ini.string());
  EXPECT_EQ(back.ReadInteger("GAME", "HISCORE", -1), 61500);
}

TEST(Settings, AFileThatCannotBeWrittenIsReportedByNameAndTheOldFileStays) {
  TempDir dir;
  // The settings would go into a "folder" that is a file.
  const fs::path blocker = dir.path / "blocker";
  WriteText(blocker, "not a folder\n");
  const fs::path ini = blocker / "quillane.ini";
  {
    Program p(dir.path, ini.string());
    EXPECT_EQ(p.shell.Player.HiScore, 50000);  // unreadable reads as missing
    p.shell.ShutDown();
    ASSERT_EQ(p.platform.Messages.size(), 1u);
    EXPECT_EQ(p.platform.Messages[0].rfind("error: ", 0), 0u);
    EXPECT_NE(p.platform.Messages[0].find(ini.string()), std::string::npos);
  }
  EXPECT_EQ(ReadText(blocker), "not a folder\n");

  // A write that fails halfway (the file size limit holds for every user) leaves
  // the old file whole.
  const fs::path good = dir.path / "quillane.ini";
  const std::string old = "[FORM]\nLEFT=1\nTOP=2\n[FILE]\nPATH1=/a/\nPATH2=/b/\nPATH3=/c/\n[GAME]\nHISCORE=123\n";
  WriteText(good, old);
  Program p(dir.path, good.string());
  p.shell.Player.HiScore = 999999;
  p.shell.StageFolder = std::string(200, 'p') + "/";
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 16;
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  p.shell.ShutDown();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  ASSERT_EQ(p.platform.Messages.size(), 1u);
  EXPECT_NE(p.platform.Messages[0].find(good.string()), std::string::npos);
  EXPECT_EQ(ReadText(good), old);
  // No half-written file is left beside it.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.path))
    if (e.is_regular_file()) ++files;
  EXPECT_EQ(files, 2);  // the blocker and the settings file
}

TEST(Settings, TheFileNameIsTheProgramsPathWithItsExtensionReplaced) {
  const std::pair<const char*, const char*> cases[] = {
      {"/games/q/panel.exe", "/games/q/panel.ini"},
      {"/games/q/quillane", "/games/q/quillane.ini"},
      {"/games/q.d/quillane", "/games/q.d/quillane.ini"},  // a dot in a folder is not an extension
      {"/games/q/quillane.bin.x", "/games/q/quillane.bin.ini"},  // only the last one goes
      {"quillane.sh", "quillane.ini"},
  };
  for (const auto& [program, settings] : cases) EXPECT_EQ(SettingsPathFor(program), settings) << program;
}

// Lines may end in CR LF, LF or CR within one file; each ending ends one line, the
// file's first ending is the one written back, and what a line is (a section, a
// key, anything else) does not change with where in the file it stands.
TEST(Settings, MixedLineEndsSplitTheLinesWhereTheyStand) {
  IniFile ini;
  ini.Parse("[A]\nk=1\r\nj = 2 \rx\n\r[ b ]=c\r\n=3\nz=\r");
  EXPECT_EQ(ini.ReadInteger("a", "K", 0), 1);
  EXPECT_EQ(ini.ReadInteger("A", "j", 0), 2);
  EXPECT_EQ(ini.ReadString("A", "x", "none"), "none");  // a line without "=" is no key
  EXPECT_FALSE(ini.HasKey("A", "z"));  // "[ b ]=c" opens section b, however it goes on
  EXPECT_EQ(ini.ReadString("B", "z", "none"), "");
  EXPECT_EQ(ini.ReadInteger("b", "", 0), 3);  // a key may be empty
  const std::vector<std::pair<std::string, std::string>> a = {{"k", "1"}, {"j", "2"}};
  EXPECT_EQ(ini.Entries("A"), a);
  EXPECT_EQ(ini.Text(), "[A]\nk=1\nj = 2 \nx\n\n[ b ]=c\n=3\nz=\n");
  // A changed key keeps its place; a new one goes after its section's last line
  // that is not blank, and a new section at the end.
  ini.WriteInteger("A", "J", 7);
  ini.WriteString("a", "new", "v");
  ini.WriteString("C", "k", "[not a section]");
  EXPECT_EQ(ini.Text(), "[A]\nk=1\nJ=7\nx\nnew=v\n\n[ b ]=c\n=3\nz=\n[C]\nk=[not a section]\n");
  EXPECT_EQ(ini.ReadString("c", "K", ""), "[not a section]");
}

// A section may come more than once: a key is read from the first place it stands
// and a new one goes into the last of them; the lines that follow a changed line
// are written back as they were.
TEST(Settings, ASectionThatComesTwice) {
  IniFile ini;
  ini.Parse("[GAME]\r\nA=1\r\n\r\n[FILE]\r\nA=2\r\n[game]\r\nB=3\r\nA=4\r\n\r\n");
  EXPECT_EQ(ini.ReadInteger("Game", "a", 0), 1);
  EXPECT_EQ(ini.ReadInteger("GAME", "B", 0), 3);
  const std::vector<std::pair<std::string, std::string>> all = {{"A", "1"}, {"B", "3"}, {"A", "4"}};
  EXPECT_EQ(ini.Entries("GAME"), all);
  ini.WriteInteger("GAME", "C", 5);
  ini.WriteInteger("FILE", "A", 6);
  // A key whose name reads as a section's line opens that section, here as when read again.
  ini.WriteString("FILE", "[NEW]", "x");
  const std::string text = ini.Text();
  EXPECT_EQ(text,
            "[GAME]\r\nA=1\r\n\r\n[FILE]\r\nA=6\r\n[NEW]=x\r\n[game]\r\nB=3\r\nA=4\r\nC=5\r\n\r\n");
  IniFile again;
  again.Parse(text);
  for (const IniFile* file : {&ini, &again}) {
    EXPECT_EQ(file->ReadInteger("game", "C", 0), 5);
    EXPECT_EQ(file->ReadInteger("FILE", "A", 0), 6);
    EXPECT_FALSE(file->HasKey("FILE", "[NEW]"));
    EXPECT_EQ(file->ReadString("NEW", "", "none"), "none");
  }
}

// Letters fold as ASCII letters only, in any locale.
TEST(Settings, NamesMatchWithoutRegardToTheCaseOfAsciiLetters) {
  EXPECT_TRUE(SameNameIgnoringCase("HiScore", "HISCORE"));
  EXPECT_FALSE(SameNameIgnoringCase("HISCORE", "HISCOR"));
  EXPECT_FALSE(SameNameIgnoringCase("\xC0", "\xE0"));  // not letters here, whatever a locale says
  EXPECT_FALSE(SameNameIgnoringCase("[", "{"));
}

// Sections and keys are found by that rule whatever their lengths and bytes:
// names are compared eight characters at a time, and longer ones are told apart
// past their eighth.
TEST(Settings, SectionsAndKeysAreFoundByThatRuleAtEveryLengthAndByte) {
  const auto usable = [](int c) {  // bytes that keep a line a "[name]" or "name=value" line
    return c != 0 && std::string_view(" \t\n\v\f\r[]=").find(static_cast<char>(c)) ==
                         std::string_view::npos;
  };
  for (const std::size_t length : {1, 7, 8, 9, 12}) {
    for (const std::size_t at : {std::size_t{0}, length - 1}) {
      for (int a = 1; a < 256; ++a) {
        if (!usable(a)) continue;
        std::string stored(length, 'q');
        stored[at] = static_cast<char>(a);
        IniFile ini;
        ini.Parse("[" + stored + "]\n" + stored + "=1\n");
        for (int b = 1; b < 256; ++b) {
          if (!usable(b)) continue;
          std::string asked(length, 'Q');
          asked[at] = static_cast<char>(b);
          const bool same = SameNameIgnoringCase(stored, asked);
          ASSERT_EQ(ini.HasKey(asked, stored), same) << "section, length " << length << ", " << a << "/" << b;
          ASSERT_EQ(ini.HasKey(stored, asked), same) << "key, length " << length << ", " << a << "/" << b;
        }
      }
    }
  }
  // Seven characters against eight whose eighth is the byte 7.
  IniFile ini;
  ini.Parse("[ABCDEFG\x07]\nABCDEFG\x07=1\nABCDEFG=2\n[ABCDEFG]\nABCDEFG\x07=3\nABCDEFG=4\n");
  EXPECT_EQ(ini.ReadInteger("abcdefg", "abcdefg", 0), 4);
  EXPECT_EQ(ini.ReadInteger("abcdefg", "abcdefg\x07", 0), 3);
  EXPECT_EQ(ini.ReadInteger("abcdefg\x07", "abcdefg", 0), 2);
  EXPECT_EQ(ini.ReadInteger("abcdefg\x07", "abcdefg\x07", 0), 1);
  // Empty names, also as views of nothing at all.
  IniFile empty;
  empty.Parse("[]\n=1\n");
  EXPECT_TRUE(empty.HasKey(std::string_view(), std::string_view()));
  EXPECT_EQ(empty.ReadInteger("", "", 0), 1);
  EXPECT_FALSE(IniFile().HasKey(std::string_view(), std::string_view()));
}

// Lines of nothing but blanks, however many, are kept as they are and passed over
// by lookups; a new key goes before the blank lines that end its section.
TEST(Settings, RunsOfBlankLines) {
  const std::string blanks = std::string(3000, ' ') + "\n" + std::string(2000, '\n') + " \t \n";
  IniFile ini;
  ini.Parse("[A]\n" + blanks + " k = 1 \n" + blanks + "[B]\n" + blanks);
  EXPECT_EQ(ini.ReadInteger("A", "K", 0), 1);
  EXPECT_FALSE(ini.HasKey("B", "k"));
  ini.WriteInteger("A", "j", 2);
  ini.WriteInteger("B", "j", 3);
  EXPECT_EQ(ini.Text(), "[A]\n" + blanks + " k = 1 \nj=2\n" + blanks + "[B]\nj=3\n" + blanks);
}

// ---------------------------------------------------------------------------
// Code page 932 texts

TEST(Cp932Text, APlayersNameIsStoredInAtMost24BytesCutOnACharacterBoundary) {
  quillane::test::Harness h;
  h.LoadStage(quillane::test::MakeStage({}, 30));
  h.SkipToPlay();  // a play of one's own is under way
  struct Case {
    std::string typed;     // UTF-8, as the name box gives it
    std::string stored;    // code page 932 bytes
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWX"},  // 30 characters: the first 24
      {"Quill", "Quill"},
      // Hiragana are two bytes each: twelve fit.
      {"あいうえおかきくけこさしすせそ",
       "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD\x82\xAF\x82\xB1\x82\xB3\x82\xB5"},
      // One byte ahead: the twelfth hiragana would need bytes 24 and 25, so it goes whole.
      {"aあいうえおかきくけこさし",
       "a\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD\x82\xAF\x82\xB1\x82\xB3"},
      // Half-width katakana are one byte each.
      {"ｱｲｳｴｵ", "\xB1\xB2\xB3\xB4\xB5"},
  };
  for (const Case& c : cases) {
    h.Platform.NameAnswers.push_back(c.typed);
    h.Shell.SaveReplayCommand();  // the file dialog is then cancelled; the name is kept all the same
    EXPECT_EQ(std::string(h.Shell.ReplayRec.PlayerName.Text()), c.stored) << c.typed;
    EXPECT_LE(h.Shell.ReplayRec.PlayerName.Raw[0], 24);
  }
  EXPECT_EQ(Cp932ToUtf8(h.Shell.ReplayRec.PlayerName.Text()), "ｱｲｳｴｵ");
}

TEST(Cp932Text, TheInformationBoxShowsTheRecordsTextsInUtf8) {
  quillane::test::Harness h;
  h.Platform.RecordAllSounds = true;
  // Designer "クリ" and a comment mixing ASCII, kanji and half-width katakana.
  h.Shell.Stage.Designer.Assign("\x83\x4E\x83\x8A");
  h.Shell.Stage.DesignerComment.Assign("Stage \x88\xEA \xB1");  // 一 and ｱ
  h.Shell.ReplayRec.PlayerName.Assign("\x82\xA0");               // あ
  h.Shell.ReplayInfoCommand();
  ASSERT_EQ(h.Platform.Messages.size(), 1u);
  EXPECT_EQ(h.Platform.Messages[0],
            "info: PlayerName : あ\r\nDesigner : クリ\r\nDesignerComment : Stage 一 ｱ");
  EXPECT_EQ(h.Platform.AllSounds.back(), "reverse.wav");

  // Right after start-up the three values are empty.
  quillane::test::Harness fresh;
  fresh.Shell.ReplayInfoCommand();
  EXPECT_EQ(fresh.Platform.Messages.back(), "info: PlayerName : \r\nDesigner : \r\nDesignerComment : ");
}

TEST(Cp932Text, ConversionsInBothDirectionsAndBadBytes) {
  EXPECT_EQ(Cp932ToUtf8("abc"), "abc");
  EXPECT_EQ(Cp932ToUtf8("\x82\xA0\x83\x4E"), "あク");
  EXPECT_EQ(Cp932ToUtf8("\x81\x5B"), "ー");
  // A lead byte cut off at the end, and bytes that start no character, become '?'.
  EXPECT_EQ(Cp932ToUtf8("a\x82"), "a?");
  EXPECT_EQ(Cp932ToUtf8("\xFD" "b"), "?b");
  EXPECT_EQ(Utf8ToCp932("あク", 100), "\x82\xA0\x83\x4E");
  EXPECT_EQ(Utf8ToCp932("あク", 3), "\x82\xA0");
  EXPECT_EQ(Utf8ToCp932("ab", 0), "");
  // A character with no code page 932 form.
  EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80" "b", 10), "a?b");
}

// ---------------------------------------------------------------------------
// Settings are never lost: every kind of file the settings path may name

namespace {

// What one run of the game (start-up, something during the run, exit) showed.
struct Outcome {
  std::vector<std::string> startErrors, exitErrors;
  std::int32_t hiScore = 0;
  int left = 0;
  std::string path1;
};

using During = std::function<void(TGameShell&, VirtualPlatform&)>;

Outcome RunGameHere(const fs::path& dir, const fs::path& ini, const During& during) {
  Outcome o;
  Program p(dir, ini.string());
  o.startErrors = p.platform.Messages;
  o.hiScore = p.shell.Player.HiScore;
  o.left = p.platform.Left;
  o.path1 = p.shell.StageFolder;
  p.platform.Messages.clear();
  during(p.shell, p.platform);
  p.shell.ShutDown();
  o.exitErrors = p.platform.Messages;
  return o;
}

// Runs the game as an ordinary user: permissions mean nothing to root, so a test
// run by root plays it in a child process as the user nobody, who is given the folder.
Outcome RunGameAsOrdinaryUser(const fs::path& dir, const fs::path& ini, const During& during) {
  if (::geteuid() != 0) return RunGameHere(dir, ini, during);
  constexpr uid_t kNobody = 65534;
  // Root may give any file away. Where even root cannot (a file system that keeps
  // its own owners), nobody could not write the files: the test stops and says why.
  const auto giveAway = [](const fs::path& p, bool followLink) {
    const int r = followLink ? ::chown(p.c_str(), kNobody, kNobody) : ::lchown(p.c_str(), kNobody, kNobody);
    if (r != 0) ADD_FAILURE() << "cannot give " << p << " to nobody: " << std::strerror(errno);
    return r == 0;
  };
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (!giveAway(e.path(), false)) return {};
  if (!giveAway(dir, true)) return {};
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    const Outcome o = RunGameHere(dir, ini, during);
    std::string out;
    auto field = [&](char tag, std::string text) {
      for (char& c : text)
        if (c == '\n') c = '\x1f';
      out += tag + text + "\n";
    };
    for (const auto& m : o.startErrors) field('S', m);
    for (const auto& m : o.exitErrors) field('E', m);
    field('H', std::to_string(o.hiScore));
    field('L', std::to_string(o.left));
    field('P', o.path1);
    const bool ok = ::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
    ::_exit(ok ? 0 : 4);
  }
  ::close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child run failed: " << status;
  Outcome o;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    std::string value = line.substr(1);
    for (char& c : value)
      if (c == '\x1f') c = '\n';
    switch (line[0]) {
      case 'S': o.startErrors.push_back(value); break;
      case 'E': o.exitErrors.push_back(value); break;
      case 'H': o.hiScore = std::stoi(value); break;
      case 'L': o.left = std::stoi(value); break;
      case 'P': o.path1 = value; break;
    }
  }
  return o;
}

const std::string kHeldSettings =
    "[FORM]\nLEFT=30\nTOP=40\n[FILE]\nPATH1=/a/\nPATH2=/b/\nPATH3=/c/\n[GAME]\nHISCORE=77777\n"
    "[MYTOOL]\nWIDTH=3\n";

// This run moves the window, loads from another folder and beats the high score.
void OrdinaryRun(TGameShell& shell, VirtualPlatform& platform) {
  platform.Left = 120;
  shell.StageFolder = "/stages/";
  shell.Player.HiScore = 80000;
}

bool IsFifo(const fs::path& p) { return fs::status(p).type() == fs::file_type::fifo; }

}  // namespace

TEST(Settings, NothingInTheFileIsEverLost) {
  struct Case {
    const char* name;
    bool ordinaryUser;                                      // permissions must count
    std::function<fs::path(const fs::path& dir)> make;      // the situation; gives the settings path
    During during;                                          // what the run does
    bool errorAtStart, errorAtExit;
    std::int32_t hiScoreRead;
    std::function<void(const fs::path& dir, const fs::path& ini)> check;  // the file after exit
  };
  const Case cases[] = {
      {"a file that cannot be read: reported at start, left as it was",
       true,
       [](const fs::path& dir) {
         WriteText(dir / "q.ini", kHeldSettings);
         fs::permissions(dir / "q.ini", fs::perms::none);
         return dir / "q.ini";
       },
       OrdinaryRun, true, false, 50000,
       [](const fs::path&, const fs::path& ini) {
         EXPECT_EQ(ReadText(ini), kHeldSettings);
         EXPECT_EQ(fs::status(ini).permissions(), fs::perms::none);
       }},
      {"a named pipe: reported at start without waiting, left as it was",
       false,
       [](const fs::path& dir) {
         EXPECT_EQ(::mkfifo((dir / "q.ini").c_str(), 0644), 0);
         return dir / "q.ini";
       },
       OrdinaryRun, true, false, 50000,
       [](const fs::path&, const fs::path& ini) { EXPECT_TRUE(IsFifo(ini)); }},
      {"a folder: reported at start, left as it was",
       false,
       [](const fs::path& dir) {
         fs::create_directory(dir / "q.ini");
         return dir / "q.ini";
       },
       OrdinaryRun, true, false, 50000,
       [](const fs::path&, const fs::path& ini) {
         EXPECT_TRUE(fs::is_directory(ini));
         EXPECT_TRUE(fs::is_empty(ini));
       }},
      {"a read-only file: read, then reported at exit and left as it was",
       true,
       [](const fs::path& dir) {
         WriteText(dir / "q.ini", kHeldSettings);
         fs::permissions(dir / "q.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return dir / "q.ini";
       },
       OrdinaryRun, false, true, 77777,
       [](const fs::path&, const fs::path& ini) { EXPECT_EQ(ReadText(ini), kHeldSettings); }},
      {"a link: read and written through, the link stays a link (a player's game; root's follows no such link)",
       true,
       [](const fs::path& dir) {
         fs::create_directory(dir / "elsewhere");
         WriteText(dir / "elsewhere" / "real.ini", kHeldSettings);
         fs::create_symlink("elsewhere/real.ini", dir / "q.ini");
         return dir / "q.ini";
       },
       OrdinaryRun, false, false, 77777,
       [](const fs::path& dir, const fs::path& ini) {
         EXPECT_TRUE(fs::is_symlink(ini));
         const std::string text = ReadText(dir / "elsewhere" / "real.ini");
         EXPECT_NE(text.find("LEFT=120\n"), std::string::npos) << text;
         EXPECT_NE(text.find("PATH1=/stages/\n"), std::string::npos) << text;
         EXPECT_NE(text.find("HISCORE=80000\n"), std::string::npos) << text;
         EXPECT_NE(text.find("[MYTOOL]\nWIDTH=3\n"), std::string::npos) << text;
         EXPECT_EQ(std::distance(fs::directory_iterator(dir / "elsewhere"), fs::directory_iterator()), 1);
       }},
      {"a byte order mark and CR LF line ends: read, kept, no second [FORM]",
       false,
       [](const fs::path& dir) {
         WriteText(dir / "q.ini", "\xEF\xBB\xBF[FORM]\r\nLEFT=5\r\n[GAME]\r\nHISCORE=77777\r\n[MYTOOL]\r\nWIDTH=3\r\n");
         return dir / "q.ini";
       },
       OrdinaryRun, false, false, 77777,
       [](const fs::path&, const fs::path& ini) {
         const std::string text = ReadText(ini);
         EXPECT_EQ(text.rfind("\xEF\xBB\xBF[FORM]\r\nLEFT=120\r\n", 0), 0u) << text;
         EXPECT_EQ(text.find("[FORM]"), text.rfind("[FORM]")) << text;
         EXPECT_NE(text.find("[MYTOOL]\r\nWIDTH=3\r\n"), std::string::npos) << text;
         for (std::size_t i = 0; i < text.size(); ++i) {
           if (text[i] == '\n') {
             EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare LF at " << i;
           }
         }
       }},
      {"CR line ends alone: read, and written back with CR",
       false,
       [](const fs::path& dir) {
         WriteText(dir / "q.ini", "[FORM]\rLEFT=5\rTOP=6\r[GAME]\rHISCORE=77777\r[MYTOOL]\rWIDTH=3\r");
         return dir / "q.ini";
       },
       OrdinaryRun, false, false, 77777,
       [](const fs::path&, const fs::path& ini) {
         const std::string text = ReadText(ini);
         EXPECT_EQ(text.find('\n'), std::string::npos) << text;
         EXPECT_EQ(text.rfind("[FORM]\rLEFT=120\rTOP=6\r", 0), 0u) << text;
         EXPECT_NE(text.find("[MYTOOL]\rWIDTH=3\r"), std::string::npos) << text;
       }},
      {"mixed line ends: every line read as it is, written back with the first line's end",
       false,
       [](const fs::path& dir) {
         WriteText(dir / "q.ini", "[FORM]\r\nLEFT=5\nTOP=6\r[GAME]\nHISCORE=77777\r\n[MYTOOL]\rWIDTH=3\n");
         return dir / "q.ini";
       },
       OrdinaryRun, false, false, 77777,
       [](const fs::path&, const fs::path& ini) {
         const std::string text = ReadText(ini);
         EXPECT_EQ(text.rfind("[FORM]\r\nLEFT=120\r\nTOP=6\r\n", 0), 0u) << text;
         EXPECT_NE(text.find("[MYTOOL]\r\nWIDTH=3\r\n"), std::string::npos) << text;
         EXPECT_EQ(text.find("[GAME]"), text.rfind("[GAME]")) << text;
       }},
      {"a folder that takes no new file: the file is rewritten in place",
       true,
       [](const fs::path& dir) {
         fs::create_directory(dir / "locked");
         WriteText(dir / "locked" / "q.ini", kHeldSettings);
         fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "locked" / "q.ini";
       },
       OrdinaryRun, false, false, 77777,
       [](const fs::path& dir, const fs::path& ini) {
         const std::string text = ReadText(ini);
         EXPECT_NE(text.find("LEFT=120\n"), std::string::npos) << text;
         EXPECT_NE(text.find("HISCORE=80000\n"), std::string::npos) << text;
         EXPECT_NE(text.find("[MYTOOL]\nWIDTH=3\n"), std::string::npos) << text;
         fs::permissions(dir / "locked", fs::perms::owner_all);
         EXPECT_EQ(std::distance(fs::directory_iterator(dir / "locked"), fs::directory_iterator()), 1);
       }},
      {"two games at once: each one's changes stay, the higher high score wins",
       false,
       [](const fs::path& dir) {
         WriteText(dir / "q.ini", kHeldSettings);
         return dir / "q.ini";
       },
       [](TGameShell& shell, VirtualPlatform& platform) {
         // Another game starts and closes while this one runs.
         const fs::path ini = shell.SettingsPath;
         {
           Program other(ini.parent_path(), ini.string());
           other.shell.ReplayFolder = "/other/replays/";
           other.shell.Player.HiScore = 88888;
           other.platform.Left = 30;
           other.shell.ShutDown();
         }
         OrdinaryRun(shell, platform);
       },
       false, false, 77777,
       [](const fs::path&, const fs::path& ini) {
         IniFile back;
         back.Load(ini.string());
         EXPECT_EQ(back.ReadInteger("FORM", "LEFT", 0), 120);  // ours
         EXPECT_EQ(back.ReadString("FILE", "PATH1", ""), "/stages/");  // ours
         EXPECT_EQ(back.ReadString("FILE", "PATH2", ""), "/other/replays/");  // theirs
         EXPECT_EQ(back.ReadString("FILE", "PATH3", ""), "/c/");
         EXPECT_EQ(back.ReadInteger("GAME", "HISCORE", 0), 88888);  // theirs is higher
         EXPECT_EQ(back.ReadInteger("MYTOOL", "WIDTH", 0), 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path ini = c.make(dir.path);
    const Outcome o = c.ordinaryUser ? RunGameAsOrdinaryUser(dir.path, ini, c.during)
                                     : RunGameHere(dir.path, ini, c.during);
    ASSERT_EQ(o.startErrors.size(), c.errorAtStart ? 1u : 0u);
    ASSERT_EQ(o.exitErrors.size(), c.errorAtExit ? 1u : 0u);
    for (const auto& m : o.startErrors) EXPECT_NE(m.find(ini.string()), std::string::npos) << m;
    for (const auto& m : o.exitErrors) EXPECT_NE(m.find(ini.string()), std::string::npos) << m;
    EXPECT_EQ(o.hiScore, c.hiScoreRead);
    c.check(dir.path, ini);
  }
}

TEST(Settings, WindowPositionsThatCannotBeOnAScreenReadAsTheDefault) {
  const std::pair<const char*, int> cases[] = {
      {"-32767", -32767}, {"32767", 32767}, {"32768", 0}, {"-40000", 0}, {"0x7FFFFFFF", 0}, {"1200", 1200},
  };
  for (const auto& [value, left] : cases) {
    TempDir dir;
    const fs::path ini = dir.path / "quillane.ini";
    WriteText(ini, std::string("[FORM]\nLEFT=") + value + "\nTOP=" + value + "\n");
    Program p(dir.path, ini.string());
    EXPECT_EQ(p.platform.Left, left) << value;
    EXPECT_EQ(p.platform.Top, left) << value;
  }
}
