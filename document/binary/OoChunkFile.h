#pragma once
// OoChunkFile: the tree of tagged chunks that the binary design files are
// made of. A chunk is a header (tag, size of the whole chunk, and with a
// 12-byte header the leaf type) followed by one leaf value or by child chunks.
// Writing, a header is written when a chunk is opened and its size patched in
// place when it is closed. Reading, a child is found by its tag with a forward
// search from the current position that wraps round once, so children read in
// the order of writing cost one header read each; a missing child is no error
// and its leaf reader gives a fixed absent result.
//
// All numbers are little-endian without padding. Counts of arrays are 16-bit,
// and an array whose count is more than its leaf holds is a read error (-10)
// before anything is sized by it (CheckArrayCount, ChunkReaders.h);
// string leaves hold Windows-1252 bytes on disk and UTF-8 text in memory.
#include "foundation/values/OoVersion.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class OoStream;

// Four raw bytes; a text gives its first four characters, padded with zeros,
// so "R1000" and "R100" make the same tag. Four zeros mean no chunk.
struct OoChunkTag {
  std::array<unsigned char, 4> bytes{};

  OoChunkTag() = default;
  OoChunkTag(std::string_view text);  // NOLINT(google-explicit-constructor): tags are written as texts
  OoChunkTag(const char* text) : OoChunkTag(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)

  // Compared as one word: a chunk search compares a tag with every sibling's.
  bool IsNone() const { return Word() == 0; }
  bool operator==(const OoChunkTag& other) const { return Word() == other.Word(); }
  std::uint32_t Word() const {
    std::uint32_t word;
    std::memcpy(&word, bytes.data(), sizeof word);
    return word;
  }
};

// The tag as text, up to its first zero byte (for messages).
std::string TagText(const OoChunkTag& tag);

// Leaf types stored in a 12-byte header. Readers never look at them: the tag
// says how a chunk is read.
namespace OoLeafType {
constexpr std::uint32_t kChildren = 0;
constexpr std::uint32_t kBool = 1;
constexpr std::uint32_t kShort = 2;
constexpr std::uint32_t kUShort = 3;
constexpr std::uint32_t kInt = 3;  // the int leaves share the type of the unsigned shorts
constexpr std::uint32_t kDouble = 4;
constexpr std::uint32_t kString = 5;
constexpr std::uint32_t kByteArray = 17;
constexpr std::uint32_t kShortArray = 18;
constexpr std::uint32_t kIntArray = 19;
constexpr std::uint32_t kDoubleArray = 20;
constexpr std::uint32_t kStringArray = 21;
}  // namespace OoLeafType

// An open chunk, and the descriptor a caller passes to OpenChunk.
struct OoChunkEntry {
  OoChunkTag tag;
  std::uint32_t leafType = OoLeafType::kChildren;
  std::uint64_t size = 0;   // the whole chunk, header included
  std::uint64_t start = 0;  // file position of the header
};

class OoChunkFile {
 public:
  static constexpr int kStackDepth = 10;
  static constexpr std::size_t kMaxArrayCount = 65535;

  // Over a stream that the caller opens (OpenStreamForRead or
  // OpenStreamForWrite) and closes; the container owns neither.
  explicit OoChunkFile(OoStream& stream);

  bool OpenStreamForRead();
  bool OpenStreamForWrite();
  bool CloseStream();

  // Writing: writes the header (with the descriptor's tag, size and leaf type)
  // and pushes the chunk. Reading: with no chunk open the header at the
  // position must carry the descriptor's tag, else XFileError -10; inside a
  // chunk the child is searched, and false (nothing pushed) means it is
  // absent. On success the descriptor receives the header. Nesting deeper
  // than kStackDepth throws std::length_error.
  bool OpenChunk(OoChunkEntry& chunk);
  // Writing: patches the innermost chunk's size. Reading: moves past the
  // innermost chunk, skipping what was not read. False when none is open.
  bool CloseChunk();
  int GetDepth() const { return m_top + 1; }

