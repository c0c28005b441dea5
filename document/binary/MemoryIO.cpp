/*
 * Keeps the data in a vector that is usually longer than the data itself: m_length counts the
 * valid bytes, the vector's size the room. Read and Write both move the one position, and Write
 * alone grows the block. Detach gives the vector away and leaves a device on which Read, Write and
 * GetSize throw kNotOpen.
 */
#include "document/binary/MemoryIO.h"

#include <algorithm>
#include <cstring>

// The 1024 bytes are room, not data: m_length stays 0, so a Read before the first Write returns 0.
MemoryIO::MemoryIO() : m_block(kGrowthStep, 0), m_hasBlock(true) {}

MemoryIO::MemoryIO(const std::vector<unsigned char>& block)
    : m_block(block), m_hasBlock(true), m_length(static_cast<std::int32_t>(block.size())) {}

MemoryIO::MemoryIO(std::string_view bytes)
    : m_block(bytes.begin(), bytes.end()), m_hasBlock(true), m_length(static_cast<std::int32_t>(bytes.size())) {}

std::int32_t MemoryIO::Read(void* buffer, std::int32_t count) {
  if (!m_hasBlock) throw XFileError(XFileError::kNotOpen);
  // A short read is no error here, unlike in FileIOSTL: with 10 bytes of data, position 8 and
  // count 5, two bytes are copied and 2 is returned.
  if (m_position + count > m_length) count = m_length - m_position;
  if (count <= 0) return 0;
  std::memcpy(buffer, m_block.data() + m_position, static_cast<std::size_t>(count));
  m_position += count;
  return count;
}

std::int32_t MemoryIO::Write(const void* buffer, std::int32_t count) {
  if (!m_hasBlock) throw XFileError(XFileError::kNotOpen);
  if (count <= 0) return 0;
  const std::int32_t end = m_position + count;
  if (end > m_length) {
    // A write that reaches the end of the block exactly grows it as well, so
    // the data is always followed by at least one zero byte.
    if (end >= static_cast<std::int32_t>(m_block.size())) {
      try {
        m_block.resize(static_cast<std::size_t>(end) + kGrowthStep, 0);
      } catch (const std::bad_alloc&) {
        // Length and position are set only after the resize, so a failed growth leaves the old
        // data as it was.
        throw XFileError(XFileError::kOutOfMemory);
      }
    }
    m_length = end;
  }
  std::memcpy(m_block.data() + m_position, buffer, static_cast<std::size_t>(count));
  m_position = end;
  return count;
}

std::int32_t MemoryIO::GetSize() {
  if (!m_hasBlock) throw XFileError(XFileError::kNotOpen);
  return m_length;
}

std::int32_t MemoryIO::Seek(std::int32_t position) {
  // The position just behind the last byte is allowed, since appending starts there; beyond it a
  // write would leave a gap.
  if (position < 0 || position > m_length) throw XFileError(XFileError::kSeekError);
  m_position = position;
  return position;
}

std::optional<std::vector<unsigned char>> MemoryIO::Detach() {
  if (!m_hasBlock) return std::nullopt;
  m_hasBlock = false;
  m_length = 0;
  m_position = 0;
  return std::move(m_block);
}

// ---------------------------------------------------------------- OoMemoryStream

OoMemoryStream::OoMemoryStream() : OoStream(&m_memory) {}

OoMemoryStream::OoMemoryStream(const std::vector<unsigned char>& block) : OoStream(&m_memory), m_memory(block) {}

OoMemoryStream::OoMemoryStream(std::string_view bytes) : OoStream(&m_memory), m_memory(bytes) {}

bool OoMemoryStream::Open(int mode, std::uint64_t capacity) {
  // Without a block the device cannot even tell its size.
  if (!m_memory.HasBlock()) return false;
  return OoStream::Open(mode, capacity);
}

std::optional<std::vector<unsigned char>> OoMemoryStream::Detach() {
  // Bytes still in the stream's buffer must reach the device first, because after the detach its
  // Write throws.
  Flush();
  return m_memory.Detach();
}
