/*
 * Builds the tags of numbered child chunks and turns an absent required chunk, an impossible count
 * or a value outside its limits into an XFileError.
 */
#include "document/binary/ChunkReaders.h"

#include <cstdint>

#include "foundation/io/DeviceIO.h"

// The sign goes in after the zeros, so -5 with 3 digits gives "-005".
OoChunkTag NumberedTag(const std::string& prefix, int number, int digits) {
  std::string text = std::to_string(number < 0 ? -number : number);
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  if (number < 0) text.insert(0, 1, '-');
  return OoChunkTag(prefix + text);
}

void OpenRequiredChunk(OoChunkFile& file, OoChunkEntry& chunk) {
  if (!file.OpenChunk(chunk)) throw XFileError(XFileError::kReadError);
}

OoChunkEntry OpenRequiredChunk(OoChunkFile& file, const OoChunkTag& tag) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  OpenRequiredChunk(file, chunk);
  return chunk;
}

// One header length comes off before dividing: size 60 with 12-byte headers gives (60 - 12) / 12 =
// 4 children. A chunk no longer than a header has room for none, and the test keeps the unsigned
// subtraction from wrapping.
void CheckChildCount(const OoChunkFile& file, const OoChunkEntry& chunk, int count) {
  const auto header = static_cast<std::uint64_t>(file.GetHeaderLength());
  const std::uint64_t room = chunk.size > header ? (chunk.size - header) / header : 0;
  if (count < 0 || static_cast<std::uint64_t>(count) > room) throw XFileError(XFileError::kReadError);
}

int ReadChildCount(OoChunkFile& file, const OoChunkEntry& chunk, const OoChunkTag& tag) {
  std::int16_t count = 0;
  file.ReadShort(tag, count);
  CheckChildCount(file, chunk, count);
  return count;
}

void CheckArrayCount(std::uint64_t count, std::uint64_t elementBytes, std::uint64_t bytesLeft) {
  if (count * elementBytes > bytesLeft) throw XFileError(XFileError::kReadError);
}

void CheckRange(int value, int low, int high) {
  if (value < low || value > high) throw XFileError(XFileError::kRangeError);
}
