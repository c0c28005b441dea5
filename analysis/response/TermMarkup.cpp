/*
 * Turns the powers of a term text into superscript markup, one "^" per pass of the loop.
 */
#include "analysis/response/TermMarkup.h"

#include "foundation/text/RichText.h"

void ConvertPowersToMarkup(std::string& text) {
  if (!text.empty() && text.front() == '-') text.erase(0, 1);
  for (std::size_t p = text.find('^'); p != std::string::npos; p = text.find('^')) {
    // A "^" that ends the text has no exponent and yields an empty superscript pair.
    std::size_t length = p + 1 < text.size() ? 1 : 0;
    if (length == 1 && text[p + 1] == '-' && p + 2 < text.size()) length = 2;
    const std::string exponent = text.substr(p + 1, length);
    text = text.substr(0, p) + MakeRichCode(kRichSuperscript, true) + exponent + MakeRichCode(kRichSuperscript, false) +
           text.substr(p + 1 + length);
  }
}
