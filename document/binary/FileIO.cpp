/*
 * Gives a standard file stream the contract of a 32-bit byte device: Open picks the stream mode
 * and measures the file, Read, Write, Seek and Tell work on it, and Close reports a late write
 * failure. The four transfer and position calls throw kNotOpen unless an Open has succeeded.
 * Stream errors become XFileError codes, and the error state is cleared before the throw, since a
 * standard stream with its fail bit set refuses further work.
 */
#include "document/binary/FileIO.h"

#include <filesystem>
#include <limits>
#include <system_error>

bool FileIOSTL::Open(const OoFileName& name, bool read, bool write) {
  if (m_file.is_open()) return false;
  m_name = name;
  std::ios::openmode mode{};
  if (read == write)
    mode = std::ios::in | std::ios::out;
  else
    mode = read ? std::ios::in : std::ios::out;
  // Without binary mode some platforms translate line ends, and byte counts and positions would no
  // longer match the file.
  mode |= std::ios::binary;
  if ((mode & std::ios::out) && m_name.IsAppend()) mode |= std::ios::app;
  m_mode = mode;
  m_size = 0;

  const std::filesystem::path path(m_name.GetPath());
  std::error_code error;
  if (m_name.GetPath().empty() || std::filesystem::is_directory(path, error)) return false;
  m_file.clear();
  m_file.open(path, mode);
  if (!m_file.is_open() || !m_file) return false;

  // The length of the file; an appending file starts at its end, so the
  // position after opening is no measure.
  std::filebuf& buffer = *m_file.rdbuf();
  const std::streamoff end = buffer.pubseekoff(0, std::ios::end);
  if (end < 0 || buffer.pubseekpos(0) != std::streampos(0)) {
    m_file.close();
    m_file.clear();
    return false;
  }
  // A length of 2147483647 still fits; one byte more throws. The stream is closed first, so the
  // device can be opened again.
  if (end > std::numeric_limits<std::int32_t>::max()) {
    m_file.close();
    m_file.clear();
    throw XFileError(XFileError::kRangeError);
  }
  m_size = static_cast<std::int32_t>(end);
  return true;
}

void FileIOSTL::RequireOpen() const {
  if (!m_file.is_open()) throw XFileError(XFileError::kNotOpen);
}

std::int32_t FileIOSTL::Read(void* buffer, std::int32_t count) {
  RequireOpen();
  if (count <= 0) return 0;
  m_file.read(static_cast<char*>(buffer), count);
  if (!m_file || m_file.gcount() != count) {
    // The device stays usable: the next Seek starts from a clean state.
    m_file.clear();
    throw XFileError(XFileError::kReadError);
  }
  return count;
}

std::int32_t FileIOSTL::Write(const void* buffer, std::int32_t count) {
  RequireOpen();
  if (count <= 0) return 0;
  m_file.write(static_cast<const char*>(buffer), count);
  if (!m_file) {
    m_file.clear();
    throw XFileError(XFileError::kWriteError);
  }
  return count;
}

std::int32_t FileIOSTL::Seek(std::int32_t position) {
  RequireOpen();
  if (position < 0) throw XFileError(XFileError::kSeekError);
  // A file buffer keeps one position for both directions, so this also sets where the next Write
  // goes, except in append mode.
  m_file.seekg(position);
  if (!m_file) {
    m_file.clear();
    throw XFileError(XFileError::kSeekError);
  }
  return position;
}

std::int32_t FileIOSTL::Tell() {
  RequireOpen();
  const std::streamoff position = m_file.rdbuf()->pubseekoff(0, std::ios::cur);
  if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) throw XFileError(XFileError::kSeekError);
  return static_cast<std::int32_t>(position);
}

void FileIOSTL::Close() {
  if (!m_file.is_open()) return;
  const bool writing = (m_mode & std::ios::out) != 0;
  m_file.close();
  // The result is taken before clear() wipes it. Buffered bytes may reach the disk only in
  // close(), so a Write that succeeded can still fail here.
  const bool failed = m_file.fail();
  m_file.clear();
  if (failed && writing) throw XFileError(XFileError::kCloseError);
}

std::shared_ptr<FileIOSTL> CreateFileIOSTL() { return std::make_shared<FileIOSTL>(); }
