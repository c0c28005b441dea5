/*
 * Moves bytes between callers and a device through one buffer, whose byte 0 stands at file
 * position m_base and whose next byte is at m_cursor. Reads take bytes below m_limit and call Fill
 * when they run out; writes collect bytes up to m_capacity and hand them to the device when room
 * is needed, on Flush, on a change of position or on Close. The typed reads and writes sit on top
 * of these and choose binary or text form by the mode bits. Open must come first, since it sets
 * the mode and sizes the buffer.
 */
#include "foundation/io/OoStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <locale>
#include <stdexcept>

#include "foundation/io/DeviceIO.h"
#include "foundation/values/OoFormat.h"

namespace {

constexpr unsigned char kGuardMarker = 0xDE;

}  // namespace

// ---------------------------------------------------------------- OoBuffer

OoBuffer::OoBuffer() { SetBuffer(kDefaultCapacity, 0, false); }

OoBuffer::~OoBuffer() = default;

void OoBuffer::SetBuffer(std::uint64_t capacity, std::uint64_t size, bool writing) {
  m_size = size;
  m_capacity = capacity;
  m_base = 0;
  m_cursor = 0;
  m_limit = writing ? capacity : 0;
  // Reallocates only when the size differs: a capacity of 1024 needs 1026 bytes, and reopening
  // with the same capacity reuses them.
  if (m_allocated != capacity + 2) {
    m_buffer = std::make_unique_for_overwrite<unsigned char[]>(capacity + 2);
    m_allocated = capacity + 2;
  }
  m_buffer[capacity] = 0;
  m_buffer[capacity + 1] = kGuardMarker;
  m_writeBuffer = writing;
}

// ---------------------------------------------------------------- OoStream

OoStream::OoStream(DeviceIO* device) : m_device(device) {}

OoStream::~OoStream() = default;

std::int32_t OoStream::ReadBytes(void* bytes, std::int32_t count) { return m_device->Read(bytes, count); }

std::int32_t OoStream::WriteBytes(const void* bytes, std::int32_t count) { return m_device->Write(bytes, count); }

std::int32_t OoStream::Seek(std::int32_t position) { return m_device->Seek(position); }

bool OoStream::Open(int mode, std::uint64_t capacity) {
  if (IsOpen()) return false;
  m_mode = static_cast<std::uint8_t>(mode | kStreamOpen);
  // Text mode ends at a NUL byte; in binary mode a NUL is ordinary data.
  m_endChar = (mode & kStreamBinary) ? -1 : 0;
  const bool writing = (mode & kStreamWrite) != 0;
  const std::uint64_t size = writing ? 0 : static_cast<std::uint64_t>(std::max(m_device->GetSize(), 0));
  if (capacity == 0) capacity = kDefaultCapacity;
  // With 16 MiB asked for, 300 bytes of data get a buffer of 1024 and 5000 bytes get one of 5000;
  // a request for 512 stays 512.
  if (!writing) capacity = std::min(capacity, std::max(size, kDefaultCapacity));
  SetBuffer(capacity, size, writing);
  // A reading buffer is still empty here (m_limit is 0), so this performs the first fill.
  SetPosition(0);
  return true;
}

bool OoStream::Close() {
  if (m_mode & kStreamWrite) Flush();
  m_mode = 0;
  m_device->Close();
  return true;
}

bool OoStream::Flush() {
  if (!m_writeBuffer || m_cursor == 0) return true;
  // The device is positioned before each transfer, because the buffer's place in the file is known
  // only from m_base.
  Seek(static_cast<std::int32_t>(m_base));
  const std::int32_t count = static_cast<std::int32_t>(m_cursor);
  const std::int32_t written = WriteBytes(m_buffer.get(), count);
  m_cursor = 0;
  // A negative count from the device must not move the base backwards, hence the floor of 0.
  m_base += static_cast<std::uint64_t>(std::max(written, 0));
  return written == count;
}

