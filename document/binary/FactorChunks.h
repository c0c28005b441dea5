#pragma once
// The binary design files' factor chunks (document/binary/OoChunkFile.h is the
// container): one chunk "F%03hd" per factor inside "DFMX", and the block
// factor as "bloc" inside "DESN", both of this layout, in this order:
//
//   "data" (the run values), "name", "unit", "form" (the number format's
//   bits), "sgma" (the standard deviation), "invc" (the inverse-term
//   correction), "type", "levc" (levels), "falo", "fahi", "twof", "isls"
//   (L-pseudo; not in format 6); for categoric and discrete factors "cnum"
//   (the subtype; not in format 6), "cnam" (level names, a discrete factor's
//   values as "%.15G") and "ccod" (level ids); for categoric factors "fcon"
//   (document/binary/ModelChunks.h); in format 8 "frst" (the change class,
//   read from every format) and, for a factor of a blank name, "blnk" (bool,
//   'T': "name" holds its letter for older readers, the name reads back
//   blank). Read only: "finv" (ignored).
//
// A factor may have 999 levels, the block factor 1000: the writer shows
// message 155 and goes on; the reader shows it and refuses the file
// (XFileError -11), since the contrast matrix is sized by the level count.
// A missing factor chunk is XFileError -10, a "type" outside 0 to 3 -11, and
// so is a categoric factor's run value outside the 16-bit level ids.
class OoChunkFile;
class OoDesign;
class OoFactor;
struct OoChunkTag;

// "data", "name" (a blank name as the factor's letter), "unit", "form",
// "sgma" (0 for a missing one) and "invc".
void WriteFactorInfoLeaves(OoChunkFile& file, const OoFactor& factor);
// The same six leaves; the run values fill the design's runs (a longer
// array is cut, a shorter one padded with missing values), the name loses
// its leading blanks and a blank one becomes the factor's letter.
void ReadFactorInfoLeaves(OoChunkFile& file, OoFactor& factor, const OoDesign& design);

// One factor chunk. The tag "bloc" (any case) marks the block factor: from
// format 7 on its two-level contrast is normalised first, in the design.
void WriteFactorChunk(OoChunkFile& file, const OoChunkTag& tag, OoFactor& factor);
// The factor of the chunk, repaired where the file holds what the program
// does not allow (low above high, codes not from 0, a single-level
// categoric factor), with a message for each; XFileError -10 when the chunk
// is absent.
void ReadFactorChunk(OoChunkFile& file, const OoChunkTag& tag, OoFactor& factor, const OoDesign& design);

// A categoric factor's level count, level list and runs in step, as a file
// error: XFileContentError with the reason LevelsOutOfStep
// (factors/factor/LevelsInStep.h) gives, naming the factor. Nothing for other
// factors. The block factor (block) of a design without blocks may name no
// level and hold every run in block 0. The design file readers, XML and
// binary, refuse a file through it.
void CheckLevelsInStep(const OoFactor& factor, bool block = false);

// "DFMX" with every factor of the design. More than 32767 factors throw
// std::length_error "Too many factors." before anything is written.
void WriteFactorsChunk(OoChunkFile& file, OoDesign& design);
// Every factor slot of the design (sized before) from "DFMX", a new factor
// where a slot is empty; a name used by an earlier factor becomes the first
// factor letter from the factor's own on that differs (message 133). Each
// factor read goes through CheckLevelsInStep.
void ReadFactorsChunk(OoChunkFile& file, OoDesign& design);
