#pragma once
// Look-up and scans of the split-plot generator catalogue
// (SplitPlotGeneratorTable.h). The split-plot builder makes one object on the
// stack for each look-up or scan: the scans fill its choice lists (factor
// counts, run counts, hard-to-change counts, then the rows of one setting),
// Load takes the generators of the chosen row. The table is constant, so
// objects on several threads need no lock.
#include "design/catalogues/OoCannedDesign.h"
#include "design/catalogues/SplitPlotGeneratorTable.h"

#include <string>
#include <vector>

class OoCannedGenerators : public OoCannedDesign {
 public:
  OoCannedGenerators();

  // The filter the builder starts from: empty name, family 12, subtype 7,
  // every count -1, extra 0, both texts empty.
  static OoSplitPlotGeneratorEntry FilterTemplate();

  // Finds the row named exactly name (byte-wise, whole length) and copies it,
  // also into the base class's name, family, subtype, factors and runs. False
  // for "INVALID" and unknown names, keeping whatever was loaded before.
  bool Load(const std::string& name) override;

  // The last row loaded (the "INVALID" row before any).
  const OoSplitPlotGeneratorEntry& GetEntry() const { return m_entry; }
  // The filter of the last scan.
  const OoSplitPlotGeneratorEntry& GetFilter() const { return m_filter; }

  // True when each of the filter's family, subtype, factors, runs, whole-plot
  // factors, subplot factors, whole-plot and subplot generators is negative
  // or equal to the row's; the reserved field and the extra flag are not
  // compared.
  bool Matches(const OoSplitPlotGeneratorEntry& row) const;

  // Scans in table order. Each copies the filter, clears out and answers the
  // size of out. The three counts of distinct values (in order of first
  // appearance) ignore the filter's own field for that value.
  int ListFactorCounts(const OoSplitPlotGeneratorEntry& filter, std::vector<int>& out);
  int ListRunCounts(const OoSplitPlotGeneratorEntry& filter, std::vector<int>& out);
  int ListWholePlotFactorCounts(const OoSplitPlotGeneratorEntry& filter, std::vector<int>& out);
  // Names of all matching rows.
  int ListDesignNames(const OoSplitPlotGeneratorEntry& filter, std::vector<std::string>& out);
  // Whole-plot generator count of every matching row (the filter's own field
  // ignored), parallel to ListDesignNames for the same filter otherwise.
  int ListWholePlotGeneratorCounts(const OoSplitPlotGeneratorEntry& filter, std::vector<int>& out);

 private:
  using Field = std::int32_t OoSplitPlotGeneratorEntry::*;
  int ListDistinct(const OoSplitPlotGeneratorEntry& filter, Field field, std::vector<int>& out);

  OoSplitPlotGeneratorEntry m_entry;
  OoSplitPlotGeneratorEntry m_filter;
};

// One grouping alternative of a generator text.
struct OoGeneratorAlternative {
  // The "X=word" items, at most the count asked for.
  std::vector<std::string> generators;
  // The group words after "1=", each possibly "word & word" for shares.
  std::vector<std::string> groupWords;
};

// The alternatives of a generator text with generatorCount (q + s) generators:
// split at "|", each at ";" into its generator and extra-word lists, keeping
// the first generatorCount generator items. A text without generators that
// holds an extra-word list gives the plain design (no words) first; an empty
// text gives one empty alternative.
std::vector<OoGeneratorAlternative> SplitGeneratorAlternatives(const std::string& text, int generatorCount);
