#pragma once
// OoSetupDummyRSM: a response-surface design for data that exist already
// (OoSetupHistoricalData): every numeric factor value missing. Nothing is
// generated: the work lies in the checks of the row count and of ranges left
// at their defaults.
#include "builders/setup/OoSetupHistoricalData.h"

#include <memory>
#include <string>

struct BuilderCatalogRow;

class OoSetupDummyRSM : public OoSetupHistoricalData {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupDummyRSM(OoBuildContext* context);
  ~OoSetupDummyRSM() override;

  // ------------------------------------------------------------ builder interface
  std::string GetDesignDescription() const override;
  // Page 0 clears the model caches; the responses page copies the active
  // constraints.
  void OnPageChange(int page, OoBuildContext& context) override;
  // 0 the factors; the categoric factors when there are any; the responses;
  // the end.
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return true; }

 protected:
  // The quadratic model over the numeric factors, then the categoric ones;
  // the numeric values missing.
  void SetModelAndMissingValues() override;

 private:
  // The page index with the categoric page counted when there is none.
  int ShiftedPage(int page) const;
  int CategoricCount() const;
};
