/*
 * Appends each text to m_text until TakeText moves it out, leaving an empty string.
 */
#include "foundation/export/OoStringExportStream.h"

#include <utility>

void OoStringExportStream::WriteText(const std::string& text, int /*id*/, int /*index*/) { m_text += text; }

std::string OoStringExportStream::TakeText() { return std::exchange(m_text, std::string()); }
