// The player's records file: reading, updating after each play and game, and the
// merging save (see Records.h).
#include "replay/Records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace quillane {

namespace {

// Section names of records.ini.
constexpr std::string_view kStages = "STAGES";
constexpr std::string_view kTopTen = "TOPTEN";

// The text without the blanks around it.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A word of a record line: no blanks, no ';', never empty.
std::string Word(std::string_view s) {
  std::string w;
  // Blanks, ';', line ends and '=' become '_' so the word survives Split by ';' and ' ' and the
  // ini's name=value split. An empty word is written as "-", which ParseBest reads back as empty.
  for (char c : s) w += (c == ' ' || c == '\t' || c == ';' || c == '\r' || c == '\n' || c == '=') ? '_' : c;
  return w.empty() ? "-" : w;
}

// Free text at the end of a field: no ';' and no line ends.
std::string Text(std::string_view s) {
  std::string t;
  // Spaces stay: ParseTopGame takes everything after a field's first space as the value, so a name
  // "A;B" is stored and read back as "A B".
  for (char c : s) t += (c == ';' || c == '\r' || c == '\n') ? ' ' : c;
  return std::string(Trimmed(t));
}

// Parts are trimmed and empty ones dropped, so "a;;b" gives two parts and a blank text none. Every
// part returned therefore holds at least one non-blank character.
std::vector<std::string_view> Split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = s.find(by);
    const std::string_view part = Trimmed(s.substr(0, at));
    if (!part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) break;
    s.remove_prefix(at + 1);
  }
  return parts;
}

bool Number(std::string_view s, std::int32_t& out) {
  if (s.empty()) return false;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars fails on overflow, and out >= 0 rejects a parsed minus sign.
  return error == std::errc() && end == s.data() + s.size() && out >= 0;
}

std::string FormatBest(const char* name, const BestFigure& b) {
  // Only Set bests are formatted, so the value written is never the -1 that ParseBest's Number
  // would reject.
  std::string s = std::string(name) + " " + std::to_string(b.Value) + " " + Word(b.Date) + " " + Word(b.Play);
  if (b.Assisted) s += " assisted";
  return s;
}

bool ParseBest(const std::vector<std::string_view>& words, BestFigure& b) {
  // Words are name, value, date, play and an optional "assisted". Any fifth word other than
  // "assisted" reads as not assisted.
  if (words.size() < 4 || !Number(words[1], b.Value)) return false;
  b.Date = words[2] == "-" ? "" : std::string(words[2]);
  b.Play = words[3] == "-" ? "" : std::string(words[3]);
  b.Assisted = words.size() > 4 && words[4] == "assisted";
  return true;
}

// The better of two bests: higher values win unless `lower` says lower ones do;
// on a tie the first stays.
BestFigure Better(const BestFigure& a, const BestFigure& b, bool lower) {
  // An unset best always loses. On equal values a is kept, with its date and play.
  if (!a.Set()) return b;
  if (!b.Set()) return a;
  if (lower) return b.Value < a.Value ? b : a;
  return b.Value > a.Value ? b : a;
}

std::int32_t FewerOf(std::int32_t a, std::int32_t b) {
  // A negative count means none yet, so the other one wins. Two negatives give the second.
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

}  // namespace

