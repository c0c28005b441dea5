#pragma once
// OoDiskStream: a buffered stream bound to a named file through a FileIOSTL
// device of its own. Opening for writing creates or empties the file, unless
// the name carries ">>": then the bytes written follow the file's old ones.
// OoDataStream is the disk stream of the binary design files and the
// candidate-point files.
//
// The stream does not flush when destroyed: writers Close it, which also
// reports a file that could not be written out in full.
#include <memory>
#include <string>

#include "document/binary/FileIO.h"
#include "document/files/OoFileName.h"
#include "foundation/io/OoStream.h"

class OoDiskStream : public OoStream {
 public:
  // Nothing is opened.
  explicit OoDiskStream(const OoFileName& name);

  // Opens the file (for reading, or for writing when the mode has the write
  // bit), then the stream; false when either fails. An appending name
  // positions the stream after the file's old bytes.
  bool Open(int mode, std::uint64_t capacity = kDefaultCapacity) override;

  const OoFileName& GetFileName() const { return m_name; }
  const std::string& GetPathName() const { return m_path; }
  FileIOSTL& File() { return *m_file; }

 private:
  OoDiskStream(const OoFileName& name, std::shared_ptr<FileIOSTL> file);

  OoFileName m_name;
  std::string m_path;
  std::shared_ptr<FileIOSTL> m_file;
};

class OoDataStream : public OoDiskStream {
 public:
  using OoDiskStream::OoDiskStream;
};
