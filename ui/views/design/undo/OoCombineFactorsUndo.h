#pragma once
// OoCombineFactorsUndo: mixture components combined into one on the run
// sheet. It always keeps the target's index before and after the combination
// (one less for every source before it), the source indices (the target
// among them, ascending), the design's constraints and mixture groups as they
// were before (a combination rewrites the groups' component lists);
// made with the flag off it also copies the sources (definitions and run
// values). With the flag off applying it splits the combined component back
// into the kept sources and constraints; with the flag on it combines them
// again. Afterwards the target's column is selected over every row.
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignLayout;
class OoFactor;

class OoCombineFactorsUndo : public OoUndo {
 public:
  // target: the target's index before the combination.
  OoCombineFactorsUndo(std::string description, OoDesignLayout* grid, int target, std::vector<int> sources,
                       std::vector<OoConstraint> constraints, std::vector<OoMixtureGroup> groups, int isRedo);
  ~OoCombineFactorsUndo() override;

  // Base, fixed part, the copies as the factor records count them, 4 bytes a
  // reserved source index, and per constraint its fixed size and 8 bytes a
  // reserved coefficient.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  int GetTarget() const { return m_target; }
  int GetTargetAfter() const { return m_targetAfter; }
  const std::vector<int>& GetSources() const { return m_sources; }
  const std::vector<OoFactor>& GetSaved() const { return m_saved; }
  const std::vector<OoConstraint>& GetConstraints() const { return m_constraints; }
  const std::vector<OoMixtureGroup>& GetMixtureGroups() const { return m_groups; }

 private:
  OoRunSheetGridRef m_grid;
  int m_target = 0;
  int m_targetAfter = 0;
  std::vector<int> m_sources;
  std::vector<OoConstraint> m_constraints;
  std::vector<OoMixtureGroup> m_groups;
  std::vector<OoFactor> m_saved;
};
