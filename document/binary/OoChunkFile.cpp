/*
 * Stores and reads a tree of tagged chunks over a stream whose open mode decides the direction.
 * Every reader and writer goes through OpenChunk and CloseChunk, which share a stack of open
 * chunks; the innermost one bounds the search for children and the bytes left to read. Writers
 * build a leaf's payload in memory first, then put a provisional header, the payload and finally
 * the true size. Readers look a child up by tag, take what they need and let CloseChunk move the
 * stream to the child's end, so a partly read chunk does not disturb its siblings. An open that
 * succeeded therefore needs its matching close, in reverse order of opening.
 */
#include "document/binary/OoChunkFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "document/binary/ChunkReaders.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/io/OoStream.h"
#include "foundation/text/Windows1252.h"

namespace {

// The unsigned integer of the same width as T (T is an integer or a double).
template <typename T>
using BitsOf = typename std::conditional_t<std::is_floating_point_v<T>, std::type_identity<std::uint64_t>,
                                           std::make_unsigned<T>>::type;

// Appends the value's bytes lowest first on any machine, going through the unsigned type of the
// same width so that negative numbers and doubles keep their exact bits. The 16-bit value 300
// (0x012C) becomes the bytes 2C 01.
template <typename T>
void AppendLittleEndian(std::string& out, T value) {
  using Bits = BitsOf<T>;
  auto bits = std::bit_cast<Bits>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    out += static_cast<char>(bits & 0xFFu);
    // Two shifts by 4 drop the byte just written; for a one-byte T nothing is left after the only
    // round.
    bits = static_cast<Bits>(bits >> 4 >> 4);
  }
}

// On a little-endian machine a plain copy: the byte loop it stands for is a
// compare and branch a byte, and the arrays of a design file are long.
template <typename T>
T FromLittleEndian(const char* bytes) {
  using Bits = BitsOf<T>;
  Bits bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, bytes, sizeof(T));
  } else {
    // Starts at the last byte, the most significant one, and shifts it up as the lower ones
    // follow: 2C 01 gives 0x01, then 0x012C.
    for (std::size_t i = sizeof(T); i-- > 0;)
      bits = static_cast<Bits>((bits << 4 << 4) | static_cast<unsigned char>(bytes[i]));
  }
  return std::bit_cast<T>(bits);
}

// Keeps the count within the 16 bits that ArrayPayload and WriteStringArray store it in; a larger
// one would be cut to its low bits by their casts, 65536 becoming 0.
void CheckCount(std::size_t count) {
  if (count > OoChunkFile::kMaxArrayCount)
    throw std::length_error("An array of more than 65535 elements cannot be stored.");
}

// Takes the text as it goes to disk, so callers convert to Windows-1252 before the check.
// AppendString casts the length to 16 bits without a check of its own and relies on this one.
void CheckStringLength(const std::string& bytes) {
  if (bytes.size() > OoStream::kMaxStringLength)
    throw std::length_error("A text of more than 32767 bytes cannot be stored.");
}

// The type 5 form: a 2-byte length and the bytes.
void AppendString(std::string& out, const std::string& bytes) {
  AppendLittleEndian(out, static_cast<std::uint16_t>(bytes.size()));
  out += bytes;
}

// The common form of the number arrays: a 2-byte count, then the elements without padding. Three
// shorts take 2 + 3 * 2 = 8 bytes. The count is checked before anything is built, so a refused
// array leaves the stream untouched.
template <typename T>
std::string ArrayPayload(const std::vector<T>& values) {
  CheckCount(values.size());
  std::string payload;
  payload.reserve(2 + values.size() * sizeof(T));
  AppendLittleEndian(payload, static_cast<std::uint16_t>(values.size()));
  for (const T value : values) AppendLittleEndian(payload, value);
  return payload;
}

}  // namespace

// ---------------------------------------------------------------- tags and versions

OoChunkTag::OoChunkTag(std::string_view text) {
  // Stops at the shorter of the two lengths; bytes beyond a short text keep the zeros of their
  // initialiser, which tag comparison relies on because it takes in all four.
  for (std::size_t i = 0; i < bytes.size() && i < text.size(); ++i) bytes[i] = static_cast<unsigned char>(text[i]);
}

