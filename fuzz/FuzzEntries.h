// What the fuzz targets feed with arbitrary bytes; the same entries replay the
// kept corpus as ordinary tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillane::fuzz {

// Any bytes as a stage file, played headless for a few thousand frames.
void PlayStageBytes(const std::uint8_t* data, std::size_t size);
// Any bytes as a replay file, loaded and played back.
void PlayReplayBytes(const std::uint8_t* data, std::size_t size);
// Any bytes as a settings file: read at start-up, written back at close.
void ReadWriteSettingsBytes(const std::uint8_t* data, std::size_t size);
// A stage from the first 272 bytes, then clicks (button, x, y) from the rest
// between frame steps.
void ClickStageBytes(const std::uint8_t* data, std::size_t size);

}  // namespace quillane::fuzz
