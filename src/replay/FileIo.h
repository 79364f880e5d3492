// Reading and writing the game's files. Reading opens without blocking and takes
// regular files only, so a named pipe, a device or a folder given as a stage,
// replay or settings file is an error, never a hang. Writing goes through an
// unnamed temporary file that is linked in and renamed over the target at the
// end, so a kill or a full disk leaves the old file whole and nothing beside it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quillane {

// Result of reading a file.
enum class ReadResult { Ok, Missing, Short, Unreadable };

// Reads the first `size` bytes of a file into out; Short when the file holds fewer.
// reason, when given, gets the cause of anything but Ok, in the words of
// ShortReason, "a folder, not a file", "not a regular file" or the system's.
ReadResult ReadFirstBytes(const std::string& path, std::span<std::uint8_t> out,
                          std::string* reason = nullptr);

// Why a file of got bytes is too short: "holds 5 bytes, fewer than the 272 needed".
std::string ShortReason(std::size_t got, std::size_t wanted);

// Why a file of which `wanted` bytes were to be read cannot be: reads it again
// to say so. For error paths: a read that succeeded allocates nothing this way.
std::string WhyUnread(const std::string& path, std::size_t wanted);

// As ReadFirstBytes, and got tells how many bytes were read.
ReadResult ReadPrefix(const std::string& path, std::span<std::uint8_t> out, std::size_t& got,
                      std::string* reason = nullptr);

// Reads a whole text file of at most limit bytes (Short when it is longer).
ReadResult ReadWholeFile(const std::string& path, std::string& out, std::string* reason = nullptr,
                         std::size_t limit = 1u << 20);

// How a write treats a symbolic link in place of the file.
enum class LinkRule {
  FollowAny,  // its final target is replaced, wherever it is
  StayHome,   // followed only to a file of the writer's in the same folder; otherwise refused
  ByUser,     // StayHome for root, FollowAny for everyone else
};

// The first lines of the error boxes about files, in the game's own words.
inline constexpr std::string_view kCannotReadStage = "ステージファイルを読み込めません:";
inline constexpr std::string_view kCannotReadReplay = "リプレイファイルを読み込めません:";
inline constexpr std::string_view kCannotSaveReplay = "リプレイファイルを保存できません:";
inline constexpr std::string_view kCannotReadSettings = "設定ファイルを読み込めません:";
inline constexpr std::string_view kCannotSaveSettings = "設定ファイルを保存できません:";

// The text of an error box about a file: what failed (one of the game's own
// lines), the file's name as it may be shown (see ShownText) and why.
std::string FileErrorText(std::string_view what, const std::string& path, const std::string& why);

// Writes a whole file safely and returns "" on success, otherwise the reason.
// - A symbolic link is followed as `rule` says: its final target is replaced,
//   the link stays. The settings are written with ByUser: a game run by root
//   refuses a link that leads out of the file's folder or to another user's file.
// - A replaced file keeps its owner, group and permissions.
// - The new content goes to an unnamed temporary file in the target's folder,
//   flushed, linked in under a temporary name and renamed over the target; where
//   the file system has no unnamed temporaries, a named one (see
//   IsOurTemporaryName) is used instead.
// - A folder that lets the file be written but no file be made beside it: the
//   file is rewritten in place, after room for the whole new content has been
//   reserved, so a full disk still leaves the old content; a kill during that
//   rewrite can leave it half written (the one case where it can).
// - The permissions of a replaced file are kept; a file that may not be written
//   (read-only) is left alone and reported.
std::string WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                LinkRule rule = LinkRule::FollowAny);

// The final target of a chain of symbolic links (path itself when it is none).
std::string FollowLinks(const std::string& path);

// True for a name that WriteFileAtomically gives its named temporaries:
// "." + the target's name + ".quillane-" + six characters.
bool IsOurTemporaryName(const std::string& name);

// Removes this user's temporaries of our naming in a folder that were last
// changed more than olderThanSeconds ago (left behind by a killed save).
// Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder, int olderThanSeconds = 60);

}  // namespace quillane
