// Packs: a series of stages that travels as one folder or one .qpk file.
//
// A pack folder holds the stage files 001.qst, 002.qst, ... numbered from 001
// without a gap, an optional proof replay NNN.qrp beside any stage, and pack.ini
// with a [PACK] section (NAME, AUTHOR, DESCRIPTION, in UTF-8). A .qpk file is a
// zip archive of those same files, at its top or inside one folder. Archives are
// read in memory with limits on names, kinds, sizes and counts, and a pack is
// installed by writing only the files it names into a fresh folder under the
// packs folder, never anywhere else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/ReplayData.h"

namespace quillane {

// Limits on what a pack may hold.
inline constexpr int kMaxPackStages = 254;  // as many as a game's stage counter counts
inline constexpr std::size_t kMaxPackEntries = 2 * kMaxPackStages + 2;  // stages, proofs, pack.ini, a folder
inline constexpr std::size_t kMaxPackFileBytes = 64 * 1024;
inline constexpr std::size_t kMaxPackBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kMaxPackTextBytes = 1024;  // each of NAME, AUTHOR, DESCRIPTION

// One file of a pack by its name (no folder) and its bytes.
struct PackFile {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
};

struct PackStage {
  int Number = 0;                         // 1 for 001.qst
  TStageData Stage;                       // its first record
  std::vector<std::uint8_t> StageBytes;   // the file as it was, written back unchanged
  std::optional<TReplayData> Proof;       // NNN.qrp beside it, when there is one
  std::vector<std::uint8_t> ProofBytes;
};

struct Pack {
  std::string Name, Author, Description;  // UTF-8; Name falls back to the folder's or file's name
  std::string IniText;                    // pack.ini as it was ("" when there was none)
  std::vector<PackStage> Stages;          // in order: Stages[i].Number == i + 1
  int ProvenCount() const;
};

// Builds a pack from its files. "" on success, else what is wrong, in words
// that name the file ("stage 004 is missing: stages are numbered from 001
// without a gap"). Names other than pack.ini, NNN.qst and NNN.qrp are refused
// when strictNames, else passed over (a folder may hold a note or a picture).
std::string PackFromFiles(std::vector<PackFile> files, const std::string& fallbackName, bool strictNames,
                          Pack& out);

// Reads a pack folder: its regular files of the pack's names (links and other
// names are passed over). "" on success, else the problem.
std::string ReadPackFolder(const std::string& folder, Pack& out);

// Reads a .qpk archive from memory or from a file, without writing anything.
// Refused, with the entry named: links and anything but plain files and one top
// folder, absolute names, "..", names that are not a pack's, files over
// kMaxPackFileBytes, more than kMaxPackEntries entries or kMaxPackBytes in all.
std::string ReadPackArchive(const std::uint8_t* data, std::size_t size, const std::string& fallbackName,
                            Pack& out);
std::string ReadPackArchiveFile(const std::string& path, Pack& out);

// The files of a pack as they are written to a folder or an archive.
std::vector<PackFile> PackFiles(const Pack& pack);
// pack.ini for a pack's texts: the old file's other lines are kept.
std::string PackIniText(const Pack& pack);

// Writes a pack as a .qpk archive (zip, the files at its top), safely. "" on
// success, else the reason.
std::string WritePackArchive(const Pack& pack, const std::string& path);
// The archive's bytes.
std::vector<std::uint8_t> PackArchiveBytes(const Pack& pack);

// The folder name an installed pack gets: its name with separators, control
// characters, a leading dot and the like replaced, at most 64 bytes, "pack" when
// nothing is left.
std::string PackFolderName(const std::string& name);

// Where a pack would be installed under the packs folder, and whether a pack
// is there already (installing then asks before replacing it).
std::string InstalledPackFolder(const std::string& packsFolder, const Pack& pack);
bool PackIsInstalled(const std::string& packsFolder, const Pack& pack);

// Installs a pack under the packs folder (made when missing): its files are
// written to a new folder beside the target and moved in as a whole, replacing
// an installed pack of that folder name only when replace is true. "" on
// success, else the reason; nothing is left behind after a failure.
std::string InstallPack(const std::string& packsFolder, const Pack& pack, bool replace);

// The installed packs (each a folder under the packs folder that reads as a
// pack), sorted by folder name; folders that do not read are passed over.
struct InstalledPack {
  std::string Folder;
  Pack Contents;
};
std::vector<InstalledPack> ListInstalledPacks(const std::string& packsFolder);

}  // namespace quillane