std::string TagText(const OoChunkTag& tag) {
  std::string text;
  for (const unsigned char byte : tag.bytes) {
    // A tag with four nonzero bytes has no terminator, so the end of the array ends the text as
    // well.
    if (byte == 0) break;
    text += static_cast<char>(byte);
  }
  return text;
}

// ---------------------------------------------------------------- stream and chunks

OoChunkFile::OoChunkFile(OoStream& stream) : m_stream(stream) {}

bool OoChunkFile::OpenStreamForRead() { return m_stream.Open(kStreamBinary, OoStream::kDefaultCapacity); }

bool OoChunkFile::OpenStreamForWrite() {
  return m_stream.Open(kStreamWrite | kStreamBinary, OoStream::kDefaultCapacity);
}

bool OoChunkFile::CloseStream() { return m_stream.Close(); }

// Asks the stream's mode rather than keeping a flag, so the same OpenChunk and CloseChunk calls
// serve both directions.
bool OoChunkFile::IsWriting() const { return (m_stream.GetMode() & kStreamWrite) != 0; }

void OoChunkFile::Push(const OoChunkEntry& chunk) {
  // m_top is the index of the innermost chunk, -1 for none. With ten chunks open it is 9, and an
  // eleventh is refused before the array is touched.
  if (m_top + 1 >= kStackDepth) throw std::length_error("Chunks are nested more than 10 deep.");
  m_stack[static_cast<std::size_t>(++m_top)] = chunk;
}

// Used twice per chunk: at opening with the descriptor's size and at closing with the real one.
// The second call overwrites the first header in place, so the header length must be the same both
// times.
void OoChunkFile::WriteHeader(const OoChunkEntry& chunk) {
  std::string header(chunk.tag.bytes.begin(), chunk.tag.bytes.end());
  AppendLittleEndian(header, static_cast<std::uint32_t>(chunk.size));
  if (m_headerLength == 12) AppendLittleEndian(header, chunk.leafType);
  m_stream.PutBytes(header.data(), static_cast<std::int32_t>(header.size()));
}

OoChunkEntry OoChunkFile::ReadHeader() {
  const auto start = static_cast<std::uint32_t>(m_stream.GetPosition());
  char bytes[12];
  // A header cut off by the end of the data comes back with a zero tag, which the searches treat
  // as the end of the children and OpenChunk as a read error at the top level.
  if (m_stream.GetBytes(bytes, m_headerLength) != m_headerLength) return {};
  OoChunkEntry header;
  for (std::size_t i = 0; i < 4; ++i) header.tag.bytes[i] = static_cast<unsigned char>(bytes[i]);
  header.size = FromLittleEndian<std::uint32_t>(bytes + 4);
  header.leafType = m_headerLength == 12 ? FromLittleEndian<std::uint32_t>(bytes + 8) : 0;
  header.start = start;
  return header;
}

void OoChunkFile::CheckHeader(const OoChunkEntry& header, std::uint64_t parentEnd) const {
  // A size below the header length would let a search step to a place inside the same header, or
  // not move at all for size 0. The sum is taken in 64 bits, so a large size cannot wrap below
  // parentEnd. With the parent ending at 60, a child at 44 of size 20 would end at 64 and is
  // refused.
  if (header.size < static_cast<std::uint64_t>(m_headerLength) || header.start + header.size > parentEnd)
    throw XFileError(XFileError::kReadError);
}

bool OoChunkFile::OpenChunk(OoChunkEntry& chunk) {
  if (IsWriting()) {
    OoChunkEntry entry = chunk;
    entry.start = m_stream.GetPosition();
    // Pushed before the header goes out, so that nesting too deep throws with nothing written.
    Push(entry);
    WriteHeader(entry);
    chunk = entry;
    return true;
  }
  OoChunkEntry found;
  if (m_top < 0) {
    found = ReadHeader();
    if (found.tag.IsNone() || !(found.tag == chunk.tag)) throw XFileError(XFileError::kReadError);
    // The outermost chunk has no parent to stay within, so only the minimum size is really tested
    // here.
    CheckHeader(found, std::numeric_limits<std::uint64_t>::max());
  } else if (!FindChild(chunk.tag, found)) {
    return false;
  }
  Push(found);
  chunk = found;
  return true;
}

