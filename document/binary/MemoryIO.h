#pragma once
// MemoryIO: a byte device over a block of memory, the form in which the
// clipboard hands data over. OoMemoryStream is the buffered stream over one.
// The block grows as it is written, by the written size plus a step of 1024
// zero bytes, so text written into it is always followed by a NUL.
#include "foundation/io/DeviceIO.h"
#include "foundation/io/OoStream.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class MemoryIO : public DeviceIO {
 public:
  static constexpr std::int32_t kGrowthStep = 1024;

  // An empty writable block of 1024 zero bytes.
  MemoryIO();
  // A device over a copy of the bytes; the block is exactly as long.
  explicit MemoryIO(const std::vector<unsigned char>& block);
  explicit MemoryIO(std::string_view bytes);

  // Up to count bytes from the position (fewer at the end); -2 without a block.
  std::int32_t Read(void* buffer, std::int32_t count) override;
  // Stores the bytes at the position, growing the block; -2 without a block.
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int32_t GetSize() override;
  // -8 for a position below 0 or past the data.
  std::int32_t Seek(std::int32_t position) override;
  std::int32_t Tell() override { return m_position; }
  void Close() override {}

  // Hands the whole block (data and zero tail) to the caller; the device then
  // holds no block. Nothing without a block.
  std::optional<std::vector<unsigned char>> Detach();
  bool HasBlock() const { return m_hasBlock; }
  std::int32_t GetLength() const { return m_length; }

 private:
  std::vector<unsigned char> m_block;
  bool m_hasBlock = false;
  std::int32_t m_length = 0;
  std::int32_t m_position = 0;
};

class OoMemoryStream : public OoStream {
 public:
  OoMemoryStream();
  explicit OoMemoryStream(const std::vector<unsigned char>& block);
  explicit OoMemoryStream(std::string_view bytes);

  // The stream's open, true only when the device holds a block.
  bool Open(int mode, std::uint64_t capacity = kDefaultCapacity) override;
  // Writes the buffer out, then detaches the device's block.
  std::optional<std::vector<unsigned char>> Detach();
  MemoryIO& Device() { return m_memory; }

 private:
  MemoryIO m_memory;
};
