/*
 * Writes, reads and strips three-byte style codes kept inside ordinary strings. The two readers
 * take a position and answer the next one, and ForEachRichTextRun drives them: it tries a code
 * first and falls back to plain text. The plain-text conversions build on that walk and keep no
 * state between calls.
 */
#include "foundation/text/RichText.h"

std::string MakeRichCode(int code, bool on) {
  std::string result;
  if (code < 0 || code >= static_cast<int>(kRichCodeCharacters.size())) return result;
  result += kRichCodeStart;
  result += kRichCodeCharacters[static_cast<std::size_t>(code)];
  result += on ? '+' : '-';
  return result;
}

int RichCodeFlag(int code) {
  // Bit 64 is skipped: code 6 gives 32 and code 7 gives 128, so a shift by code - 1 cannot replace
  // the table.
  static constexpr int kFlags[] = {0, 1, 2, 4, 8, 16, 32, 128};
  if (code < 0 || code > 7) return 0;
  return kFlags[code];
}

long RichTextNextCode(std::string_view text, long pos, int& code, bool& on) {
  code = 0;
  on = false;
  if (pos < 0 || static_cast<std::size_t>(pos) + 3 > text.size()) return -1;
  const std::size_t p = static_cast<std::size_t>(pos);
  if (text[p] != kRichCodeStart) return -1;
  const std::size_t which = kRichCodeCharacters.find(text[p + 1]);
  if (which == std::string_view::npos) return -1;
  code = static_cast<int>(which);
  on = text[p + 2] == '+';
  return pos + 3;
}

long RichTextNextRun(std::string_view text, long pos, std::string& run) {
  run.clear();
  if (pos < 0 || static_cast<std::size_t>(pos) >= text.size()) return -1;
  const std::size_t start = static_cast<std::size_t>(pos);
  // A pos that is itself on a byte 1 gives an empty run and answers pos unchanged, so a looping
  // caller must step over that byte first.
  std::size_t end = text.find(kRichCodeStart, start);
  if (end == std::string_view::npos) end = text.size();
  run.assign(text.substr(start, end - start));
  return static_cast<long>(end);
}

void ForEachRichTextRun(std::string_view text, const RichTextRunCallback& callback) {
  const long size = static_cast<long>(text.size());
  long pos = 0;
  std::string run;
  while (pos < size) {
    int code = 0;
    bool on = false;
    const long afterCode = RichTextNextCode(text, pos, code, on);
    if (afterCode >= 0) {
      callback(std::string(), code, on);
      pos = afterCode;
      continue;
    }
    // A byte 1 that starts no valid code is ordinary text: take it together
    // with the plain text after it, so the scan always moves on.
    long runStart = pos;
    std::string prefix;
    if (text[static_cast<std::size_t>(pos)] == kRichCodeStart) {
      prefix = kRichCodeStart;
      runStart = pos + 1;
    }
    long next = RichTextNextRun(text, runStart, run);
    // A byte 1 at the very end puts runStart at size, and the reader answers -1. Ending at size
    // delivers that byte as text and stops the loop.
    if (next < 0) next = size;
    callback(prefix + run, 0, false);
    pos = next;
  }
}

std::string RichTextToPlain(std::string_view text) {
  if (text.find(kRichCodeStart) == std::string_view::npos) return std::string(text);
  std::string plain;
  plain.reserve(text.size());
  // An empty run marks a code here, because plain runs always hold at least one byte.
  ForEachRichTextRun(text, [&plain](const std::string& run, int code, bool on) {
    if (!run.empty())
      plain += run;
    else if (on && code == kRichSuperscript)
      plain += '^';
    else if (on && code == kRichSubscript)
      plain += '_';
  });
  return plain;
}

std::string RichTextToFileText(std::string_view text) {
  std::string plain = RichTextToPlain(text);
  std::erase_if(plain, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\r' && c != '\n';
  });
  return plain;
}
