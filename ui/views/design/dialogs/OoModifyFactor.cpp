/*
 * Copies one factor's editable values into working fields, checks them while the dialog runs and
 * writes them back to the factor in Apply. Init fills the fields and, for the block, categoric and
 * discrete kinds, builds the level table over the same factor. DefineLinks ties the fields to the
 * controls, so Validate finds the user's input in the fields and passes level counts and contrast
 * choices on to the table and its grid. Pending levels stay in the table until Apply hands them
 * over, while the range is checked in ApplyRange itself.
 */
#include "ui/views/design/dialogs/OoModifyFactor.h"

#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/dialogs/MessageDisplay.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/views/design/dialogs/OoCatEdit.h"
#include "ui/views/design/dialogs/OoCatTable.h"
#include "ui/views/design/dialogs/OoDiscreteNumTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Win32 message box type and answer of the forced-precision question.
constexpr unsigned kYesNoCancelBox = 3;
constexpr int kBoxAnswerYes = 6;

// Widths of the level grid's columns, in pixels.
constexpr int kLevelColumnWidth = 40;
constexpr int kNameColumnWidth = 80;

const char* TitleOfKind(int kind) {
  switch (kind) {
    case kModifyBlockFactor:
      return "Block";
    case kModifyComponent:
      return "Component";
    default:
      return "Factor";
  }
}

// The default takes the numeric kind and any number not listed, so a new kind without a case here
// would open the numeric template.
int TemplateOfKind(int kind) {
  switch (kind) {
    case kModifyBlockFactor:
      return kBlockFactorDialog;
    case kModifyCategoricFactor:
      return kCategoricFactorDialog;
    case kModifyDiscreteFactor:
      return kDiscreteFactorDialog;
    case kModifyComponent:
      return kComponentDialog;
    default:
      return kNumericFactorDialog;
  }
}

// The result is the id of a radio button, which is also the value contrastChoice holds. An unset
// subtype falls to the nominal default, matching the kind ChooseContrasts sets for that button, so
// the two mappings have to change together.
int ContrastChoiceOfSubtype(int subtype) {
  switch (subtype) {
    case kSubtypeNominal:
      return kEditNominalContrasts;
    case kSubtypeOrdinal:
      return kOrdinalDefaultContrasts;
    case kSubtypeOrdinal2:
      return kEditOrdinalContrasts;
    default:
      return kNominalDefaultContrasts;
  }
}

bool IsBlank(const std::string& text) { return Trim(text).empty(); }

void ShowNamedMessage(int id, const std::string& name) {
  QueueMessage(id, name);
  ShowQueuedError();
}

}  // namespace

// Clearing the mark before the early returns keeps a 1 from an earlier format change from
// outliving this one. No and Cancel are alike here: the preference stays on and the mark stays 0,
// while the caller goes on to store its new format.
void AskForcedPrecision(OoDesign& design, const char* question) {
  design.formatMark = 0;
  OoMathPrefs& math = GetMathPrefs();
  if (!math.GetFlag(OoMathPrefs::kForceExponential)) return;
  if (ShowMessageBox(question, kYesNoCancelBox, 0, -1) != kBoxAnswerYes) return;
  math.SetValue(OoMathPrefs::kForceExponential, OoValue(0));
  SaveRememberedOptions(math);
  design.formatMark = 1;
}

OoModifyFactor::OoModifyFactor(std::shared_ptr<OoDesign> design, OoFactor* factor, int index, int kind,
                               bool noResponseData)
    : OoSmartObject(TitleOfKind(kind), TemplateOfKind(kind)),
      m_design(std::move(design)),
      m_factor(factor),
      m_index(index),
      m_kind(kind),
      m_noResponseData(noResponseData) {
  if (kind == kModifyBlockFactor) helpId = kBlockInfoHelpId;
  if (kind == kModifyCategoricFactor) helpId = kCategoricInfoHelpId;
  if (kind == kModifyDiscreteFactor) helpId = kDiscreteFactorDialog;
  Init();
}

OoModifyFactor::~OoModifyFactor() {
  // The grid is a borrowed pointer. One that is still registered here outlives the edit and has to
  // drop its link to it.
  if (m_levelGrid != nullptr) m_levelGrid->ForgetEdit();
}