// Needs an open parent, which OpenChunk makes sure of. On success the stream stands at the first
// byte of the child's payload, where the leaf readers go on.
bool OoChunkFile::FindChild(const OoChunkTag& tag, OoChunkEntry& found) {
  const OoChunkEntry& parent = m_stack[static_cast<std::size_t>(m_top)];
  const std::uint64_t parentEnd = parent.start + parent.size;
  const std::uint64_t firstChild = parent.start + static_cast<std::uint64_t>(m_headerLength);
  // A parent with nothing but its header has no children; the stream is not moved.
  if (firstChild >= parentEnd) return false;

  const std::uint64_t position = m_stream.GetPosition();
  if (m_forwardOnly) return FindChildForward(tag, found, position, firstChild, parentEnd);
  // The headers come from the stream's buffer where it holds them all, else
  // from the stream itself.
  if (const int result = SearchChildren<true>(tag, found, position, firstChild, parentEnd); result >= 0)
    return result == 1;
  // Through the stream HeaderAt succeeds for any position, so -1 cannot come back here and the
  // answer is either 1 or 0.
  return SearchChildren<false>(tag, found, position, firstChild, parentEnd) == 1;
}

// Decodes the same layout as ReadHeader without moving the stream; a change to the header's form
// has to be made in both.
bool OoChunkFile::PeekHeader(std::uint64_t position, OoChunkEntry& header) const {
  const unsigned char* bytes = m_stream.BufferedBytes(position, static_cast<std::uint64_t>(m_headerLength));
  if (bytes == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(bytes);
  header = OoChunkEntry{};
  for (std::size_t i = 0; i < 4; ++i) header.tag.bytes[i] = bytes[i];
  header.size = FromLittleEndian<std::uint32_t>(text + 4);
  header.leafType = m_headerLength == 12 ? FromLittleEndian<std::uint32_t>(text + 8) : 0;
  header.start = static_cast<std::uint32_t>(position);
  return true;
}

// Lets SearchChildren be written once for both sources. False means only that the buffer lacks the
// bytes; an unreadable header in the stream is reported by its zero tag instead.
template <bool kFromBuffer>
bool OoChunkFile::HeaderAt(std::uint64_t position, OoChunkEntry& header) {
  if constexpr (kFromBuffer) {
    return PeekHeader(position, header);
  } else {
    m_stream.SetPosition(position);
    header = ReadHeader();
    return true;
  }
}

// Every header read is checked, so a damaged size can neither stall the
// search nor lead it outside the parent: a damaged header throws with the
// stream standing after it. A search that fails stands after the chunk where
// it began, never inside a chunk; at the parent's end the next search starts
// from the first child. Read from the buffer, the stream is moved once, when
// the search ends, and a header not wholly in the buffer hands the search
// back before anything has changed.
template <bool kFromBuffer>
int OoChunkFile::SearchChildren(const OoChunkTag& tag, OoChunkEntry& found, std::uint64_t position,
                                std::uint64_t firstChild, std::uint64_t parentEnd) {
  // After the last child was closed the position equals the parent's end, and this is where the
  // search goes back to the first child.
  if (position >= m_stream.GetSize() || position >= parentEnd || position < firstChild) position = firstChild;
  const auto length = static_cast<std::uint64_t>(m_headerLength);
  OoChunkEntry header;
  auto readChild = [&](std::uint64_t at) {
    if (!HeaderAt<kFromBuffer>(at, header)) return false;
    if (!header.tag.IsNone() && (header.size < length || header.start + header.size > parentEnd)) {
      // In the buffered search the stream has not moved yet, so it is placed after the damaged
      // header here, before CheckHeader throws, to match what the unbuffered search leaves.
      m_stream.SetPosition(header.start + length);
      CheckHeader(header, parentEnd);
    }
    return true;
  };
  if (!readChild(position)) return -1;
  if (header.tag.IsNone()) {
    // The stream stands where the read of the header left it.
    if constexpr (kFromBuffer) m_stream.SetPosition(header.start + length);
    return 0;
  }
  // The first header examined marks where the circle closes. With 12-byte headers and children A
  // at 12, B at 28 and C at 44, each of 16 bytes in a parent ending at 60, a search for A from 28
  // reads B and C, wraps to 12 and leaves the stream at 24. A search for an absent tag reads B, C
  // and A, meets B again and leaves the stream at 44, the end of B.
  const std::uint64_t origin = header.start;
  const std::uint64_t originEnd = header.start + header.size;
  int passes = 0;
  while (!(header.tag == tag)) {
    std::uint64_t next = header.start + header.size;
    if (next >= parentEnd) {
      // Reaching the origin again normally ends the search. If the starting position was not on
      // the chain of headers that begins at the first child, the origin is never met, and reaching
      // the parent's end a second time stops the loop instead.
      if (++passes > 1) {
        m_stream.SetPosition(originEnd);
        return 0;
      }
      next = firstChild;
    }
    if (!readChild(next)) return -1;
    if (header.tag.IsNone() || header.start == origin) {
      m_stream.SetPosition(originEnd);
      return 0;
    }
  }
  m_stream.SetPosition(header.start + length);
  found = header;
  return 1;
}

// Meant for repeated tags: wrapping round would return an earlier leaf of the same tag once the
// later ones are used up, whereas this reports the tag as absent.
bool OoChunkFile::FindChildForward(const OoChunkTag& tag, OoChunkEntry& found, std::uint64_t position,
                                   std::uint64_t firstChild, std::uint64_t parentEnd) {
  std::uint64_t next = std::max(position, firstChild);
  while (next < parentEnd && next < m_stream.GetSize()) {
    m_stream.SetPosition(next);
    const OoChunkEntry header = ReadHeader();
    if (header.tag.IsNone()) break;
    CheckHeader(header, parentEnd);
    if (header.tag == tag) {
      found = header;
      return true;
    }
    next = header.start + header.size;
  }
  // The headers read on the way have moved the stream, so it is put back for a search of another
  // tag from the same place.
  m_stream.SetPosition(position);
  return false;
}

bool OoChunkFile::CloseChunk() {
  if (m_top < 0) return false;
  OoChunkEntry& chunk = m_stack[static_cast<std::size_t>(m_top)];
  if (IsWriting()) {
    const std::uint64_t end = m_stream.GetPosition();
    // Measured from the header's first byte, so the header counts. A double in a chunk at 100 with
    // a 12-byte header ends at 120 and gives size 20. The stream must stand at the end of the
    // chunk's data when the chunk is closed.
    const std::uint64_t size = end - chunk.start;
    if (size > std::numeric_limits<std::uint32_t>::max())
      throw std::length_error("A chunk of 4 GiB or more cannot be stored.");
    chunk.size = size;
    m_stream.SetPosition(chunk.start);
    WriteHeader(chunk);
    // Back to the end after patching, or the next chunk would overwrite this one's payload.
    m_stream.SetPosition(end);
    --m_top;
    return true;
  }
  const std::uint64_t end = chunk.start + chunk.size;
  --m_top;
  // Past the closed chunk, whatever of it was not read; at the parent's end
  // the next search starts again from the parent's first child.
  if (m_top >= 0) {
    const OoChunkEntry& parent = m_stack[static_cast<std::size_t>(m_top)];
    if (end <= parent.start + parent.size) m_stream.SetPosition(end);
  }
  return true;
}

// ---------------------------------------------------------------- leaf readers

std::uint64_t OoChunkFile::BytesLeftInChunk() const {
  // Relies on the size in the chunk's header, not on the stream's length, and gives 0 rather than
  // wrapping when the position is already past the chunk's end.
  if (m_top < 0) return 0;
  const OoChunkEntry& chunk = m_stack[static_cast<std::size_t>(m_top)];
  const std::uint64_t end = chunk.start + chunk.size;
  const std::uint64_t position = m_stream.GetPosition();
  return end > position ? end - position : 0;
}

// Opens with a fresh descriptor and leaves the stream at the payload. After true the caller has to
// call CloseChunk; after false nothing was pushed, and a close would pop the parent.
bool OoChunkFile::OpenLeaf(const OoChunkTag& tag) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  return OpenChunk(chunk);
}

