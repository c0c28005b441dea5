/*
 * Finds a catalogue row by linear scan; the end-row test precedes the name test, so the key
 * "INVALID" gives null.
 */
#include "design/catalogues/CannedDesignTable.h"

const OoCannedDesignEntry* FindCannedDesignEntry(std::string_view name) {
  for (const OoCannedDesignEntry& entry : kCannedDesigns) {
    const std::string_view rowName(entry.name);
    if (rowName == "INVALID") return nullptr;
    if (rowName == name) return &entry;
  }
  return nullptr;
}
