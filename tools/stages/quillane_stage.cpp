// quillane-stage: the stage compiler. Turns stage sources (tools/stages/src/NNN.stage)
// into the 272-byte stage files the game reads, and back.
//
//   quillane-stage SOURCE -o FILE.qst     compile one source
//   quillane-stage --all [--root DIR]     compile every tools/stages/src/NNN.stage of the
//                                         repository into data/system/stages/NNN.qst
//   quillane-stage --check [--root DIR]   as --all, but only tell which stage files differ
//                                         from their sources (exit status 1 if any)
//   quillane-stage --print FILE           write a stage file (or a replay's stage) as a source
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/StageSource.h"

#ifndef QUILLANE_SOURCE_DIR
// The default repository root for --all and --check when --root is not given; a build can define
// it differently.
#define QUILLANE_SOURCE_DIR "."
#endif

using namespace quillane;
namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: quillane-stage SOURCE -o FILE.qst\n"
               "       quillane-stage --all [--root DIR]\n"
               "       quillane-stage --check [--root DIR]\n"
               "       quillane-stage --print FILE\n");
  // Status 2 marks a usage or input failure, and Series and main use it the same way, which leaves
  // 1 for a --check that found differing files.
  return 2;
}

// Errors are printed even when the parser still returns a stage, and out is only assigned when it
// does, so a false return leaves out untouched.
bool Compile(const std::string& sourcePath, TStageData& out) {
  std::string text;
  std::string why;
  if (!stages::ReadWholeFile(sourcePath, text, &why)) {
    std::fprintf(stderr, "quillane-stage: %s\n", why.c_str());
    return false;
  }
  std::vector<stages::SourceError> errors;
  auto stage = stages::ParseStageSource(text, errors);
  for (const auto& e : errors) {
    if (e.Line > 0)
      std::fprintf(stderr, "%s:%d: %s\n", sourcePath.c_str(), e.Line, e.Message.c_str());
    else
      std::fprintf(stderr, "%s: %s\n", sourcePath.c_str(), e.Message.c_str());
  }
  if (!stage) return false;
  out = *stage;
  return true;
}

// The numbered sources of the series, in order.
std::vector<fs::path> SeriesSources(const fs::path& root) {
  std::vector<fs::path> out;
  std::error_code ec;
  // With the error_code overload, a missing or unreadable directory yields no entries instead of
  // throwing, so Series reports that it found no stage sources.
  for (const auto& entry : fs::directory_iterator(root / "tools/stages/src", ec)) {
    const std::string name = entry.path().filename().string();
    // Keeps only names of three digits followed by ".stage", nine characters in all, e.g.
    // "007.stage"; "7.stage" and "0071.stage" are skipped.
    if (name.size() == 9 && name.substr(3) == ".stage" &&
        std::all_of(name.begin(), name.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
      out.push_back(entry.path());
  }
  // Directory order is unspecified; since the kept names are equal-length and zero-padded, sorting
  // puts them in stage-number order.
  std::sort(out.begin(), out.end());
  return out;
}

int Series(const fs::path& root, bool checkOnly) {
  const auto sources = SeriesSources(root);
  if (sources.empty()) {
    std::fprintf(stderr, "no stage sources under %s\n", (root / "tools/stages/src").string().c_str());
    return 2;
  }
  const fs::path outDir = root / "data/system/stages";
  // --check writes nothing, so it does not create the directory either; a missing target file then
  // simply counts as differing.
  if (!checkOnly) fs::create_directories(outDir);
  int bad = 0, differ = 0;
  for (const auto& src : sources) {
    TStageData stage;
    if (!Compile(src.string(), stage)) {
      ++bad;
      continue;
    }
    // For example, 007.stage becomes data/system/stages/007.qst.
    const fs::path target = outDir / (src.stem().string() + ".qst");
    if (checkOnly) {
      // Compares the kSize bytes the compiler would write with the file on disk; a missing file, a
      // wrong length or any differing byte counts as a difference.
      std::array<std::uint8_t, TStageData::kSize> want{};
      stage.Write(want);
      std::string have;
      if (!stages::ReadWholeFile(target.string(), have) || have.size() != want.size() ||
          std::memcmp(have.data(), want.data(), want.size()) != 0) {
        std::printf("%s differs from %s\n", target.string().c_str(), src.string().c_str());
        ++differ;
      }
    } else {
      std::string why;
      if (!stages::WriteStageFile(target.string(), stage, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        ++bad;
        continue;
      }
      std::printf("%s -> %s\n", src.filename().string().c_str(), target.string().c_str());
    }
  }
  // Any source that failed to compile or write makes the status 2, taking precedence over a
  // check's 1 or 0.
  if (bad) return 2;
  if (checkOnly) {
    if (differ == 0) std::printf("all %zu stage files match their sources\n", sources.size());
    return differ ? 1 : 0;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path root = QUILLANE_SOURCE_DIR;
  bool all = false, check = false;
  std::string print, source, output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--all") all = true;
    else if (a == "--check") check = true;
    else if (a == "--root" && i + 1 < args.size()) root = args[++i];
    else if (a == "--print" && i + 1 < args.size()) print = args[++i];
    else if (a == "-o" && i + 1 < args.size()) output = args[++i];
    else if (!a.empty() && a[0] == '-') return Usage();
    else if (source.empty()) source = a;
    else return Usage();
  }
  // The series modes take no other arguments; when both --all and --check are given, check is
  // passed as checkOnly, so nothing is written.
  if (all || check) {
    if (!source.empty() || !output.empty() || !print.empty()) return Usage();
    return Series(root, check);
  }
  // --print is handled before the source and output check, so it needs neither of them.
  if (!print.empty()) {
    TStageData stage;
    std::string why;
    if (!stages::ReadStageFile(print, stage, why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 2;
    }
    std::fputs(stages::PrintStageSource(stage).c_str(), stdout);
    return 0;
  }
  if (source.empty() || output.empty()) return Usage();
  TStageData stage;
  if (!Compile(source, stage)) return 2;
  std::string why;
  if (!stages::WriteStageFile(output, stage, why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 2;
  }
  return 0;
}
