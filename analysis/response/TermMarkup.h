#pragma once
// Term texts made ready for rich-text output.
#include <string>

// Rewrites a term text in place: a leading "-" is dropped, and each exponent
// after "^" (one character, or "-" and one character) becomes superscript
// markup, the "^" removed: "A^2" becomes A, superscript on, 2, superscript off.
void ConvertPowersToMarkup(std::string& text);
