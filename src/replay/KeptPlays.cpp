// Kept plays: their names, their writing and the pruning of the oldest.
#include "replay/KeptPlays.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quillane {

namespace fs = std::filesystem;

const char* PlayEndName(PlayEnd end) {
  switch (end) {
    case PlayEnd::Clear: return "clear";
    case PlayEnd::Caught: return "caught";
    case PlayEnd::Fell: return "fell";
    case PlayEnd::TimeUp: return "timeup";
    case PlayEnd::Quit: return "quit";
  }
  return "clear";
}

namespace {
std::string StageLabel(const KeptPlayInfo& info) {
  if (info.StageNo > 0) {
    char label[8];
    std::snprintf(label, sizeof label, "s%03d", info.StageNo % 1000);
    return label;
  }
  std::string stem = fs::path(info.StageFile).stem().string();
  std::string label;
  for (char c : stem) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (plain && label.size() < 24) label += c;
  }
  return label.empty() ? std::string("stage") : label;
}

bool AllDigits(const std::string& s, std::size_t from, std::size_t count) {
  if (s.size() < from + count) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
}  // namespace

std::string KeptPlayFileName(const std::tm& when, const KeptPlayInfo& info) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900,
                when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  return std::string(stamp) + "-" + StageLabel(info) + "-" + PlayEndName(info.End) + ".qrp";
}

bool IsKeptPlayName(const std::string& name) {
  // yyyymmdd-hhmmss-<stage>-<end>[-n].qrp
  return name.size() > 20 && AllDigits(name, 0, 8) && name[8] == '-' && AllDigits(name, 9, 6) &&
         name[15] == '-' && name.ends_with(".qrp");
}

std::string KeepPlay(const std::string& folder, const TReplayData& play, const KeptPlayInfo& info,
                     const std::tm& when, std::size_t limit) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot make the folder " + folder + ": " + ec.message();
  const std::string name = KeptPlayFileName(when, info);
  fs::path target = fs::path(folder) / name;
  // Two plays ending within one second get "-2", "-3" ... before the extension.
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n)
    target = fs::path(folder) / (name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".qrp");
  std::array<std::uint8_t, TReplayData::kSize> bytes{};
  play.Write(bytes);
  std::string error = WriteFileAtomically(target.string(), bytes);
  if (!error.empty()) return error;

  // The oldest go: the names sort by the time they were made.
  std::vector<std::string> kept;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string n = e.path().filename().string();
    if (IsKeptPlayName(n) && e.is_regular_file(ec)) kept.push_back(n);
  }
  if (kept.size() > limit) {
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + limit < kept.size(); ++i) fs::remove(fs::path(folder) / kept[i], ec);
  }
  return "";
}

}  // namespace quillane
