#pragma once
// What the fuzz targets share: a process that shows no message box and keeps
// no program log, an input written to a file of its own for readers that take
// a path, and the process-wide state a reader changes put back after each
// input, so that every input meets the state a fresh program has.
#include "document/files/ProcessStateKeeper.h"
#include "foundation/text/MessageCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class OoDesign;
class OoFactor;

namespace fuzz {

// Once, from LLVMFuzzerInitialize: message boxes answered at once without
// being shown, the program log off, and progress jobs run on the calling
// thread as in the program run without windows (SetJobsRunInline).
void SetUpQuietProcess();

// Writes the bytes to a file (one name per process and extension) in a
// folder of the process's own in memory, or in the current folder where
// there is none, and returns its path.
// The path of that file (one name per process and extension).
std::string InputFilePath(const std::string& extension);
std::string WriteInputFile(const std::uint8_t* data, std::size_t size, const std::string& extension);

// The design-file targets' open: the bytes opened as the program opens a
// design file holding them, at the path of a file of that extension
// (InputFilePath; OpenDocumentBytes, nothing written). The observer, when one is set, is called with the open's
// result while the input's design is still open.
void OpenDesignFile(const std::uint8_t* data, std::size_t size, const std::string& extension);
// The design-file readers alone, the bytes read from memory: what a load
// reads into its fresh design (PrepareDesignRead first), the binary content
// from a stream over the bytes (as a "VQX8" file when they start with no
// binary magic) or the XML document decoded from them, without the file,
// the swap into the open study or the rebuild of the analyses. A file error
// ends the read as it ends a load; the design read is then dropped. The
// observer, when one is set, is called with the design read and whether the
// read was complete (no file error, and the XML reader's true).
void ReadDesignBytes(const std::uint8_t* data, std::size_t size, bool xml);
using ReadObserver = std::function<void(OoDesign& read, bool complete)>;
// Sets the observer (none by default) and returns the one before.
ReadObserver SetReadObserver(ReadObserver observer);
using OpenObserver = std::function<void(const std::string& path, bool opened)>;
// Sets the observer (none by default; the fuzz targets never set one) and
// returns the one before.
OpenObserver SetOpenObserver(OpenObserver observer);

// For the length of one input: the model caches, the factor-letter case and
// the file version are put back afterwards (ProcessStateKeeper), and so is
// the current folder (a design file that opens moves it to its own); the
// open study is emptied (a design that opened leaves a fresh design's
// contents and an evaluation of it, the same objects whatever it was), the
// script runner cleared, the script log closed, the message queue and the
// shown errors' texts emptied.
class InputScope {
 public:
  InputScope();
  ~InputScope();
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;

 private:
  ProcessStateKeeper m_state;
  std::filesystem::path m_folder;
  // A message shown once (mode 7) is not shown again, and a preference file
  // sets the modes: each input starts from the modes the one before found,
  // put back only when the input set one (the modes are read again then).
  std::uint64_t m_modeSets = 0;
  // The open study's block factor when the input began: an open that took a
  // read design's contents holds another one afterwards, even when the read
  // gave no factor, response or run (a block factor with its levels alone).
  const OoFactor* m_blockFactor = nullptr;
};

}  // namespace fuzz
