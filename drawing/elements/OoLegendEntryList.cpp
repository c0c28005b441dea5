/*
 * Grows and empties two parallel vectors together, so index i names both an entry and its
 * rectangle.
 */
#include "drawing/elements/OoLegendEntryList.h"

void OoLegendEntryList::Clear() {
  m_entries.clear();
  m_entryRects.clear();
}

void OoLegendEntryList::AddEntry(const std::string& text, OoColor color, int kind, std::int32_t extra) {
  m_entries.push_back({text, color, kind, 0, 0, extra});
  m_entryRects.push_back({0, 0, 0, 0});
}
