// Packs: building a pack from its files, reading it from a folder or a .qpk
// archive (libarchive, in memory, with limits), writing the archive, and
// installing a pack under the packs folder.
#include "replay/Packs.h"

#include <archive.h>
#include <archive_entry.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "replay/Settings.h"

namespace quillane {

namespace {

namespace fs = std::filesystem;

// The kind of a pack file by its name: 0 pack.ini, 1 a stage, 2 a proof, -1 none.
// number gets the stage number of NNN.qst and NNN.qrp (001 to 999).
int PackFileKind(const std::string& name, int& number) {
  // ASCII-only lowering, so "PACK.INI" and "001.QST" are taken like their lower-case names.
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
  };
  const std::string l = lower(name);
  if (l == "pack.ini") return 0;
  // Only exactly "NNN.ext" passes: three digits, a dot, three letters. "007.qst" gives number 7
  // and kind 1.
  if (l.size() != 7 || l[3] != '.') return -1;
  for (int i = 0; i < 3; ++i)
    if (l[i] < '0' || l[i] > '9') return -1;
  number = (l[0] - '0') * 100 + (l[1] - '0') * 10 + (l[2] - '0');
  // "000.qst" is refused, because stages are numbered from 001.
  if (number < 1) return -1;
  const std::string ext = l.substr(4);
  if (ext == "qst") return 1;
  if (ext == "qrp") return 2;
  return -1;
}

// A stage's number as its pack files are named ("007").
std::string Three(int n) {
  char b[12];  // room for any int, though pack numbers have three digits
  std::snprintf(b, sizeof b, "%03d", n);
  return b;
}

// A text of pack.ini: at most kMaxPackTextBytes, cut on a character's start.
std::string PackText(const IniFile& ini, const char* key) {
  std::string s = ini.ReadString("PACK", key, "");
  // s[n] is the first byte that would be cut. While it is a UTF-8 continuation byte (10xxxxxx), n
  // steps back onto the character's lead byte, so a character is dropped whole: a three-byte
  // character starting at byte 1023 leaves 1023 bytes.
  if (s.size() > kMaxPackTextBytes) {
    std::size_t n = kMaxPackTextBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
  }
  return s;
}

// The archive reader's last words, or a fallback.
std::string ArchiveError(archive* a, const char* fallback) {
  const char* e = archive_error_string(a);
  // libarchive may have no message recorded, in which case the string is null.
  return e != nullptr ? e : fallback;
}

// Frees the read handle on every return from the function that declares it.
struct ArchiveReader {
  archive* a = archive_read_new();
  ~ArchiveReader() { archive_read_free(a); }
};

// The entries of an opened archive as pack files, with every limit. The first
// path component may be one folder shared by every entry.
std::string ReadEntries(archive* a, std::vector<PackFile>& files) {
  // entries counts every header, folders included. total sums the unpacked bytes of all files
  // together.
  std::size_t entries = 0, total = 0;
  std::string topFolder;
  bool topKnown = false;
  // Keyed by the lower-cased leaf name, so "001.qst" and "001.QST" are one file twice.
  std::map<std::string, bool> seen;
  archive_entry* entry = nullptr;
  std::array<std::uint8_t, 16384> chunk{};
  for (;;) {
    const int rc = archive_read_next_header(a, &entry);
    if (rc == ARCHIVE_EOF) break;
    // A warning from libarchive is let through. Only a real failure stops the read.
    if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) return "the pack file is damaged: " + ArchiveError(a, "unreadable");
    // kMaxPackEntries is 2 * 254 + 2 = 510, so the 511th header is refused.
    if (++entries > kMaxPackEntries)
      return "the pack file holds more than " + std::to_string(kMaxPackEntries) + " entries";
    const char* rawName = archive_entry_pathname(entry);
    if (rawName == nullptr || rawName[0] == '\0') return "an entry of the pack file has no name";
    const std::string name = rawName;
    if (name.size() > 255) return "an entry's name is too long";
    // A leading '/' or any ':', as in a drive letter, is refused.
    if (name[0] == '/' || name.find(':') != std::string::npos)
      return "\"" + name + "\" is an absolute name";
    if (name.find('\\') != std::string::npos) return "\"" + name + "\" is not a name a pack holds";
    // Split into components; ".." anywhere, "." or an empty component in the middle are refused.
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "a/b" splits into "a" and "b". "a/" gives "a" and an empty part, which is accepted only for
    // a folder entry (the empty part is dropped just below). "a//b" keeps an empty middle part and
    // is refused.
    while (start <= name.size()) {
      const std::size_t slash = name.find('/', start);
      const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (part == "..") return "\"" + name + "\" points outside the pack (..)";
      parts.push_back(part);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    const auto type = archive_entry_filetype(entry);
    const bool isDir = type == AE_IFDIR;
    if (isDir && !parts.empty() && parts.back().empty()) parts.pop_back();
    for (const std::string& p : parts)
      if (p.empty() || p == ".") return "\"" + name + "\" is not a name a pack holds";
    if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr || type == AE_IFLNK)
      return "\"" + name + "\" is a link; a pack holds plain files only";
    // A file may lie at the top (one part) or in one folder (two parts). A folder entry must be
    // that one folder itself.
    if (parts.size() > 2 || (isDir && parts.size() != 1))
      return "\"" + name + "\" lies in a sub-folder; a pack's files lie together";
    // Top-level files share the folder "". So "pack/001.qst" followed by "pack.ini" is refused,
    // because "" differs from "pack".
    const std::string folder = parts.size() == 2 || isDir ? parts[0] : std::string();
    if (topKnown && folder != topFolder)
      return "\"" + name + "\" lies apart from the pack's other files";
    topKnown = true;
    topFolder = folder;
    // A folder entry has fixed the shared folder and counted as an entry. It adds no file.
    if (isDir) continue;
    if (type != AE_IFREG) return "\"" + name + "\" is not a plain file";
    const std::string leaf = parts.back();
    int number = 0;
    if (PackFileKind(leaf, number) < 0) return "\"" + name + "\" is not a name a pack holds (pack.ini, 001.qst, 001.qrp, ...)";
    std::string key = leaf;
    for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (seen[key]) return "\"" + name + "\" is in the pack file twice";
    seen[key] = true;
    // The declared size is checked before any read, but it may be unset or wrong, so the bytes
    // actually read are limited again below.
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > static_cast<la_int64_t>(kMaxPackFileBytes))
      return "\"" + name + "\" is larger than a pack's file may be";
    PackFile file;
    file.Name = leaf;
    for (;;) {
      // archive_read_data returns the bytes read, 0 at the end of the entry, or a negative value
      // on failure.
      const la_ssize_t n = archive_read_data(a, chunk.data(), chunk.size());
      if (n < 0) return "\"" + name + "\" cannot be read: " + ArchiveError(a, "damaged");
      if (n == 0) break;
      if (file.Bytes.size() + static_cast<std::size_t>(n) > kMaxPackFileBytes)
        return "\"" + name + "\" is larger than a pack's file may be";
      total += static_cast<std::size_t>(n);
      if (total > kMaxPackBytes) return "the pack file unpacks to more than a pack may hold";
      file.Bytes.insert(file.Bytes.end(), chunk.begin(), chunk.begin() + n);
    }
    // Only the leaf name is kept. The shared top folder plays no further part.
    files.push_back(std::move(file));
  }
  return "";
}

