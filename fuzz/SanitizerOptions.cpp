// AddressSanitizer settings for the fuzz targets, tuned for executions per
// second: short allocation stacks, no filling of new blocks, a smaller
// quarantine (use after free is still caught for the blocks of one input).
// ASAN_OPTIONS in the environment overrides them, e.g. to see the full
// allocation stack of a crash: ASAN_OPTIONS=malloc_context_size=30 fuzz_x crash-file
extern "C" const char* __asan_default_options() {
  return "malloc_context_size=4:max_malloc_fill_size=0:quarantine_size_mb=32";
}
