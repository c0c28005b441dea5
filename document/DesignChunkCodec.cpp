/*
 * Holds one process-wide codec, built on first use; setting another hands back the previous one,
 * so a caller can restore it.
 */
#include "document/DesignChunkCodec.h"

#include <utility>

namespace {

OoDesignChunkCodec& TheCodec() {
  static OoDesignChunkCodec codec;
  return codec;
}

}  // namespace

OoDesignChunkCodec SetDesignChunkCodec(OoDesignChunkCodec codec) { return std::exchange(TheCodec(), std::move(codec)); }

const OoDesignChunkCodec& GetDesignChunkCodec() { return TheCodec(); }
