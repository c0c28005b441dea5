#pragma once
// The binary design files "VQX5" to "VQX8" as a whole: one magic chunk
// spanning the file, holding the version chunk "vers", the design chunk
// "DESN" (document/binary/DesignChunkCodec.h) and the run sheet's column settings
// "PREF"; and the dictionary chunk layout that the design chunk uses for its
// build parameters. The file header's operations are members of OoChunkFile
// (document/binary/OoChunkFile.h).
//
// "PREF" holds two short arrays: "dsvc", the column code of every shown fixed
// column kind that has one, in ascending order of kind, and "dsnc", their
// widths (-1 for none) followed by every factor width and every response
// width. A dictionary chunk holds "size" and then the key "K%03hd" and the
// value text "V%03hd" of every entry.
#include <map>
#include <set>
#include <string>

#include "design/tables/OoDesignTable.h"
#include "document/files/ProductIdentity.h"
#include "foundation/values/OoVersion.h"

class OoChunkFile;
class OoDictionary;
struct OoDesignColumnSettings;

// The version every binary file is written with: the program's.
inline constexpr OoVersion kBinaryFileVersion = kProductVersion;

// Prepares a new chunk file for a design file: 12-byte headers, format
// version 2, until the file header says otherwise.
void InitDesignChunkFile(OoChunkFile& file);

// The column codes of "PREF": design id 1, run order 2, block 3, space point
// type 4, notes 5, factor 6, response 7, unknown 8; the other kinds have none.
struct OoColumnCodeTable {
  std::map<OoDesignColumnKind, int> codeOfKind;
  std::map<int, OoDesignColumnKind> kindOfCode;
};
OoColumnCodeTable MakeColumnCodeTable();

// Writes "PREF" with the settings; widths are stored as their low 16 bits.
void WritePreferenceChunk(OoChunkFile& file, const OoDesignColumnSettings& settings);
// The settings emptied, then filled from the chunk of the tag when it holds
// both arrays: the shown kinds of codes 1 to 5, their widths, the first
// factorCount factor widths and responseCount response widths that the file
// holds; with several blocks the block column is always shown. The kinds the
// chunk has no code for (Std, Group, Build Type, Row Status, Subgroup) are
// shown as the design shows them by default: those of defaults.
void ReadPreferenceChunk(OoChunkFile& file, const std::string& tag, OoDesignColumnSettings& settings, int factorCount,
                         int responseCount, bool multipleBlocks, const std::set<OoDesignColumnKind>& defaults = {});

// Writes the dictionary's entries in its own order, values as text (ints
// "%d", doubles "%G", texts as they are). More than 32767 entries throw
// std::length_error "Model is too large." before anything is written.
void WriteDictionaryChunk(OoChunkFile& file, const std::string& tag, const OoDictionary& dictionary);
// Sets every entry the chunk holds, by its key, to its value text; nothing
// when the chunk is absent.
void ReadDictionaryChunk(OoChunkFile& file, const std::string& tag, OoDictionary& dictionary);
