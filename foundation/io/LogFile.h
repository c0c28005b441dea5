#pragma once
// The program's log file.
//
// Each line carries a level from 1 (few, important lines) to 5 (every
// detail); a line is written when its level is at most the log level, and
// level 0 writes nothing.  At level 5 every line starts with the local time.
// Every line is flushed.  The file is opened on the first line, for
// appending; a file that cannot be opened silences the log.  The log never
// writes to standard output.  Safe to call from any thread.

#include <boost/format/format_fwd.hpp>

#include <string>

int GetLogLevel();
void SetLogLevel(int level);

// Stores the file name (empty: "VQX.log" in the current directory).  A changed
// name closes the open file; when the level is above 0 the file is then
// opened, truncated unless append is true.
void SetLogFilePath(const std::string& name, bool append);

// Opens the log file (appending or truncating).  With reopen false an open
// file is kept.  True when the file is open and usable.
bool OpenLogFile(bool reopen, bool append);

// Writes the text as a line of the given level.
void WriteLog(const std::string& text, int level, bool newline = true);
// The same for a formatted line; a format given too few arguments throws
// boost's too_few_args before anything is written.
void WriteLogFormat(const boost::format& format, int level, bool newline = true);