// The number of entries a zip's directory announces (its end record, found from
// the back), 0 when there is none: a pack file that announces thousands is
// refused before any of them is read.
std::size_t ZipEntryCount(const std::uint8_t* data, std::size_t size) {
  // The zip end record is at least 22 bytes and may be followed by a comment of up to 65535 bytes,
  // so its start is searched from size - 22 back to at most 22 + 65535 bytes from the end.
  if (size < 22) return 0;
  const std::size_t lowest = size > 22 + 65535 ? size - 22 - 65535 : 0;
  // i starts at size - 22, so the 22 bytes read from i stay inside the data. The match nearest the
  // end is taken.
  for (std::size_t i = size - 22 + 1; i-- > lowest;) {
    if (data[i] == 0x50 && data[i + 1] == 0x4b && data[i + 2] == 0x05 && data[i + 3] == 0x06)
      return std::size_t{data[i + 10]} | std::size_t{data[i + 11]} << 8;
  }
  return 0;
}

// Makes a folder and its parents; false with the reason when it cannot.
bool MakeFolders(const std::string& path, std::string& reason) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) {
    reason = "cannot make " + path + ": " + ec.message();
    return false;
  }
  return true;
}

// Writes a whole new file (the folder is our own fresh one); "" on success.
std::string WriteNewFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // O_EXCL fails when the name exists and O_NOFOLLOW when it is a link, so no file is ever written
  // through something already there.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  std::size_t done = 0;
  // write may store fewer bytes than asked or be interrupted, so it is repeated from where it
  // stopped, and EINTR is simply retried.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string r = "cannot write " + path + ": " + std::strerror(errno);
      ::close(fd);
      return r;
    }
    done += static_cast<std::size_t>(n);
  }
  // fsync comes before the folder is renamed into place by InstallPack, so the installed files
  // hold their bytes. A failing close is reported too.
  if (::fsync(fd) != 0 || ::close(fd) != 0) return "cannot write " + path + ": " + std::strerror(errno);
  return "";
}