void OoModifyFactor::Init() {
  // With a null factor the fields keep their defaults and no table is made. Apply returns at once
  // in that case, which is why it can use the tables of its kind without testing them.
  if (m_factor == nullptr) return;
  const OoFactor& f = *m_factor;
  name = f.name;
  units = f.units;
  stdDev = (f.IsCategoric() || IsMissing(f.stdDev)) ? 0.0 : f.stdDev;
  low = f.low;
  high = f.high;
  total = f.mixtureTotal;
  contrastChoice = ContrastChoiceOfSubtype(f.subtype);
  m_appliedChoice = contrastChoice;
  m_contrastsEditable = contrastChoice == kEditNominalContrasts || contrastChoice == kEditOrdinalContrasts ? 1 : 0;
  m_ordinalAllowed = m_kind == kModifyBlockFactor ? 0 : 1;
  // A discrete factor with one stored level opens with max(1, 2) = 2, the number of rows its table
  // starts with, so the untouched count does not trigger a resize. A categoric factor takes the
  // smaller of its two counts: 4 and 3 give 3.
  if (f.IsDiscrete())
    levelCount = std::max(f.levels.Count(), 2);
  else if (f.kind == kFactorCategoric)
    levelCount = std::min(f.levels.Count(), f.GetLevelCount());
  else
    levelCount = 0;
  formatText = f.GetNumberFormat(false).ToText();
  m_formatChoices = OoFormat::ListedFormatItems();
  m_changeClassChoices = HardnessName(0) + "|" + HardnessName(1);
  changeClass = HardnessName(f.changeClass);
  if (m_kind == kModifyBlockFactor || m_kind == kModifyCategoricFactor)
    m_catTable = std::make_shared<OoCatTable>(m_factor, m_kind == kModifyBlockFactor);
  else if (m_kind == kModifyDiscreteFactor)
    m_discreteTable = std::make_shared<OoDiscreteNumTable>(m_factor);
}

std::shared_ptr<OoValueTable> OoModifyFactor::GetLevelTable() const {
  if (m_discreteTable) return m_discreteTable;
  return m_catTable;
}

void OoModifyFactor::DefineLinks(OoControlLinks& links) {
  // The links take the addresses of this object's fields, so it must stay in place while they are
  // in use.
  const int k = m_kind;
  const bool named = k != kModifyBlockFactor;
  const bool numeric = k == kModifyNumericFactor || k == kModifyComponent;
  const bool formatted = k == kModifyNumericFactor || k == kModifyDiscreteFactor || k == kModifyComponent;
  if (named) {
    links.Add({OoPropertyKey(kFactorNameEdit), OoLink(&name)});
    links.Add({OoPropertyKey(kFactorUnitsEdit), OoLink(&units)});
  }
  if (k == kModifyBlockFactor || k == kModifyCategoricFactor || k == kModifyDiscreteFactor)
    links.Add({OoPropertyKey(kFactorLevelCountEdit), OoLink(&levelCount)});
  // The contrast buttons share one int that holds the id of the chosen button, such as 1110 for
  // kEditNominalContrasts. A block factor gets just the two nominal buttons.
  if (k == kModifyBlockFactor || k == kModifyCategoricFactor) {
    links.Add({OoPropertyKey(kNominalDefaultContrasts), OoLink(&contrastChoice)});
    links.Add({OoPropertyKey(kEditNominalContrasts), OoLink(&contrastChoice)});
  }
  if (k == kModifyCategoricFactor) {
    links.Add({OoPropertyKey(kOrdinalDefaultContrasts), OoLink(&contrastChoice)});
    links.Add({OoPropertyKey(kEditOrdinalContrasts), OoLink(&contrastChoice)});
    links.Add({OoPropertyKey(kOrdinalDefaultContrasts, "enab"), OoLink(&m_ordinalAllowed)});
    links.Add({OoPropertyKey(kEditOrdinalContrasts, "enab"), OoLink(&m_ordinalAllowed)});
  }
  if (formatted) {
    links.Add({OoPropertyKey(kFactorFormatCombo, "list"), OoLink(&m_formatChoices)});
    links.Add({OoPropertyKey(kFactorFormatCombo, "stng"), OoLink(&formatText)});
  }
  if (numeric) {
    links.Add({OoPropertyKey(kFactorLowEdit, "form"), OoLink(&formatText)});
    links.Add({OoPropertyKey(kFactorHighEdit, "form"), OoLink(&formatText)});
    links.Add({OoPropertyKey(kFactorLowEdit), OoLink(&low)});
    links.Add({OoPropertyKey(kFactorHighEdit), OoLink(&high)});
  }
  if (k == kModifyComponent) {
    links.Add({OoPropertyKey(kFactorTotalStatic, "form"), OoLink(&formatText)});
    links.Add({OoPropertyKey(kFactorTotalStatic), OoLink(&total)});
  }
  if (formatted) links.Add({OoPropertyKey(kFactorStdDevEdit), OoLink(&stdDev)});
  if (named) {
    links.Add({OoPropertyKey(kFactorChangeClassCombo, "list"), OoLink(&m_changeClassChoices)});
    links.Add({OoPropertyKey(kFactorChangeClassCombo, "stng"), OoLink(&changeClass)});
  }
}

