#include "script/ScriptCommandSupport.h"

#include "foundation/io/DeviceIO.h"
#include "foundation/io/OoStream.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"

int ScriptResponsePosition(int responseIndex) { return responseIndex >= 1 ? responseIndex - 1 : 0; }

namespace {
// A report of thousands of rows goes to the disk in blocks of this size rather
// than a system call for every kilobyte.
constexpr std::uint64_t kScriptReportBufferBytes = 64 * 1024;
}  // namespace

bool OpenScriptTarget(OoStream& stream, const std::string& path) {
  if (stream.Open(kStreamWrite, kScriptReportBufferBytes)) {
    stream.Flush();
    return true;
  }
  QueueMessage(kMsgCannotWrite, path, GetFileErrorText(XFileError::kNotOpen));
  ShowQueuedError();
  return false;
}

std::string ExceptionToString(const std::exception& error) { return std::string(error.what()); }
