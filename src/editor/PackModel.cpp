// The pack being arranged: its stages, their proofs and texts, kept in order and
// written back as a folder or a .qpk file.
#include "PackModel.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "StageEdits.h"
#include "replay/FileIo.h"

namespace quillane::editor {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether a file's name is one a pack folder holds: pack.ini, NNN.qst or NNN.qrp
// (in any case, as the game reads them).
bool IsPackFileName(const std::string& name) {
  const std::string l = Lower(name);
  if (l == "pack.ini") return true;
  if (l.size() != 7 || l[3] != '.' || (l.substr(4) != "qst" && l.substr(4) != "qrp")) return false;
  return std::all_of(l.begin(), l.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }) && l.substr(0, 3) != "000";
}

// A whole file of at most a pack file's size; "" on success.
std::string ReadSmallFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::string text, reason;
  const ReadResult r = ReadWholeFile(path, text, &reason, kMaxPackFileBytes);
  if (r == ReadResult::Short) return path + " is larger than a pack's file may be";
  if (r != ReadResult::Ok) return "cannot read " + path + (reason.empty() ? std::string() : ": " + reason);
  bytes.assign(text.begin(), text.end());
  return "";
}

// The proof in a replay file's bytes, when they hold one of this stage.
std::optional<TReplayData> ProofOf(const std::vector<std::uint8_t>& bytes, const TStageData& stage) {
  if (bytes.size() < TReplayData::kSize) return std::nullopt;
  TReplayData proof;
  proof.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes.data(), TReplayData::kSize));
  if (!(proof.Stage == stage)) return std::nullopt;
  return proof;
}

}  // namespace

PackModel::PackModel() = default;
PackModel::~PackModel() = default;

void PackModel::New() {
  pack_ = Pack{};
  entries_.clear();
  folder_.clear();
  modified_ = false;
}

std::string PackModel::OpenFolder(const std::string& folder) {
  Pack pack;
  if (std::string e = ReadPackFolder(folder, pack); !e.empty()) return e;
  return Take(std::move(pack), folder, true);
}

std::string PackModel::OpenArchive(const std::string& path) {
  Pack pack;
  if (std::string e = ReadPackArchiveFile(path, pack); !e.empty()) return e;
  return Take(std::move(pack), "", false);
}

std::string PackModel::Take(Pack pack, const std::string& folder, bool fromFolder) {
  New();
  for (PackStage& s : pack.Stages) {
    PackEntry e;
    e.Id = nextId_++;
    char name[16];
    std::snprintf(name, sizeof name, "%03d.qst", s.Number);
    if (fromFolder) e.Source = (fs::path(folder) / name).string();
    e.Stage = std::move(s);
    Check(e);
    entries_.push_back(std::move(e));
  }
  pack.Stages.clear();
  pack_ = std::move(pack);
  folder_ = folder;
  return "";
}

void PackModel::Check(PackEntry& entry) {
  entry.Check = ProofCheck{};
  entry.State = ProofState::None;
  if (!entry.Stage.Proof) return;
  if (!checker_) checker_ = std::make_unique<ProofChecker>();
  entry.Check = checker_->Check(entry.Stage);
  entry.State = entry.Check.Outcome == ProofOutcome::Clears ? ProofState::Clears : ProofState::Fails;
}

std::string PackModel::PackTextOf(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  if (s.size() > kMaxPackTextBytes) {
    // Cut on a character's start, as the game cuts what it reads.
    std::size_t n = kMaxPackTextBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
  }
  return s;
}

void PackModel::SetText(std::string& field, const std::string& text) {
  const std::string kept = PackTextOf(text);
  if (kept == field) return;
  field = kept;
  modified_ = true;
}

void PackModel::SetName(const std::string& text) { SetText(pack_.Name, text); }
void PackModel::SetAuthor(const std::string& text) { SetText(pack_.Author, text); }
void PackModel::SetDescription(const std::string& text) { SetText(pack_.Description, text); }

int PackModel::IndexOf(int id) const {
  for (int i = 0; i < Count(); ++i)
    if (entries_[static_cast<std::size_t>(i)].Id == id) return i;
  return -1;
}

