// hooks_<target> DIR: runs a fuzz target once over every file of DIR and prints how
// many comparison hooks each input calls on average. Under the fuzzer every integer
// comparison of the instrumented code calls one of these hooks, and the sanitizers'
// own checks add comparisons of their own, so for a parser this count is most of
// its cost there; unlike executions per second, it does not move with the
// machine's speed. Built with the same instrumentation as the fuzz targets, with
// these counters in place of the fuzzer's hooks.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
std::uint64_t compares = 0, switches = 0;
}  // namespace

// The sanitizers' runtime has empty hooks of its own; these take their place.
extern "C" {
void __sanitizer_cov_trace_cmp1(std::uint8_t, std::uint8_t) { ++compares; }
void __sanitizer_cov_trace_cmp2(std::uint16_t, std::uint16_t) { ++compares; }
void __sanitizer_cov_trace_cmp4(std::uint32_t, std::uint32_t) { ++compares; }
void __sanitizer_cov_trace_cmp8(std::uint64_t, std::uint64_t) { ++compares; }
void __sanitizer_cov_trace_const_cmp1(std::uint8_t, std::uint8_t) { ++compares; }
void __sanitizer_cov_trace_const_cmp2(std::uint16_t, std::uint16_t) { ++compares; }
void __sanitizer_cov_trace_const_cmp4(std::uint32_t, std::uint32_t) { ++compares; }
void __sanitizer_cov_trace_const_cmp8(std::uint64_t, std::uint64_t) { ++compares; }
void __sanitizer_cov_trace_switch(std::uint64_t, std::uint64_t*) { ++switches; }
int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::vector<std::string> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "%s: no files in %s\n", argv[0], argv[1]);
    return 1;
  }
  // Only the target's own work is counted, not the reading of the files.
  compares = switches = 0;
  for (const std::string& input : inputs)
    LLVMFuzzerTestOneInput(reinterpret_cast<const unsigned char*>(input.data()), input.size());
  const double n = static_cast<double>(inputs.size());
  std::printf("%zu inputs: %.1f comparison hooks per input (and %.1f switches)\n", inputs.size(),
              static_cast<double>(compares) / n, static_cast<double>(switches) / n);
  return 0;
}