// A fresh name beside the packs' folders that no pack can have (it starts with a dot).
std::string ScratchName(const std::string& packsFolder, const char* what) {
  std::random_device rd;
  // The random number and the process id make a name no other run should pick. The leading dot is
  // what ListInstalledPacks passes over.
  return packsFolder + "/." + what + "-" + std::to_string(rd()) + std::to_string(::getpid());
}

}  // namespace

int Pack::ProvenCount() const {
  return static_cast<int>(std::count_if(Stages.begin(), Stages.end(), [](const PackStage& s) { return s.Proof.has_value(); }));
}

std::string PackFromFiles(std::vector<PackFile> files, const std::string& fallbackName, bool strictNames,
                          Pack& out) {
  // Filled step by step, so after a failure out may hold the parts set before it.
  out = Pack{};
  // The pointers point into files, which this function owns by value, so they stay valid while it
  // runs. The maps keep the stages ordered by number.
  std::map<int, PackFile*> stages, proofs;
  PackFile* ini = nullptr;
  for (PackFile& f : files) {
    int number = 0;
    const int kind = PackFileKind(f.Name, number);
    if (kind < 0) {
      if (strictNames) return "\"" + f.Name + "\" is not a name a pack holds";
      continue;
    }
    // operator[] makes a null entry the first time a number is seen. A second file of the same
    // kind and number, even in other letter case, finds it taken.
    auto& slot = kind == 1 ? stages[number] : kind == 2 ? proofs[number] : ini;
    if (slot != nullptr) return "\"" + f.Name + "\" is in the pack twice";
    slot = &f;
  }
  if (stages.empty()) return "the pack holds no stage (001.qst, 002.qst, ...)";
  if (stages.size() > static_cast<std::size_t>(kMaxPackStages))
    return "the pack holds more than " + std::to_string(kMaxPackStages) + " stages";
  int expected = 1;
  // The map is ordered, so the first gap shows: stages 1, 2 and 4 fail at n = 4 with "stage 003 is
  // missing".
  for (const auto& [n, f] : stages) {
    if (n != expected)
      return "stage " + Three(expected) + " is missing: stages are numbered from 001 without a gap";
    ++expected;
  }
  for (const auto& [n, f] : proofs)
    if (stages.count(n) == 0) return "\"" + f->Name + "\" is the proof of a stage the pack does not hold";
  if (ini != nullptr) {
    // A folder's files are already limited when read; this bound also covers files handed in any
    // other way.
    if (ini->Bytes.size() > kMaxPackFileBytes) return "pack.ini is too long";
    // The text is kept as it was so that PackIniText can keep its other lines.
    out.IniText.assign(ini->Bytes.begin(), ini->Bytes.end());
    IniFile parsed;
    parsed.Parse(out.IniText);
    out.Name = PackText(parsed, "NAME");
    out.Author = PackText(parsed, "AUTHOR");
    out.Description = PackText(parsed, "DESCRIPTION");
  }
  // Used both when there is no pack.ini and when it gives no NAME.
  if (out.Name.empty()) out.Name = fallbackName;
  for (const auto& [n, f] : stages) {
    PackStage s;
    s.Number = n;
    // Only the first record is parsed, but the whole file's bytes are kept, for PackFiles to write
    // back.
    if (f->Bytes.size() < TStageData::kSize) return "\"" + f->Name + "\" is too short for a stage";
    s.Stage.Read(std::span<const std::uint8_t, TStageData::kSize>(f->Bytes.data(), TStageData::kSize));
    // The bytes are moved out of files, which f points into. Each stage's bytes are taken once.
    s.StageBytes = std::move(f->Bytes);
    if (auto p = proofs.find(n); p != proofs.end()) {
      if (p->second->Bytes.size() < TReplayData::kSize) return "\"" + p->second->Name + "\" is too short for a replay";
      TReplayData proof;
      proof.Read(std::span<const std::uint8_t, TReplayData::kSize>(p->second->Bytes.data(), TReplayData::kSize));
      s.Proof = proof;
      s.ProofBytes = std::move(p->second->Bytes);
    }
    out.Stages.push_back(std::move(s));
  }
  return "";
}

