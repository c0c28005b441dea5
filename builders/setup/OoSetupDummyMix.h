#pragma once
// OoSetupDummyMix: an empty mixture design for historical data
// (OoSetupHistoricalData): every component value missing, with the linear
// mixture model, the component bounds among the constraints and the
// reference point of the constrained region.
#include "builders/setup/OoSetupHistoricalData.h"

#include <memory>
#include <string>

struct BuilderCatalogRow;

class OoSetupDummyMix : public OoSetupHistoricalData {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupDummyMix(OoBuildContext* context);
  ~OoSetupDummyMix() override;

  // ------------------------------------------------------------ builder interface
  std::string GetDesignDescription() const override;
  // Page 0 clears the model caches; page 1 copies the active constraints.
  void OnPageChange(int page, OoBuildContext& context) override;
  // 0 the components; 1 the responses; the end.
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return false; }

 protected:
  // The linear mixture model (a component whose limits are equal is fixed);
  // every component value missing.
  void SetModelAndMissingValues() override;
  // The copied constraints with each component's bounds, the totals, the
  // point types and the reference point.
  void SetConstraints() override;
};
