/*
 * Keeps one process-wide log state, made on first use, and a separate atomic level that decides
 * whether a text is written. WriteLog and WriteLogFormat test the level without locking, then pass
 * the text to WriteLine, which takes the mutex, opens the file if needed and writes.
 * SetLogFilePath and OpenLogFile change the same state under the same mutex.
 */
#include "foundation/io/LogFile.h"

#include <boost/format.hpp>

#include <atomic>
#include <ctime>
#include <fstream>
#include <mutex>

namespace {

constexpr const char* kDefaultLogFileName = "VQX.log";

std::atomic<int> logLevel{0};

struct LogState {
  std::mutex mutex;
  std::string name;  // empty: the default name
  std::ofstream stream;
};

LogState& Log() {
  static LogState state;
  return state;
}

std::string FileName(const LogState& state) {
  return state.name.empty() ? std::string(kDefaultLogFileName) : state.name;
}

// Opens the file; the caller holds the lock.
bool OpenLocked(LogState& state, bool reopen, bool append) {
  // Without reopen, an open file is kept and append has no effect on it.
  if (!reopen && state.stream.is_open()) return !state.stream.fail();
  if (state.stream.is_open()) state.stream.close();
  state.stream.clear();
  state.stream.open(FileName(state), append ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
  return state.stream.is_open() && !state.stream.fail();
}

// The local time as asctime writes it, without its line break.
std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char buffer[64] = {};
  if (localtime_r(&now, &local) == nullptr || asctime_r(&local, buffer) == nullptr) {
    return std::string();
  }
  std::string stamp(buffer);
  while (!stamp.empty() && (stamp.back() == '\n' || stamp.back() == '\r')) stamp.pop_back();
  return stamp;
}

// With the log level at 3, a text of level 3 passes and one of level 4 is dropped; at 0 or below
// nothing passes, whatever the text's level.
bool Wanted(int level) {
  const int current = logLevel.load(std::memory_order_relaxed);
  return current > 0 && level <= current;
}

void WriteLine(const std::string& text, bool newline) {
  LogState& state = Log();
  std::lock_guard lock(state.mutex);
  if (!state.stream.is_open()) {
    state.stream.clear();
    state.stream.open(FileName(state), std::ios::out | std::ios::app);
  }
  // A stream whose earlier write failed stays open but failed, so later texts are dropped until
  // the file is reopened.
  if (!state.stream.is_open() || state.stream.fail()) return;
  if (logLevel.load(std::memory_order_relaxed) == 5) state.stream << TimeStamp() << ": ";
  state.stream << text;
  if (newline) state.stream << '\n';
  state.stream.flush();
}

}  // namespace

int GetLogLevel() { return logLevel.load(std::memory_order_relaxed); }

void SetLogLevel(int level) { logLevel.store(level, std::memory_order_relaxed); }

void SetLogFilePath(const std::string& name, bool append) {
  LogState& state = Log();
  std::lock_guard lock(state.mutex);
  const bool changed = name != state.name;
  state.name = name;
  if (changed && state.stream.is_open()) state.stream.close();
  if (GetLogLevel() > 0) OpenLocked(state, changed, append);
}

bool OpenLogFile(bool reopen, bool append) {
  LogState& state = Log();
  std::lock_guard lock(state.mutex);
  return OpenLocked(state, reopen, append);
}

void WriteLog(const std::string& text, int level, bool newline) {
  if (Wanted(level)) WriteLine(text, newline);
}

void WriteLogFormat(const boost::format& format, int level, bool newline) {
  // The format is expanded only for a wanted level, and before WriteLine takes the lock.
  if (Wanted(level)) WriteLine(format.str(), newline);
}
