#pragma once
// Test helpers for the record chunks of the binary design files: a writer's
// bytes inside an outer "TEST" chunk, a reader run over such bytes, and
// chunks built by hand with 8-byte headers (tag, size of the whole chunk).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/io/DeviceIO.h"
#include "document/binary/MemoryIO.h"
#include "document/binary/OoChunkFile.h"

namespace chunkbytes {

inline std::string WriteRecord(int headerLength, int formatVersion, const std::function<void(OoChunkFile&)>& write) {
  OoMemoryStream stream;
  OoChunkFile file(stream);
  file.SetHeaderLength(headerLength);
  file.SetFormatVersion(formatVersion);
  EXPECT_TRUE(file.OpenStreamForWrite());
  OoChunkEntry outer;
  outer.tag = "TEST";
  file.OpenChunk(outer);
  write(file);
  file.CloseChunk();
  EXPECT_EQ(file.GetDepth(), 0);
  stream.Flush();
  const auto length = static_cast<std::size_t>(stream.Device().GetLength());
  auto block = stream.Detach();
  return std::string(block->begin(), block->begin() + static_cast<std::ptrdiff_t>(length));
}

// The bytes of the record alone: what follows the outer chunk's header.
inline std::string WriteBare(int headerLength, int formatVersion, const std::function<void(OoChunkFile&)>& write) {
  return WriteRecord(headerLength, formatVersion, write).substr(static_cast<std::size_t>(headerLength));
}

inline void ReadRecord(const std::string& bytes, int headerLength, int formatVersion,
                       const std::function<void(OoChunkFile&)>& read) {
  OoMemoryStream stream(bytes);
  OoChunkFile file(stream);
  file.SetHeaderLength(headerLength);
  file.SetFormatVersion(formatVersion);
  ASSERT_TRUE(file.OpenStreamForRead());
  OoChunkEntry outer;
  outer.tag = "TEST";
  ASSERT_TRUE(file.OpenChunk(outer));
  read(file);
}

// The XFileError code the call throws; 0 when it throws none.
inline int FileErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const XFileError& e) {
    return e.GetCode();
  }
  return 0;
}

// ---- hand-built chunks, 8-byte headers

template <typename T>
std::string Bytes(T value) {
  using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                  std::conditional_t<sizeof(T) == 4, std::uint32_t,
                                                     std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
  auto bits = std::bit_cast<Bits>(value);
  std::string out;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    out += static_cast<char>(bits & 0xFFu);
    bits = static_cast<Bits>(bits >> 4 >> 4);
  }
  return out;
}

inline std::string Chunk(const std::string& tag, const std::string& payload) {
  std::string out = tag;
  out.resize(4, '\0');
  return out + Bytes(static_cast<std::uint32_t>(8 + payload.size())) + payload;
}

inline std::string Chunk(const std::string& tag, std::initializer_list<std::string> children) {
  std::string payload;
  for (const std::string& child : children) payload += child;
  return Chunk(tag, payload);
}

inline std::string Short(const std::string& tag, std::int16_t value) { return Chunk(tag, Bytes(value)); }
inline std::string Int(const std::string& tag, std::int32_t value) { return Chunk(tag, Bytes(value)); }
inline std::string Double(const std::string& tag, double value) { return Chunk(tag, Bytes(value)); }

template <typename T>
std::string Array(const std::string& tag, const std::vector<T>& values) {
  std::string payload = Bytes(static_cast<std::uint16_t>(values.size()));
  for (const T value : values) payload += Bytes(value);
  return Chunk(tag, payload);
}

// The outer chunk ReadRecord opens.
inline std::string Outer(std::initializer_list<std::string> children) { return Chunk("TEST", children); }

}  // namespace chunkbytes
