#pragma once
// A test-only design family that builds a 2^k factorial over the numeric
// factors of the design it holds, followed by centre points; the tests set
// its identity and the flags the build driver reads.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/driver/OoDesignBuilder.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"

#include <memory>

namespace buildertest {

class FactorialFamily : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  FactorialFamily(OoBuildContext* context, int study, int design)
      : DesignBuilderInterface(context, study, design, true) {
    mMinFactorCount = 1;
    mMaxFactorCount = 12;
    mMaxCategoricFactorCount = 10;
  }

  void BindControls(OoInterface&) override {}
  void UpdateDerived() override {}
  void OnPageChange(int page, OoBuildContext&) override { lastPage = page; }
  PageIds GetPageIds(int) const override { return {1, 2}; }
  void LoadSettings(const OoDesignDictionary&) override {}
  void SaveSettings(OoDesignDictionary&) const override { ++saveCount; }

  // 2^k runs at +-1 (factor f alternating every 2^f rows) and the centre
  // points at 0; the runs spread over the builder's blocks in turn.
  void Build() override {
    ++buildCount;
    if (makesNoRuns) return;
    int k = 0;
    for (int f = 0; f < GetFactorCount(); ++f)
      if (!IsFactorCategoric(f)) ++k;
    const int corners = 1 << k;
    SetRunCount(corners + centerPoints);
    for (int row = 0; row < corners + centerPoints; ++row) {
      int bit = 0;
      for (int f = 0; f < GetFactorCount(); ++f) {
        if (IsFactorCategoric(f)) {
          SetFactorValue(f, row, 0.0);
          continue;
        }
        SetFactorValue(f, row, row >= corners ? 0.0 : ((row >> bit) & 1) ? 1.0 : -1.0);
        ++bit;
      }
      if (blocks > 1)
        SetRunBlock(row, row % blocks);
      else
        SetRunBlock(row, 0);
    }
  }

  bool SetCandidateData(AlgCandidateData* data) override {
    ++candidateCalls;
    candidateSeen = data;
    return acceptsCandidates;
  }

  bool CrossesCategoricFactors() const override { return crosses; }
  bool AcceptsCategoricFactors() const override { return true; }
  bool AllFactorsCategoric() const override { return allCategoric; }
  bool KeepsBuiltDesign() const override { return keepsBuilt; }
  bool RandomizesRuns() const override { return randomizes; }
  int GetBlockCount() const override { return blocks; }
  int GetGroupCount() const override { return groups; }
  int MapRun(int run, int) const override { return run; }

  int centerPoints = 3;
  int blocks = 1;
  int groups = 0;
  bool crosses = true;
  bool allCategoric = false;
  bool keepsBuilt = false;
  bool randomizes = true;
  bool makesNoRuns = false;
  bool acceptsCandidates = true;
  int buildCount = 0;
  int candidateCalls = 0;
  AlgCandidateData* candidateSeen = nullptr;
  mutable int saveCount = 0;
  int lastPage = -1;
};

// Adds a factorial family to the context and makes it the current builder;
// the context's study and design type follow it.
inline FactorialFamily& UseFactorialFamily(OoBuildContext& context, int study, int design) {
  auto family = std::make_unique<FactorialFamily>(&context, study, design);
  auto& added = static_cast<FactorialFamily&>(context.AddBuilder(std::move(family)));
  context.SetCurrentBuilder(&added);
  context.studyType = study;
  context.designType = design;
  return added;
}

}  // namespace buildertest
