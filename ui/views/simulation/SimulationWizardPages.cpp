/*
 * Implements the wizard's pages as views of one shared simulation. DefineLinks ties control
 * properties to fields of the simulation or of the page, and WriteControls pushes those fields to
 * the screen. When a page becomes active it reloads what it derives from the simulation, so
 * changes made on an earlier page take effect. Validate receives the id of the control that acted,
 * or 1 when the page is being left; at that point the pages check their input and copy values they
 * hold themselves back to the simulation.
 */
#include "ui/views/simulation/SimulationWizardPages.h"

#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/files/DesignTemplateChecks.h"
#include "document/files/OoFileName.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoTransform.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoFontSpec.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/windows/ControlAppearance.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/simulation/OoSimFactorEdit.h"
#include "ui/views/simulation/OoSimFactorTable.h"
#include "ui/views/simulation/SimulationPageRules.h"
#include "xml/simulation/ResponseSimulation.h"
#include "xml/simulation/SimulationFiles.h"
#include "xml/simulation/OoSimulation.h"

#include <cstdlib>
#include <locale>
#include <utility>
#include <vector>

namespace {

constexpr int kAskOkCancel = 1;
// The mixture codings the equation page lists: Actual, Real, L_Pseudo,
// U_Pseudo.
constexpr int kMixtureCodingList = -2;

constexpr int kTypeColumnWidth = 125;

std::string JoinLabels(const OoChoiceList& list) {
  // The bar stands only between labels: A, B and C give "A|B|C", and an empty list gives an empty
  // text.
  std::string text;
  for (int i = 0; i < list.Count(); ++i) text += (i > 0 ? "|" : "") + list.LabelAt(i);
  return text;
}

// The equation is searched with the chosen locale's separator, so "2,5E3" is found whole where the
// comma is the decimal point.
char ChosenDecimalPoint() { return std::use_facet<std::numpunct<char>>(GetChosenLocale()).decimal_point(); }

const OoFileFilter kXmlSimulationFilter{"XML Simulation File (*.simx)", CaseInsensitivePattern("*.simx")};

OoFileDialogAnswer AskSimulationFileToOpen() {
  OoFileDialogRequest request;
  request.kind = EFileDialogKind::kOpen;
  request.title = "Open";
  // Legacy files can be opened but are not among the filters offered for saving.
  request.filters = {kXmlSimulationFilter,
                     {"Legacy Simulation File (*.sim)", CaseInsensitivePattern("*.sim")},
                     {"All simulation files (*.simx;*.sim)",
                      CaseInsensitivePattern("*.simx") + ";" + CaseInsensitivePattern("*.sim")}};
  return RunFileDialog(request);
}

// One factor of the page's space per simulation factor: a categoric one
// with its level count, any other numeric from -1 to 1.
std::vector<OoFactorInfo> SpaceFactors(const OoSimulation& simulation) {
  // Must follow the same rule as SimulationFactors in the page rules, so that a random model is
  // made over the same factors the equation check uses.
  std::vector<OoFactorInfo> factors;
  for (std::size_t i = 0; i < simulation.mFactorTypes.size(); ++i) {
    OoFactorInfo factor;
    if (simulation.mFactorTypes[i] == kFactorCategoric)
      factor.MakeCategoric(i < simulation.mFactorLevels.size() ? simulation.mFactorLevels[i] : 2, true);
    else
      factor.SetRange(-1.0, 1.0, kFactorNumeric);
    factors.push_back(factor);
  }
  return factors;
}

}  // namespace

// ---------------------------------------------------------------- the base

OoSimPage::OoSimPage(std::shared_ptr<OoSimWizardState> state, std::string title, int templateId)
    : OoSmartPage(std::move(title), templateId), m_state(std::move(state)) {}

void OoSimPage::SetButtons(OoWizardButtons set) const {
  // The sheet pointer may be null; the page then simply leaves the buttons alone.
  if (m_state->sheet != nullptr) m_state->sheet->SetWizardButtons(set);
}

