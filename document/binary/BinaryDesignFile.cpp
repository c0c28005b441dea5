/*
 * Reads and writes the outer frame of a binary design file and several chunks inside it: the
 * version, the column settings and dictionaries. The header methods settle the format version and
 * header length, then open a chunk that spans the whole file and leave it open, so the other
 * chunks are nested in it. Finish closes that chunk and the stream, so it comes last. The column
 * and dictionary functions work in write and read pairs that must agree on leaf names, order and
 * codes.
 */
#include "document/binary/BinaryDesignFile.h"

#include "foundation/io/DeviceIO.h"
#include "document/binary/ChunkReaders.h"
#include "document/binary/OoChunkFile.h"
#include "document/study/OoDocument.h"
#include "foundation/io/OoStream.h"
#include "foundation/values/OoDictionary.h"
#include "foundation/values/OoValue.h"
#include "foundation/values/OoVersion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// The format version of a new design chunk file.
constexpr int kInitialFormatVersion = 2;
// Dictionary counts are stored as shorts.
constexpr int kMaxDictionaryEntries = 32767;
// The highest column code that a read restores as a shown kind.
constexpr int kLastRestoredCode = 5;

OoChunkEntry ParentChunk(const std::string& tag) {
  OoChunkEntry chunk;
  chunk.tag = OoChunkTag(tag);
  return chunk;
}

// The length test lets callers read the fourth character, which tells the format: "VQX7" passes,
// "VQX" alone does not.
bool IsMagic(const std::string& magic) { return magic.size() >= 4 && magic.compare(0, 3, "VQX") == 0; }

// A 32-bit little-endian word of the stream; 0 when it cannot be read.
std::uint32_t ReadWord(OoStream& stream) {
  unsigned char bytes[4] = {};
  if (stream.GetBytes(bytes, 4) != 4) return 0;
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// "K%03hd" and "V%03hd" of an entry: the container keeps the first four
// characters.
OoChunkTag EntryTag(char letter, int index) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%03hd", letter, static_cast<short>(index));
  return OoChunkTag(std::string_view(text));
}

// A double as "%G" writes it, under the "C" number format whatever the locale.
std::string GeneralNumberText(double value) {
  // Six significant digits, then upper case: 1234567 becomes "1.23457e+06" and is stored as
  // "1.23457E+06", so a double can lose digits in the file.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  std::string out(text, result.ptr);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

std::string ValueText(const OoValue& value) {
  switch (value.Kind()) {
    case kValueShort:
    case kValueInt:
      return std::to_string(value.ToInt());
    case kValueDouble:
      return GeneralNumberText(value.ToDouble());
    default:
      return value.Text();
  }
}

}  // namespace

// ---------------------------------------------------------------- file header

void InitDesignChunkFile(OoChunkFile& file) {
  file.SetHeaderLength(12);
  file.SetFormatVersion(kInitialFormatVersion);
}

void OoChunkFile::ReadFileHeader([[maybe_unused]] const std::string& magic) {
  m_stream.SetPosition(0);
  char bytes[4] = {};
  m_stream.GetBytes(bytes, 4);
  const std::string found(bytes, 4);
  if (IsMagic(found)) {
    // Only 6, 7 and 8 set the format version here; for later characters it stays as it was unless
    // the version chunk below says 9.
    const char kind = found[3];
    if (kind == '6') m_formatVersion = 6;
    if (kind == '7') m_formatVersion = 7;
    if (kind == '8') m_formatVersion = 8;
    if (kind >= '7' && kind <= 'F') {
      // The first word after the magic is skipped. A nonzero second word, at offset 8, means an
      // 8-byte header; a zero there, or a file too short to hold it, means 12.
      ReadWord(m_stream);
      m_headerLength = ReadWord(m_stream) != 0 ? 8 : 12;
    }
  }
  // Back to the start, because the magic is also the tag of the outer chunk, which must be opened
  // with the header length just found.
  m_stream.SetPosition(0);
  OoChunkEntry outer = ParentChunk(found);
  OpenChunk(outer);
  // The magic chunk spans the whole file: a file shorter than it says was
  // cut short.
  if (outer.start + outer.size > m_stream.GetSize()) throw XFileError(XFileError::kReadError);

  OoVersion version;
  OoChunkEntry vers = ParentChunk("vers");
  if (OpenChunk(vers)) {
    std::int16_t part = 0;
    ReadShort("vmaj", part);
    version.major = part;
    ReadShort("vmin", part);
    version.minor = part;
    ReadShort("vrev", part);
    version.revision = part;
    ReadShort("vint", part);
    version.internal = part;
    CloseChunk();
  }
  // Format 9 has no magic of its own here: the major version decides it, whatever the magic gave.
  if (version.major == 9) m_formatVersion = 9;
  m_fileVersion = version;
  // Without a "vers" chunk this is a default version, which replaces what an earlier file left
  // behind.
  OoFileVersion() = version;
}

