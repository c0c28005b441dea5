#pragma once
// OoLegendEntryList: the lines of a graph pane's legend, as the graph holder
// collects them from its graphs: each entry's text, colour and symbol (a
// marker code of OoDC::DrawMarker, or one of the holder's own legend kinds)
// with a value the adding graph passes (the run of a run comment, the
// response of a response line, ...). Beside each entry the rectangle the
// holder drew it in, in the legend panel's device units, for hit tests.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoRect.h"

#include <cstdint>
#include <string>
#include <vector>

struct OoLegendEntry {
  std::string text;
  OoColor color;
  // The symbol drawn before the text.
  int kind = 0;
  // Two values no legend reads; they start at 0.
  std::int32_t reserved1 = 0;
  std::int32_t reserved2 = 0;
  // Given by the graph that adds the entry.
  std::int32_t extra = 0;
};

class OoLegendEntryList {
 public:
  // Empties the entries and their rectangles.
  void Clear();
  // Appends an entry and an empty rectangle (0, 0, 0, 0).
  void AddEntry(const std::string& text, OoColor color, int kind, std::int32_t extra);

  const std::vector<OoLegendEntry>& GetEntries() const { return m_entries; }
  std::vector<OoLegendEntry>& GetEntries() { return m_entries; }
  // One per entry; the holder fills them when it draws the legend.
  const std::vector<OoRect>& GetEntryRects() const { return m_entryRects; }
  std::vector<OoRect>& GetEntryRects() { return m_entryRects; }
  // Set by the FDS graph when it builds its legend; copied with the list.
  std::int32_t GetFdsValue() const { return m_fdsValue; }
  void SetFdsValue(std::int32_t value) { m_fdsValue = value; }

 private:
  std::vector<OoLegendEntry> m_entries;
  std::vector<OoRect> m_entryRects;
  std::int32_t m_fdsValue = 0;
};