namespace {

// Reads a number of type T from the stream; false when its bytes are missing.
template <typename T>
bool ReadNumber(OoStream& stream, T& value) {
  char bytes[sizeof(T)];
  if (stream.GetBytes(bytes, static_cast<std::int32_t>(sizeof(T))) != static_cast<std::int32_t>(sizeof(T)))
    return false;
  value = FromLittleEndian<T>(bytes);
  return true;
}

}  // namespace

// The default is for a missing chunk only. When the chunk is there but the data ends inside the
// number, target keeps its earlier value and the result is still true.
template <typename T>
bool OoChunkFile::ReadNumberLeaf(const OoChunkTag& tag, T& target, T absent) {
  if (!OpenLeaf(tag)) {
    target = absent;
    return false;
  }
  ReadNumber(m_stream, target);
  CloseChunk();
  return true;
}

bool OoChunkFile::ReadBool(const OoChunkTag& tag, bool& target) {
  if (!OpenLeaf(tag)) return false;
  char byte = 0;
  // Any byte other than 'T' reads as false.
  if (m_stream.GetBytes(&byte, 1) == 1) target = byte == 'T';
  CloseChunk();
  return target;
}

bool OoChunkFile::ReadShort(const OoChunkTag& tag, std::int16_t& target, std::int16_t absent) {
  return ReadNumberLeaf(tag, target, absent);
}

