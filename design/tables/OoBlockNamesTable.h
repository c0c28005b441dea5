#pragma once
// OoBlockNamesTable: the one-column table of the block names of a design about
// to be built. Row i names block i + 1; at most 1000 blocks can be named. The
// block count belongs to the build context: the table shows that many rows and
// never changes it after construction.
#include "foundation/values/OoStringArray.h"
#include "foundation/tables/OoTable.h"

#include <cstdint>

class OoDesign;

class OoBlockNamesTable : public OoTable {
 public:
  static constexpr std::int32_t kMaxBlocks = 1000;

  // The block count becomes the design's (fromDesign) or stays the one held
  // by blockCount, at most 1000 either way, and is written back. Names are
  // "Block <n>", those below the count taken from the design's block factor
  // when built from the design.
  OoBlockNamesTable(bool fromDesign, const OoDesign* design, std::int32_t& blockCount);
  ~OoBlockNamesTable() override;

  OoTableExtent GetExtent() const override { return {1, m_blockCount}; }
  // Column 0: "Block Names".
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  int GetColumnWidthPrefIndex() const override;
  // Column 0 and rows below the block count only; other cells are left alone.
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  // Always true; cells outside column 0 or the block count are ignored.
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;

  // The design's block factor becomes categoric with the first block-count
  // names as its levels; an empty block-factor name becomes "Block"
  // (DefinitionTablesTransfer.cpp).
  void StoreIntoDesign(OoDesign& design) const;
  static void StoreIntoDesign(const OoBlockNamesTable& table, OoDesign& design) { table.StoreIntoDesign(design); }

  const OoStringArray& GetNames() const { return m_names; }
  std::int32_t GetBlockCount() const { return m_blockCount; }

 private:
  bool Contains(std::int32_t column, std::int32_t row) const {
    return column == 0 && row >= 0 && row < m_blockCount && row < kMaxBlocks;
  }

  OoStringArray m_names;
  std::int32_t& m_blockCount;
};