void OoSimPage::UseControlFont(int controlId, int enlarge, bool bold) {
  const OoFontSpec& font = GetControlFont();
  // The sign of the height is dropped and a zero falls through to the next source, ending at 13. A
  // cell height of -16 with an enlargement of 2 gives 18.
  int height = std::abs(font.GetCellHeight());
  if (height == 0) height = std::abs(font.GetCharHeight());
  if (height == 0) height = 13;
  ::SetControlFont(FindControl(controlId), font.GetFace(), height + enlarge, bold);
}

// ---------------------------------------------------------------- choice

OoSimChoice::OoSimChoice(std::shared_ptr<OoSimWizardState> state, int templateId)
    : OoSimPage(std::move(state), "Simulation", templateId) {
  // For any other mode checkedButton keeps its initial value.
  if (Sim().mMode == kSimulationSimulate)
    checkedButton = kSimSimulateButton;
  else if (Sim().mMode == kSimulationEquationOnly)
    checkedButton = kSimEquationOnlyButton;
  m_equationOnlyEnabled = State().response >= 0 ? 1 : 0;
  // Without a response the equation-only choice is not offered.
  if (checkedButton == kSimEquationOnlyButton && m_equationOnlyEnabled == 0) checkedButton = kSimLoadButton;
}

void OoSimChoice::DefineLinks(OoControlLinks& links) {
  // The three buttons share one field, so the page holds a single choice.
  for (int id : {kSimLoadButton, kSimSimulateButton, kSimEquationOnlyButton})
    links.Add({OoPropertyKey(id), OoLink(&checkedButton)});
  // One flag drives both the button and its text, so they are enabled or disabled together.
  links.Add({OoPropertyKey(kSimEquationOnlyButton, "enab"), OoLink(&m_equationOnlyEnabled)});
  links.Add({OoPropertyKey(kSimEquationOnlyText, "enab"), OoLink(&m_equationOnlyEnabled)});
}

bool OoSimChoice::Validate(OoControlLinks&, int what) {
  // Other codes, such as 1 on leaving, must not overwrite the choice.
  if (what == kSimLoadButton || what == kSimSimulateButton || what == kSimEquationOnlyButton) checkedButton = what;
  return true;
}

bool OoSimChoice::OnInitDialog() {
  if (!OoSimPage::OnInitDialog()) return false;
  for (int id : {kSimLoadButton, kSimSimulateButton, kSimEquationOnlyButton}) UseControlFont(id, 0, true);
  return true;
}

bool OoSimChoice::OnSetActive() {
  // Finish stays disabled because the mode is set only in OnWizardNext.
  SetButtons(OoWizardButtons::NextDisabledFinish);
  return true;
}

int OoSimChoice::OnWizardNext() {
  if (checkedButton == kSimSimulateButton) {
    Sim().mMode = kSimulationSimulate;
    return 0;
  }
  if (checkedButton == kSimEquationOnlyButton) {
    Sim().mMode = kSimulationEquationOnly;
    return 0;
  }
  // The answer 0 lets the sheet move on and -1 keeps this page. The latter covers a cancelled or
  // failed load and also a load that has already pressed Finish.
  return LoadFromFile() ? 0 : -1;
}

bool OoSimChoice::LoadFromFile() {
  const OoFileDialogAnswer answer = AskSimulationFileToOpen();
  if (!answer.accepted || answer.path.empty()) return false;
  const OoDesign* design = State().design;
  const bool forResponse = design != nullptr && State().response >= 0;
  if (forResponse) {
    // A design file is a source of data when it fits the open design.
    const OoFileName name(answer.path);
    const int type = DetectFileType(name);
    if (IsTemplateFileType(type)) {
      // A design that does not fit leaves the simulation as it was and the wizard on this page.
      if (!CheckDesignTemplate(name, *design, type)) return false;
      // The design file's data is not read here; only its path and the mode are recorded.
      // Assigning the fresh object also drops the factors and the response name taken from the
      // open design.
      OoSimulation fresh;
      fresh.mFilePath = answer.path;
      fresh.mMode = type == kFileXml ? kSimulationXmlDesignData : kSimulationBinaryDesignData;
      Sim() = fresh;
      // Finish is pressed from code, so false is returned to stop the pending Next from advancing
      // as well.
      State().sheet->PressWizardFinish();
      return false;
    }
  }
  // Loading goes into a local object, so a failed load does not disturb the shared simulation.
  OoSimulation loaded;
  if (!LoadSimulationFile(loaded, answer.path, design)) return false;
  // Set whatever mode the file held, so the equation page offers Next and not the short
  // equation-only path.
  loaded.mMode = kSimulationSimulate;
  Sim() = loaded;
  if (forResponse) {
    State().sheet->PressWizardFinish();
    return false;
  }
  // Here the wizard goes on to its next page with the loaded values. Checking the simulate button
  // means that coming Back and pressing Next again does not ask for the file a second time.
  checkedButton = kSimSimulateButton;
  links.WriteControls(-1);
  return true;
}

