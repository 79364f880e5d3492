// What sharing costs: the shipped stages with their solutions as a .qpk file,
// installed from the file (read, checked, written, moved in) and verified (every
// proof played headless, read from the file without unpacking it); and the codes
// of every shipped stage and solution written and read back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/PackProofs.h"
#include "replay/Codes.h"
#include "replay/Packs.h"

using namespace quillane;

namespace {

namespace fs = std::filesystem;

// The shipped stages with their solutions as proofs, as one pack.
Pack ShippedPackWithProofs() {
  Pack pack;
  ReadPackFolder(QUILLANE_SOURCE_DIR "/data/system/stages", pack);
  pack.Name = "Quillane";
  for (PackStage& s : pack.Stages) {
    char name[16];
    std::snprintf(name, sizeof name, "/%03d.qrp", s.Number);
    std::string bytes;
    ReadWholeFile(std::string(QUILLANE_SOURCE_DIR "/tests/solutions") + name, bytes);
    s.ProofBytes.assign(bytes.begin(), bytes.end());
    TReplayData proof;
    proof.Read(std::span<const std::uint8_t, TReplayData::kSize>(s.ProofBytes.data(), TReplayData::kSize));
    s.Proof = proof;
  }
  return pack;
}

struct Scratch {
  fs::path path = fs::temp_directory_path() / ("quillane-bench-packs-" + std::to_string(std::random_device{}()));
  Scratch() { fs::create_directories(path); }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void BM_InstallShippedPackFromFile(benchmark::State& state) {
  Scratch s;
  const std::string file = (s.path / "quillane.qpk").string();
  WritePackArchive(ShippedPackWithProofs(), file);
  const std::string packs = (s.path / "packs").string();
  for (auto _ : state) {
    Pack pack;
    if (!ReadPackArchiveFile(file, pack).empty() || !InstallPack(packs, pack, true).empty()) {
      state.SkipWithError("install failed");
      return;
    }
  }
}
BENCHMARK(BM_InstallShippedPackFromFile)->Unit(benchmark::kMillisecond);

void BM_VerifyShippedPackFile(benchmark::State& state) {
  Scratch s;
  const std::string file = (s.path / "quillane.qpk").string();
  WritePackArchive(ShippedPackWithProofs(), file);
  ProofChecker checker;
  for (auto _ : state) {
    Pack pack;
    ReadPackArchiveFile(file, pack);
    int held = 0;
    for (const PackStage& stage : pack.Stages) held += checker.Check(stage).Outcome == ProofOutcome::Clears;
    if (held != 30) state.SkipWithError("a proof did not hold");
  }
}
BENCHMARK(BM_VerifyShippedPackFile)->Unit(benchmark::kMillisecond);

void BM_CodesOfShippedStagesAndSolutions(benchmark::State& state) {
  const Pack pack = ShippedPackWithProofs();
  for (auto _ : state) {
    for (const PackStage& s : pack.Stages) {
      DecodedCode a, b;
      DecodeCode(StageCode(s.Stage), a);
      DecodeCode(ReplayCode(*s.Proof), b);
      benchmark::DoNotOptimize(b.Record.ClickCount);
    }
  }
}
BENCHMARK(BM_CodesOfShippedStagesAndSolutions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