bool OoStream::Fill() {
  if (m_writeBuffer) return true;
  // The base moves up to the read position. With 1500 bytes of data and a used-up buffer of 1024,
  // it becomes 1024 and the next request is for the remaining 476.
  m_base += m_cursor;
  m_cursor = 0;
  if (m_base >= m_size) {
    // Nothing valid is left in the buffer: a later read must not see the
    // bytes of an earlier fill.
    m_limit = 0;
    return false;
  }
  Seek(static_cast<std::int32_t>(m_base));
  const auto want = static_cast<std::int32_t>(std::min(m_capacity, m_size - m_base));
  // A device that delivers fewer bytes than its size promised (data cut short
  // after the stream measured it) leaves the rest of the buffer unread: only
  // what arrived is valid, and the next fill asks again from its end.
  const std::int32_t got = std::max(ReadBytes(m_buffer.get(), want), 0);
  m_limit = static_cast<std::uint64_t>(got);
  return got > 0;
}

std::uint64_t OoStream::SetPosition(std::uint64_t position) {
  // A target inside the bytes already read only moves the cursor. A writing stream never takes
  // this path, as its pending bytes belong at the old base.
  if (!m_writeBuffer && m_base <= position && position < m_base + m_limit) {
    m_cursor = position - m_base;
    return position;
  }
  // Must run before m_base changes, because Flush writes the pending bytes at m_base.
  Flush();
  m_base = position;
  m_cursor = 0;
  Fill();
  return position;
}

int OoStream::ReadChar() {
  if (m_cursor >= m_limit && !Fill()) return -1;
  int c = m_buffer[m_cursor++];
  if (m_mode & kStreamBinary) return c;
  // When the CR was the last byte in the buffer, PeekChar refills it and resets the cursor, so the
  // LF is then taken from the new fill. A CR without LF is returned as it is.
  if (c == '\r' && PeekChar() == '\n') c = m_buffer[m_cursor++];
  if (c == m_endChar) {
    // The position stays on the NUL, so further reads keep answering -1.
    Unget();
    return -1;
  }
  return c;
}

int OoStream::PeekChar() {
  if (m_cursor >= m_limit && !Fill()) return -1;
  return m_buffer[m_cursor];
}

int OoStream::Unget() {
  if (m_writeBuffer) return -1;
  if (m_cursor > 0) {
    --m_cursor;
    return 0;
  }
  if (m_base == 0) return -1;
  // The wanted byte lies before the buffer, so the base steps back by one and the buffer is loaded
  // again from there.
  --m_base;
  Fill();
  return 0;
}

std::int32_t OoStream::GetBytes(void* bytes, std::int32_t count) {
  auto* out = static_cast<unsigned char*>(bytes);
  std::int32_t done = 0;
  while (done < count) {
    // A request larger than the buffer is served over several fills. When the data ends early the
    // answer is 0, though the bytes that did arrive are already copied and the position has moved
    // past them.
    if (m_cursor >= m_limit && !Fill()) return 0;
    const std::uint64_t take = std::min<std::uint64_t>(m_limit - m_cursor, static_cast<std::uint64_t>(count - done));
    std::memcpy(out + done, m_buffer.get() + m_cursor, take);
    m_cursor += take;
    done += static_cast<std::int32_t>(take);
  }
  return count;
}

bool OoStream::IsSeparator(int c) const {
  // The end mark -1 must be excluded first: cast to char it would match a 0xFF byte in the set.
  return c >= 0 && m_separator.find(static_cast<char>(c)) != std::string::npos;
}

// The first character outside the set has already been consumed when this returns; the caller gets
// it in c.
void OoStream::SkipWhitespace(int& c) {
  do {
    c = ReadChar();
  } while (c >= 0 && m_whitespace.find(static_cast<char>(c)) != std::string::npos);
}

