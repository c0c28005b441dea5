/*
 * Opens a file device first and a buffered stream over it second, with reading or writing chosen
 * by the write bit of the mode.
 */
#include "document/binary/OoDiskStream.h"

#include <utility>

OoDiskStream::OoDiskStream(const OoFileName& name) : OoDiskStream(name, CreateFileIOSTL()) {}

// The raw pointer goes to the base before the shared one is moved into m_file, since bases are
// initialised before members.
OoDiskStream::OoDiskStream(const OoFileName& name, std::shared_ptr<FileIOSTL> file)
    : OoStream(file.get()), m_path(name.GetPath()), m_file(std::move(file)) {
  // By assignment, so that an appending name still appends.
  m_name = name;
}

bool OoDiskStream::Open(int mode, std::uint64_t capacity) {
  const bool writing = (mode & kStreamWrite) != 0;
  if (IsOpen() || !m_file->Open(m_name, !writing, writing)) return false;
  if (!OoStream::Open(mode, capacity)) return false;
  if (m_name.IsAppend()) SetPosition(static_cast<std::uint64_t>(m_file->GetSize()));
  return true;
}
