#pragma once
// AddBlocksSetup: the choices of the run sheet's Add Blocks command: the
// total number of blocks (from the smallest to the largest the caller
// offers), how the center points are distributed, and the design model the
// blocks are added for, which "Edit model..." edits on a working copy of the
// design. The caller's design is never changed; on OK the command copies the
// working model into the design's model.
//
// Dialog 5312, or 5349 (no distribution, no runs-per-block text) when the
// design has hard-to-change factors.
#include "model/functions/OoUserModel.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <memory>
#include <string>

class OoAnalysisTraits;
class OoDesign;
class OoModelSpace;

inline constexpr int kBlocksDialog = 5312;
inline constexpr int kBlocksDialogHardToChange = 5349;
inline constexpr int kBlocksRunsPerBlock = 5314;
inline constexpr int kBlocksTotalChoice = 5316;
inline constexpr int kBlocksEditModel = 5318;
inline constexpr int kBlocksNote = 5319;
inline constexpr int kBlocksDistributeDOptimal = 5371;
inline constexpr int kBlocksDistributeEvenly = 5372;
// The model editor's frame.
inline constexpr int kBlocksModelHelp = 5365;
inline constexpr const char* kBlocksModelTitle = "Base model for design";

class AddBlocksSetup : public OoSmartObject {
 public:
  // smallest, largest: the block totals offered; runCount, distinctCount:
  // the runs and the runs less their replicated copies; model: the design's
  // model the working model starts from.
  AddBlocksSetup(int smallest, int largest, int runCount, int distinctCount, const OoUserModel& model,
                 const OoDesign& design);
  virtual ~AddBlocksSetup();

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // ---------------------------------------------------------------- results
  int GetTotalBlocks() const { return m_totalBlocks; }
  // 5371 (D-optimally) or 5372 (evenly); always 5371 in dialog 5349.
  int GetDistribution() const;
  const OoUserModel& GetWorkingModel() const { return m_workingModel; }
  int GetRunsPerBlock() const { return m_runsPerBlock; }
  int GetLeftoverRuns() const { return m_leftover; }

  // ---------------------------------------------------------------- shown values
  const std::string& GetNote() const { return m_note; }
  const std::string& GetChoices() const { return m_choices; }
  const std::string& GetRunsPerBlockText() const { return m_runsPerBlockText; }
  // 1 when a model editor is installed.
  int GetEditModelEnabled() const { return m_editEnabled; }
  // The choice position (0: the smallest total).
  void SetChoicePosition(int position) { m_choicePosition = position; }
  const OoDesign& GetWorkingDesign() const { return *m_workingDesign; }
  // The model editor page that suits the working design.
  int GetModelEditPage() const;

 private:
  void UpdateTotals();
  bool EditModel();

  int m_smallest;
  int m_largest;
  int m_runCount;
  int m_distinctCount;
  std::string m_note;
  int m_choicePosition = 0;
  std::string m_choices;
  std::string m_runsPerBlockText;
  int m_editButton = 0;
  int m_editEnabled = 0;
  int m_distribution = kBlocksDistributeDOptimal;
  int m_totalBlocks = 0;
  int m_runsPerBlock = 0;
  int m_leftover = 0;
  OoUserModel m_workingModel;
  std::unique_ptr<OoDesign> m_workingDesign;
  std::unique_ptr<OoModelSpace> m_space;
};

// The model editor page that suits the design: without mixture components
// 5373 when every factor is categoric, else 1720; with mixture components and
// process factors 5282 without mixture groups, 1744 when every group is an
// equality group, else 5293; with mixture components alone 1721, 1743 and
// 1729 in the same three cases. The Blocks dialog and the design view's Edit
// Design Model both choose their page here.
int ModelEditPageFor(const OoDesign& design);
// New traits of the model kind a design's base model is edited in (3 for the
// factorial study, 2 with mixture components, else 1), made from the
// design's traits (or over the design when it has none).
std::unique_ptr<OoAnalysisTraits> MakeModelEditTraits(const OoDesign& design);

// "%d  (%d leftover)" (two blanks) of runs / blocks and runs % blocks, or
// "%d" alone when the runs divide evenly; empty for no blocks.
std::string FormatRunsPerBlock(int runCount, int totalBlocks);
