// zlib's one-call deflate and inflate for the browser edition, through the page's
// pako, and the CRC-32 (the table of the reflected polynomial 0xEDB88320).
#include "zlib.h"

#include <emscripten.h>

#include <array>
#include <cstdint>

// Packs in[0..inLength) with raw deflate into out; answers the packed length, or
// its negation when it does not fit in outCapacity.
EM_JS(int, quillane_deflate_raw,
      (const unsigned char* source, int inLength, int level, int memLevel, int strategy, unsigned char* out,
       int outCapacity),
      {
        const packed = pako.deflateRaw(HEAPU8.subarray(source, source + inLength),
                                       { level : level, memLevel : memLevel, strategy : strategy });
        if (packed.length > outCapacity) return -packed.length;
        HEAPU8.set(packed, out);
        return packed.length;
      });

// Unpacks raw deflate into out (at most outCapacity bytes). Writes the bytes
// unpacked, the input left over and whether the stream ended to report[0..2];
// answers 0, or -1 for a broken stream.
EM_JS(int, quillane_inflate_raw,
      (const unsigned char* source, int inLength, unsigned char* out, int outCapacity, int* report), {
        const inflator = new pako.Inflate({raw : true});
        inflator.push(HEAPU8.subarray(source, source + inLength), true);
        if (inflator.err) {
          HEAP32[(report >> 2)] = 0;
          HEAP32[(report >> 2) + 1] = inflator.strm.avail_in;
          HEAP32[(report >> 2) + 2] = 0;
          return -1;
        }
        const unpacked = inflator.result || new Uint8Array(0);
        const n = Math.min(unpacked.length, outCapacity);
        HEAPU8.set(unpacked.subarray(0, n), out);
        HEAP32[(report >> 2)] = unpacked.length;
        HEAP32[(report >> 2) + 1] = inflator.strm.avail_in;
        HEAP32[(report >> 2) + 2] = inflator.ended ? 1 : 0;
        return 0;
      });

int deflateInit2(z_stream* z, int level, int method, int windowBits, int memLevel, int strategy) {
  if (method != Z_DEFLATED || windowBits != -15) return Z_STREAM_ERROR;
  z->level = level;
  z->memLevel = memLevel;
  z->strategy = strategy;
  z->total_in = z->total_out = 0;
  return Z_OK;
}

uLong deflateBound(z_stream*, uLong sourceLen) {
  // zlib's bound for stored blocks, with room to spare.
  return sourceLen + (sourceLen >> 12) + (sourceLen >> 14) + (sourceLen >> 25) + 64;
}

int deflate(z_stream* z, int flush) {
  if (flush != Z_FINISH) return Z_STREAM_ERROR;
  const int n = quillane_deflate_raw(z->next_in, static_cast<int>(z->avail_in), z->level, z->memLevel,
                                     z->strategy, z->next_out, static_cast<int>(z->avail_out));
  if (n < 0) return Z_BUF_ERROR;
  z->total_in += z->avail_in;
  z->next_in += z->avail_in;
  z->avail_in = 0;
  z->total_out += static_cast<uLong>(n);
  z->next_out += n;
  z->avail_out -= static_cast<uInt>(n);
  return Z_STREAM_END;
}

int deflateEnd(z_stream*) { return Z_OK; }

int inflateInit2(z_stream* z, int windowBits) {
  if (windowBits != -15) return Z_STREAM_ERROR;
  z->total_in = z->total_out = 0;
  return Z_OK;
}

int inflate(z_stream* z, int flush) {
  if (flush != Z_FINISH) return Z_STREAM_ERROR;
  int report[3] = {0, 0, 0};
  const int rc = quillane_inflate_raw(z->next_in, static_cast<int>(z->avail_in), z->next_out,
                                      static_cast<int>(z->avail_out), report);
  const uInt consumed = z->avail_in - static_cast<uInt>(report[1]);
  z->next_in += consumed;
  z->avail_in -= consumed;
  z->total_in += consumed;
  if (rc != 0) return Z_DATA_ERROR;
  // As zlib: what does not fit stays unwritten, and the stream has not ended for us.
  const uInt written = report[0] > static_cast<int>(z->avail_out) ? z->avail_out : static_cast<uInt>(report[0]);
  z->next_out += written;
  z->avail_out -= written;
  z->total_out += written;
  if (static_cast<uInt>(report[0]) > written) return Z_BUF_ERROR;
  return report[2] ? Z_STREAM_END : Z_BUF_ERROR;
}

int inflateEnd(z_stream*) { return Z_OK; }

uLong crc32(uLong crc, const Bytef* buf, uInt len) {
  static const auto kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  if (buf == nullptr) return 0;
  std::uint32_t c = static_cast<std::uint32_t>(crc) ^ 0xFFFFFFFFu;
  for (uInt i = 0; i < len; ++i) c = kTable[(c ^ buf[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}
