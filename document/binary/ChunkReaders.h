#pragma once
// What the record readers and writers of the binary design files share: the
// tags of numbered children and the checks that keep a damaged or hostile
// file from sizing or indexing anything by a number it holds.
//
// A count is refused (XFileError -10, "File read error.") when it is negative
// or larger than the number of chunk headers its parent has room for, and a
// numbered child that its count announces must be there (else -10). Numbers
// outside the range the design allows are XFileError -11 ("File numeric range
// error.").
#include "document/binary/OoChunkFile.h"

#include <cstdint>
#include <string>

// prefix followed by number with at least digits digits ("F%03hd" is
// NumberedTag("F", i), "mc%02hd" NumberedTag("mc", k, 2)); the tag keeps the
// first four characters, so F1000 is "F100".
OoChunkTag NumberedTag(const std::string& prefix, int number, int digits = 3);

// Opens a child of the innermost open chunk (the descriptor receives its
// header); XFileError -10 when it is absent.
void OpenRequiredChunk(OoChunkFile& file, OoChunkEntry& chunk);
OoChunkEntry OpenRequiredChunk(OoChunkFile& file, const OoChunkTag& tag);

// The short leaf of the tag inside chunk (the innermost open chunk), 0 when
// absent, checked as a count of children of chunk.
int ReadChildCount(OoChunkFile& file, const OoChunkEntry& chunk, const OoChunkTag& tag = "size");
// XFileError -10 when count is negative or larger than the number of chunk
// headers chunk has room for.
void CheckChildCount(const OoChunkFile& file, const OoChunkEntry& chunk, int count);

// XFileError -10 when count elements of at least elementBytes bytes each do
// not fit in the bytes left of their leaf: a damaged array count is refused
// before anything is sized by it.
void CheckArrayCount(std::uint64_t count, std::uint64_t elementBytes, std::uint64_t bytesLeft);

// XFileError -11 unless low <= value <= high.
void CheckRange(int value, int low, int high);
