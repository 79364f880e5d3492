// Kept plays: their names, their writing and the pruning of the oldest.
#include "replay/KeptPlays.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quillane {

namespace fs = std::filesystem;

// Any value outside the four enumerators, such as one cast from a stray byte, falls past the
// switch and is named "clear".
const char* PlayEndName(PlayEnd end) {
  switch (end) {
    case PlayEnd::Clear: return "clear";
    case PlayEnd::Caught: return "caught";
    case PlayEnd::Fell: return "fell";
    case PlayEnd::TimeUp: return "timeup";
  }
  return "clear";
}

namespace {
// A stage of a game becomes "s" and three digits, the number taken modulo 1000 so that it always
// has three digits (21 gives "s021", 1021 also "s021"). A stage number of 0 or less uses the stage
// file's stem instead.
std::string StageLabel(const KeptPlayInfo& info) {
  if (info.StageNo > 0) {
    char label[8];
    std::snprintf(label, sizeof label, "s%03d", info.StageNo % 1000);
    return label;
  }
  // Only the stem is used: for "My Stage!.qst" the stem is "My Stage!", which the loop below turns
  // into "MyStage".
  std::string stem = fs::path(info.StageFile).stem().string();
  std::string label;
  for (char c : stem) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    // Any other byte is dropped rather than replaced, non-ASCII bytes included, and nothing past
    // 24 kept bytes is taken, which matches the 24-character limit IsKeptPlayName checks.
    if (plain && label.size() < 24) label += c;
  }
  // A stem with no kept character, such as one made only of spaces, still gives a label.
  return label.empty() ? std::string("stage") : label;
}

bool AllDigits(const std::string& s, std::size_t from, std::size_t count) {
  // False when the string ends before from + count, so callers need no bounds check of their own;
  // a count of 0 over a long enough string gives true.
  if (s.size() < from + count) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
}  // namespace

std::string KeptPlayFileName(const std::tm& when, const KeptPlayInfo& info) {
  char stamp[32];
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets. Zero padding keeps the
  // stamp a fixed 15 characters, so names sort by time as plain strings.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900,
                when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  return std::string(stamp) + "-" + StageLabel(info) + "-" + PlayEndName(info.End) + ".qrp";
}

bool IsKeptPlayName(const std::string& name) {
  // yyyymmdd-hhmmss-<stage>-<end>[-n].qrp, with a date and time that can be.
  if (!name.ends_with(".qrp") || name.size() < 16 + 1 + 1 + 4 + 4) return false;
  if (!AllDigits(name, 0, 8) || name[8] != '-' || !AllDigits(name, 9, 6) || name[15] != '-') return false;
  // Only called on positions AllDigits has already checked, so each character is a digit.
  const auto number = [&name](std::size_t from, std::size_t count) {
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i) n = n * 10 + (name[i] - '0');
    return n;
  };
  // The stamp's month is at 4..5, the day at 6..7, and hour, minute and second at 9..10, 11..12
  // and 13..14. Seconds may reach 60 because std::tm allows a leap second.
  const int month = number(4, 2), day = number(6, 2);
  if (month < 1 || month > 12 || day < 1 || day > 31 || number(9, 2) > 23 || number(11, 2) > 59 ||
      number(13, 2) > 60)
    return false;
  // For "...-s021-fell-2.qrp" this leaves "s021-fell-2".
  std::string rest = name.substr(16, name.size() - 16 - 4);  // <stage>-<end>[-n]
  // A twin's "-n": 2 to 999.
  if (const auto dash = rest.find_last_of('-'); dash != std::string::npos && dash + 1 < rest.size() &&
                                                 AllDigits(rest, dash + 1, rest.size() - dash - 1)) {
    // Only an all-digit tail after the last dash counts as a twin number. "1", a leading zero or
    // more than three digits is refused, matching the "-2" to "-999" that KeepPlay makes. Then the
    // suffix is cut off, so "s021-fell-2" becomes "s021-fell".
    const std::string twin = rest.substr(dash + 1);
    if (twin.size() > 3 || twin[0] == '0' || twin == "1") return false;
    rest.resize(dash);
  }
  const auto dash = rest.find_last_of('-');
  // The dash's index is the stage label's length, so 0 means an empty label and more than 24 a
  // label longer than StageLabel makes.
  if (dash == std::string::npos || dash == 0 || dash > 24) return false;
  const std::string end = rest.substr(dash + 1);
  if (end != "clear" && end != "caught" && end != "fell" && end != "timeup") return false;
  // The stage may itself hold '-', which is why the end is split off at the last dash rather than
  // the first.
  for (std::size_t i = 0; i < dash; ++i) {
    const char c = rest[i];
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

std::string KeepPlay(const std::string& folder, const TReplayData& play, const KeptPlayInfo& info,
                     const std::tm& when, std::size_t limit) {
  std::error_code ec;
  // create_directories succeeds when the folder already exists.
  fs::create_directories(folder, ec);
  if (ec) return "cannot make the folder " + folder + ": " + ec.message();
  const std::string name = KeptPlayFileName(when, info);
  fs::path target = fs::path(folder) / name;
  // Two plays ending within one second get "-2", "-3" ... before the extension.
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n)
    target = fs::path(folder) / (name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".qrp");
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  play.Write(bytes);
  // WriteFileAtomically gives "" on success. Pruning runs only once the new play is on disk.
  std::string error = WriteFileAtomically(target.string(), bytes);
  if (!error.empty()) return error;

  // The oldest go, by their files' times (a clock set back leaves newer names on
  // older plays): only files of the game's own naming, never links or the play
  // just written.
  struct Kept {
    fs::file_time_type time;
    std::string name;
  };
  std::vector<Kept> kept;
  const std::string written = target.filename().string();
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string n = e.path().filename().string();
    // is_regular_file follows links, so the separate is_symlink test is what keeps a link to a
    // kept play from being counted or removed.
    if (n == written || !IsKeptPlayName(n) || !e.is_regular_file(ec) || e.is_symlink(ec)) continue;
    const fs::file_time_type time = e.last_write_time(ec);
    // A file whose time cannot be read is left out of pruning, not removed.
    if (!ec) kept.push_back({time, n});
  }
  // With the default limit of 1000, 999 older plays may stay beside the new one. A limit of 0
  // behaves like 1: every other kept play goes and only the new one stays.
  const std::size_t others = limit > 0 ? limit - 1 : 0;  // the play just written counts
  if (kept.size() > others) {
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
      // Oldest first. Equal times fall back to the name, whose leading stamp keeps the order fixed
      // from run to run.
      return a.time != b.time ? a.time < b.time : a.name < b.name;
    });
    // Removes the first kept.size() - others entries: 1002 found with 999 allowed removes indexes
    // 0, 1 and 2. A failed removal is passed over.
    for (std::size_t i = 0; i + others < kept.size(); ++i) fs::remove(fs::path(folder) / kept[i].name, ec);
  }
  // "" means the play was written, whatever the pruning managed.
  return "";
}

}  // namespace quillane
