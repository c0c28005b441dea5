#pragma once
// The optimal (custom) builders: the candidate data goes to the optimal
// search, which writes the runs, their blocks, groups and point types.
//   OoSetupOptimalFAC  factorial study; every factor is categoric (the
//                      candidates cross the factor levels); D, no point
//                      exchange; a built design stays built
//   OoSetupOptimalRSM  response-surface study, categoric factors accepted
//   OoSetupOptimalMix  mixture study; no categoric balance
// The factorial and response-surface builders also come in a split-plot form
// (the factory's flag: "Split-Plot " prefix, split-plot kind 1).
#include "builders/setup/OoSetupCandidateBased.h"

#include <memory>

struct BuilderCatalogRow;

class OoSetupOptimal : public OoSetupCandidateBased {
 public:
  // The model becomes the design's, the constraints (with the components'
  // bounds) go to the design, the block count follows the candidate data,
  // then RunOptimalBuild. A failure of the search shows message 164 with
  // "Optimal"; the build then counts as failed and the candidate data is
  // forgotten until the driver hands it back.
  void BuildFromCandidates(OoDesign& design) override;
  // 1 for the mixture and factorial studies, else the candidate total (1
  // without candidate data).
  int GetCountA(bool splitPlot) const override;

 protected:
  using OoSetupCandidateBased::OoSetupCandidateBased;
};

class OoSetupOptimalFAC : public OoSetupOptimal {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  OoSetupOptimalFAC(OoBuildContext* context, bool splitPlot);

  void Build() override;
  std::string GetDesignDescription() const override;
  bool AllFactorsCategoric() const override { return true; }
  // Page 0 needs a numeric or categoric factor (message 113); no centre
  // points are checked.
  bool HasNextPage(int page) override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
};

class OoSetupOptimalRSM : public OoSetupOptimal {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  OoSetupOptimalRSM(OoBuildContext* context, bool splitPlot);

  void Build() override;
  std::string GetDesignDescription() const override;
  // Page 0 needs a numeric or categoric factor (message 113); page 1 checks
  // the centre points.
  bool HasNextPage(int page) override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
};

class OoSetupOptimalMix : public OoSetupOptimal {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupOptimalMix(OoBuildContext* context);

  void Build() override;
  std::string GetDesignDescription() const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
};
