#pragma once
// Look-up of one design of the canned design catalogue by name. A builder
// forms the key from its settings, loads the row, reads the counts, block
// sizes and centre points from the public members and copies the matrix
// values run by run with GetValue. One object per build; Load may be called
// again, each call replacing what the last one loaded.
#include "foundation/values/OoFloatArray.h"

#include <cstdint>
#include <memory>
#include <string>

class OoCannedDesign {
 public:
  OoCannedDesign() = default;
  virtual ~OoCannedDesign() = default;
  OoCannedDesign(const OoCannedDesign&) = delete;
  OoCannedDesign& operator=(const OoCannedDesign&) = delete;

  // Loads the row whose name equals the key exactly (case-sensitive); false,
  // with family and subtype -1 and every count 0, when there is none. Numbers
  // are read with "." as decimal point whatever the user's locale, which is
  // left untouched. The block sizes of a central composite core get the 2 x
  // factors axial runs added to the last block.
  virtual bool Load(const std::string& name);

  // The value of one cell (factor f of run r, cell f + r x factors) of the
  // loaded matrix: a symbolic cell by its symbol ("+" 1, "-" -1, "0" 0, "H"
  // 0.5, "h" -0.5, "T" 0.3333, "t" -0.3333, anything else 0), a numeric cell
  // as parsed. A cell past the end of the matrix throws std::out_of_range;
  // nothing loaded gives 0.
  double GetValue(int f, int r) const;

  // The model order the loaded design supports: the model code when it is 1,
  // 2 or 3; otherwise 2 for a minimum-run resolution V design, else 0.
  int GetModelOrder() const;

  // The loaded row.
  std::string name;
  std::int32_t family = -1;
  std::int32_t subtype = -1;
  std::int32_t factors = 0;
  std::int32_t runs = 0;
  std::string blockSizeText;
  std::int32_t modelCode = 0;
  std::int32_t centrePointsPerBlock = 0;
  std::int32_t lastBlockCount = 0;
  std::int32_t symbolic = 0;
  std::string matrix;
  // The matrix of a numeric row, parsed; null for a symbolic row or before a load.
  std::unique_ptr<OoFloatArray> values;
  // Run counts of the blocks (with the axial runs of a core in its last block).
  OoFloatArray blockSizes;

 protected:
  // Clears the loaded row: family and subtype -1, counts 0, no matrix.
  void Reset();
};

// Numbers of a catalogue text, read with "." as decimal point: items
// separated by commas, spaces or tabs; "NaN" gives the missing marker, any
// other item its longest leading number (0 when it has none).
OoFloatArray ParseCatalogueNumbers(const std::string& text);
