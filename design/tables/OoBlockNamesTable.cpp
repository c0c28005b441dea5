/*
 * Builds default names for up to 1000 blocks, puts a design's own level names over the first of
 * them when asked, and serves them as one editable column. The block count is a reference to the
 * caller's variable, so the limit set in the constructor reaches the caller, and the row checks
 * follow that variable.
 */
#include "design/tables/OoBlockNamesTable.h"

#include "design/object/OoDesign.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGeneralPrefs.h"

#include <algorithm>
#include <cstdio>

OoBlockNamesTable::OoBlockNamesTable(bool fromDesign, const OoDesign* design, std::int32_t& blockCount)
    : m_blockCount(blockCount) {
  const bool useDesign = fromDesign && design != nullptr;
  if (useDesign) m_blockCount = design->GetBlockCount();
  // A count of 1200 becomes 1000 and a negative one 0.
  m_blockCount = std::clamp(m_blockCount, 0, kMaxBlocks);

  // The list gets its full 1000 entries whatever the count, so a row that Contains accepts has an
  // entry to index.
  m_names.resize(static_cast<std::size_t>(kMaxBlocks));
  for (std::int32_t i = 0; i < kMaxBlocks; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "Block %d", static_cast<int>(i + 1));
    m_names[static_cast<std::size_t>(i)] = text;
  }
  if (useDesign) {
    // A block without a level entry (the empty study's block factor counts
    // blocks it has not named) keeps its default name.
    const OoFactor* block = design->GetBlockFactor();
    const std::int32_t named = std::min(m_blockCount, block->levels.Count());
    for (std::int32_t i = 0; i < named; ++i)
      m_names[static_cast<std::size_t>(i)] = block->GetLevelName(block->GetLevelId(i));
  }
}

OoBlockNamesTable::~OoBlockNamesTable() = default;

bool OoBlockNamesTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  if (column != 0) return false;
  lines.push_back("Block Names");
  return true;
}

int OoBlockNamesTable::GetColumnWidthPrefIndex() const { return OoGeneralPrefs::kBlockNames; }

void OoBlockNamesTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  if (Contains(column, row)) out = OoValue(m_names[static_cast<std::size_t>(row)]);
}

bool OoBlockNamesTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  if (Contains(column, row)) m_names[static_cast<std::size_t>(row)] = value.ToString();
  return true;
}
