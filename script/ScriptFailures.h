#pragma once
// The script lines that failed in this process, for the report that a run
// ending with a failure prints: each line's number among the lines run, its
// command and why it failed (the errors shown while it ran, or that it names
// no command).
#include <string>
#include <vector>

struct OoScriptFailure {
  int line = 0;
  std::string command;
  std::string reason;
};

// A script line starts to run: it takes the next line number.
void BeginScriptLine();
// The line running failed: command as named, and the reason.
void RecordScriptFailure(const std::string& command, const std::string& reason);
// The failures recorded since the last call, in order; the list is emptied
// and the line numbers start again from 1.
std::vector<OoScriptFailure> TakeScriptFailures();
// "line 1: Bogus: unknown command".
std::string FormatScriptFailure(const OoScriptFailure& failure);
