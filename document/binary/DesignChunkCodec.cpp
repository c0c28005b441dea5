/*
 * Keeps the process-wide codec, created on first use with the DesignChunks functions, and lets
 * callers exchange it or read it by reference.
 */
#include "document/binary/DesignChunkCodec.h"

#include <utility>

#include "document/binary/DesignChunks.h"

namespace {

OoDesignChunkCodec& TheCodec() {
  static OoDesignChunkCodec codec{ReadDesignChunksVqx5, ReadDesignChunks, WriteDesignChunks};
  return codec;
}

}  // namespace

OoDesignChunkCodec SetDesignChunkCodec(OoDesignChunkCodec codec) { return std::exchange(TheCodec(), std::move(codec)); }

const OoDesignChunkCodec& GetDesignChunkCodec() { return TheCodec(); }