// ---------------------------------------------------------------- factors

OoSimEditMetaData::OoSimEditMetaData(std::shared_ptr<OoSimWizardState> state)
    : OoSimPage(std::move(state), "Simulation", kSimFactorsTemplate), m_table(std::make_shared<OoSimFactorTable>()) {
  // Builds "1|2|3" and so on up to the largest count, so list index i stands for i + 1 factors.
  for (int n = 1; n <= kMostSimulationFactors; ++n) m_countList += (n > 1 ? "|" : "") + std::to_string(n);
}

void OoSimEditMetaData::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kSimFactorCount, "list"), OoLink(&m_countList)});
  links.Add({OoPropertyKey(kSimFactorCount), OoLink(&m_countIndex)});
}

void OoSimEditMetaData::AttachControls() {
  OoSimPage::AttachControls();
  // The grid needs the page's window as its parent and must be made only once, even if this method
  // is called again.
  if (GetWindow() == nullptr || m_grid != nullptr) return;
  // The placeholder control supplies the rectangle and is then hidden, since the grid takes its
  // place.
  const OoRect place = GetControlRect(kSimFactorGridPlace);
  SetValue(OoPropertyKey(kSimFactorGridPlace, "show"), OoValue(0));
  m_table->Fill(Sim());
  auto* grid = new OoSimFactorEdit(GetWindow(), m_table);
  OoWindowSpec spec = grid->GetSpec();
  spec.id = kSimFactorEditId;
  spec.rect = place;
  // If creation fails the grid is deleted here and m_grid stays null, which the other methods test
  // for. The page then works without a visible table.
  if (grid->CreateWnd(&spec) == 0) {
    delete grid;
    return;
  }
  m_grid = grid;
  grid->Controller().HideCursor();
  grid->Controller().SetColumnWidth(OoSimFactorTable::kTypeColumn, kTypeColumnWidth, false);
  grid->SetBounds(place, true);
  ShowWnd(*grid, 4);
}

void OoSimEditMetaData::Refill() {
  // The table is refilled even without a grid, because Validate copies from it into the
  // simulation.
  m_table->Fill(Sim());
  if (m_grid == nullptr) return;
  // Hidden before the sync, since a smaller count may have removed the cursor's row.
  m_grid->Controller().HideCursor();
  m_grid->SyncToTable(true, false);
  RedrawNow(*m_grid);
}

bool OoSimEditMetaData::ChangeCount(int count) {
  if (!CheckSimulationFactorCount(count)) return false;
  // Resizing works on the simulation's arrays, so the table's edits must be copied there first or
  // Refill would overwrite them. Going from 3 to 5 factors keeps the first three rows as edited
  // and adds two.
  m_table->CopyTo(Sim());
  ResizeSimulationFactors(Sim(), count);
  Refill();
  return true;
}

bool OoSimEditMetaData::Validate(OoControlLinks&, int what) {
  // With nothing selected the index is -1, so a count of 0 is passed on and refused.
  if (what == kSimFactorCount) return ChangeCount(m_countIndex + 1);
  if (what != 1) return true;
  if (!CheckSimulationFactorCount(m_countIndex + 1)) return false;
  // The grid's pending edit must be accepted first.
  if (m_grid != nullptr && !m_grid->CanLeave()) return false;
  m_table->CopyTo(Sim());
  return true;
}

