#pragma once
// The readers and the writer of the "DESN" chunk, the design inside a binary
// design file, as the design-file operations (document/files/DesignFiles.h) call
// them. The codec starts with those of document/binary/DesignChunks.h; without them a
// binary file cannot be opened (message 156 "Binary design files are not
// available yet.") and a binary save is refused (message 313).
//
// The design-file operations call them between the file header and the
// "PREF" chunk, with the magic chunk open and the chunk file's format version
// set. Failures of the file are XFileError; a writer that refuses the design
// for the file's format shows its message, writes nothing and gives false.
#include <functional>

class OoChunkFile;
class OoDesign;

struct OoDesignChunkCodec {
  // "VQX5" files.
  std::function<void(OoChunkFile& file, OoDesign& design)> readDesignChunksVqx5;
  // "VQX6" to "VQX8" files.
  std::function<void(OoChunkFile& file, OoDesign& design)> readDesignChunks;
  std::function<bool(OoChunkFile& file, OoDesign& design)> writeDesignChunks;
};

// Installs the codec (empty members: none) and returns the previous one.
OoDesignChunkCodec SetDesignChunkCodec(OoDesignChunkCodec codec);
const OoDesignChunkCodec& GetDesignChunkCodec();
