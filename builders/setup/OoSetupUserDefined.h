#pragma once
// The user-defined builders: the candidate points the user selected become
// the runs, spread over the blocks by the block assignment of optimal
// designs.
//   OoSetupUserDefinedRSM  response-surface study, 1 to 10 factors
//   OoSetupUserDefinedMix  mixture study, 2 to 24 components
#include "builders/setup/OoSetupCandidateBased.h"

#include <memory>

struct BuilderCatalogRow;

class OoSetupUserDefined : public OoSetupCandidateBased {
 public:
  // Design type 14, the candidate data's model, reference point and mixture
  // groups; one run per selected point; blocks from the block assignment when
  // there are several (a failure shows message 164 with "User Defined" and
  // the build counts as failed); then the constraints with the components'
  // bounds and the runs' point types.
  void BuildFromCandidates(OoDesign& design) override;
  // 1 for the mixture study, else the candidate total (1 without candidate
  // data).
  int GetCountA(bool splitPlot) const override;

 protected:
  using OoSetupCandidateBased::OoSetupCandidateBased;
};

class OoSetupUserDefinedRSM : public OoSetupUserDefined {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupUserDefinedRSM(OoBuildContext* context);

  void Build() override;
  std::string GetDesignDescription() const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
};

class OoSetupUserDefinedMix : public OoSetupUserDefined {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupUserDefinedMix(OoBuildContext* context);

  void Build() override;
  std::string GetDesignDescription() const override;
  // MixFacCount sets the context's factor count, then the mixture keys.
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
};
