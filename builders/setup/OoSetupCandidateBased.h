#pragma once
// The candidate-based builders: optimal (custom) and user-defined designs of
// the factorial, response-surface and mixture studies. They keep no design
// tables of their own. From the factors and their settings record they make
// the build context's candidate data and a default design model; the
// algorithm and candidate pages of the design-build window edit that data;
// at build time the optimal builders hand it to the optimal search
// (RunOptimalBuild), the user-defined builders copy the candidate points the
// user selected into the runs.
//
//   OoSetupCandidateBased          this file: pages, settings, candidate data
//     OoSetupOptimal               OoSetupOptimal.h: FAC, RSM, Mix
//     OoSetupUserDefined           OoSetupUserDefined.h: RSM, Mix
//
// The settings record lives as long as the builder; the candidate data is
// made with a pointer to it, and the context's settings pointer names it
// while the algorithm pages are shown. The candidate data belongs to the
// build context: UpdateDerived makes it when the context has none, page 0
// deletes it, and the build driver hands it back through SetCandidateData
// before every build.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"
#include "optimal/candidates/OoCandidateCounts.h"

#include <string>
#include <vector>

class AlgCandidateData;
class OoFactorInfo;
class OoUserModel;

class OoSetupCandidateBased : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page buttons: edit the constraints of the process factors, of the
  // second mixture and of the mixture.
  static constexpr int kControlEditProcessConstraints = 700;
  static constexpr int kControlEditSecondMixtureConstraints = 721;
  static constexpr int kControlEditMixtureConstraints = 723;
  // Entry dialogs of the response-surface and mixture builders.
  static constexpr int kNumericEntryDialog = 5203;
  static constexpr int kMixtureEntryDialog = 5304;
  // Page 0 gives unset counts (-1) and counts above 1000 this default.
  static constexpr int kDefaultPointCount = 5;
  static constexpr int kMaxPointCount = 1000;

  ~OoSetupCandidateBased() override;

  // ------------------------------------------------------------ builder interface
  // The algorithm pages work on the settings record through the context.
  void BindControls(OoInterface& page) override;
  // Buttons 700, 721 and 723 edit the constraints of the process factors,
  // the second mixture and the mixture; always true.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  // Makes the context's candidate data and default design model when the
  // context has no candidate data, then recomputes the candidates.
  void UpdateDerived() override;
  // Page 0 deletes the candidate data and normalizes the point counts; page 1
  // points the context at the settings record.
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  // The family's own keys, then the record's loader or saver.
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return mStudyType != kStudyMixture; }
  bool AllFactorsCategoric() const override { return false; }
  // The candidates hold the categoric factors: the driver crosses nothing.
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return mStudyType == kStudyFactorial; }
  bool RandomizesRuns() const override { return true; }
  // Page 1: the centre points of the candidate settings must pass the
  // run-count check (refused: the centre points become 0 and the page stays).
  bool HasNextPage(int page) override;
  int GetBlockCount() const override { return mBlockCount; }
  // The planned run count: 1 unless a family says otherwise.
  int GetCountA(bool splitPlot) const override;
  // Keeps the data (not owned); false, and no build, when there is none or
  // its model has no term.
  bool SetCandidateData(AlgCandidateData* data) override;

  // ------------------------------------------------------------ the family's own
  virtual void BuildFromCandidates(OoDesign& design) = 0;
  OoCandidateCounts& GetSettings() { return mSettings; }
  const OoCandidateCounts& GetSettings() const { return mSettings; }
  AlgCandidateData* GetCandidateData() const { return mCandidateData; }
  int GetAnalysisKind() const { return mAnalysisKind; }
  bool UsesPointExchange() const { return mPointExchange; }

 protected:
  // The settings record as the family starts it: counts unset, the context's
  // model orders, both searches (point exchange off in the factorial study),
  // I (D in the factorial study), balance off with its value 0.3.
  OoSetupCandidateBased(OoBuildContext* context, std::int32_t studyType, std::int32_t designType, bool splitPlot,
                        int entryDialog);

  // Page 0 of the factorial and response-surface optimal builders: at least
  // one numeric or categoric factor, else message 113 and false.
  bool CheckProcessOrCategoricFactors() const;
  // The run-count check of the centre points on page 1.
  bool CheckCandidateCenterPoints();
  // The candidate data's constraints with every mixture component's bounds
  // appended go to the design, which recodes them.
  void ApplyConstraints(OoDesign& design);
  // Message 164 for the design type's name and the failure's text, shown as
  // an error; the candidate data is forgotten and the design loses the runs
  // written so far, so that the build counts as failed.
  void ReportBuildFailure(OoDesign& design, const std::string& typeName, const std::string& text);
  // A build the user cancelled: nothing is said, and the design loses any
  // runs written, so that the build counts as not made; the candidate data
  // stays for the next Finish.
  static void DropCancelledBuild(OoDesign& design);

  // The concrete builders' keys. Process builders (factorial and response
  // surface): ProcessModelOrder and BlockCount (the design's block count);
  // saved with NumFacCount (withNumericCount) and CatFacCount. Mixture
  // builders: MixModelOrder (index 0) and BlockCount; saved with MixFacCount,
  // and BlockCount only with candidate data.
  void LoadProcessKeys(const OoDesignDictionary& dictionary);
  void SaveProcessKeys(OoDesignDictionary& dictionary, bool withNumericCount) const;
  void LoadMixtureKeys(const OoDesignDictionary& dictionary);
  void SaveMixtureKeys(OoDesignDictionary& dictionary) const;

  // Fields, in order.
  int mEntryDialog = 0;
  int mCurrentPage = 0;
  int mBlockCount = 1;
  int mAnalysisKind = -1;
  AlgCandidateData* mCandidateData = nullptr;
  OoCandidateCounts mSettings;
  OoUserModel* mModel = nullptr;
  bool mPointExchange = false;

  // The context's candidate data made from the design's factors (the
  // default design model too when the context has none), handed the
  // settings record, and its candidates computed.
  void MakeCandidateData(OoDesign& design, const std::vector<OoFactorInfo>& factors, bool anyHeld);
  void MakeDefaultDesignModel(const OoDesign& design, const std::vector<OoFactorInfo>& factors);
};
