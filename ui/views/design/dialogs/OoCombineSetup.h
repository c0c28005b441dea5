#pragma once
// OoCombineSetup: the choices of the run sheet's Combine Components command:
// the source components (several, from one mixture) and the one among them
// they are combined into. The list shows the mixture of the clicked
// component; the indices handed back are the design's. OK checks the choice
// (messages 77, 78, 79, 202, 203, 204); nothing in the design changes until
// the combine operation calls RekeyGraphSettings just before it combines.
#include "foundation/values/OoMixtureGroup.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>
#include <vector>

class OoDesign;

inline constexpr int kCombineDialog = 5246;
inline constexpr int kCombineSources = 101;
inline constexpr int kCombineDestination = 102;

class OoCombineSetup : public OoSmartObject {
 public:
  // sources: emptied here, filled with the chosen components' indices (list
  // order); destination: the clicked component in, the chosen one out.
  // Both must outlive the object, as must the design.
  OoCombineSetup(std::vector<int>& sources, int& destination, OoDesign& design);

  // 101: the sources follow the selected labels (false when one is not a
  // label). 1: the destination follows the chosen position, then the checks.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // Keeps the design's graph settings with their factors across the
  // combination: each source leaves, then the combined component comes in at
  // its index after the sources before it have gone.
  void RekeyGraphSettings() const;

  // ---------------------------------------------------------------- shown values
  int GetFirstListed() const { return m_first; }
  int GetEndListed() const { return m_end; }
  const std::string& GetLabels() const { return m_labels; }
  const std::string& GetSelectedLabels() const { return m_selected; }
  void SetSelectedLabels(const std::string& labels) { m_selected = labels; }
  int GetDestinationPosition() const { return m_position; }
  void SetDestinationPosition(int position) { m_position = position; }

 private:
  bool CheckChoice();
  bool IsSource(int component) const;

  std::vector<int>& m_sources;
  int& m_destination;
  OoDesign& m_design;
  int m_first = 0;
  int m_end = 0;
  std::vector<std::string> m_labelList;
  std::string m_labels;
  std::string m_selected;
  int m_position = 0;
  std::vector<bool> m_held;
  std::vector<OoMixtureGroup> m_groups;
};