  // ---- leaf readers: the result says whether the chunk was present, except
  // for ReadBool, which gives the value read (false when absent). An absent
  // bool leaves its target alone; an absent number or string gives the
  // default; an absent array is emptied.
  bool ReadBool(const OoChunkTag& tag, bool& target);
  bool ReadShort(const OoChunkTag& tag, std::int16_t& target, std::int16_t absent = 0);
  bool ReadUShort(const OoChunkTag& tag, std::uint16_t& target, std::uint16_t absent = 0);
  bool ReadInt(const OoChunkTag& tag, std::int32_t& target, std::int32_t absent = 0);
  bool ReadDouble(const OoChunkTag& tag, double& target, double absent = 0.0);
  bool ReadString(const OoChunkTag& tag, std::string& target, const std::string& absent = {});
  bool ReadByteArray(const OoChunkTag& tag, std::vector<unsigned char>& target);
  bool ReadShortArray(const OoChunkTag& tag, std::vector<std::int16_t>& target);
  bool ReadUShortArray(const OoChunkTag& tag, std::vector<std::uint16_t>& target);
  bool ReadIntArray(const OoChunkTag& tag, std::vector<std::int32_t>& target);
  bool ReadDoubleArray(const OoChunkTag& tag, std::vector<double>& target);
  // As ReadDoubleArray for a caller that takes the array only when it has
  // wanted elements: true when it has (a missing leaf having none). A leaf
  // of another count answers false and leaves target empty and its elements unread, the
  // stream moved past them as the read would have moved it (a damaged
  // count of up to 65,535 made a half-megabyte array to throw away).
  bool ReadDoubleArrayOfCount(const OoChunkTag& tag, std::vector<double>& target, std::size_t wanted);
  bool ReadStringArray(const OoChunkTag& tag, std::vector<std::string>& target);
  // The whole payload of a leaf as raw bytes (at most what the stream still
  // holds); absent empties the target.
  bool ReadRawLeaf(const OoChunkTag& tag, std::vector<unsigned char>& target);

  // Children searched from the current position to the end of the parent
  // only, without the second pass from the first child: for chunks whose
  // leaves repeat their tags. A failed search leaves the position where it
  // was. Returns the previous setting.
  bool SetForwardSearch(bool forwardOnly) { return std::exchange(m_forwardOnly, forwardOnly); }

  // ---- leaf writers: open, fill and close one chunk. A string over 32767
  // bytes (after conversion) or an array over 65535 elements throws
  // std::length_error before anything is written.
  void WriteBool(const OoChunkTag& tag, bool value);
  void WriteShort(const OoChunkTag& tag, std::int16_t value);
  void WriteUShort(const OoChunkTag& tag, std::uint16_t value);
  void WriteInt(const OoChunkTag& tag, std::int32_t value);
  void WriteDouble(const OoChunkTag& tag, double value);
  void WriteString(const OoChunkTag& tag, const std::string& value);
  // One byte per element, 1 for true and 0 for false; read with ReadByteArray.
  void WriteBoolArray(const OoChunkTag& tag, const std::vector<bool>& values);
  void WriteByteArray(const OoChunkTag& tag, const std::vector<unsigned char>& values);
  void WriteShortArray(const OoChunkTag& tag, const std::vector<std::int16_t>& values);
  void WriteUShortArray(const OoChunkTag& tag, const std::vector<std::uint16_t>& values);
  void WriteIntArray(const OoChunkTag& tag, const std::vector<std::int32_t>& values);
  void WriteDoubleArray(const OoChunkTag& tag, const std::vector<double>& values);
  void WriteStringArray(const OoChunkTag& tag, const std::vector<std::string>& values);

