#pragma once
// OoStream: the buffered byte stream over a device (DeviceIO) through which
// files, memory blocks and clipboard data are read and written. It adds a
// buffer (1024 bytes unless Open asks otherwise), text and binary modes and
// typed reads and writes.
//
// Text mode: a CR followed by LF reads as one LF, a NUL byte ends the text,
// and a written LF becomes CR LF.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DeviceIO;
class OoFormat;

// The buffer and its counters.
class OoBuffer {
 public:
  static constexpr std::uint64_t kDefaultCapacity = 1024;
  // The capacity for data read whole into the buffer, up to 16 MiB.
  static constexpr std::uint64_t kWholeDataCapacity = std::uint64_t{1} << 24;

  OoBuffer();
  OoBuffer(const OoBuffer&) = delete;
  OoBuffer& operator=(const OoBuffer&) = delete;
  virtual ~OoBuffer();

  virtual std::int32_t ReadBytes(void* bytes, std::int32_t count) = 0;
  virtual std::int32_t WriteBytes(const void* bytes, std::int32_t count) = 0;
  virtual std::int32_t Seek(std::int32_t position) = 0;

 protected:
  // A buffer of capacity bytes plus the two guard bytes (0 and 0xDE); one of
  // that size already held is kept. Its bytes are left as they are: a reading
  // buffer is read only below m_limit, which counts the bytes the device
  // delivered, and a writing one only below the cursor, which counts the bytes
  // put.
  void SetBuffer(std::uint64_t capacity, std::uint64_t size, bool writing);

  std::unique_ptr<unsigned char[]> m_buffer;
  std::uint64_t m_allocated = 0;  // bytes held at m_buffer, guard bytes included
  bool m_writeBuffer = false;
  std::uint64_t m_base = 0;    // file position of buffer byte 0
  std::uint64_t m_size = 0;    // reading: the device's size; writing: bytes put
  std::uint64_t m_cursor = 0;  // next byte to read or write
  std::uint64_t m_limit = 0;   // reading: bytes delivered; writing: the capacity
  std::uint64_t m_capacity = kDefaultCapacity;
};

// Bits of the stream mode.
enum OoStreamMode : std::uint8_t {
  kStreamOpen = 1,
  kStreamWrite = 2,
  kStreamBinary = 4,
};

class OoStream : public OoBuffer {
 public:
  // Kinds of SetSeparator.
  static constexpr int kSeparatorNone = 0;
  static constexpr int kSeparatorList = 1;  // "," or ";" under a decimal comma
  static constexpr int kSeparatorTab = 2;
  static constexpr int kSeparatorLine = 3;

  // The device is not owned and must outlive the stream.
  explicit OoStream(DeviceIO* device);
  ~OoStream() override;

  std::int32_t ReadBytes(void* bytes, std::int32_t count) override;
  std::int32_t WriteBytes(const void* bytes, std::int32_t count) override;
  std::int32_t Seek(std::int32_t position) override;

  // Opens with mode bits (0 text read, 2 text write, 4 binary read, 6 binary
  // write) and positions at 0; false when the stream is already open. A
  // reading stream's buffer is never larger than its data (nor smaller than
  // kDefaultCapacity), so a reader that moves about in a small file may ask
  // for kWholeDataCapacity and read it in one fill.
  virtual bool Open(int mode, std::uint64_t capacity = kDefaultCapacity);
  bool OpenForRead() { return Open(0, kDefaultCapacity); }
  bool OpenForWrite() { return Open(kStreamWrite, kDefaultCapacity); }
  // Flushes a write stream, marks the stream closed and closes the device.
  virtual bool Close();
  bool IsOpen() const { return (m_mode & kStreamOpen) != 0; }
  std::uint8_t GetMode() const { return m_mode; }

  std::uint64_t GetPosition() const { return m_base + m_cursor; }
  std::uint64_t SetPosition(std::uint64_t position);
  // True when the position has reached the size of the data.
  bool AtEnd() const { return m_base + m_cursor >= m_size; }
  std::uint64_t GetSize() const { return m_size; }
  bool Flush();

  // ---- reading
  // Next character 0..255, or -1 at the end (see the text-mode rules above).
  int ReadChar();
  // The byte at the cursor without advancing; no text-mode rule applies.
  int PeekChar();
  // Steps back one byte: 0 when the position moved, else -1.
  int Unget();
  // n when all n bytes were delivered, else 0.
  std::int32_t GetBytes(void* bytes, std::int32_t count);
  // The count bytes from position when a reading stream's buffer holds them
  // all (GetBytes there would deliver them), else null; the position stays.
  const unsigned char* BufferedBytes(std::uint64_t position, std::uint64_t count) const {
    if (m_writeBuffer || position < m_base || count > m_limit || position - m_base > m_limit - count) return nullptr;
    return m_buffer.get() + (position - m_base);
  }
  // Text mode: skips the whitespace set, fails on a separator character, reads
  // an optional '-' and decimal digits, then finishes the item (skips to and
  // over the next separator, or puts the character back when the separator is
  // empty). Binary mode: four little-endian bytes.
  bool ReadInt32(std::int32_t& value);
  // As ReadInt32, with value 0 on failure.
  bool ReadInt(std::int32_t& value);
  // Characters up to a line feed (not stored); false at the end, keeping what was read.
  bool ReadLine(std::string& text);
  // Binary: eight little-endian bytes; false when they did not all arrive.
  bool ReadDouble(double& value);
  // Binary: a 2-byte length, then that many bytes, kept up to the first NUL.
  // False when the bytes did not all arrive; a negative length throws -10.
  bool ReadString(std::string& text);

  // ---- writing
  // Text mode puts CR before LF. Returns the character, or -1 when the buffer
  // could not be written out.
  int PutChar(int c);
  bool WriteChar(int c);
  std::int32_t PutBytes(const void* bytes, std::int32_t count);
  // Binary: four little-endian bytes. Text: the decimal text.
  bool WriteInt(std::int32_t value);
  // Binary: eight little-endian bytes.
  bool WriteDouble(double value);
  // Text mode: every byte through PutChar. Binary: 16-bit length, then the
  // bytes; a text longer than kMaxStringLength throws std::length_error, as
  // its length could not be read back.
  bool WriteString(const std::string& text);
  // The value as the format shows it, through WriteString.
  bool WriteFormattedNumber(double value, const OoFormat& format);

  static constexpr std::size_t kMaxStringLength = 32767;

  // ---- settings
  void SetSeparator(int kind);
  const std::string& GetSeparator() const { return m_separator; }
  void SetSeparatorText(const std::string& text) { m_separator = text; }
  const std::string& GetWhitespace() const { return m_whitespace; }
  void SetWhitespace(const std::string& text) { m_whitespace = text; }

  DeviceIO* GetDevice() const { return m_device; }

 protected:
  bool Fill();

 private:
  bool IsSeparator(int c) const;
  void SkipWhitespace(int& c);
  void FinishItem(int c);

  DeviceIO* m_device;
  std::uint8_t m_mode = 0;
  std::string m_separator = "\n";
  std::string m_whitespace = " \t";
  int m_endChar = -1;
};
