/*
 * Keeps a process-wide, mutex-guarded list of failed script lines: BeginScriptLine counts lines,
 * RecordScriptFailure files a failure under the current number, and TakeScriptFailures hands the
 * list over.
 */
#include "script/ScriptFailures.h"

#include <mutex>
#include <utility>

namespace {

struct FailureRecord {
  std::mutex mutex;
  int line = 0;
  std::vector<OoScriptFailure> failures;
};

FailureRecord& TheRecord() {
  static FailureRecord record;
  return record;
}

}  // namespace

void BeginScriptLine() {
  FailureRecord& record = TheRecord();
  // A failure recorded before the first line starts would carry number 0.
  std::lock_guard lock(record.mutex);
  ++record.line;
}

void RecordScriptFailure(const std::string& command, const std::string& reason) {
  FailureRecord& record = TheRecord();
  std::lock_guard lock(record.mutex);
  record.failures.push_back({record.line, command, reason});
}

std::vector<OoScriptFailure> TakeScriptFailures() {
  FailureRecord& record = TheRecord();
  std::lock_guard lock(record.mutex);
  record.line = 0;
  // Moves the list out and leaves an empty one, still under the lock.
  return std::exchange(record.failures, {});
}

std::string FormatScriptFailure(const OoScriptFailure& failure) {
  return "line " + std::to_string(failure.line) + ": " + failure.command + ": " + failure.reason;
}