std::string StageKey(const TStageData& stage) {
  std::array<std::uint8_t, TStageData::kSize> bytes{};
  stage.Write(bytes);
  // 64-bit FNV-1a over every byte of the stage as Write lays it out, so any changed byte most
  // likely gives a new key.
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  char text[17];
  // The hash is padded to exactly 16 hex digits, which with the NUL fill text[17].
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string FormatStageRecord(const StageRecord& r) {
  std::string s = "stage " + Word(r.Label);
  if (r.Reached) s += "; reached";
  s += "; plays " + std::to_string(r.Plays) + "; clears " + std::to_string(r.Clears);
  if (r.Score.Set()) s += "; " + FormatBest("score", r.Score);
  if (r.Time.Set()) s += "; " + FormatBest("time", r.Time);
  if (r.Clicks.Set()) s += "; " + FormatBest("clicks", r.Clicks);
  // Written only once an unassisted clear has set it. -1 means none and is left out.
  if (r.FairClicks >= 0) s += "; unassisted-clicks " + std::to_string(r.FairClicks);
  return s;
}

// Fields may come in any order. An unknown field name, or "stage" without exactly one word after
// it, is passed over. A known figure with a bad value rejects the whole line. out changes only on
// success.
bool ParseStageRecord(std::string_view line, StageRecord& out) {
  StageRecord r;
  bool named = false;
  for (std::string_view field : Split(line, ';')) {
    const std::vector<std::string_view> words = Split(field, ' ');
    // Safe because Split keeps no empty field, so each field yields at least one word.
    const std::string_view name = words[0];
    bool ok = true;
    if (name == "stage" && words.size() == 2) r.Label = std::string(words[1]), named = true;
    else if (name == "reached") r.Reached = true;
    else if (name == "plays") ok = words.size() == 2 && Number(words[1], r.Plays);
    else if (name == "clears") ok = words.size() == 2 && Number(words[1], r.Clears);
    else if (name == "score") ok = ParseBest(words, r.Score);
    else if (name == "time") ok = ParseBest(words, r.Time);
    else if (name == "clicks") ok = ParseBest(words, r.Clicks);
    else if (name == "unassisted-clicks") ok = words.size() == 2 && Number(words[1], r.FairClicks);
    // Anything else is a figure of a later version: passed over.
    if (!ok) return false;
  }
  if (!named) return false;
  out = r;
  return true;
}

std::string FormatTopGame(const TopGame& g) {
  return "score " + std::to_string(g.Score) + "; stage " + std::to_string(g.Stage) + "; date " + Word(g.Date) +
         "; name " + Text(g.Name);
}

bool ParseTopGame(std::string_view line, TopGame& out) {
  TopGame g;
  bool scored = false;
  for (std::string_view field : Split(line, ';')) {
    const std::size_t space = field.find(' ');
    const std::string_view name = field.substr(0, space);
    // A field without a space gets an empty value, which fails Number for "score" and "stage".
    const std::string_view value = space == std::string_view::npos ? "" : Trimmed(field.substr(space + 1));
    if (name == "score") {
      if (!Number(value, g.Score)) return false;
      scored = true;
    } else if (name == "stage") {
      if (!Number(value, g.Stage)) return false;
    } else if (name == "date") {
      g.Date = value == "-" ? "" : std::string(value);
    } else if (name == "name") {
      g.Name = std::string(value);
    }
  }
  // Only the score is required; a game without stage, date or name keeps their defaults.
  if (!scored) return false;
  out = g;
  return true;
}

StageRecord MergeStageRecords(const StageRecord& a, const StageRecord& b) {
  // Starting from a means a's label wins unless it is empty, and a's bests win ties.
  StageRecord r = a;
  if (r.Label.empty()) r.Label = b.Label;
  r.Reached = a.Reached || b.Reached;
  // Counts take the larger side; Save replaces these with sums of increments.
  r.Plays = std::max(a.Plays, b.Plays);
  r.Clears = std::max(a.Clears, b.Clears);
  r.Score = Better(a.Score, b.Score, false);
  r.Time = Better(a.Time, b.Time, false);
  r.Clicks = Better(a.Clicks, b.Clicks, true);
  r.FairClicks = FewerOf(a.FairClicks, b.FairClicks);
  return r;
}

int InsertTopGame(std::vector<TopGame>& table, const TopGame& game) {
  // After every game of the same score: the earlier game keeps its place.
  const auto at = std::upper_bound(table.begin(), table.end(), game,
                                   [](const TopGame& a, const TopGame& b) { return a.Score > b.Score; });
  const auto place = static_cast<std::size_t>(at - table.begin());
  // A place of 10 or more is rejected before inserting, so the table never grows past kTopGames.
  if (place >= kTopGames) return 0;
  table.insert(at, game);
  if (table.size() > kTopGames) table.resize(kTopGames);
  return static_cast<int>(place) + 1;
}

ReadResult Records::Load(const std::string& path, std::string* reason) {
  path_ = path;
  // All state is reset first, so loading again drops any unsaved changes of this run.
  stages_.clear();
  changed_.clear();
  base_.clear();
  top_.clear();
  newGames_.clear();
  IniFile ini;
  const ReadResult result = ini.Load(path, reason);
  // A missing file reads as empty and may be written. Any other failure blocks every later Save.
  blocked_ = result != ReadResult::Ok && result != ReadResult::Missing;
  for (const auto& [key, value] : ini.Entries(kStages)) {
    StageRecord r;
    // Lines that do not parse are left out of memory. Save rewrites only changed keys, so the file
    // keeps them.
    if (ParseStageRecord(value, r)) stages_[key] = r;
  }
  for (const auto& [key, value] : ini.Entries(kTopTen)) {
    TopGame g;
    // Rebuilt through InsertTopGame, the table is sorted and at most ten long whatever the order
    // of the file's keys.
    if (ParseTopGame(value, g)) InsertTopGame(top_, g);
  }
  return result;
}

StageRecord Records::Find(const TStageData& stage) const {
  const auto it = stages_.find(StageKey(stage));
  // A copy is returned, and an unknown stage is not added to stages_.
  return it == stages_.end() ? StageRecord{} : it->second;
}

StageRecord& Records::Touch(const TStageData& stage, const std::string& label) {
  const std::string key = StageKey(stage);
  // operator[] creates an empty record for a new stage. base_ then stores that empty state, so all
  // of its counts count as added by this run.
  StageRecord& r = stages_[key];
  // base_ is noted only at the first change of the run. Later calls must not move it, or Save
  // would lose earlier increments.
  if (!changed_.count(key)) {
    changed_[key] = true;
    base_[key] = r;
  }
  if (!label.empty()) r.Label = label;
  return r;
}

void Records::MarkReached(const TStageData& stage, const std::string& label) {
  Touch(stage, label).Reached = true;
}

bool Records::AddPlay(const TStageData& stage, const RecordedPlay& o) {
  StageRecord& r = Touch(stage, o.Label);
  // Every ended play counts; only a clear updates clears and bests.
  ++r.Plays;
  if (o.End != PlayEnd::Clear) return false;
  const bool first = r.Clears == 0;
  ++r.Clears;
  // The first clear always counts as new, even though it beats no earlier best.
  bool beaten = first;
  const auto offer = [&](BestFigure& best, std::int32_t value, bool lower) {
    // A tie never replaces a best. For clicks, 28 against a best of 30 replaces it and sets
    // beaten; 30 does not.
    if (best.Set() && (lower ? value >= best.Value : value <= best.Value)) return;
    if (best.Set()) beaten = true;
    best = {value, o.Date, o.Play, o.Assisted};
  };
  offer(r.Score, o.Score, false);
  offer(r.Time, o.TimeLeft, false);
  offer(r.Clicks, o.Clicks, true);
  // Assisted clears may set Clicks but never FairClicks.
  if (!o.Assisted) r.FairClicks = FewerOf(r.FairClicks, o.Clicks);
  return beaten;
}

int Records::AddGame(const TopGame& game) {
  const int place = InsertTopGame(top_, game);
  // Only games that entered the table are kept for merging at Save.
  if (place > 0) newGames_.push_back(game);
  return place;
}

std::string Records::Save() {
  // An empty string here means nothing was written, not a write that succeeded.
  if (blocked_ || path_.empty()) return "";
  if (changed_.empty() && newGames_.empty()) return "";
  // What is in the file now, perhaps written by another game since we read it.
  IniFile ini;
  std::string reason;
  const ReadResult result = ini.Load(path_, &reason);
  // On a failed re-read the reason is returned and all pending changes are kept for another try.
  if (result != ReadResult::Ok && result != ReadResult::Missing) return reason;
  for (const auto& [key, flag] : changed_) {
    StageRecord ours = stages_[key];
    StageRecord theirs;
    if (ParseStageRecord(ini.ReadString(kStages, key, ""), theirs)) {
      // The counts: theirs plus what this run added; the bests: the better.
      const StageRecord& base = base_[key];
      StageRecord merged = MergeStageRecords(ours, theirs);
      // If this run's base had 4 plays and ours has 6, while the file now says 5, the result is 5
      // + (6 - 4) = 7. Plays added by the other game are kept too.
      merged.Plays = theirs.Plays + std::max(0, ours.Plays - base.Plays);
      merged.Clears = theirs.Clears + std::max(0, ours.Clears - base.Clears);
      ours = merged;
    }
    // A record missing from the file, or one that does not parse, is written as ours unmerged.
    ini.WriteString(kStages, key, FormatStageRecord(ours));
    stages_[key] = ours;
  }
  if (!newGames_.empty()) {
    std::vector<TopGame> table;
    for (const auto& [key, value] : ini.Entries(kTopTen)) {
      TopGame g;
      if (ParseTopGame(value, g)) InsertTopGame(table, g);
    }
    for (const TopGame& g : newGames_)
      if (std::find(table.begin(), table.end(), g) == table.end()) InsertTopGame(table, g);
    for (std::size_t i = 0; i < table.size(); ++i)
      ini.WriteString(kTopTen, std::to_string(i + 1), FormatTopGame(table[i]));
    top_ = table;
  }
  const std::string error = ini.Save(path_);
  if (error.empty()) {
    // Pending changes are cleared only after a successful write.
    changed_.clear();
    base_.clear();
    newGames_.clear();
  }
  return error;
}

}  // namespace quillane
