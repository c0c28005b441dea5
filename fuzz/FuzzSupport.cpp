#include "fuzz/FuzzSupport.h"

#include "design/object/OoDesign.h"
#include "document/binary/MemoryIO.h"
#include "document/files/DesignFiles.h"
#include "document/files/XmlDesignDocument.h"
#include "document/study/OoDocument.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/io/LogFile.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/ShownErrors.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace fuzz {

void SetUpQuietProcess() {
  SetMessageDisplayHook([](const OoMessageBoxRequest&) { return OoMessageBoxReply{}; });
  SetMessageConsoleEcho(false);
  SetLogLevel(0);
  // A process without windows, as the program run without them: a progress
  // job runs on the thread that starts it instead of being handed to the job
  // worker and back (two thread switches a job, which a loaded machine makes
  // wait for a core).
  SetJobsRunInline(true);
}

namespace {

// Where the input files go: a folder of this process's own in memory
// (/dev/shm) when there is one, removed when the process ends; the current
// folder otherwise. Writing and reading a file there costs a fraction of a
// disk file, whose replacement the file system flushes on close.
const std::string& InputFolder() {
  static const std::string folder = [] {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    if (!std::filesystem::is_directory(memory, error) || ::access(memory.c_str(), W_OK) != 0) return std::string();
    const std::filesystem::path own = memory / ("vq10-fuzz-" + std::to_string(::getpid()));
    if (!std::filesystem::create_directory(own, error)) return std::string();
    static const std::filesystem::path removed = own;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removed, ignored);
    });
    return own.string() + "/";
  }();
  return folder;
}

}  // namespace

std::string InputFilePath(const std::string& extension) {
  return InputFolder() + "fuzz-input-" + std::to_string(::getpid()) + "." + extension;
}

std::string WriteInputFile(const std::uint8_t* data, std::size_t size, const std::string& extension) {
  const std::string name = InputFilePath(extension);
  // A new file each time: a file truncated in place is flushed on close.
  std::remove(name.c_str());
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return name;
}

namespace {

OpenObserver& TheOpenObserver() {
  static OpenObserver observer;
  return observer;
}

}  // namespace

void OpenDesignFile(const std::uint8_t* data, std::size_t size, const std::string& extension) {
  // The bytes are opened as the file's content: nothing is written or read.
  const std::string path = InputFilePath(extension);
  const bool opened = OpenDocumentBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  if (const OpenObserver& observer = TheOpenObserver()) observer(path, opened);
}

namespace {

ReadObserver& TheReadObserver() {
  static ReadObserver observer;
  return observer;
}

}  // namespace

void ReadDesignBytes(const std::uint8_t* data, std::size_t size, bool xml) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PrepareDesignRead();
  OoDesign read;
  OoDesignColumnSettings columns;
  bool complete = false;
  // The read as a task of its own: the progress jobs it starts (the
  // optimization's models, one job a response; the mixture constraints'
  // check) run on this thread as nested jobs do, instead of each being
  // handed to the job worker and back (two thread switches a job, a dozen
  // jobs an input). The targets that open the file keep the program's worker.
  const JobRunningScope ownTask;
  try {
    if (xml) {
      complete = ReadXmlDocumentBytes(read, bytes);
    } else {
      const int type = BinaryDesignType(bytes);
      OoMemoryStream stream(bytes);
      if (stream.Open(kStreamBinary, OoStream::kWholeDataCapacity)) {
        ReadBinaryDesignContent(stream, type != kFileUnknown ? type : kFileVqx8, read, columns);
        complete = true;
      }
    }
  } catch (const XFileError&) {
  }
  if (const ReadObserver& observer = TheReadObserver()) observer(read, complete);
}

ReadObserver SetReadObserver(ReadObserver observer) { return std::exchange(TheReadObserver(), std::move(observer)); }

OpenObserver SetOpenObserver(OpenObserver observer) { return std::exchange(TheOpenObserver(), std::move(observer)); }

namespace {

// The message modes an input started from, read when a mode has been set
// since they were last read.
struct MessageModesRead {
  std::array<int, kMessageCount> modes{};
  std::optional<std::uint64_t> setCount;
};

MessageModesRead& ModesAtStart() {
  static MessageModesRead read;
  return read;
}

}  // namespace

InputScope::InputScope()
    : m_folder(std::filesystem::current_path()),
      m_modeSets(MessageModeSetCount()),
      m_blockFactor(GetDocument().GetDesign().GetBlockFactor()) {
  MessageModesRead& read = ModesAtStart();
  if (read.setCount == m_modeSets) return;
  for (int id = 0; id < kMessageCount; ++id) read.modes[static_cast<std::size_t>(id)] = GetMessageMode(id);
  read.setCount = m_modeSets;
}

InputScope::~InputScope() {
  std::error_code ignored;
  std::filesystem::current_path(m_folder, ignored);
  OoDocument& document = GetDocument();
  const OoDesign& design = document.GetDesign();
  const bool opened = design.GetBlockFactor() != m_blockFactor || design.GetFactorCount(true) > 0 ||
                      design.GetResponseCount() > 0 || design.GetRunCount() > 0;
  document.Clear();
  // What Clear keeps of a design the input opened, whatever it held (its dictionary, traits,
  // the analyses' preparations, the evaluation) goes with a fresh design's
  // contents and an evaluation made again for the empty design: every input
  // leaves the same objects behind, and libFuzzer's leak check, which runs an
  // input again when it leaves more allocations than it found, runs none twice.
  if (opened) {
    OoDesign empty;
    document.GetDesign().TakeContents(empty);
    document.UpdateAnalyses(false, true, {}, false, 0, false, 0);
  }
  document.GetNodeTree().Rebuild(document, false);
  ResetViewColumnSettings(document.GetColumnSettings());
  GetScriptRunner().Clear();
  GetScriptCommands().CloseLog();
  ClearMessageQueue();
  TakeShownErrors();
  if (MessageModeSetCount() != m_modeSets) {
    const MessageModesRead& read = ModesAtStart();
    for (int id = 0; id < kMessageCount; ++id) SetMessageMode(id, read.modes[static_cast<std::size_t>(id)]);
  }
}

}  // namespace fuzz