bool OoChunkFile::ReadUShort(const OoChunkTag& tag, std::uint16_t& target, std::uint16_t absent) {
  return ReadNumberLeaf(tag, target, absent);
}

bool OoChunkFile::ReadInt(const OoChunkTag& tag, std::int32_t& target, std::int32_t absent) {
  return ReadNumberLeaf(tag, target, absent);
}

bool OoChunkFile::ReadDouble(const OoChunkTag& tag, double& target, double absent) {
  return ReadNumberLeaf(tag, target, absent);
}

bool OoChunkFile::ReadString(const OoChunkTag& tag, std::string& target, const std::string& absent) {
  if (!OpenLeaf(tag)) {
    target = absent;
    return false;
  }
  std::string bytes;
  // The target is replaced only after the whole text was read; otherwise it keeps its earlier
  // value, while the result still tells that the chunk was present.
  if (m_stream.ReadString(bytes)) target = Windows1252ToUtf8(bytes);
  CloseChunk();
  return true;
}

// Reads the count, then either the elements or, for an unwanted count, nothing into target. A
// caller that passes wanted must pass passedOver too, since it is written without a test.
template <typename T>
bool OoChunkFile::ReadArrayLeaf(const OoChunkTag& tag, std::vector<T>& target, const std::size_t* wanted,
                                bool* passedOver) {
  target.clear();
  if (!OpenLeaf(tag)) return false;
  std::uint16_t count = 0;
  if (ReadNumber(m_stream, count)) {
    // Compared before CheckArrayCount, so with wanted set a wrong count is answered by passedOver
    // and not by a read error, even when the leaf could not hold that many.
    if (wanted != nullptr && count != *wanted) {
      *passedOver = true;
      // The elements' bytes go through a small scratch block, so that the
      // stream is left as reading them whole leaves it (past them, or at
      // the end of the data when they are cut off).
      char scratch[4096];
      // At most 65535 * 8 = 524280 bytes, well within 32 bits. A thousand unwanted doubles, 8000
      // bytes, go in pieces of 4096 and 3904.
      for (std::int32_t left = static_cast<std::int32_t>(count * sizeof(T)); left > 0;) {
        const std::int32_t piece = std::min<std::int32_t>(left, sizeof scratch);
        if (m_stream.GetBytes(scratch, piece) != piece) break;
        left -= piece;
      }
    } else {
      // Read straight into the elements, once the leaf is known to hold them.
      CheckArrayCount(count, sizeof(T), BytesLeftInChunk());
      target.assign(count, T{});
      if (count > 0) {
        m_stream.GetBytes(target.data(), static_cast<std::int32_t>(count * sizeof(T)));
        // The bytes were read into the elements in file order, so a big-endian machine turns each
        // one round in place.
        if constexpr (std::endian::native != std::endian::little) {
          for (T& element : target) element = FromLittleEndian<T>(reinterpret_cast<const char*>(&element));
        }
      }
    }
  }
  CloseChunk();
  return true;
}