bool OoSimEditMetaData::OnSetActive() {
  const int count = static_cast<int>(Sim().mFactorTypes.size());
  // Twelve factors select index 11; a number outside the list selects nothing.
  m_countIndex = count >= 1 && count <= kMostSimulationFactors ? count - 1 : -1;
  links.WriteControls(-1);
  Refill();
  SetButtons(OoWizardButtons::BackNextDisabledFinish);
  return true;
}

// ---------------------------------------------------------------- equation

OoSimEditEquation::OoSimEditEquation(std::shared_ptr<OoSimWizardState> state)
    : OoSimPage(std::move(state), "Simulation Model", kSimEquationTemplate) {
  // The selected indexes are positions in these lists. IndexOfId and IdAt translate between them
  // and coding ids, so the same two lists must be used in both directions.
  m_processList = JoinLabels(CodingNamesForFactor());
  m_mixtureList = JoinLabels(GetCodingNames(kMixtureCodingList));
}

void OoSimEditEquation::DefineLinks(OoControlLinks& links) {
  // Name and units are linked straight to the simulation, while the text and codings stay in page
  // fields until CheckOnLeaving. The links hold addresses, which stay good when LoadFromFile
  // assigns a new value to the same simulation object.
  links.Add({OoPropertyKey(kSimResponseName), OoLink(&Sim().mResponseName)});
  links.Add({OoPropertyKey(kSimResponseUnits), OoLink(&Sim().mResponseUnits)});
  links.Add({OoPropertyKey(kSimProcessCoding, "list"), OoLink(&m_processList)});
  links.Add({OoPropertyKey(kSimProcessCoding), OoLink(&processIndex)});
  links.Add({OoPropertyKey(kSimMixtureCoding, "list"), OoLink(&m_mixtureList)});
  links.Add({OoPropertyKey(kSimMixtureCoding), OoLink(&mixtureIndex)});
  links.Add({OoPropertyKey(kSimEquationText), OoLink(&equationText)});
}

bool OoSimEditEquation::OnInitDialog() {
  if (!OoSimPage::OnInitDialog()) return false;
  for (int id : {kSimResponseName, kSimResponseUnits, kSimEquationText}) UseControlFont(id, 2, false);
  return true;
}

bool OoSimEditEquation::OnSetActive() {
  const OoSimulation& sim = Sim();
  // Rebuilt on each activation because the factor page may have changed types or levels since the
  // last visit.
  m_space = OoModelSpace(SpaceFactors(sim));
  m_model = std::make_unique<OoMuCompModel>(m_space);
  equationText = sim.mEquationText;
  const int process = CodingNamesForFactor().IndexOfId(sim.mProcessCoding);
  // A coding id that is not in the list falls back to the first entry.
  processIndex = process >= 0 ? process : 0;
  const int mixture = GetCodingNames(kMixtureCodingList).IndexOfId(sim.mMixtureCoding);
  mixtureIndex = mixture >= 0 ? mixture : 0;
  links.WriteControls(-1);
  // In equation-only mode there is no Next, so the data and transformation pages cannot be reached
  // from here.
  SetButtons(sim.mMode == kSimulationEquationOnly ? OoWizardButtons::BackFinish : OoWizardButtons::BackNextFinish);
  return true;
}

bool OoSimEditEquation::Validate(OoControlLinks& pageLinks, int what) {
  // The model must be generated before the controls are rewritten below, so that they show the new
  // text and codings.
  if (what == kSimRandomModelButton) GenerateRandomModel();
  // The save dialog proposes mFilePath as its initial name, so the file is offered under the
  // response's name.
  if (what != 0) Sim().mFilePath = Sim().mResponseName;
  if (what == 1) return CheckOnLeaving();
  if (what == kSimRandomModelButton) pageLinks.WriteControls(-1);
  return true;
}

void OoSimEditEquation::GenerateRandomModel() {
  // Uses the space built when the page became active, so OnSetActive must have run before.
  const OoSimulation random = MakeRandomSimulation(m_space);
  try {
    Sim().StoreEquationText(random.mEquationText);
  } catch (const std::exception& e) {
    // A failure to store is shown to the user but does not end the method; the deviation and
    // codings below are still taken.
    QueueMessage(kMsgPlainText, e.what());
    ShowQueuedError();
  }
  Sim().mStdDev = random.mStdDev;
  // Read back from the simulation, so the page shows the stored text and not necessarily the
  // generated one.
  equationText = Sim().mEquationText;
  // Only the page's selection changes here; the simulation receives these codings in
  // CheckOnLeaving.
  processIndex = CodingNamesForFactor().IndexOfId(kCodingCoded);
  mixtureIndex = GetCodingNames(kMixtureCodingList).IndexOfId(kCodingLPseudo);
}

