#pragma once
// The binary design files' response chunks (document/OoChunkFile.h is the
// container).
//
// "xfrm": the transformation of a response, "xfid" (short, the kind code of
// MakeTransform), "arg1" and "arg2" (doubles, its first two parameters).
class OoChunkFile;
struct OoChunkTag;
struct OoTransform;

void WriteTransform(OoChunkFile& file, const OoChunkTag& tag, const OoTransform& transform);
// The transformation made by MakeTransform from the chunk's leaves with the
// all-negative flag (the response's smallest and largest values below 0); an
// absent chunk leaves it as it was. A kind that is no transformation is
// XFileError -11.
void ReadTransform(OoChunkFile& file, const OoChunkTag& tag, OoTransform& transform, bool allNegative);