void OoStream::FinishItem(int c) {
  if (c == -1) return;
  if (m_separator.empty()) {
    Unget();
    return;
  }
  // c is already consumed, so it is tested before more is read. With ";" as separator, "12;34"
  // stops at once and "12ab;34" skips "ab;", both leaving the position at "34".
  for (int next = c; next != -1 && !IsSeparator(next);) next = ReadChar();
}

bool OoStream::ReadInt32(std::int32_t& value) {
  if (m_mode & kStreamBinary) {
    unsigned char bytes[4];
    if (GetBytes(bytes, 4) != 4) return false;
    std::uint32_t u = 0;
    // Starts from the last byte, the most significant: 01 02 00 00 gives 0x201, which is 513.
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes[i];
    value = static_cast<std::int32_t>(u);
    return true;
  }
  int c = -1;
  SkipWhitespace(c);
  // An empty item fails, but its separator has been consumed, so the next read starts at the
  // following item.
  if (IsSeparator(c)) return false;
  const bool negative = c == '-';
  if (negative) c = ReadChar();
  if (c < '0' || c > '9') return false;
  std::uint32_t u = 0;  // wraps as a 32-bit number would
  while (c >= '0' && c <= '9') {
    u = u * 10u + static_cast<std::uint32_t>(c - '0');
    c = ReadChar();
  }
  // Negating as unsigned lets "-2147483648" through without signed overflow.
  if (negative) u = 0u - u;
  value = static_cast<std::int32_t>(u);
  FinishItem(c);
  return true;
}

bool OoStream::ReadInt(std::int32_t& value) {
  value = 0;
  std::int32_t read = 0;
  if (!ReadInt32(read)) return false;
  value = read;
  return true;
}

bool OoStream::ReadLine(std::string& text) {
  text.clear();
  for (;;) {
    const int c = ReadChar();
    if (c == -1) return false;
    if (c == '\n') return true;
    text.push_back(static_cast<char>(c));
  }
}

std::int32_t OoStream::PutBytes(const void* bytes, std::int32_t count) {
  const auto* in = static_cast<const unsigned char*>(bytes);
  std::int32_t done = 0;
  while (done < count) {
    // A buffer that is exactly full is written out only when another byte needs room.
    if (m_cursor >= m_capacity) {
      Seek(static_cast<std::int32_t>(m_base));
      const std::int32_t n = static_cast<std::int32_t>(m_cursor);
      const std::int32_t written = WriteBytes(m_buffer.get(), n);
      m_base += static_cast<std::uint64_t>(std::max(written, 0));
      m_cursor = 0;
      if (written < n) return 0;
    }
    const std::uint64_t take = std::min<std::uint64_t>(m_capacity - m_cursor, static_cast<std::uint64_t>(count - done));
    std::memcpy(m_buffer.get() + m_cursor, in + done, take);
    m_cursor += take;
    done += static_cast<std::int32_t>(take);
    m_size += take;
  }
  return count;
}

int OoStream::PutChar(int c) {
  if (!(m_mode & kStreamBinary) && c == '\n') {
    if (m_cursor >= m_capacity) Flush();
    if (m_cursor < m_capacity) {
      m_buffer[m_cursor++] = '\r';
      ++m_size;
    }
  }
  // Checked again after the CR, which may have taken the last free byte; the pair can thus be
  // split between two device writes.
  if (m_cursor >= m_capacity && !Flush()) return -1;
  m_buffer[m_cursor++] = static_cast<unsigned char>(c);
  ++m_size;
  return c;
}

bool OoStream::WriteChar(int c) {
  PutChar(c);
  return true;
}

bool OoStream::WriteInt(std::int32_t value) {
  if (m_mode & kStreamBinary) {
    const auto u = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(u & 0xFF), static_cast<unsigned char>((u >> 8) & 0xFF),
                                    static_cast<unsigned char>((u >> 16) & 0xFF), static_cast<unsigned char>(u >> 24)};
    return PutBytes(bytes, 4) == 4;
  }
  return WriteString(std::to_string(value));
}