// Callers ask for the grid before they touch the table, so a missing grid throws with the table
// unchanged. RedrawGrid, in contrast, returns quietly without one.
OoCatEdit& OoModifyFactor::RequireGrid(const char* error) const {
  if (m_levelGrid == nullptr) throw std::runtime_error(error);
  return *m_levelGrid;
}

void OoModifyFactor::RedrawGrid() {
  if (m_levelGrid == nullptr) return;
  m_levelGrid->SyncToTable(true, false);
  RedrawNow(*m_levelGrid);
}

bool OoModifyFactor::CheckLevelCount() {
  const bool categoric = m_kind == kModifyBlockFactor || m_kind == kModifyCategoricFactor;
  if (!categoric && m_kind != kModifyDiscreteFactor) return true;
  const std::shared_ptr<OoValueTable> table = GetLevelTable();
  // A count equal to the table's rows passes before the limits are looked at, so an OK without a
  // new count rebuilds nothing and the typed cells stay.
  if (!table || levelCount == table->GetExtent().rows) return true;
  const int least = m_kind == kModifyBlockFactor ? 1 : kMinFactorLevels;
  const int most = m_kind == kModifyBlockFactor ? kMaxBlockCount : kMaxFactorLevels;
  // A count of 1 is accepted for a block factor and refused for the other kinds. The missing value
  // is tested by itself, so an empty count is refused whatever number stands for it.
  if (levelCount == kMissingInt || levelCount < least || levelCount > most) {
    QueueMessage(kMsgValueNotWithinLimits);
    return false;
  }
  if (!categoric) {
    ResizeDiscreteTable();
    return true;
  }
  // An ordinal table over names that are not numbers keeps its rows (205 shown).
  return ResizeCategoricTable();
}

bool OoModifyFactor::CheckUniqueName() {
  if (m_kind == kModifyBlockFactor || !m_design) return true;
  for (int i = 0; i < m_design->GetFactorCount(true); ++i) {
    const OoFactor* other = m_design->GetFactor(i);
    // The factor's own entry is skipped by pointer and by index; otherwise an unchanged name would
    // collide with itself. The comparison below is exact, so "Temp" and "temp" count as different
    // names.
    if (other == m_factor || i == m_index || other == nullptr) continue;
    if (other->name == name) {
      QueueMessage(kMsgDuplicateName, "Factor/Component " + name);
      ShowQueuedError();
      return false;
    }
  }
  return true;
}

// Sets the table's contrast kind and, for the two default choices, rebuilds the rows at their
// present number. The two edit choices leave the rows alone and just mark the contrasts as
// editable.
void OoModifyFactor::ChooseContrasts(int choice) {
  OoCatEdit& grid = RequireGrid("Unknown error creating categoric factor table.");
  OoCatTable& table = *m_catTable;
  const int rows = table.GetRowCount();
  if (choice == kOrdinalDefaultContrasts) {
    m_contrastsEditable = 0;
    // The old kind is kept because the ordinal rebuild may refuse the level names, and a refused
    // table must not stay marked as ordinal.
    const int kind = table.GetContrastKind();
    table.SetContrastKind(kSubtypeOrdinal);
    grid.Controller().HideCursor();
    if (table.RebuildLevels(rows)) {
      m_appliedChoice = choice;
      RedrawGrid();
      return;
    }
    table.SetContrastKind(kind);
    // Changing choice sends control into the next branch; changing contrastChoice moves the radio
    // button back once Validate rewrites the controls.
    choice = contrastChoice = kNominalDefaultContrasts;
  }
  if (choice == kNominalDefaultContrasts) {
    m_contrastsEditable = 0;
    table.SetContrastKind(kSubtypeUnset);
    grid.Controller().HideCursor();
    table.RebuildLevels(rows);
    RedrawGrid();
  } else if (choice == kEditNominalContrasts) {
    m_contrastsEditable = 1;
    table.SetContrastKind(kSubtypeNominal);
  } else if (choice == kEditOrdinalContrasts) {
    m_contrastsEditable = 1;
    table.SetContrastKind(kSubtypeOrdinal2);
  }
  m_appliedChoice = choice;
}

