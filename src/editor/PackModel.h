// The pack being arranged in the editor, apart from any window: its stages in
// their order, each with its proof and whether that proof clears it (played
// headless), the pack's name, author and description, and the pack written as a
// folder (renumbered 001, 002, ... with each proof beside its stage) or as one
// .qpk file. The pack view shows it; tests drive it alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/PackProofs.h"
#include "replay/Packs.h"

namespace quillane::editor {

// What a stage's proof says of it.
enum class ProofState {
  Clears,  // the proof beside it is of this stage and clears it
  Fails,   // the proof does not clear it, or is of another stage
  None,    // there is no proof beside it
};

struct PackEntry {
  int Id = 0;              // stays with the stage while it moves (for the views)
  PackStage Stage;         // its record, its file's bytes and its proof
  std::string Source;      // the stage file it was read from ("" when it came from a pack file or a replay)
  ProofState State = ProofState::None;
  ProofCheck Check;        // the proof's run, when it was played
};

class PackModel {
 public:
  PackModel();
  ~PackModel();

  // A new pack without stages, folder or texts.
  void New();
  // Reads a pack folder or a .qpk file; "" on success, else why it cannot be
  // read (the pack held before stays).
  std::string OpenFolder(const std::string& folder);
  std::string OpenArchive(const std::string& path);

  // The folder the pack was read from or last saved to ("" for a new pack or a
  // pack read from a .qpk file).
  const std::string& Folder() const { return folder_; }
  bool Modified() const { return modified_; }

  // The texts of pack.ini. Each is kept on one line (line breaks and tabs become
  // spaces), without spaces at its ends, and cut to what pack.ini holds.
  const std::string& Name() const { return pack_.Name; }
  const std::string& Author() const { return pack_.Author; }
  const std::string& Description() const { return pack_.Description; }
  void SetName(const std::string& text);
  void SetAuthor(const std::string& text);
  void SetDescription(const std::string& text);
  // A text as pack.ini would keep it.
  static std::string PackTextOf(const std::string& text);

  int Count() const { return static_cast<int>(entries_.size()); }
  const PackEntry& At(int i) const { return entries_[static_cast<std::size_t>(i)]; }
  // The place of the entry with an id, -1 when there is none.
  int IndexOf(int id) const;

  // Adds a stage file at the end, with the proof beside it (NAME.qrp) when that
  // is of this stage; a replay file adds its stage with the replay as its proof.
  // "" on success, else why the file cannot be added.
  std::string AddFile(const std::string& path);
  void Remove(int i);
  // Moves the stage at from to the place to (both 0-based); false when out of range.
  bool Move(int from, int to);
  // Puts the stages in the order of these ids; false (and nothing changes)
  // unless they are exactly the ids held.
  bool Reorder(const std::vector<int>& ids);

  // The numbers (1-based, in the pack's order) of the stages without a proof
  // that clears them.
  std::vector<int> Unproved() const;
  int ProvedCount() const;

  // Reads the stage at i again from its file when that changed (the editor saved
  // it), with the proof beside it whatever stage that proof is of (as a pack
  // folder is read); true when something changed.
  bool Refresh(int i);

  // Writes the pack to a folder (made when missing): pack.ini and the stages
  // numbered from 001 in their order, each proof beside its stage; stage and
  // proof files of the old numbering that are no longer the pack's are removed,
  // other files are left alone. "" on success, else the reason.
  std::string Save(const std::string& folder);
  // Whether a folder holds a pack's files already (pack.ini, NNN.qst, NNN.qrp).
  static bool HoldsPackFiles(const std::string& folder);
  // Writes the pack as one .qpk file; "" on success, else the reason.
  std::string Export(const std::string& path) const;

  // The pack as the game reads it: stages numbered in their order.
  Pack AsPack() const;

 private:
  void Check(PackEntry& entry);
  std::string Take(Pack pack, const std::string& folder, bool fromFolder);
  void SetText(std::string& field, const std::string& text);

  Pack pack_;  // the texts and pack.ini; its stages live in entries_
  std::vector<PackEntry> entries_;
  std::string folder_;
  bool modified_ = false;
  int nextId_ = 1;
  std::unique_ptr<ProofChecker> checker_;  // made at the first proof played
};

}  // namespace quillane::editor