// Counterpart of ReadFileHeader: the header length has to be chosen from the magic before the
// first chunk is opened. The outer chunk is still open on return and waits for Finish.
void OoChunkFile::WriteFileHeader(const std::string& magic, const OoVersion& version) {
  if (IsMagic(magic)) {
    const char kind = magic[3];
    if (kind == '6') {
      m_formatVersion = 6;
      m_headerLength = 12;
    } else if (kind >= '7' && kind <= 'F') {
      if (kind == '7') m_formatVersion = 7;
      if (kind == '8') m_formatVersion = 8;
      m_headerLength = 8;
    }
  }
  OoChunkEntry outer = ParentChunk(magic);
  OpenChunk(outer);
  OoChunkEntry vers = ParentChunk("vers");
  OpenChunk(vers);
  WriteShort("vmaj", static_cast<std::int16_t>(version.major));
  // A file begun as format 8 becomes 9 once the major version is 9, the same result that reading
  // it gives.
  if (version.major == 9 && m_formatVersion == 8) m_formatVersion = 9;
  WriteShort("vmin", static_cast<std::int16_t>(version.minor));
  WriteShort("vrev", static_cast<std::int16_t>(version.revision));
  WriteShort("vint", static_cast<std::int16_t>(version.internal));
  CloseChunk();
  m_fileVersion = version;
}

// Closes the outer chunk left open by the header methods, so chunks opened inside it must already
// be closed.
void OoChunkFile::Finish() {
  CloseChunk();
  CloseStream();
}

// ---------------------------------------------------------------- column settings

OoColumnCodeTable MakeColumnCodeTable() {
  // These numbers are stored in files, so changing one would make existing settings read as
  // another column. Both lookup directions are filled from this one list and cannot drift apart.
  static const std::pair<OoDesignColumnKind, int> kCodes[] = {
      {kColumnDesignId, 1}, {kColumnRunOrder, 2}, {kColumnBlock, 3},    {kColumnSpaceType, 4},
      {kColumnComments, 5}, {kColumnFactor, 6},   {kColumnResponse, 7}, {kColumnNone, 8},
  };
  OoColumnCodeTable table;
  for (const auto& [kind, code] : kCodes) {
    table.codeOfKind[kind] = code;
    table.kindOfCode[code] = kind;
  }
  return table;
}

// The widths form one array: one for each stored code, then the factors, then the responses. Codes
// 2 and 3 with widths 50 and none, factors 60 and 70 and a response 80 give "dsvc" 2, 3 and "dsnc"
// 50, -1, 60, 70, 80.
void WritePreferenceChunk(OoChunkFile& file, const OoDesignColumnSettings& settings) {
  const OoColumnCodeTable table = MakeColumnCodeTable();
  std::vector<std::int16_t> codes;
  std::vector<std::int16_t> widths;
  for (const OoDesignColumnKind kind : settings.shownKinds) {
    const auto code = table.codeOfKind.find(kind);
    // A kind without a code is left out of both arrays; adding only its width would shift all the
    // widths after it.
    if (code == table.codeOfKind.end()) continue;
    codes.push_back(static_cast<std::int16_t>(code->second));
    const auto width = settings.widths.find(kind);
    widths.push_back(width == settings.widths.end() ? std::int16_t{-1} : static_cast<std::int16_t>(width->second));
  }
  for (const int width : settings.factorWidths) widths.push_back(static_cast<std::int16_t>(width));
  for (const int width : settings.responseWidths) widths.push_back(static_cast<std::int16_t>(width));

  OoChunkEntry chunk = ParentChunk("PREF");
  file.OpenChunk(chunk);
  file.WriteShortArray("dsnc", widths);
  file.WriteShortArray("dsvc", codes);
  file.CloseChunk();
}

