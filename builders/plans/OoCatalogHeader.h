#pragma once
// OoCatalogHeader: a group heading of the design wizard's list of families
// ("Randomized", "Split-Plot", "Supersaturated"). It builds nothing; it
// carries the group's help text.
#include "builders/driver/DesignBuilderInterface.h"

#include <string>

class OoCatalogHeader : public DesignBuilderInterface {
 public:
  // Design type 0, construction flag true; the title becomes the catalogue
  // name and the group kind (0 Randomized, 1 Split-Plot, 2 Supersaturated)
  // the split-plot kind.
  OoCatalogHeader(OoBuildContext* context, std::int32_t studyType, const std::string& title, std::int32_t groupKind);
  ~OoCatalogHeader() override;

  void BindControls(OoInterface& page) override;
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override;
  // A header is never built: a script naming a design type that only a
  // header carries gets message 97 "Unrecognized design type." in its log;
  // otherwise nothing happens and the design stays empty.
  void Build() override;
  // The group's help text; empty for an unknown group.
  std::string GetDesignDescription() const override;
  void OnPageChange(int page, OoBuildContext& context) override;
  // {0, 5425} for every page.
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool HasNextPage(int page) override;
  bool IsCatalogHeader() const override;
};