bool OoSimEditEquation::CheckOnLeaving() {
  // With more than four factors E names a factor: a number written with an
  // exponent is read as a product with it.
  if (m_space.GetFactorCount(true) > 4)
    if (const auto number = FindExponentNumber(equationText, ChosenDecimalPoint())) {
      QueueMessage(kMsgExponentReadAsFactor, *number);
      AskQueuedMessage(kAskOkCancel);
    }
  // The codings are applied only once the text has passed, so a refused equation leaves the former
  // ones in place.
  if (!CheckSimulationEquation(Sim(), equationText)) return false;
  const OoChoiceList process = CodingNamesForFactor();
  const OoChoiceList mixture = GetCodingNames(kMixtureCodingList);
  // An index outside its list, such as -1 for no selection, gives Actual.
  Sim().SetCoding(processIndex >= 0 && processIndex < process.Count() ? process.IdAt(processIndex) : kCodingActual,
                  mixtureIndex >= 0 && mixtureIndex < mixture.Count() ? mixture.IdAt(mixtureIndex) : kCodingActual);
  return true;
}

// ---------------------------------------------------------------- data

OoSimEditData::OoSimEditData(std::shared_ptr<OoSimWizardState> state)
    : OoSimPage(std::move(state), "Simulation", kSimDataTemplate) {}

void OoSimEditData::DefineLinks(OoControlLinks& links) {
  // These fields are edited in place, so the check on leaving needs no copying and a refusal does
  // not restore earlier values.
  links.Add({OoPropertyKey(kSimStdDev), OoLink(&Sim().mStdDev)});
  links.Add({OoPropertyKey(kSimSignificantDigits), OoLink(&Sim().mSignificantDigits)});
  links.Add({OoPropertyKey(kSimVarianceRatio), OoLink(&Sim().mVarianceRatio)});
  links.Add({OoPropertyKey(kSimLowBound), OoLink(&Sim().mLowBound)});
  links.Add({OoPropertyKey(kSimHighBound), OoLink(&Sim().mHighBound)});
}

// Checked only on leaving, so a value may be out of range while other fields are still being
// filled in.
bool OoSimEditData::Validate(OoControlLinks&, int what) { return what != 1 || CheckSimulationData(Sim()); }

bool OoSimEditData::OnSetActive() {
  links.WriteControls(-1);
  SetButtons(OoWizardButtons::BackNextFinish);
  return true;
}

// ---------------------------------------------------------------- transformation

OoSimEditTransform::OoSimEditTransform(std::shared_ptr<OoSimWizardState> state)
    : OoSimPage(std::move(state), "Simulation", kSimTransformTemplate) {}

void OoSimEditTransform::DefineLinks(OoControlLinks& links) {
  for (int id = kSimFirstTransformButton; id <= kSimLastTransformButton; ++id)
    links.Add({OoPropertyKey(id), OoLink(&m_checkedButton)});
  links.Add({OoPropertyKey(kSimTransformPicture), OoLink(&m_pictureId)});
  links.Add({OoPropertyKey(kSimFirstParameter, "form"), OoLink(&m_numberFormat)});
  links.Add({OoPropertyKey(kSimFirstParameter), OoLink(&Sim().mTransformParam1)});
  // One flag serves both the field and its label, so they appear and vanish together.
  links.Add({OoPropertyKey(kSimFirstParameter, "show"), OoLink(&m_firstShown)});
  links.Add({OoPropertyKey(kSimSecondParameter, "form"), OoLink(&m_numberFormat)});
  links.Add({OoPropertyKey(kSimSecondParameter), OoLink(&Sim().mTransformParam2)});
  links.Add({OoPropertyKey(kSimSecondParameter, "show"), OoLink(&m_secondShown)});
  links.Add({OoPropertyKey(kSimFirstParameterLabel), OoLink(&m_firstLabel)});
  links.Add({OoPropertyKey(kSimFirstParameterLabel, "show"), OoLink(&m_firstShown)});
  links.Add({OoPropertyKey(kSimSecondParameterLabel), OoLink(&m_secondLabel)});
  links.Add({OoPropertyKey(kSimSecondParameterLabel, "show"), OoLink(&m_secondShown)});
}

