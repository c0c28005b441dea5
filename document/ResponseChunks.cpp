/*
 * Stores a response's transformation as a small chunk of three leaves and rebuilds it through
 * MakeTransform, so anything derived from kind and parameters is computed again on reading.
 */
#include "document/ResponseChunks.h"

#include <cstdint>

#include "document/DeviceIO.h"
#include "document/OoChunkFile.h"
#include "factors/OoTransform.h"

namespace {

// The standard error kind is tested on its own because it lies outside the contiguous range of
// codes.
bool IsTransformKind(int kind) {
  return (kind >= kTransformNone && kind <= kTransformArcSinSqrt) || kind == kTransformStdErr;
}

}  // namespace

// ---------------------------------------------------------------- transformation

void WriteTransform(OoChunkFile& file, const OoChunkTag& tag, const OoTransform& transform) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  file.OpenChunk(chunk);
  file.WriteShort("xfid", static_cast<std::int16_t>(transform.kind));
  file.WriteDouble("arg1", transform.parameter1);
  file.WriteDouble("arg2", transform.parameter2);
  file.CloseChunk();
}

void ReadTransform(OoChunkFile& file, const OoChunkTag& tag, OoTransform& transform, bool allNegative) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  if (!file.OpenChunk(chunk)) return;
  std::int16_t kind = 0;
  double first = 0.0;
  double second = 0.0;
  file.ReadShort("xfid", kind);
  file.ReadDouble("arg1", first);
  file.ReadDouble("arg2", second);
  // The kind comes from the file, so it is checked before MakeTransform runs; on the exception the
  // caller's transform is still unchanged.
  if (!IsTransformKind(kind)) throw XFileError(XFileError::kRangeError);
  MakeTransform(transform, kind, allNegative, first, second);
  file.CloseChunk();
}
