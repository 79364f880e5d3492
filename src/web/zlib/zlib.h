// The part of zlib's interface that the game's codes use, for the browser edition:
// raw deflate and inflate in one call each (Z_FINISH), handed to the page's pako
// (a port of zlib to JavaScript whose deflate output is zlib's byte for byte),
// and the CRC-32. Anything else of zlib is not there.
#pragma once

#include <cstddef>

using Bytef = unsigned char;
using uInt = unsigned int;
using uLong = unsigned long;

inline constexpr int Z_OK = 0;
inline constexpr int Z_STREAM_END = 1;
inline constexpr int Z_FINISH = 4;
inline constexpr int Z_DEFLATED = 8;
inline constexpr int Z_DEFAULT_STRATEGY = 0;
inline constexpr int Z_STREAM_ERROR = -2;
inline constexpr int Z_DATA_ERROR = -3;
inline constexpr int Z_BUF_ERROR = -5;

struct z_stream {
  Bytef* next_in = nullptr;
  uInt avail_in = 0;
  uLong total_in = 0;
  Bytef* next_out = nullptr;
  uInt avail_out = 0;
  uLong total_out = 0;
  const char* msg = nullptr;
  // What deflateInit2 was given.
  int level = 6, memLevel = 8, strategy = Z_DEFAULT_STRATEGY;
};

// Raw deflate (windowBits -15 only), at a level and memory level as zlib's.
int deflateInit2(z_stream* z, int level, int method, int windowBits, int memLevel, int strategy);
uLong deflateBound(z_stream* z, uLong sourceLen);
int deflate(z_stream* z, int flush);
int deflateEnd(z_stream* z);
// Raw inflate (windowBits -15 only).
int inflateInit2(z_stream* z, int windowBits);
int inflate(z_stream* z, int flush);
int inflateEnd(z_stream* z);
// The CRC-32 of zlib (and of PNG and zip), continued from crc.
uLong crc32(uLong crc, const Bytef* buf, uInt len);
