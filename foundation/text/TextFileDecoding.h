#pragma once
// Turning the bytes of a text file into the program's UTF-8: a file that
// begins with the bytes FF FE is UTF-16 little endian; any other file is taken
// byte for byte, and one that is not valid UTF-8 was written in the
// Windows-1252 code page of older versions.
#include <string>
#include <string_view>

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// UTF-16 little endian (without its byte-order mark) as UTF-8; an unpaired
// surrogate becomes U+FFFD, a trailing odd byte is dropped.
std::string Utf16LeToUtf8(std::string_view bytes);
// The file's bytes as UTF-8 by the rule above. The UTF-16 byte-order mark is
// dropped; a UTF-8 one stays (XML parsers skip it).
std::string DecodeTextFileBytes(std::string_view bytes);
