/*
 * Moves the analysis settings between the math table, this page's fields and the controls of its
 * template. LoadValues fills the fields, DefineLinks binds them to control ids, Validate follows
 * clicks and checks ranges, and StoreValues writes the fields back and saves the table. The
 * threshold groups are handled by index, so the order in Group, in the key and fallback arrays and
 * in FirstRadioOf must agree. Each SS type is held twice, as a type and as a button id, and the
 * type is what gets stored.
 */
#include "ui/shell/preferences/OoEditMathPrefs.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <cstddef>

namespace {

// The table entry of each threshold group, in group order.
constexpr std::array<std::size_t, OoEditMathPrefs::kGroupCount> kThresholdKeys = {
    OoMathPrefs::kPowerSignificanceThreshold, OoMathPrefs::kSignificanceThreshold, OoMathPrefs::kAlphaStepwise,
    OoMathPrefs::kToleranceLevel};
// What replaces a stored threshold outside the checked range.
constexpr std::array<double, OoEditMathPrefs::kGroupCount> kThresholdFallbacks = {0.05, 0.05, 0.1, 0.99};
// The buttons Defaults selects: the fixed button of the default value.
constexpr int kTypeIIOffset = 1;
constexpr int kTypeIIIOffset = 2;

// Check boxes and "enab" properties are linked to int fields, so a bool becomes 0 or 1 before it
// is assigned to one.
int Flag(bool on) { return on ? 1 : 0; }

// The SS type's button (Type I, II, III from the group's first id); 0 for a
// type outside 1 to 3.
int SSTypeRadio(int firstRadio, int type) { return type >= 1 && type <= 3 ? firstRadio + type - 1 : 0; }

// The coded maximum's check: [2, 3.37e38]. An empty entry becomes 2 (35), a
// value above the single-precision limit that limit (276), one below 2 the 2
// (59). The toolkit's real check would turn the first two into 1, which the
// table's own range refuses.
bool CheckCodedMaximum(OoControlLinks& links, double& value) {
  // A missing entry is left to the range check below, and the strict comparison lets the limit
  // itself through.
  if (!IsMissing(value) && value > kOpenUpperBound) {
    // Kept for the message, because value is overwritten before the message is queued.
    const double old = value;
    value = kOpenUpperBound;
    links.WriteControls(-1);
    QueueMessage(kMsgValueTooLarge, old, kOpenUpperBound);
    ShowQueuedError();
    // False although the value now fits: on the full check (what 1) this makes Validate refuse, so
    // the replaced entry is not accepted unseen.
    return false;
  }
  return CheckRealInRange(links, value, kCodedMaximumLow, kOpenUpperBound);
}

}  // namespace

// LoadValues is virtual, but called from this constructor it runs this class's version, even when
// the object belongs to a derived class.
OoEditMathPrefs::OoEditMathPrefs() : OoPreferencePage("Analysis", kMathPageTemplate) { LoadValues(); }

int OoEditMathPrefs::FirstRadioOf(Group group) {
  constexpr std::array<int, kGroupCount> firsts = {kMathPowerFirstRadio, kMathSignificanceFirstRadio,
                                                   kMathStepwiseFirstRadio, kMathToleranceFirstRadio};
  // The group is a plain index: kStepwise is 2 and gives 1230. kGroupCount is not a valid
  // argument, as it would read past the end.
  return firsts[static_cast<std::size_t>(group)];
}

// The values stand in button order, so entry i belongs to the id first + i. A click and the match
// in SelectThresholdButton use the same literals, which is what lets an exact comparison of
// doubles find a clicked value again.
std::array<double, 3> OoEditMathPrefs::FixedValuesOf(Group group) {
  if (group == kTolerance) return {0.90, 0.95, 0.99};
  return {0.1, 0.05, 0.01};
}

void OoEditMathPrefs::SelectThresholdButton(Group group) {
  OoThresholdChoice& choice = thresholds[static_cast<std::size_t>(group)];
  const int first = FirstRadioOf(group);
  const std::array<double, 3> fixed = FixedValuesOf(group);
  // "&Other" is assumed first and a match replaces it. In the significance group 0.05 matches at i
  // = 1 and gives 1221 with the edit closed; 0.07 matches nothing, so 1223 stays and the edit
  // opens.
  choice.radio = first + kThresholdOtherOffset;
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    if (choice.value == fixed[i]) choice.radio = first + static_cast<int>(i);
  }
  choice.editEnabled = Flag(choice.radio == first + kThresholdOtherOffset);
}

