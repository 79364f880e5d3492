// quillane-stagecheck: tells what a stage holds and warns of what may make it
// unsolvable or unfair.
//
//   quillane-stagecheck [--quiet] FILE...
//   quillane-stagecheck --version
//
// FILE is a stage file (or a replay file, whose stage is checked). Every finding
// that needs the designer's attention is a line beginning "warning:". Exit status:
// 0 when no file drew a warning, 1 when some did, 2 when a file could not be read.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/StageCheck.h"
#include "kit/StageSource.h"

using namespace quillane;

int main(int argc, char** argv) {
  bool quiet = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--version") {
      std::printf("quillane-stagecheck %s\n", QUILLANE_VERSION);
      return 0;
    }
    if (a == "--quiet") quiet = true;
    else files.push_back(a);
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: quillane-stagecheck [--quiet] FILE...\n");
    return 2;
  }
  int status = 0, warned = 0;
  for (const std::string& f : files) {
    TStageData stage;
    std::string why;
    if (!stages::ReadStageFile(f, stage, why)) {
      std::fprintf(stderr, "quillane-stagecheck: %s\n", why.c_str());
      status = 2;
      continue;
    }
    const stages::Report r = stages::Check(stage);
    std::printf("%s\n", f.c_str());
    if (!quiet) {
      for (const std::string& l : r.Lines) std::printf("  %s\n", l.c_str());
      std::fputs(stages::PrintMapGrid(stage.Map, "    ").c_str(), stdout);
    }
    for (const stages::Warning& w : r.Warnings) std::printf("  warning: %s\n", w.Text.c_str());
    if (r.Warnings.empty()) std::printf("  ok\n");
    else ++warned;
  }
  if (status == 0 && warned) status = 1;
  if (files.size() > 1) std::printf("%zu stages, %d with warnings\n", files.size(), warned);
  return status;
}