std::string ReadPackFolder(const std::string& folder, Pack& out) {
  std::error_code ec;
  // An error in the check also reads as not a folder.
  if (!fs::is_directory(folder, ec)) return folder + " is not a folder";
  std::vector<PackFile> files;
  // The loop stops on the first error in ec, which is reported after it.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    int number = 0;
    if (PackFileKind(name, number) < 0) continue;
    // is_symlink and is_regular_file share ec. An error in either ends the loop and is reported as
    // the folder's error.
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    if (files.size() >= kMaxPackEntries) return folder + " holds more files than a pack may";
    PackFile f;
    f.Name = name;
    std::string text, reason;
    // ReadResult::Short is taken here as the file passing the cap.
    const ReadResult r = ReadWholeFile(it->path().string(), text, &reason, kMaxPackFileBytes);
    if (r == ReadResult::Short) return "\"" + name + "\" is larger than a pack's file may be";
    if (r != ReadResult::Ok) return "cannot read " + it->path().string() + ": " + reason;
    f.Bytes.assign(text.begin(), text.end());
    files.push_back(std::move(f));
  }
  if (ec) return "cannot read the folder " + folder + ": " + ec.message();
  std::string fallback = fs::path(folder).lexically_normal().filename().string();
  // A folder given with a trailing slash has an empty last name, so its parent's last component is
  // used instead: "packs/foo/" gives "foo".
  if (fallback.empty()) fallback = fs::path(folder).lexically_normal().parent_path().filename().string();
  // Not strict: a folder may hold files of other names.
  return PackFromFiles(std::move(files), fallback, false, out);
}

std::string ReadPackArchive(const std::uint8_t* data, std::size_t size, const std::string& fallbackName,
                            Pack& out) {
  // A zip whose end record announces too many entries is refused before libarchive reads any of
  // them. A count of 0 leaves the check to ReadEntries.
  if (ZipEntryCount(data, size) > kMaxPackEntries)
    return "the pack file holds more than " + std::to_string(kMaxPackEntries) + " entries";
  ArchiveReader r;
  // Only zip is enabled, so a tar or other archive renamed to .qpk is not read.
  archive_read_support_format_zip(r.a);
  if (archive_read_open_memory(r.a, data, size) != ARCHIVE_OK)
    return "not a pack file (a zip archive): " + ArchiveError(r.a, "unreadable");
  std::vector<PackFile> files;
  if (std::string e = ReadEntries(r.a, files); !e.empty()) return e;
  // Strict, unlike a folder: an archive may hold nothing but pack files.
  return PackFromFiles(std::move(files), fallbackName, true, out);
}

std::string ReadPackArchiveFile(const std::string& path, Pack& out) {
  std::string bytes, reason;
  const ReadResult r = ReadWholeFile(path, bytes, &reason, kMaxPackBytes);
  if (r == ReadResult::Short) return path + " is larger than a pack file may be";
  // An empty reason is shown as a missing file.
  if (r != ReadResult::Ok) return "cannot read " + path + ": " + (reason.empty() ? "no such file" : reason);
  return ReadPackArchive(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                         fs::path(path).stem().string(), out);
}