void OoSimEditTransform::Derive() {
  const int kind = Sim().mTransformKind;
  // Relies on the button ids following the transformation kinds in the same order without gaps.
  // Validate subtracts the same first id to get the kind back.
  m_checkedButton = kSimFirstTransformButton + kind;
  m_pictureId = 1000 + kind;
  const OoTransformLabels labels = TransformParameterLabels(kind);
  m_firstLabel = labels.first;
  m_secondLabel = labels.second;
  // An empty label marks an unused parameter: Power shows both fields, square root only the first,
  // and no transformation neither.
  m_firstShown = labels.first.empty() ? 0 : 1;
  m_secondShown = labels.second.empty() ? 0 : 1;
}

bool OoSimEditTransform::Validate(OoControlLinks&, int what) {
  if (what >= kSimFirstTransformButton && what <= kSimLastTransformButton)
    ChooseTransform(Sim(), what - kSimFirstTransformButton);
  if (what == 1) CompleteTransform(Sim());
  // Runs after the steps above, so that button, picture and labels follow a newly chosen kind.
  Derive();
  return true;
}

bool OoSimEditTransform::OnSetActive() {
  OoSimulation& sim = Sim();
  // An unknown kind becomes none before Derive uses it to compute a button and picture id.
  if (sim.mTransformKind < kTransformNone || sim.mTransformKind > kTransformArcSinSqrt)
    sim.mTransformKind = kTransformNone;
  // Starting values must be in place before WriteControls shows them.
  OpenTransform(sim);
  Derive();
  links.WriteControls(-1);
  // With -1 no save page follows, so this is the last page and has no Next.
  SetButtons(State().response == -1 ? OoWizardButtons::BackFinish : OoWizardButtons::BackNextFinish);
  return true;
}

// ---------------------------------------------------------------- save

OoSimSave::OoSimSave(std::shared_ptr<OoSimWizardState> state)
    : OoSimPage(std::move(state), "Simulation", kSimSaveTemplate) {}

void OoSimSave::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kSimSaveButton, "show"), OoLink(&m_saveShown)});
}

bool OoSimSave::Validate(OoControlLinks&, int what) {
  // A cancelled or failed save does not hold the user here, since the dialog function reports a
  // failed write itself.
  if (what == kSimSaveButton) SaveSimulationWithDialog(Sim());
  return true;
}

bool OoSimSave::OnSetActive() {
  // Worked out on each activation, because the mode may have changed on the choice page since the
  // last visit.
  const bool allowed = IsSimulationSaveAllowed(Sim(), State().design != nullptr && State().response >= 0);
  m_saveShown = allowed ? 1 : 0;
  links.WriteControls(-1);
  if (allowed) {
    SetButtons(OoWizardButtons::BackFinish);
  } else {
    // Where saving is not allowed, Back goes too and only Finish is left, relabelled "Run".
    SetButtons(OoWizardButtons::Finish);
    if (State().sheet != nullptr) State().sheet->SetWizardFinishText("Run");
  }
  return true;
}

bool SaveSimulationWithDialog(OoSimulation& simulation) {
  OoFileDialogRequest request;
  request.kind = EFileDialogKind::kSave;
  request.title = "Save As";
  request.initialName = simulation.mFilePath;
  request.filters = {kXmlSimulationFilter};
  const OoFileDialogAnswer answer = RunFileDialog(request);
  // Cancelling is silent, whereas a failed write shows a message. Both give false, which becomes
  // the wizard's own answer when there is no response.
  if (!answer.accepted || answer.path.empty()) return false;
  if (simulation.SaveFile(answer.path)) return true;
  QueueMessage(kMsgFailedToSave, answer.path);
  ShowQueuedError();
  return false;
}
