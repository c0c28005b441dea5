#pragma once
// Rich-text codes: a three-byte markup inside ordinary strings that switches a
// text style on or off. A code is the byte 0x01, a code character from
// "0BISU+-" and '+' (on) or any other byte (off; written '-').
//
//   code  character  meaning                              flag
//   0     '0'        all styles (on: clear every style)   0
//   1     'B'        bold                                 1
//   2     'I'        italic                               2
//   3     'S'        strike-out                           4
//   4     'U'        underline                            8
//   5     '+'        superscript                          16
//   6     '-'        subscript                            32
//   7     (none)     text carries markup to be read       128
//
// The flags are the style bits of cell formats and export streams.
#include <functional>
#include <string>
#include <string_view>

inline constexpr char kRichCodeStart = '\x01';
inline constexpr std::string_view kRichCodeCharacters = "0BISU+-";

enum ERichCode : int {
  kRichAllStyles = 0,
  kRichBold = 1,
  kRichItalic = 2,
  kRichStrikeOut = 3,
  kRichUnderline = 4,
  kRichSuperscript = 5,
  kRichSubscript = 6,
  kRichMarkedUp = 7,
};

// The three bytes of code 0-6, switched on or off.
std::string MakeRichCode(int code, bool on);

// The style bit of code 0-7; 0 for a code outside that range.
int RichCodeFlag(int code);

// Reads a code at pos. Answers pos + 3 with code and on set, or -1 (code 0, on
// false) when no valid code starts at pos.
long RichTextNextCode(std::string_view text, long pos, int& code, bool& on);

// Reads the plain text from pos up to the next byte 1 or the end. Answers the
// position where the run stopped, or -1 when pos is at or past the end.
long RichTextNextRun(std::string_view text, long pos, std::string& run);

// Splits the text into plain runs (called with code 0, on false) and codes
// (called with an empty run), in order. A byte 1 that starts no valid code is
// passed on as text.
using RichTextRunCallback = std::function<void(const std::string& run, int code, bool on)>;
void ForEachRichTextRun(std::string_view text, const RichTextRunCallback& callback);

// The text without markup; superscript on reads "^" and subscript on "_".
std::string RichTextToPlain(std::string_view text);

// The plain text as a text file may hold it: RichTextToPlain, then every
// byte below 0x20 other than tab, CR and LF left out (a byte 1 that starts
// no code, say), so that neither a delimited reader nor an XML parser meets
// a character its format forbids.
std::string RichTextToFileText(std::string_view text);