std::string PackIniText(const Pack& pack) {
  IniFile ini;
  // The old text is parsed first so that other sections and keys survive. The three keys are then
  // written, even when empty.
  ini.Parse(pack.IniText);
  ini.WriteString("PACK", "NAME", pack.Name);
  ini.WriteString("PACK", "AUTHOR", pack.Author);
  ini.WriteString("PACK", "DESCRIPTION", pack.Description);
  return ini.Text();
}

std::vector<PackFile> PackFiles(const Pack& pack) {
  std::vector<PackFile> files;
  const std::string ini = PackIniText(pack);
  // pack.ini always comes first and is always written, even for a pack that had none.
  files.push_back({"pack.ini", std::vector<std::uint8_t>(ini.begin(), ini.end())});
  for (std::size_t i = 0; i < pack.Stages.size(); ++i) {
    const PackStage& s = pack.Stages[i];
    // Files are numbered by position, not by PackStage::Number, so the written pack always runs
    // from 001 without a gap.
    const std::string n = Three(static_cast<int>(i) + 1);
    // The original bytes go out unchanged. Only when they are shorter than one record, as for a
    // pack built in memory, is the record written into zero-filled bytes.
    std::vector<std::uint8_t> stage = s.StageBytes;
    if (stage.size() < TStageData::kSize) {
      stage.assign(TStageData::kSize, 0);
      s.Stage.Write(std::span<std::uint8_t, TStageData::kSize>(stage.data(), TStageData::kSize));
    }
    files.push_back({n + ".qst", std::move(stage)});
    if (s.Proof) {
      std::vector<std::uint8_t> proof = s.ProofBytes;
      if (proof.size() < TReplayData::kSize) {
        proof.assign(TReplayData::kSize, 0);
        s.Proof->Write(std::span<std::uint8_t, TReplayData::kSize>(proof.data(), TReplayData::kSize));
      }
      files.push_back({n + ".qrp", std::move(proof)});
    }
  }
  return files;
}

std::vector<std::uint8_t> PackArchiveBytes(const Pack& pack) {
  std::vector<std::uint8_t> out;
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  // A block size of 0 stops libarchive padding its output, so out holds exactly the archive.
  archive_write_set_bytes_per_block(a, 0);
  archive_write_open(
      a, &out, nullptr,
      [](archive*, void* client, const void* buffer, size_t length) -> la_ssize_t {
        auto* v = static_cast<std::vector<std::uint8_t>*>(client);
        const auto* b = static_cast<const std::uint8_t*>(buffer);
        v->insert(v->end(), b, b + length);
        return static_cast<la_ssize_t>(length);
      },
      nullptr);
  for (const PackFile& f : PackFiles(pack)) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, f.Name.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, static_cast<la_int64_t>(f.Bytes.size()));
    // Also keeps the entry's time out of the bytes.
    archive_entry_set_mtime(e, 0, 0);  // the same pack gives the same file
    archive_write_header(a, e);
    archive_write_data(a, f.Bytes.data(), f.Bytes.size());
    archive_entry_free(e);
  }
  // Closing writes the zip's central directory. Without it out would not be a readable archive.
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

std::string WritePackArchive(const Pack& pack, const std::string& path) {
  const std::vector<std::uint8_t> bytes = PackArchiveBytes(pack);
  // An empty result is the only failure PackArchiveBytes shows.
  if (bytes.empty()) return "the pack file could not be made";
  return WriteFileAtomically(path, bytes);
}

