#pragma once
// Conversion between the program's UTF-8 text and the Windows-1252 bytes in
// which older file formats store their strings. Bytes 0x00-0x7F and 0xA0-0xFF
// are the code points of the same value; 0x80-0x9F hold the typographic
// characters of the code page (the euro sign, curly quotes, dashes ...), and
// its five unassigned bytes stand for the control code points of their value,
// so that every byte string survives a round trip.
#include <string>
#include <string_view>

// A character the code page cannot hold, and a byte that is no valid UTF-8,
// become '?'.
std::string Utf8ToWindows1252(std::string_view text);
std::string Windows1252ToUtf8(std::string_view bytes);
