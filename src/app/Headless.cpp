// Headless playback and its trace lines.
#include "app/Headless.h"

#include <cctype>
#include <cstdio>

namespace quillane {

// 32-bit FNV-1a: start from the offset basis, then for each byte XOR it in and multiply by the
// prime, modulo 2^32. The result depends on byte order, so two maps with the same panels in
// different cells hash differently.
std::uint32_t MapHash(const TMap& map) {
  std::uint32_t h = 0x811c9dc5u;
  for (std::uint8_t b : map) {
    h ^= b;
    h *= 0x01000193u;
  }
  return h;
}

namespace {

// Formats with snprintf into a fixed 96-byte buffer and appends the characters it reports. A
// negative result (encoding error) or zero appends nothing.
void Append(std::string& out, const char* format, auto... values) {
  char buffer[96];
  const int n = std::snprintf(buffer, sizeof buffer, format, values...);
  if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
}

}  // namespace

// Field order is frame step number, game state, frame count, time left, score and click count.
// Then a "P" block for the player (x, y, frame, fallen, active) and one "E" block per used enemy
// slot (x, y, kind, frame, fallen, erased). Then "M" and the map hash, and "S" with this step's
// sound names, or "-" when none played.
void AppendTraceLine(long k, const TGameShell& f, const VirtualPlatform& p, std::string& out) {
  const TLife& pl = f.Player;
  Append(out, "%ld %d %d %d %d %d", k, f.GameState, f.FrameCount, f.TimeLeft, pl.Score,
         f.ReplayRec.ClickCount);
  Append(out, " P %d %d %d %d %d", pl.PixelX, pl.PixelY, pl.Frame, pl.Fallen ? 1 : 0,
         pl.Active ? 1 : 0);
  // Enemy slots are numbered from 1, so slot 0 never appears in the trace.
  for (int i = 1; i <= f.EnemyCount(); ++i) {
    const TLifeEnemy& e = f.Enemies[i];
    Append(out, " E %d %d %d %d %d %d", e.PixelX, e.PixelY, e.Kind, e.Frame, e.Fallen ? 1 : 0,
           e.Erased ? 1 : 0);
  }
  Append(out, " M %08x S ", MapHash(f.Stage.Map));
  if (p.StepSoundCount == 0) out += '-';
  for (int i = 0; i < p.StepSoundCount; ++i) {
    if (i) out += ',';
    const char* name = p.StepSounds[i].data();
    // The name is measured up to its first NUL inside the stored array.
    std::size_t length = std::char_traits<char>::length(name);
    // The wave name lower-cased, without its ".wav".
    if (length >= 4) {
      const char* tail = name + length - 4;
      // The suffix test ignores case, so "Step.WAV" prints as "step". A name shorter than four
      // characters is printed whole, lower-cased.
      if (tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'w' &&
          std::tolower(static_cast<unsigned char>(tail[2])) == 'a' &&
          std::tolower(static_cast<unsigned char>(tail[3])) == 'v')
        length -= 4;
    }
    for (std::size_t c = 0; c < length; ++c)
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(name[c])));
  }
  out += '\n';
}

std::string ResultLine(const HeadlessResult& r) {
  std::string out;
  Append(out, "result %s frames %ld score %d time %d clicks %d\n", r.Result, r.Frames, r.Score,
         r.TimeLeft, r.Clicks);
  return out;
}

// The callback adds one line after every frame step, and the result line comes after the last
// step's line.
std::string TraceOfRecord(TGameShell& shell, VirtualPlatform& platform, const TReplayData& record,
                          long frames) {
  std::string trace;
  const HeadlessResult r = PlayRecord(shell, platform, record, frames,
                                      [&](long k) { AppendTraceLine(k, shell, platform, trace); });
  return trace + ResultLine(r);
}

}  // namespace quillane
