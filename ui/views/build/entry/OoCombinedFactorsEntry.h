#pragma once
// OoCombinedFactorsEntry: the first page of a combined (mixture and
// process) build (page kind 10): the counts of the first and second mixture
// groups, the numeric and the categoric factors in one header (5321), each
// drop list with its range. It has no grid. The first mixture group has at
// least two components.
#include "ui/views/build/entry/OoBaseFactorsEntry.h"

#include <array>
#include <string>
#include <vector>

class OoCombinedFactorsEntry : public OoBaseFactorsEntry {
 public:
  static constexpr int kFirstRange = 3234;

  OoCombinedFactorsEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);

  void OnDesignKindChanged(int oldStudyType, int oldDesignType) override;
  bool Validate(OoControlLinks& links, int what) override;

  // The range text of the kinds in header order (first group, second
  // group, numeric, categoric).
  const std::string& GetRangeText(int slot) const { return m_ranges[static_cast<std::size_t>(slot)]; }

 protected:
  int ChooseHeaderTemplate() const override;
  void BindHeader() override;
  void FillHeader() override;
  bool StoreCount(int controlId) override;

 private:
  std::array<std::string, 4> m_ranges;
  std::array<std::string, 4> m_items;
  std::array<int, 4> m_indexes{-1, -1, -1, -1};
  std::array<std::vector<int>, 4> m_choices;
};