// The argument what is the id of the changed control, or 1 for OK. OK checks the level count
// again, because a count typed just before it may not have reached the table yet.
bool OoModifyFactor::Validate(OoControlLinks& links, int what) {
  if (what == 1 || what == kFactorLevelCountEdit) {
    if (!CheckLevelCount()) {
      // On OK the refusal is shown here; a changed control shows it itself.
      if (what == 1) ShowQueuedError();
      return false;
    }
  }
  if (what == 1 && m_kind != kModifyBlockFactor && !CheckUniqueName()) return false;
  const bool contrastControl = what == kNominalDefaultContrasts || what == kOrdinalDefaultContrasts ||
                               what == kEditNominalContrasts || what == kEditOrdinalContrasts;
  // contrastChoice must equal what, so a notice from a button that is not the chosen one does
  // nothing. m_appliedChoice keeps a repeated click on the same button from rebuilding the levels.
  if (contrastControl && m_catTable && contrastChoice == what && what != m_appliedChoice) {
    ChooseContrasts(what);
    // The choice may have fallen back to the nominal default, so the controls are written again
    // from the fields.
    links.WriteControls(-1);
  }
  return true;
}

bool OoModifyFactor::ResizeCategoricTable() {
  OoCatEdit& grid = RequireGrid("Unknown error creating categoric factor table.");
  grid.Controller().HideCursor();
  OoCatTable& table = *m_catTable;
  // This is a copy, taken before the ids are cleared, so a refused rebuild can put them back.
  const std::vector<int> ids = table.GetRowLevelIds();
  table.ClearRowLevelIds();
  if (!table.RebuildLevels(levelCount)) {
    table.SetRowLevelIds(ids);
    return false;
  }
  grid.SyncToTable(true, false);
  grid.SetLevelColumnWidths(kLevelColumnWidth, kNameColumnWidth);
  RedrawGrid();
  return true;
}

void OoModifyFactor::ResizeDiscreteTable() {
  OoCatEdit& grid = RequireGrid("Unknown error creating discrete factor level table.");
  grid.Controller().HideCursor();
  const int rows = std::max(levelCount, 2);
  // ResizeLevels writes a text into each of these rows, so the table has to be resized first.
  // Going from 3 levels to 5 adds two rows with empty texts.
  m_discreteTable->Resize(1, rows);
  m_discreteTable->ResizeLevels(rows);
  grid.SyncToTable(true, false);
  grid.SetLevelColumnWidths(0, kNameColumnWidth);
  RedrawGrid();
}

void OoModifyFactor::ApplyName() {
  OoFactor& f = *m_factor;
  // A blank name gives the factor the letter of its position in the design. With index -1 there is
  // no such letter and the old name stays.
  if (IsBlank(name)) {
    if (m_index >= 0) f.name = FactorLetterToString(FactorLetterFromIndex(m_index));
  } else if (name != f.name) {
    f.name = name;
  }
  if (units != f.units) f.units = units;
}

void OoModifyFactor::ApplyStdDev() {
  OoFactor& f = *m_factor;
  // A cleared field is stored as 0, and a categoric factor gets 0 whatever the field holds.
  const double value = (f.IsCategoric() || IsMissing(stdDev)) ? 0.0 : stdDev;
  if (IsNearlyEqual(value, f.stdDev)) return;
  f.SetStdDev(value);
  f.SetChangeFlag(3, true);
}