  // ---- the design file as a whole (BinaryDesignFile.cpp)
  // Reads the magic chunk's header and the version chunk from the start of
  // the file: a magic "VQX6", "VQX7" or "VQX8" sets the format version 6, 7
  // or 8; for "VQX7" to "VQXF" the headers are 8 bytes long when the file's
  // third 32-bit word is not 0 (else 12); a major version of 9 sets format
  // version 9. The version read becomes the file version and OoFileVersion.
  // The magic chunk is opened with the file's own tag, whatever magic the
  // caller expects, and stays open; XFileError -10 when the file is shorter
  // than the magic chunk says (a file cut short).
  void ReadFileHeader(const std::string& magic);
  // Writes the magic chunk's header and the version chunk: "VQX6" with
  // 12-byte headers and format version 6, "VQX7" and "VQX8" with 8-byte
  // headers and format versions 7 and 8 (9 for a major version of 9). The
  // magic chunk stays open.
  void WriteFileHeader(const std::string& magic, const OoVersion& version);
  // Closes the magic chunk (writing: patches its size to the file's length)
  // and then the stream.
  void Finish();

  // ---- file settings
  // 12 (with leaf types) or 8; the same for every chunk of a file.
  int GetHeaderLength() const { return m_headerLength; }
  void SetHeaderLength(int length) { m_headerLength = length == 8 ? 8 : 12; }
  const OoVersion& GetFileVersion() const { return m_fileVersion; }
  void SetFileVersion(const OoVersion& version) { m_fileVersion = version; }
  // The binary format of the file (6 to 9); chunk writers leave out what an
  // older format does not have.
  int GetFormatVersion() const { return m_formatVersion; }
  void SetFormatVersion(int version) { m_formatVersion = version; }

 private:
  bool IsWriting() const;
  void Push(const OoChunkEntry& chunk);
  void WriteHeader(const OoChunkEntry& chunk);
  // The header at the position; tag zero when its bytes cannot be read.
  OoChunkEntry ReadHeader();
  // A header that is smaller than a header or runs past its parent's end
  // marks a damaged file: -10.
  void CheckHeader(const OoChunkEntry& header, std::uint64_t parentEnd) const;
  bool FindChild(const OoChunkTag& tag, OoChunkEntry& found);
  // FindChild's search from position, the headers read from the stream's
  // buffer (without moving the stream until the search ends) or from the
  // stream: 1 found, 0 not found, -1 when a header it would read lies outside
  // the buffer (the search is then made through the stream).
  template <bool kFromBuffer>
  int SearchChildren(const OoChunkTag& tag, OoChunkEntry& found, std::uint64_t position, std::uint64_t firstChild,
                     std::uint64_t parentEnd);
  // The header at position, from the buffer (false when the buffer does not
  // hold it whole) or read from the stream (tag zero when it cannot be read).
  template <bool kFromBuffer>
  bool HeaderAt(std::uint64_t position, OoChunkEntry& header);
  // The header at position from the buffer; false when the buffer does not
  // hold it whole.
  bool PeekHeader(std::uint64_t position, OoChunkEntry& header) const;
  // The search of SetForwardSearch(true).
  bool FindChildForward(const OoChunkTag& tag, OoChunkEntry& found, std::uint64_t position, std::uint64_t firstChild,
                        std::uint64_t parentEnd);
  // The bytes of the innermost open chunk after the stream's position.
  std::uint64_t BytesLeftInChunk() const;
  // Opens a leaf for reading and reads its whole remaining payload.
  bool OpenLeaf(const OoChunkTag& tag);
  void WriteLeaf(const OoChunkTag& tag, std::uint32_t leafType, const std::string& payload);
  // One number, or one array of numbers (a 2-byte count, then the
  // elements), stored little-endian in a leaf.
  template <typename T>
  bool ReadNumberLeaf(const OoChunkTag& tag, T& target, T absent);
  // With wanted, an array of another count is passed over unread, target
  // left empty and passedOver set.
  template <typename T>
  bool ReadArrayLeaf(const OoChunkTag& tag, std::vector<T>& target, const std::size_t* wanted = nullptr,
                     bool* passedOver = nullptr);
  template <typename T>
  void WriteNumberLeaf(const OoChunkTag& tag, std::uint32_t leafType, T value);

  OoStream& m_stream;
  int m_top = -1;
  std::array<OoChunkEntry, kStackDepth> m_stack{};
  OoVersion m_fileVersion;
  int m_headerLength = 12;
  int m_formatVersion = 0;
  bool m_forwardOnly = false;
};