std::string PackFolderName(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size() && out.size() < 64;) {
    const auto c = static_cast<unsigned char>(name[i]);
    // A whole UTF-8 character is kept or replaced as one.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool valid = len > 0 && i + len <= name.size();
    for (std::size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
    // A bad lead byte, a cut-off character or a bad continuation byte gives one '_' per byte, and
    // the scan goes on from the next byte.
    if (!valid) {
      out += '_';
      ++i;
      continue;
    }
    // At the 64-byte cap a character that would not fit ends the name rather than being split.
    if (out.size() + len > 64) break;
    if (len == 1) {
      // A '.' is kept only after something else, so a name does not start with one. '/', '\\',
      // control characters and all other ASCII become '_'.
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '_' || c == ' ' || (c == '.' && !out.empty());
      out += plain ? static_cast<char>(c) : '_';
    } else {
      // A valid character of two to four bytes is kept as it is.
      out.append(name, i, len);
    }
    i += len;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  // "pack" stands in for a name with nothing left, such as "..." or all spaces.
  return out.empty() ? "pack" : out;
}

std::string InstalledPackFolder(const std::string& packsFolder, const Pack& pack) {
  return packsFolder + "/" + PackFolderName(pack.Name);
}

bool PackIsInstalled(const std::string& packsFolder, const Pack& pack) {
  std::error_code ec;
  // symlink_status does not follow a link, so a link at that name, even a dangling one, counts as
  // installed.
  return fs::exists(fs::symlink_status(InstalledPackFolder(packsFolder, pack), ec));
}

// The order is: write every file into a fresh hidden folder, move any installed pack aside, rename
// the fresh folder into place, then delete the old one. The target never holds a half-written
// pack.
std::string InstallPack(const std::string& packsFolder, const Pack& pack, bool replace) {
  std::string reason;
  if (!MakeFolders(packsFolder, reason)) return reason;
  const std::string target = InstalledPackFolder(packsFolder, pack);
  std::error_code ec;
  const bool there = fs::exists(fs::symlink_status(target, ec));
  if (there && !replace) return "a pack named \"" + pack.Name + "\" is installed already";
  const std::string fresh = ScratchName(packsFolder, "new");
  // mkdir fails when the name exists, so a scratch folder is never shared.
  if (::mkdir(fresh.c_str(), 0755) != 0) return "cannot make " + fresh + ": " + std::strerror(errno);
  auto removeFresh = [&] { fs::remove_all(fresh, ec); };
  // Each file goes through WriteNewFile into the fresh folder. The first failure removes that
  // folder and returns.
  for (const PackFile& f : PackFiles(pack)) {
    // Only the pack's own names come here (PackFiles makes them), never a name from outside.
    if (std::string e = WriteNewFile(fresh + "/" + f.Name, f.Bytes); !e.empty()) {
      removeFresh();
      return e;
    }
  }
  std::string old;
  if (there) {
    // rename cannot replace a folder that holds files, so the installed pack is moved to a scratch
    // name first.
    old = ScratchName(packsFolder, "old");
    if (::rename(target.c_str(), old.c_str()) != 0) {
      const std::string r = "cannot replace " + target + ": " + std::strerror(errno);
      removeFresh();
      return r;
    }
  }
  if (::rename(fresh.c_str(), target.c_str()) != 0) {
    const std::string r = "cannot install into " + target + ": " + std::strerror(errno);
    // On failure the old pack is moved back to its name before the fresh folder is removed.
    if (!old.empty()) ::rename(old.c_str(), target.c_str());
    removeFresh();
    return r;
  }
  // The old pack is removed only once the new one is in place. A failure here is passed over.
  if (!old.empty()) fs::remove_all(old, ec);
  return "";
}

std::vector<InstalledPack> ListInstalledPacks(const std::string& packsFolder) {
  std::vector<InstalledPack> out;
  std::error_code ec;
  for (fs::directory_iterator it(packsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Dot names are passed over, which hides InstallPack's scratch folders, as are links and
    // non-folders.
    if (name.empty() || name[0] == '.' || it->is_symlink(ec) || !it->is_directory(ec)) continue;
    InstalledPack p;
    p.Folder = it->path().string();
    // Only folders that read as packs are listed. The reason a folder fails is dropped.
    if (ReadPackFolder(p.Folder, p.Contents).empty()) out.push_back(std::move(p));
  }
  // Sorted by the whole path, which under one packs folder orders by folder name.
  std::sort(out.begin(), out.end(), [](const InstalledPack& a, const InstalledPack& b) { return a.Folder < b.Folder; });
  return out;
}

}  // namespace quillane