void OoModifyFactor::ApplyChangeClass() {
  OoFactor& f = *m_factor;
  // The field holds the display text made by HardnessName, so it is turned back into a number
  // before the comparison.
  const int chosen = ParseHardness(changeClass);
  if (chosen == f.changeClass) return;
  f.changeClass = chosen;
  if (m_design) m_design->RecordFactorChangeClasses();
}

// A missing, equal or reversed range is refused with a message and leaves the factor's limits as
// they were; the rest of Apply still runs. Equal limits, such as 5 and 5, pass just for a factor
// that is held constant.
void OoModifyFactor::ApplyRange() {
  OoFactor& f = *m_factor;
  if (IsMissing(low)) {
    ShowNamedMessage(kMsgMinimumMissing, f.name);
    return;
  }
  if (IsMissing(high)) {
    ShowNamedMessage(kMsgMaximumMissing, f.name);
    return;
  }
  if (IsNearlyEqual(low, high) && !f.IsHeldConstant()) {
    ShowNamedMessage(kMsgLowEqualsHigh, f.name);
    return;
  }
  if (low > high) {
    ShowNamedMessage(kMsgMinimumNotBelowMaximum, f.name);
    return;
  }
  if (IsNearlyEqual(low, f.low) && IsNearlyEqual(high, f.high)) return;
  // With limits of -1 and 1 actual and coded values coincide, so there is nothing to choose
  // between: the new range is taken without a question and the coded run values stay.
  if (IsNearlyEqual(f.low, -1.0) && IsNearlyEqual(f.high, 1.0)) {
    f.low = low;
    f.high = high;
  } else {
    QueueMessage(kMsgAdjustToCodedLevels, NoResponseDataWarning(m_noResponseData));
    const int answer = AskQueuedMessage(3);
    if (answer == 1) {
      // The coded settings stay: their actual values move with the range.
      f.low = low;
      f.high = high;
    } else if (answer == 0) {
      // The actual settings stay: they are coded again in the new range.
      OoFloatArray& runs = f.RunValues();
      // The actual values must be worked out while the factor still has its old limits. Going from
      // 10..20 to 0..40, a run coded -1 is 10 in actual units; middle and half are both 20, so it
      // is stored as (10 - 20) / 20 = -0.5. Missing runs are not coded again.
      for (double& x : runs) x = f.DefaultToActual(x);
      const double middle = (high + low) / 2.0;
      const double half = (high - low) / 2.0;
      for (double& x : runs)
        if (!IsMissing(x)) x = (x - middle) / half;
      f.low = low;
      f.high = high;
    }
  }
  f.SetChangeFlag(2, true);
}

void OoModifyFactor::ApplyFormat() {
  OoFactor& f = *m_factor;
  // Cleared even when the format turns out to be unchanged, so a mark from an earlier edit does
  // not linger.
  if (m_design) m_design->formatMark = 0;
  OoFormat parsed;
  parsed.Parse(formatText);
  const bool coded = f.GetDisplayCoding() == kCodingCoded;
  if (parsed == f.GetNumberFormat(coded)) return;
  if (m_design) AskForcedPrecision(*m_design, kFactorForcedPrecisionQuestion);
  f.SetFormat(parsed);
}

// The name goes first, so the range messages carry the new one. The steps do not depend on each
// other's success: after a refused range or a cancelled level change the format is still applied.
void OoModifyFactor::Apply() {
  if (m_factor == nullptr) return;
  OoFactor& f = *m_factor;
  if (m_kind != kModifyBlockFactor) ApplyName();
  ApplyStdDev();
  if (m_kind != kModifyBlockFactor) ApplyChangeClass();
  switch (m_kind) {
    case kModifyDiscreteFactor:
      m_discreteTable->Apply(m_noResponseData);
      break;
    case kModifyBlockFactor:
    case kModifyCategoricFactor:
      // The table's contrast kind was set by ChooseContrasts. Copying it just when the table's
      // levels were applied keeps subtype and levels in step.
      if (m_catTable->Apply()) f.subtype = m_catTable->GetContrastKind();
      break;
    case kModifyNumericFactor:
      ApplyRange();
      break;
    default:
      break;
  }
  if (m_kind == kModifyNumericFactor || m_kind == kModifyDiscreteFactor || m_kind == kModifyComponent) ApplyFormat();
  // Raised on every completed Apply, even if no field differed; flags 2 and 3 belong to the range
  // and deviation steps.
  f.SetChangeFlag(1, true);
}