std::string PackModel::AddFile(const std::string& path) {
  if (Count() >= kMaxPackStages)
    return "a pack holds at most " + std::to_string(kMaxPackStages) + " stages";
  std::vector<std::uint8_t> bytes;
  if (std::string e = ReadSmallFile(path, bytes); !e.empty()) return e;
  PackEntry e;
  e.Id = nextId_++;
  if (EndsWith(Lower(path), ".qrp")) {
    // A replay: its stage, with the play as the proof.
    if (bytes.size() < TReplayData::kSize) return path + " is too short for a replay";
    TReplayData play;
    play.Read(std::span<const std::uint8_t, TReplayData::kSize>(bytes.data(), TReplayData::kSize));
    e.Stage.Stage = play.Stage;
    e.Stage.StageBytes.assign(TStageData::kSize, 0);
    play.Stage.Write(std::span<std::uint8_t, TStageData::kSize>(e.Stage.StageBytes.data(), TStageData::kSize));
    e.Stage.Proof = play;
    e.Stage.ProofBytes = std::move(bytes);
  } else {
    if (bytes.size() < TStageData::kSize) return path + " is too short for a stage";
    e.Stage.Stage.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
    e.Stage.StageBytes = std::move(bytes);
    e.Source = path;
    // The proof beside it, when it is of this stage (a proof of an older
    // version of the stage stays behind).
    std::vector<std::uint8_t> proof;
    const std::string proofPath = ProofPathFor(path);
    std::error_code ec;
    if (fs::is_regular_file(proofPath, ec) && ReadSmallFile(proofPath, proof).empty()) {
      e.Stage.Proof = ProofOf(proof, e.Stage.Stage);
      if (e.Stage.Proof) e.Stage.ProofBytes = std::move(proof);
    }
  }
  e.Stage.Number = Count() + 1;
  Check(e);
  entries_.push_back(std::move(e));
  modified_ = true;
  return "";
}

void PackModel::Remove(int i) {
  if (i < 0 || i >= Count()) return;
  entries_.erase(entries_.begin() + i);
  modified_ = true;
}

bool PackModel::Move(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count()) return false;
  if (from == to) return true;
  PackEntry moving = std::move(entries_[static_cast<std::size_t>(from)]);
  entries_.erase(entries_.begin() + from);
  entries_.insert(entries_.begin() + to, std::move(moving));
  modified_ = true;
  return true;
}

bool PackModel::Reorder(const std::vector<int>& ids) {
  if (static_cast<int>(ids.size()) != Count()) return false;
  std::vector<PackEntry> ordered;
  std::set<int> seen;
  for (int id : ids) {
    const int i = IndexOf(id);
    if (i < 0 || !seen.insert(id).second) return false;
  }
  bool same = true;
  for (int k = 0; k < Count(); ++k) {
    same = same && entries_[static_cast<std::size_t>(k)].Id == ids[static_cast<std::size_t>(k)];
    ordered.push_back(entries_[static_cast<std::size_t>(IndexOf(ids[static_cast<std::size_t>(k)]))]);
  }
  if (same) return true;
  entries_ = std::move(ordered);
  modified_ = true;
  return true;
}

std::vector<int> PackModel::Unproved() const {
  std::vector<int> numbers;
  for (int i = 0; i < Count(); ++i)
    if (entries_[static_cast<std::size_t>(i)].State != ProofState::Clears) numbers.push_back(i + 1);
  return numbers;
}

int PackModel::ProvedCount() const { return Count() - static_cast<int>(Unproved().size()); }

