#pragma once
// FactorialAugChoice: the choice of how to augment a factorial design
// ("Factorial Design Augmentation", template 5222): the methods the design
// allows in the drop list 1001 and three lines about the chosen one (1000,
// 1002, 1003). ChooseAugmentationDialog, the window form of the build
// framework's augmentation chooser, asks it and carries the choice out.
#include "foundation/values/OoZRArray.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class OoDesign;
struct OoCandidateCounts;

inline constexpr int kFactorialAugTemplate = 5222;
inline constexpr int kAugmentMethodList = 1001;
inline constexpr int kAugmentFirstLine = 1000;
inline constexpr int kAugmentSecondLine = 1002;
inline constexpr int kAugmentThirdLine = 1003;

// Augmentation methods.
enum EAugmentMethod : int {
  kAugmentCentralComposite = 0,
  kAugmentRsmOptimal = 1,
  kAugmentFoldover = 2,
  kAugmentFactorialOptimal = 3,
  kAugmentSemifold = 4,
};

// The name of a method in the list.
const char* AugmentMethodName(int method);

// What the list offers: kind 1 definitive screening, 4 minimum-run
// resolution IV, 3 Plackett-Burman, else a regular factorial's resolution
// (-1 blocked without a resolution, 0 a full factorial or any other design).
OoSortableArray<int> OfferedAugmentMethods(bool hasCategoric, bool multiLevelCategoric, bool allCategoric,
                                           bool largeModel, int kind, int factorCount, int categoricCount);
// The kind of the design for the list.
int AugmentDesignKind(const OoDesign& design);

class FactorialAugChoice : public OoSmartObject {
 public:
  FactorialAugChoice(bool hasCategoric, bool multiLevelCategoric, bool allCategoric, bool largeModel, int kind,
                     int factorCount, int categoricCount);

  // The method of the chosen entry and its three lines.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // The method of the chosen entry and its lines.
  void ShowChosenMethod();

  int method = kAugmentFoldover;
  std::string lines[3];
  OoSortableArray<int> offered;
  int selected = 0;
  std::string listText;
};

// The foldover ("Foldover factors", page and help 1722): the factors chosen
// in the model editor (all of them at first) are folded in a copy of every
// usable run in a new block; true after OK.
bool RunFoldoverAugmentation(OoDesign& design);

// Augments a factorial design: the direct route to the factorial optimal
// setup (hard-to-change factors, or categoric factors only, one with more
// than two levels), else the method the user picks. 0 nothing was added, 1
// added, 2 added and the design evaluation asked for. A categoric level left
// without a used run stops it (message 186), a design that allows no method
// too (message 97).
int ChooseAugmentationDialog(OoDesign& design, OoCandidateCounts& counts);
