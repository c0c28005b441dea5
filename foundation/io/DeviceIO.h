#pragma once
// DeviceIO: the byte device under a buffered stream (OoStream). Files, memory
// blocks and the clipboard implement it. Positions and counts cross the
// interface as 32-bit values. Failures throw XFileError.
#include <cstdint>
#include <stdexcept>
#include <string>

class DeviceIO {
 public:
  DeviceIO() = default;
  DeviceIO(const DeviceIO&) = delete;
  DeviceIO& operator=(const DeviceIO&) = delete;
  virtual ~DeviceIO();

  virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
  virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;
  virtual std::int32_t GetSize() = 0;
  // Moves to the position from the start; returns it.
  virtual std::int32_t Seek(std::int32_t position) = 0;
  virtual std::int32_t Tell() = 0;
  virtual void Close() = 0;
};

// The fixed English text of a file error code (-1 to -13); any other code,
// -12 included, gives "Unknown file error.".
std::string GetFileErrorText(int code);

// A device failure with its code and text.
class XFileError : public std::runtime_error {
 public:
  static constexpr int kUnexpectedEnd = -1;
  static constexpr int kNotOpen = -2;
  static constexpr int kCloseError = -4;
  static constexpr int kOutOfMemory = -5;
  static constexpr int kSeekError = -8;
  static constexpr int kWriteError = -9;
  static constexpr int kReadError = -10;
  static constexpr int kRangeError = -11;

  explicit XFileError(int code) : std::runtime_error(GetFileErrorText(code)), m_code(code) {}
  int GetCode() const { return m_code; }

 private:
  int m_code;
};
