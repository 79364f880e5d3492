// What the fuzz targets feed with arbitrary bytes; the same entries replay the
// kept corpus as ordinary tests.
//
// The whole-play entries build one headless game per process and restart it for
// every input; they play with drawing off (the rules are the same, and drawing
// would be most of the time). PlayStageBytesDrawn is the one that draws.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillane::fuzz {

// --- the record parsers alone
// Any bytes as a stage record: read, written back, must give the same bytes.
void ParseStageBytes(const std::uint8_t* data, std::size_t size);
// Any bytes as a replay record: the same.
void ParseReplayBytes(const std::uint8_t* data, std::size_t size);
// Any bytes as settings text: parsed, written back, parsed again; the keys the
// game writes must read back as written and the rest of the text must stay.
void ParseSettingsText(const std::uint8_t* data, std::size_t size);

// --- whole plays, drawing off
// Any bytes as a stage file, loaded with the Game menu and played.
void PlayStageBytes(const std::uint8_t* data, std::size_t size);
// Any bytes as a replay file, loaded and played back, then played once more.
void PlayReplayBytes(const std::uint8_t* data, std::size_t size);
// Any bytes as a settings file: read at start-up, written back at close.
void ReadWriteSettingsBytes(const std::uint8_t* data, std::size_t size);
// A stage from the first 272 bytes, then clicks (button, x, y) from the rest
// between frame steps.
void ClickStageBytes(const std::uint8_t* data, std::size_t size);

// --- with drawing on, for a short smoke run
void PlayStageBytesDrawn(const std::uint8_t* data, std::size_t size);

}  // namespace quillane::fuzz