bool OoChunkFile::ReadByteArray(const OoChunkTag& tag, std::vector<unsigned char>& target) {
  return ReadArrayLeaf(tag, target);
}

bool OoChunkFile::ReadShortArray(const OoChunkTag& tag, std::vector<std::int16_t>& target) {
  return ReadArrayLeaf(tag, target);
}

bool OoChunkFile::ReadUShortArray(const OoChunkTag& tag, std::vector<std::uint16_t>& target) {
  return ReadArrayLeaf(tag, target);
}

bool OoChunkFile::ReadIntArray(const OoChunkTag& tag, std::vector<std::int32_t>& target) {
  return ReadArrayLeaf(tag, target);
}

bool OoChunkFile::ReadDoubleArray(const OoChunkTag& tag, std::vector<double>& target) {
  return ReadArrayLeaf(tag, target);
}

bool OoChunkFile::ReadDoubleArrayOfCount(const OoChunkTag& tag, std::vector<double>& target, std::size_t wanted) {
  bool passedOver = false;
  ReadArrayLeaf(tag, target, &wanted, &passedOver);
  // The size alone would not do when wanted is 0: a leaf of 3 values is passed over with target
  // empty, and 0 == 0 would accept it. A missing leaf with wanted 0 does give true.
  return !passedOver && target.size() == wanted;
}

bool OoChunkFile::ReadRawLeaf(const OoChunkTag& tag, std::vector<unsigned char>& target) {
  target.clear();
  OoChunkEntry chunk;
  chunk.tag = tag;
  if (!OpenChunk(chunk)) return false;
  // Cannot go below 0, because a chunk smaller than its header was refused when it was opened.
  const std::uint64_t payload = chunk.size - static_cast<std::uint64_t>(m_headerLength);
  const std::uint64_t position = m_stream.GetPosition();
  const std::uint64_t available = m_stream.GetSize() > position ? m_stream.GetSize() - position : 0;
  // Limited to what the stream still holds, so a damaged size cannot ask for more memory than
  // there is data.
  target.resize(static_cast<std::size_t>(std::min(payload, available)));
  if (!target.empty()) {
    const std::int32_t read = m_stream.GetBytes(target.data(), static_cast<std::int32_t>(target.size()));
    // Cut to the bytes that really arrived; a negative result counts as none.
    target.resize(static_cast<std::size_t>(std::max(read, 0)));
  }
  CloseChunk();
  return true;
}

bool OoChunkFile::ReadStringArray(const OoChunkTag& tag, std::vector<std::string>& target) {
  target.clear();
  if (!OpenLeaf(tag)) return false;
  std::uint16_t count = 0;
  if (ReadNumber(m_stream, count)) {
    // Each text takes at least its 2-byte length.
    CheckArrayCount(count, 2, BytesLeftInChunk());
    target.resize(count);
    std::string bytes;
    for (std::string& text : target) {
      // After a text that cannot be read the loop stops, and the remaining elements stay empty
      // while target keeps the stored count.
      if (!m_stream.ReadString(bytes)) break;
      text = Windows1252ToUtf8(bytes);
    }
  }
  CloseChunk();
  return true;
}

// ---------------------------------------------------------------- leaf writers