void ReadPreferenceChunk(OoChunkFile& file, const std::string& tag, OoDesignColumnSettings& settings, int factorCount,
                         int responseCount, bool multipleBlocks, const std::set<OoDesignColumnKind>& defaults) {
  // The reset comes before the chunk is looked for, so a missing chunk or array leaves reset
  // settings, not the caller's old ones; the defaults at the end are not applied then.
  ResetViewColumnSettings(settings);
  OoChunkEntry chunk = ParentChunk(tag);
  if (!file.OpenChunk(chunk)) return;
  std::vector<std::int16_t> codes;
  std::vector<std::int16_t> widths;
  if (!file.ReadShortArray("dsvc", codes) || !file.ReadShortArray("dsnc", widths)) {
    file.CloseChunk();
    return;
  }
  const OoColumnCodeTable table = MakeColumnCodeTable();
  // Codes 6 to 8 do not make a column shown, though the next loop still restores their widths. The
  // range test also keeps at() from meeting a code that is not in the table.
  for (const std::int16_t code : codes)
    if (code >= 1 && code <= kLastRestoredCode) settings.shownKinds.insert(table.kindOfCode.at(code));
  for (std::size_t i = 0; i < codes.size() && i < widths.size(); ++i) {
    const auto kind = table.kindOfCode.find(codes[i]);
    if (kind != table.kindOfCode.end() && widths[i] != -1) settings.widths[kind->second] = widths[i];
  }
  // Factor widths begin after the code widths, and response widths after those: with 2 codes and 2
  // factors, factors sit at 2 and 3 and responses start at 4. The caller's counts must therefore
  // match the saved design. A negative count is taken as 0, since the cast would turn it into a
  // huge one, and a short array just ends the loops.
  const std::size_t m = codes.size();
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(factorCount, 0)) && m + i < widths.size(); ++i)
    settings.factorWidths.push_back(widths[m + i]);
  const std::size_t first = m + static_cast<std::size_t>(std::max(factorCount, 0));
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(responseCount, 0)) && first + i < widths.size(); ++i)
    settings.responseWidths.push_back(widths[first + i]);
  // With several blocks the block column is shown even if the file did not list it.
  if (multipleBlocks) settings.shownKinds.insert(kColumnBlock);
  // What the file cannot say of a kind, the design kind's default says.
  for (const OoDesignColumnKind kind :
       {kColumnStdOrder, kColumnGroup, kColumnBuildType, kColumnRowStatus, kColumnSubgroup})
    if (defaults.count(kind) != 0) settings.shownKinds.insert(kind);
  file.CloseChunk();
}

// ---------------------------------------------------------------- dictionaries

void WriteDictionaryChunk(OoChunkFile& file, const std::string& tag, const OoDictionary& dictionary) {
  const int count = dictionary.GetCount();
  // Tested before the chunk is opened, so an oversized dictionary throws with nothing of it
  // written, and the cast to a short below cannot overflow.
  if (count > kMaxDictionaryEntries) throw std::length_error("Model is too large.");
  OoChunkEntry chunk = ParentChunk(tag);
  file.OpenChunk(chunk);
  file.WriteShort("size", static_cast<std::int16_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string key;
    OoValue value;
    dictionary.GetEntry(i, key, value);
    file.WriteString(EntryTag('K', i), key);
    file.WriteString(EntryTag('V', i), ValueText(value));
  }
  file.CloseChunk();
}

void ReadDictionaryChunk(OoChunkFile& file, const std::string& tag, OoDictionary& dictionary) {
  OoChunkEntry chunk = ParentChunk(tag);
  if (!file.OpenChunk(chunk)) return;
  std::int16_t count = 0;
  file.ReadShort("size", count);
  // Each entry is two leaves beside "size": a count the chunk has no room
  // for is a damaged file, not thousands of searches for missing keys.
  if (count > 0) CheckChildCount(file, chunk, 2 * count + 1);
  for (int i = 0; i < count; ++i) {
    std::string key;
    std::string value;
    file.ReadString(EntryTag('K', i), key);
    file.ReadString(EntryTag('V', i), value);
    // Values come back as text whatever kind they were written from, and entries already in the
    // dictionary are not cleared first.
    dictionary.SetValue(key, OoValue(value));
  }
  file.CloseChunk();
}