bool PackModel::Refresh(int i) {
  if (i < 0 || i >= Count()) return false;
  PackEntry& e = entries_[static_cast<std::size_t>(i)];
  if (e.Source.empty()) return false;
  std::vector<std::uint8_t> bytes, proofBytes;
  if (!ReadSmallFile(e.Source, bytes).empty() || bytes.size() < TStageData::kSize) return false;
  TStageData stage;
  stage.Read(std::span<const std::uint8_t, TStageData::kSize>(bytes.data(), TStageData::kSize));
  // The proof beside it as the game's verifier finds it: a proof left from an
  // older version of the stage shows as one that fails.
  std::optional<TReplayData> proof;
  const std::string proofPath = ProofPathFor(e.Source);
  std::error_code ec;
  if (fs::is_regular_file(proofPath, ec) && ReadSmallFile(proofPath, proofBytes).empty() &&
      proofBytes.size() >= TReplayData::kSize) {
    proof.emplace();
    proof->Read(std::span<const std::uint8_t, TReplayData::kSize>(proofBytes.data(), TReplayData::kSize));
  }
  if (!proof) proofBytes.clear();
  if (bytes == e.Stage.StageBytes && proofBytes == e.Stage.ProofBytes) return false;
  e.Stage.Stage = stage;
  e.Stage.StageBytes = std::move(bytes);
  e.Stage.Proof = proof;
  e.Stage.ProofBytes = std::move(proofBytes);
  Check(e);
  // A stage of the saved folder in its own place is saved already.
  char own[16];
  std::snprintf(own, sizeof own, "%03d.qst", i + 1);
  if (folder_.empty() || e.Source != (fs::path(folder_) / own).string()) modified_ = true;
  return true;
}

Pack PackModel::AsPack() const {
  Pack pack = pack_;
  pack.Stages.clear();
  for (int i = 0; i < Count(); ++i) {
    PackStage s = entries_[static_cast<std::size_t>(i)].Stage;
    s.Number = i + 1;
    pack.Stages.push_back(std::move(s));
  }
  return pack;
}

bool PackModel::HoldsPackFiles(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (IsPackFileName(it->path().filename().string())) return true;
  return false;
}

std::string PackModel::Save(const std::string& folder) {
  if (entries_.empty()) return "the pack holds no stage";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) return "cannot make the folder " + folder;
  const Pack pack = AsPack();
  const std::vector<PackFile> files = PackFiles(pack);
  std::set<std::string> written;
  // Two steps, so that a failure (a full disk) leaves the folder as it was: every
  // file is first written whole beside its place under a name no pack reads,
  // then each is moved into its place. Stages that change places so overwrite
  // each other's old files safely.
  const auto newName = [&](const PackFile& f) { return (fs::path(folder) / ("." + f.Name + ".pack-new")).string(); };
  // Removes the new files from..to (not including to) that were written.
  const auto dropNew = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      std::error_code ignored;
      fs::remove(newName(files[k]), ignored);
    }
  };
  for (std::size_t k = 0; k < files.size(); ++k) {
    if (std::string e = WriteFileAtomically(newName(files[k]), files[k].Bytes, LinkRule::StayHome); !e.empty()) {
      dropNew(0, k);
      return e;
    }
  }
  for (std::size_t k = 0; k < files.size(); ++k) {
    std::error_code moved;
    fs::rename(newName(files[k]), fs::path(folder) / files[k].Name, moved);
    if (moved) {
      dropNew(k, files.size());
      return "cannot write " + (fs::path(folder) / files[k].Name).string() + ": " + moved.message();
    }
    written.insert(files[k].Name);
  }
  // What the old numbering left: stages past the new last one, proofs of stages
  // that have none now, and the same names in another case.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (IsPackFileName(name) && written.count(name) == 0) stale.push_back(it->path());
  }
  for (const fs::path& p : stale) {
    std::error_code gone;
    fs::remove(p, gone);
    if (gone) return "cannot remove " + p.string() + ": " + gone.message();
  }
  pack_.IniText = PackIniText(pack);
  folder_ = folder;
  for (int i = 0; i < Count(); ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.qst", i + 1);
    PackEntry& e = entries_[static_cast<std::size_t>(i)];
    e.Source = (fs::path(folder) / name).string();
    e.Stage.Number = i + 1;
  }
  modified_ = false;
  return "";
}

std::string PackModel::Export(const std::string& path) const {
  if (entries_.empty()) return "the pack holds no stage";
  return WritePackArchive(AsPack(), path);
}

}  // namespace quillane::editor