void OoChunkFile::WriteLeaf(const OoChunkTag& tag, std::uint32_t leafType, const std::string& payload) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  chunk.leafType = leafType;
  // The descriptor's size is still 0 here; CloseChunk puts in the real one once the payload is
  // out. The callers have finished their length checks by now, so a refused value leaves no
  // half-written chunk.
  OpenChunk(chunk);
  m_stream.PutBytes(payload.data(), static_cast<std::int32_t>(payload.size()));
  CloseChunk();
}

template <typename T>
void OoChunkFile::WriteNumberLeaf(const OoChunkTag& tag, std::uint32_t leafType, T value) {
  std::string payload;
  AppendLittleEndian(payload, value);
  WriteLeaf(tag, leafType, payload);
}

void OoChunkFile::WriteBool(const OoChunkTag& tag, bool value) {
  WriteLeaf(tag, OoLeafType::kBool, std::string(1, value ? 'T' : 'F'));
}

void OoChunkFile::WriteShort(const OoChunkTag& tag, std::int16_t value) {
  WriteNumberLeaf(tag, OoLeafType::kShort, value);
}

void OoChunkFile::WriteUShort(const OoChunkTag& tag, std::uint16_t value) {
  WriteNumberLeaf(tag, OoLeafType::kUShort, value);
}

void OoChunkFile::WriteInt(const OoChunkTag& tag, std::int32_t value) { WriteNumberLeaf(tag, OoLeafType::kInt, value); }

void OoChunkFile::WriteDouble(const OoChunkTag& tag, double value) { WriteNumberLeaf(tag, OoLeafType::kDouble, value); }

void OoChunkFile::WriteString(const OoChunkTag& tag, const std::string& value) {
  const std::string bytes = Utf8ToWindows1252(value);
  // The limit applies to the converted bytes: 20000 letters "é" are 40000 bytes in UTF-8 but 20000
  // in Windows-1252, and are accepted.
  CheckStringLength(bytes);
  std::string payload;
  AppendString(payload, bytes);
  WriteLeaf(tag, OoLeafType::kString, payload);
}

void OoChunkFile::WriteBoolArray(const OoChunkTag& tag, const std::vector<bool>& values) {
  // std::vector<bool> packs its elements into bits, so they are spread to one byte each before
  // ArrayPayload can store them.
  std::vector<unsigned char> bytes(values.begin(), values.end());
  WriteLeaf(tag, OoLeafType::kByteArray, ArrayPayload(bytes));
}

void OoChunkFile::WriteByteArray(const OoChunkTag& tag, const std::vector<unsigned char>& values) {
  WriteLeaf(tag, OoLeafType::kByteArray, ArrayPayload(values));
}

void OoChunkFile::WriteShortArray(const OoChunkTag& tag, const std::vector<std::int16_t>& values) {
  WriteLeaf(tag, OoLeafType::kShortArray, ArrayPayload(values));
}

void OoChunkFile::WriteUShortArray(const OoChunkTag& tag, const std::vector<std::uint16_t>& values) {
  // Shares the leaf type of the signed shorts; the elements have the same width, and the reader
  // called decides about the sign.
  WriteLeaf(tag, OoLeafType::kShortArray, ArrayPayload(values));
}

void OoChunkFile::WriteIntArray(const OoChunkTag& tag, const std::vector<std::int32_t>& values) {
  WriteLeaf(tag, OoLeafType::kIntArray, ArrayPayload(values));
}

void OoChunkFile::WriteDoubleArray(const OoChunkTag& tag, const std::vector<double>& values) {
  WriteLeaf(tag, OoLeafType::kDoubleArray, ArrayPayload(values));
}

void OoChunkFile::WriteStringArray(const OoChunkTag& tag, const std::vector<std::string>& values) {
  CheckCount(values.size());
  std::string payload;
  AppendLittleEndian(payload, static_cast<std::uint16_t>(values.size()));
  for (const std::string& value : values) {
    const std::string bytes = Utf8ToWindows1252(value);
    // Each text is checked while the payload is still in memory, so one that is too long throws
    // before the chunk is opened, even when earlier texts were fine.
    CheckStringLength(bytes);
    AppendString(payload, bytes);
  }
  WriteLeaf(tag, OoLeafType::kStringArray, payload);
}
