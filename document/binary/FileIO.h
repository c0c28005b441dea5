#pragma once
// FileIO: a byte device bound to a named file; FileIOSTL implements it over a
// standard binary file stream. Devices are made by CreateFileIOSTL and shared:
// a disk stream keeps one share for its life.
//
// Open modes: read (the file must exist), write (created, or cut to length 0),
// write with the name's append flag (created when missing, every write at the
// end), read and write (the file must exist, neither created nor cut). Files
// of 2 GiB and more are refused, since positions and sizes are 32-bit.
#include <fstream>
#include <memory>
#include <string>

#include "foundation/io/DeviceIO.h"
#include "document/files/OoFileName.h"

class FileIO : public DeviceIO {
 public:
  // Opens the named file; neither read nor write means both. False when the
  // file cannot be opened or the device is open already.
  virtual bool Open(const OoFileName& name, bool read, bool write) = 0;
  // The file-name part and the whole path of the name given to the last Open.
  virtual std::string GetFileName() const { return m_name.GetName(); }
  virtual std::string GetPathName() const { return m_name.GetPath(); }

 protected:
  OoFileName m_name;
};

class FileIOSTL : public FileIO {
 public:
  FileIOSTL() = default;
  // Closes a file still open without reporting a failure.
  ~FileIOSTL() override = default;

  bool Open(const OoFileName& name, bool read, bool write) override;
  // All count bytes at the position, else -10 (a read past the end included).
  std::int32_t Read(void* buffer, std::int32_t count) override;
  // -9 when the bytes cannot be written.
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  // The size measured by the last Open; later writes do not change it.
  std::int32_t GetSize() override { return m_size; }
  // -8 when the position cannot be reached.
  std::int32_t Seek(std::int32_t position) override;
  std::int32_t Tell() override;
  // Closes the file. A device opened for writing throws -4 when its last
  // bytes cannot be written out, so that a failed save is never taken for done.
  void Close() override;

  bool IsOpen() const { return m_file.is_open(); }

 private:
  void RequireOpen() const;

  std::fstream m_file;
  std::ios::openmode m_mode{};
  std::int32_t m_size = 0;
};

std::shared_ptr<FileIOSTL> CreateFileIOSTL();