void OoEditMathPrefs::LoadValues() {
  OoMathPrefs& math = GetMathPrefs();
  math.Load();
  codedMaximum = math.GetDouble(OoMathPrefs::kCodedMaximum);
  for (int g = 0; g < kGroupCount; ++g) {
    const auto index = static_cast<std::size_t>(g);
    double value = math.GetDouble(kThresholdKeys[index]);
    // Written as a negated "inside" test so that a NaN, for which both comparisons are false, also
    // takes the fallback. The replacement goes into the field; the table keeps its own value until
    // StoreValues runs.
    if (!(value >= kThresholdLow && value <= kThresholdHigh)) value = kThresholdFallbacks[index];
    thresholds[index].value = value;
    SelectThresholdButton(static_cast<Group>(g));
  }
  categoricSSType = math.GetInt(OoMathPrefs::kCategoricSSType);
  numericSSType = math.GetInt(OoMathPrefs::kNumericSSType);
  // A stored type such as 5 gives button 0 here but stays in its field, so applying the page
  // without a click on a type writes the 5 back.
  categoricRadio = SSTypeRadio(kMathCategoricTypeIRadio, categoricSSType);
  numericRadio = SSTypeRadio(kMathNumericTypeIRadio, numericSSType);
  precision = math.GetInt(OoMathPrefs::kMLStopThreshold);
  maxIterations = math.GetInt(OoMathPrefs::kMLMaxIterations);
  infoMatrixRadio = math.GetFlag(OoMathPrefs::kObservedInfoKR) ? kMathObservedRadio : kMathExpectedRadio;
  useNumericSelection = Flag(math.GetFlag(OoMathPrefs::kUseNumericSelection));
  doHierarchyCheck = Flag(math.GetFlag(OoMathPrefs::kDoHierarchyCheck));
  showPseudoSimEdit = Flag(math.GetFlag(OoMathPrefs::kShowPseudoSimEdit));
}

// Changes the fields alone; the table keeps its values until the page is stored.
void OoEditMathPrefs::SetDefaults() {
  const OoMathPrefs& math = GetMathPrefs();
  codedMaximum = math.GetDefault(OoMathPrefs::kCodedMaximum).ToDouble();
  for (int g = 0; g < kGroupCount; ++g) {
    const auto index = static_cast<std::size_t>(g);
    thresholds[index].value = math.GetDefault(kThresholdKeys[index]).ToDouble();
    SelectThresholdButton(static_cast<Group>(g));
    // Comes after SelectThresholdButton, which sets this flag too; in the other order the edit
    // could be opened again.
    thresholds[index].editEnabled = 0;
  }
  categoricSSType = math.GetDefault(OoMathPrefs::kCategoricSSType).ToInt();
  numericSSType = math.GetDefault(OoMathPrefs::kNumericSSType).ToInt();
  // These buttons are not derived from the types read above: 1250 + 1 = 1251 is Type II and 1253 +
  // 2 = 1255 is Type III. If a default type in the table changes, its offset must change with it.
  categoricRadio = kMathCategoricTypeIRadio + kTypeIIOffset;
  numericRadio = kMathNumericTypeIRadio + kTypeIIIOffset;
  precision = math.GetDefault(OoMathPrefs::kMLStopThreshold).ToInt();
  maxIterations = math.GetDefault(OoMathPrefs::kMLMaxIterations).ToInt();
  infoMatrixRadio =
      math.GetDefault(OoMathPrefs::kObservedInfoKR).ToInt() == 1 ? kMathObservedRadio : kMathExpectedRadio;
  useNumericSelection = Flag(math.GetDefault(OoMathPrefs::kUseNumericSelection).ToInt() != 0);
  doHierarchyCheck = Flag(math.GetDefault(OoMathPrefs::kDoHierarchyCheck).ToInt() != 0);
}

void OoEditMathPrefs::StoreValues() {
  OoMathPrefs& math = GetMathPrefs();
  math.SetValue(OoMathPrefs::kCodedMaximum, OoValue(codedMaximum));
  for (std::size_t i = 0; i < thresholds.size(); ++i) math.SetValue(kThresholdKeys[i], OoValue(thresholds[i].value));
  // The types are written, not the button ids, so Validate has to keep them in step with each
  // click.
  math.SetValue(OoMathPrefs::kCategoricSSType, OoValue(categoricSSType));
  math.SetValue(OoMathPrefs::kNumericSSType, OoValue(numericSSType));
  math.SetValue(OoMathPrefs::kMLStopThreshold, OoValue(precision));
  math.SetValue(OoMathPrefs::kMLMaxIterations, OoValue(maxIterations));
  math.SetValue(OoMathPrefs::kObservedInfoKR, OoValue(Flag(infoMatrixRadio == kMathObservedRadio)));
  math.SetValue(OoMathPrefs::kUseNumericSelection, OoValue(useNumericSelection));
  math.SetValue(OoMathPrefs::kDoHierarchyCheck, OoValue(doHierarchyCheck));
  math.SetValue(OoMathPrefs::kShowPseudoSimEdit, OoValue(showPseudoSimEdit));
  SaveTable(math);
}

void OoEditMathPrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kMathCodedMaximumEdit), OoLink(&codedMaximum)});
  for (int g = 0; g < kGroupCount; ++g) {
    // A reference, not a copy: the links take the addresses of its members, which must be the
    // page's own.
    OoThresholdChoice& choice = thresholds[static_cast<std::size_t>(g)];
    const int first = FirstRadioOf(static_cast<Group>(g));
    // Four buttons share one int that holds the selected id. For the power group they are 1210 to
    // 1213, with the edit at 1214.
    for (int k = 0; k <= kThresholdOtherOffset; ++k) links.Add({OoPropertyKey(first + k), OoLink(&choice.radio)});
    links.Add({OoPropertyKey(first + kThresholdEditOffset), OoLink(&choice.value)});
    links.Add({OoPropertyKey(first + kThresholdEditOffset, "enab"), OoLink(&choice.editEnabled)});
  }
  for (int k = 0; k < 3; ++k) {
    links.Add({OoPropertyKey(kMathCategoricTypeIRadio + k), OoLink(&categoricRadio)});
    links.Add({OoPropertyKey(kMathNumericTypeIRadio + k), OoLink(&numericRadio)});
  }
  // The range first, so that the position fits it.
  links.Add({OoPropertyKey(kMathPrecisionSlider, "mini"), OoLink(&precisionLow)});
  links.Add({OoPropertyKey(kMathPrecisionSlider, "maxi"), OoLink(&precisionHigh)});
  links.Add({OoPropertyKey(kMathPrecisionSlider), OoLink(&precision)});
  links.Add({OoPropertyKey(kMathMaxIterationsEdit), OoLink(&maxIterations)});
  for (const int id : {kMathObservedRadio, kMathExpectedRadio})
    links.Add({OoPropertyKey(id), OoLink(&infoMatrixRadio)});
  links.Add({OoPropertyKey(kMathNumericSelectionCheck), OoLink(&useNumericSelection)});
}

bool OoEditMathPrefs::ThresholdChanged(OoControlLinks& links, Group group, int what) {
  OoThresholdChoice& choice = thresholds[static_cast<std::size_t>(group)];
  const int first = FirstRadioOf(group);
  const std::array<double, 3> fixed = FixedValuesOf(group);
  if (what >= first && what < first + kThresholdOtherOffset) {
    // The distance from the first id is the index: 1242 in the tolerance group gives 2 and so
    // 0.99.
    choice.value = fixed[static_cast<std::size_t>(what - first)];
    choice.editEnabled = 0;
  } else if (what == first + kThresholdOtherOffset) {
    // The value is left alone, so the edit opens on the last one chosen.
    choice.editEnabled = 1;
  } else if (what == first + kThresholdEditOffset || (what == 1 && choice.editEnabled != 0)) {
    // The full check passes over a group whose edit is closed; a change of the edit itself is
    // checked in any case.
    return CheckRealInRange(links, choice.value, kThresholdLow, kThresholdHigh);
  }
  // Ids of other groups and controls end here, which is why Validate can offer each id to every
  // group.
  return true;
}

bool OoEditMathPrefs::Validate(OoControlLinks& links, int what) {
  if (what == 0) {
    precisionLow = kPrecisionSliderLow;
    precisionHigh = kPrecisionSliderHigh;
    return true;
  }
  // 0 and 1 are not control ids but the page's opening and its full check, so neither marks the
  // page as modified.
  if (what > 1) SetModified();
  if (what == kMathDefaultsButton) {
    SetDefaults();
    links.WriteControls(-1);
    return true;
  }
  // The link delivers a button id, and the type is worked out from it here: 1252 - 1250 + 1 = 3.
  if (what >= kMathCategoricTypeIRadio && what < kMathCategoricTypeIRadio + 3)
    categoricSSType = what - kMathCategoricTypeIRadio + 1;
  if (what >= kMathNumericTypeIRadio && what < kMathNumericTypeIRadio + 3)
    numericSSType = what - kMathNumericTypeIRadio + 1;
  bool valid = true;
  // The call stands left of && so that it runs for each group even after one has failed; the other
  // way round, the first failure would cut off the rest.
  for (int g = 0; g < kGroupCount; ++g) valid = ThresholdChanged(links, static_cast<Group>(g), what) && valid;
  if (what == 1 || what == kMathCodedMaximumEdit) valid = CheckCodedMaximum(links, codedMaximum) && valid;
  if (what == 1 || what == kMathMaxIterationsEdit)
    valid = CheckIntInRange(links, maxIterations, kMaxIterationsLow, kMaxIterationsHigh) && valid;
  // A bad entry refuses the full check only; after a single change the answer is true even if the
  // check failed.
  return what != 1 || valid;
}