bool OoStream::WriteDouble(double value) {
  auto u = std::bit_cast<std::uint64_t>(value);
  unsigned char bytes[8];
  // Shifting fixes the byte order whatever the machine's own: 1.0 is stored as six zero bytes,
  // then F0 and 3F.
  for (unsigned char& byte : bytes) {
    byte = static_cast<unsigned char>(u & 0xFF);
    u >>= 8;
  }
  return PutBytes(bytes, 8) == 8;
}

bool OoStream::ReadDouble(double& value) {
  unsigned char bytes[8];
  if (GetBytes(bytes, 8) != 8) return false;
  std::uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = (u << 8) | bytes[i];
  value = std::bit_cast<double>(u);
  return true;
}

bool OoStream::ReadString(std::string& text) {
  text.clear();
  unsigned char lengthBytes[2];
  if (GetBytes(lengthBytes, 2) != 2) return false;
  // The length is signed: bytes 05 00 mean 5, while FF FF mean -1 and are refused.
  const auto length = static_cast<std::int16_t>(static_cast<std::uint16_t>(lengthBytes[0] | (lengthBytes[1] << 8)));
  if (length < 0) throw XFileError(XFileError::kReadError);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  if (length > 0 && GetBytes(bytes.data(), length) != length) return false;
  // All the bytes have been consumed even if a NUL cuts the text short, so the next read starts
  // after the whole field.
  text = bytes.substr(0, bytes.find('\0'));
  return true;
}

bool OoStream::WriteFormattedNumber(double value, const OoFormat& format) {
  std::string text;
  format.FormatValue(value, text);
  return WriteString(text);
}

bool OoStream::WriteString(const std::string& text) {
  if (m_mode & kStreamBinary) {
    // Tested before anything is put, so the exception leaves the stream unchanged.
    if (text.size() > kMaxStringLength) throw std::length_error("A text of more than 32767 bytes cannot be stored.");
    const auto length = static_cast<std::uint16_t>(text.size());
    const unsigned char bytes[2] = {static_cast<unsigned char>(length & 0xFF), static_cast<unsigned char>(length >> 8)};
    PutBytes(bytes, 2);
    PutBytes(text.data(), static_cast<std::int32_t>(text.size()));
    return true;
  }
  // A run without a line end that fits the buffer goes in at once, as
  // PutChar would put it one character at a time; everything else goes
  // through PutChar.
  std::size_t k = 0;
  // For "ab\ncd" the run "ab" is copied, PutChar adds CR LF, and "cd" follows from k = 3; a text
  // ending in a line feed leaves k equal to the size and stops.
  while (k < text.size()) {
    std::size_t end = text.find('\n', k);
    if (end == std::string::npos) end = text.size();
    const std::size_t run = end - k;
    if (run > 0 && m_cursor + run <= m_capacity) {
      std::memcpy(m_buffer.get() + m_cursor, text.data() + k, run);
      m_cursor += run;
      m_size += run;
    } else {
      for (std::size_t i = k; i < end; ++i) PutChar(static_cast<unsigned char>(text[i]));
    }
    if (end < text.size()) PutChar('\n');
    k = end + 1;
  }
  return true;
}

void OoStream::SetSeparator(int kind) {
  switch (kind) {
    case kSeparatorNone:
      m_separator.clear();
      break;
    case kSeparatorList: {
      // The global locale is consulted only at this call; a later change of locale leaves the
      // separator as it is.
      const char point = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
      m_separator = point == ',' ? ";" : ",";
      break;
    }
    case kSeparatorTab:
      m_separator = "\t";
      break;
    case kSeparatorLine:
      m_separator = "\n";
      break;
    // An unknown kind keeps the present separator.
    default:
      break;
  }
}
