// The fuzzers' kept inputs (and every crash they once found) replayed as ordinary
// tests: each file goes through the same entry its fuzz target feeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzEntries.h"

namespace {

using Entry = void (*)(const std::uint8_t*, std::size_t);

int ReplayCorpus(const char* name, Entry entry) {
  const std::filesystem::path dir = std::filesystem::path(QUILLANE_SOURCE_DIR) / "fuzz/corpus" / name;
  int files = 0;
  if (!std::filesystem::exists(dir)) return 0;
  for (const auto& item : std::filesystem::directory_iterator(dir)) {
    if (!item.is_regular_file()) continue;
    std::ifstream in(item.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(item.path().string());
    entry(bytes.data(), bytes.size());
    ++files;
  }
  return files;
}

TEST(FuzzCorpus, StagesPlayWithoutFault) { EXPECT_GT(ReplayCorpus("stage", quillane::fuzz::PlayStageBytes), 0); }
TEST(FuzzCorpus, ReplaysPlayWithoutFault) { EXPECT_GT(ReplayCorpus("replay", quillane::fuzz::PlayReplayBytes), 0); }
TEST(FuzzCorpus, SettingsReadAndWriteWithoutFault) {
  EXPECT_GT(ReplayCorpus("settings", quillane::fuzz::ReadWriteSettingsBytes), 0);
}
TEST(FuzzCorpus, ClicksWithoutFault) { EXPECT_GT(ReplayCorpus("clicks", quillane::fuzz::ClickStageBytes), 0); }

// The parser targets and the drawing smoke target take the same kept inputs.
TEST(FuzzCorpus, RecordsAndSettingsTextParseAndWriteBackAsRead) {
  EXPECT_GT(ReplayCorpus("stage", quillane::fuzz::ParseStageBytes), 0);
  EXPECT_GT(ReplayCorpus("replay", quillane::fuzz::ParseReplayBytes), 0);
  EXPECT_GT(ReplayCorpus("replay", quillane::fuzz::ParseStageBytes), 0);  // a replay starts with a stage
  EXPECT_GT(ReplayCorpus("settings", quillane::fuzz::ParseSettingsText), 0);
}
TEST(FuzzCorpus, StagesPlayWithDrawingWithoutFault) {
  EXPECT_GT(ReplayCorpus("stage", quillane::fuzz::PlayStageBytesDrawn), 0);
}

}  // namespace
