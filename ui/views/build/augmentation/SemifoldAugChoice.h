#pragma once
// SemifoldAugChoice: the semifold of a factorial ("Semifold", template
// 5311): the factor to fold on (1741) and the factor and level whose runs
// are folded (1742: A-, A+, B-, B+, ...). RunSemifoldAugmentation shows it
// and adds the folded runs; FinishFoldAugmentation then keeps the design
// model's terms that the runs can still estimate and asks whether to go to
// the design evaluation (message 159).
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class OoDesign;

inline constexpr int kSemifoldTemplate = 5311;
inline constexpr int kSemifoldLetters = 1740;
inline constexpr int kSemifoldFoldList = 1741;
inline constexpr int kSemifoldLevelList = 1742;

class SemifoldAugChoice : public OoSmartObject {
 public:
  explicit SemifoldAugChoice(const OoDesign& design);

  // 1741 and 1742 set the factors; OK needs both (message 213) and asks
  // message 214 when they are the same factor.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  int foldFactor = -1;
  int retainedFactor = -1;
  int retainedLevel = -1;
  std::string letters;
  std::string foldList;
  std::string levelList;
  int foldSelection = -1;
  int levelSelection = -1;
};

// The dialog, then the folded runs; true after OK.
bool RunSemifoldAugmentation(OoDesign& design);
// After a fold: the design model of the design's traits less its aliased
// terms becomes the design's model when it has more terms; then message
// 159: 2 when the user goes to the design evaluation, else 1.
int FinishFoldAugmentation(OoDesign& design);
