/*
 * Drives the questions of the wizard: each page stores its answer in the shared DesignChoices,
 * then derives the info text and the wizard buttons from it. Controls are linked to page members,
 * so a change reaches Validate, which updates the answer and refreshes the page. The route depends
 * on earlier answers: mixtures go to the component count, other studies through hard-to-change
 * factors and factor types, and some end before the factors-and-runs page. The buttons a page
 * offers and the page its NextPage names must therefore agree.
 */
#include "ui/views/build/wizard/DesignWizardPages.h"

#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kCharacterizationInfo =
    "Characterization:\n\n• Requires more runs per factor than screening, but gives more information.\n\n• Only use it "
    "with just a few factors (<10) so that the number of runs is reasonable.\n\n• Determines which factors have "
    "significant effect on the response, including interactions between (fits a two-factor interaction model).\n\n• "
    "Consider adding center points to these designs to detect non-linear behavior if you've already narrowed down the "
    "factors.\n\n• With center points, may be used to find factor settings that maximize or minimize the response(s) "
    "if there is no curvature detected.";
constexpr const char* kOptimizationInfo =
    "Optimization:\n\n• Requires the most runs per factor, but will give you the most information.\n\n• Use after "
    "narrowing down the list of factors (<6) you know are important and when you think the optimum is within the "
    "region being tested.\n\n• Determines important factors and fits a quadratic polynomial model to the response to "
    "model second order effects (curvature).\n\n• Can be used to find factor settings that maximize or minimize the "
    "response(s), i.e. optimization.";
constexpr const char* kMixtureInfo =
    "Mixture:\n\n• For components in a formulation that change in proportion to one another, e.g., double the recipe "
    "and get the same taste.\n\n• The individual percentages must always add up to a fixed total, e.g., 1 pint or 100 "
    "weight percent.\n\n• Choose even if components are present in very small amounts as this indicates that the "
    "response is very sensitive to those ingredients.\n\nExample: Food scientists experiment on a blend of fruit punch "
    "consisting of juices from watermelon, pineapple and orange, and water. The fruitiness (response) depends on the "
    "proportions of the various fruits, not the total amount of the mixture. If the amount of every ingredient is "
    "doubled, the taste remains the same, e.g., a sip is a sip, whether from a glass or a pitcher.";
constexpr const char* kFactorialInfo =
    "Factorial / RSM:\n\n• For continuous numeric or categoric (process type) factors that can be varied "
    "independently. (Mixtures, having a fixed total, are therefore excluded - varying any one component causes at "
    "least one other to change.)\n\n• The most common type of design for process improvement.";
constexpr const char* kCombinedInfo =
    "Combined:\n\n• Combination of the two choices above (Mixture + Factorial / RSM).\n\n• Study both mixture "
    "ingredients and processing variables in one DOE.\n\n• Best used after reducing the variables to the critical few "
    "most likely to interact.";
constexpr const char* kHardToChangeInfo =
    "• An example of a HTC factor is oven temperature; it is much more convenient to run a group of the runs at 300°F, "
    "then the runs at 350°F, and so on, instead of changing the oven temperature every run randomly, as standard DOEs "
    "and analysis require.\n\n• If possible, choose no (better statistically), but if randomizing makes your DOE "
    "infeasible to run, choose yes to get a pre-sorted design that’s easier to execute.\n\n• If you find yourself "
    "tempted to sort your design to make it easier to run, you have a HTC factor (choose yes).\n\n• Choosing yes will "
    "give you a lower power design, so be prepared to do more runs than would be required for a fully-randomized "
    "experiment (and check power).";
constexpr const char* kAllNumericInfo =
    "All Numeric:\n\n• Use if all factors are numerical.\n\n• Factors have numeric values (levels) that can be changed "
    "continuously from low to high levels.\n\n• If you must run only certain levels, not in between, use the discrete "
    "option below.";
constexpr const char* kDiscreteInfo =
    "All Numeric with Discrete:\n\n• Use if all factors are numerical, but some or all have specific levels.\n\n• "
    "Examples: You can only run 5mm, 10mm and 15mm diameter mold cavities (not 5.1mm, 6mm, 7mm, etc.). Only 1, 2, or "
    "more complete coats of paint can be applied - not partial (i.e. 1.2).";
constexpr const char* kCategoricInfo =
    "All Categoric:\n\n• Use if all factors have levels that need to be written out, like black vs. white, supplier X "
    "vs. supplier Y or wet vs. dry material.";
constexpr const char* kBothInfo =
    "Both Numeric and Categoric:\n\n• Use if there are both numeric and categoric factors.";
// Shown on the purpose page only, in the control that the factors-and-runs page uses for the
// description of the alternative design.
constexpr const char* kSmallPrint =
    "The direction provided is for informational purposes only. Being general in nature and not specific to you, it "
    "does not constitute statistical advice.";
constexpr const char* kNotAnswered = "\n\nSelect an option to see more details and guidance.";
constexpr const char* kPurposeNotAnswered =
    "\n\nUltimately, your goal is to discover the optimal factors settings. However, if your field of factors exceeds "
    "five, first screen them, then follow-up with characterization and, last but not least, optimize them.\n\nSelect "
    "an option to see more details and guidance.";
constexpr const char* kScreeningInfo =
    "Screening:\n\n• Requires the fewest runs but gives the least information.\n\n• Use if you have many possible "
    "factors (>6), but don't know which have a noticeable effect.\n\n• Determines which factors have a significant "
    "linear effect on the response.\n\n• Identify the vital few factors using only two levels of each factor and main "
    "effects estimates (no interactions).\n\n• Requires follow up with a 2nd DOE to estimate interactions and higher "
    "order terms.";

constexpr int kIconScreening = 6306;
constexpr int kIconCharacterization = 6305;
constexpr int kIconOptimization = 6307;
constexpr int kIconFullFactorial = 6308;
// Used by the components page alone; IconOfLevel does not return it.
constexpr int kIconMixture = 6309;

// Every integer of low..high joined by "|".
std::string IntegerList(int low, int high) {
  // The list has no leading or trailing bar: 2..4 gives "2|3|4", and low above high gives an empty
  // string. An entry's position is its value minus low, and the pages rely on that to turn a
  // selected index back into a count.
  std::string list;
  for (int i = low; i <= high; ++i) {
    if (i > low) list += '|';
    list += std::to_string(i);
  }
  return list;
}

// Goal levels start at 1 while purpose codes start at 0, so screening is level 1 here but purpose
// 0 in the answers; the two must not be interchanged. Any other level gives 0, the value the pages
// also pass to SetIcon when they have nothing to show.
int IconOfLevel(int level) {
  switch (level) {
    case 1:
      return kIconScreening;
    case 2:
      return kIconCharacterization;
    case 3:
      return kIconOptimization;
    case 4:
      return kIconFullFactorial;
    default:
      return 0;
  }
}

// The info texts of the answer pages, by answer code.
std::string PurposeInfo(int purpose) {
  // The unanswered code 3 falls to the default, which has its own text here instead of the
  // kNotAnswered that the nature and factor type pages use.
  switch (purpose) {
    case 0:
      return kScreeningInfo;
    case 1:
      return kCharacterizationInfo;
    case 2:
      return kOptimizationInfo;
    default:
      return kPurposeNotAnswered;
  }
}

std::string NatureInfo(int nature) {
  switch (nature) {
    case 0:
      return kMixtureInfo;
    case 1:
      return kFactorialInfo;
    case 2:
      return kCombinedInfo;
    default:
      return kNotAnswered;
  }
}

// The text is the same for yes, no and unanswered. The unused parameter is there so that the
// function fits the info pointer of OoChoicePageAnswers.
std::string HardToChangeInfo(int) { return kHardToChangeInfo; }

// With four possible answers, the unanswered code of this page is 4, not 3 as for purpose and
// nature; 3 is a real answer here.
std::string FactorTypesInfo(int factorTypes) {
  switch (factorTypes) {
    case 0:
      return kAllNumericInfo;
    case 1:
      return kDiscreteInfo;
    case 2:
      return kCategoricInfo;
    case 3:
      return kBothInfo;
    default:
      return kNotAnswered;
  }
}

}  // namespace

// ---------------------------------------------------------------- answer pages

OoBuildChoicePage::OoBuildChoicePage(std::shared_ptr<DesignChoices> choices, int templateId, int backTemplateId,
                                     OoChoicePageAnswers answers)
    : OoBuildBasePage(std::move(choices), templateId, backTemplateId), m_answers(std::move(answers)) {}

// Goes through the member pointer supplied by the derived page, so this class can read and write,
// say, DesignChoices::purpose without knowing which question it serves. It returns a reference
// because Validate assigns through it. The pointer must have been set by the derived constructor.
int& OoBuildChoicePage::Answer() { return (*GetChoices()).*m_answers.answer; }

void OoBuildChoicePage::RecordAnswer() {
  // An unanswered page yields an empty text and adds nothing, so the path holds no blank entries.
  const std::string answer = m_answers.answerText(Answer());
  if (!answer.empty()) GetChoices()->answerPath.push_back(answer);
}

void OoBuildChoicePage::DefineLinks(OoControlLinks& links) {
  OoBuildBasePage::DefineLinks(links);
  // All buttons of the page are linked to the same member, which makes them one group whose value
  // is the id of the checked button. The hidden button joins the group below, so that it can hold
  // the check instead of a visible one.
  for (int id : m_answers.buttons) links.Add({OoPropertyKey(id), OoLink(&checkedButton)});
  links.Add({OoPropertyKey(kWizardNothingChosen), OoLink(&checkedButton)});
}

bool OoBuildChoicePage::Validate(OoControlLinks&, int what) {
  const std::vector<int>& buttons = m_answers.buttons;
  // The position in the button list is the answer code: on the nature page kWizardCombined is the
  // third entry, so clicking it stores 2. Reordering a list in a constructor would change the
  // stored codes and break the switches and comparisons that use them. Ids outside the list leave
  // the answer alone.
  const auto found = std::find(buttons.begin(), buttons.end(), what);
  if (found != buttons.end()) {
    Answer() = static_cast<int>(found - buttons.begin());
    Refresh();
  }
  return true;
}

bool OoBuildChoicePage::OnSetActive() {
  OoBuildBasePage::OnSetActive();
  const std::vector<int>& buttons = m_answers.buttons;
  // The checked button is derived from the shared answer, so coming back to a page shows the
  // earlier choice. The unanswered code equals the number of buttons (3 for purpose, 2 for
  // hard-to-change, 4 for factor types), so the bound check keeps it from being used as an index.
  const int answer = Answer();
  checkedButton =
      answer >= 0 && answer < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(answer)] : 0;
  // This must follow the assignment of checkedButton, as the controls take their state from the
  // linked member.
  for (int id : buttons) links.WriteControls(id);
  SetText(kWizardQuestion, m_answers.question);
  Refresh();
  return true;
}

// Called on activation and after each click, since both the text and the permitted buttons depend
// on the current answer. Which buttons are permitted is left to the derived page.
void OoBuildChoicePage::Refresh() {
  infoText = m_answers.info(Answer());
  SetText(kWizardInfo, infoText);
  UpdateButtons();
}

// Purpose.
OoBuildPurpose::OoBuildPurpose(std::shared_ptr<DesignChoices> choices)
    : OoBuildChoicePage(std::move(choices), kWizardPurposeTemplate, 0,
                        {{kWizardScreening, kWizardCharacterization, kWizardOptimization},
                         &DesignChoices::purpose,
                         "What is the purpose of your design of experiment (DOE)?",
                         PurposeInfo,
                         PurposeAnswer}) {}

bool OoBuildPurpose::OnSetActive() {
  // The base fills in the question, the info text and the buttons. The small print does not depend
  // on the answer, so it is set once per activation and is not part of Refresh.
  OoBuildChoicePage::OnSetActive();
  SetControlFont(kWizardAlternativeInfo, 12, false);
  SetText(kWizardAlternativeInfo, kSmallPrint);
  return true;
}

// Nothing precedes this page, so Back is not offered even after an answer.
void OoBuildPurpose::UpdateButtons() {
  SetButtons(GetChoices()->purpose == 3 ? OoWizardButtons::None : OoWizardButtons::Next);
}

// Nature of the study.
OoBuildNatureOfResponse::OoBuildNatureOfResponse(std::shared_ptr<DesignChoices> choices)
    : OoBuildChoicePage(std::move(choices), kWizardNatureTemplate, kWizardPurposeTemplate,
                        {{kWizardMixture, kWizardFactorialRsm, kWizardCombined},
                         &DesignChoices::nature,
                         "What type of design do you need?",
                         NatureInfo,
                         NatureAnswer}) {}

void OoBuildNatureOfResponse::UpdateButtons() {
  SetButtons(GetChoices()->nature == 3 ? OoWizardButtons::Back : OoWizardButtons::BackNext);
}
// A mixture needs its number of components and finishes on that page. The other two continue with
// the hard-to-change question. The unanswered case gives -1, and UpdateButtons offers no Next
// then.
int OoBuildNatureOfResponse::NextPage() {
  switch (GetChoices()->nature) {
    case 0:
      return kWizardComponentsTemplate;
    case 1:
    case 2:
      return kWizardRestrictionTemplate;
    default:
      return -1;
  }
}

// Hard-to-change factors.
OoBuildRestriction::OoBuildRestriction(std::shared_ptr<DesignChoices> choices)
    : OoBuildChoicePage(std::move(choices), kWizardRestrictionTemplate, kWizardNatureTemplate,
                        {{kWizardHtcYes, kWizardHtcNo},
                         &DesignChoices::hardToChange,
                         "Do you have any hard-to-change (HTC) factors that cannot be easily randomized?",
                         HardToChangeInfo,
                         HardToChangeAnswer}) {}

void OoBuildRestriction::UpdateButtons() {
  const DesignChoices& choices = *GetChoices();
  // The unanswered case must be tested first; otherwise a combined study could be finished without
  // an answer to this question.
  if (choices.hardToChange == 2) {
    SetButtons(OoWizardButtons::Back);
  } else if (choices.nature == 2) {
    // A combined study ends here for yes and no alike, so it does not reach the factor type and
    // runs pages.
    SetButtons(OoWizardButtons::BackFinish);
  } else if (choices.hardToChange == 0 && choices.purpose == 2) {
    // Hard-to-change factors with optimization also end the wizard here. With screening or
    // characterization the same yes goes on to the factor types.
    SetButtons(OoWizardButtons::BackFinish);
  } else {
    SetButtons(OoWizardButtons::BackNext);
  }
}

// Factor types.
OoBuildTypesOfFactors::OoBuildTypesOfFactors(std::shared_ptr<DesignChoices> choices)
    : OoBuildChoicePage(std::move(choices), kWizardFactorTypesTemplate, kWizardRestrictionTemplate,
                        {{kWizardAllNumeric, kWizardNumericDiscrete, kWizardAllCategoric, kWizardNumericCategoric},
                         &DesignChoices::factorTypes,
                         "Do you have numeric or categoric factors?",
                         FactorTypesInfo,
                         FactorTypesAnswer}) {}

void OoBuildTypesOfFactors::UpdateButtons() {
  const DesignChoices& choices = *GetChoices();
  // Only all-numeric factors without hard-to-change ones lead to the factors-and-runs page.
  // Discrete or categoric factors, or a yes to hard-to-change, finish here: factorTypes 0 with
  // hardToChange 1 shows Next, while factorTypes 0 with hardToChange 0 shows Finish.
  if (choices.factorTypes == 4)
    SetButtons(OoWizardButtons::Back);
  else if (choices.factorTypes == 0 && choices.hardToChange != 0)
    SetButtons(OoWizardButtons::BackNext);
  else
    SetButtons(OoWizardButtons::BackFinish);
}
int OoBuildTypesOfFactors::NextPage() {
  const DesignChoices& choices = *GetChoices();
  // This condition has to stay the same as the one for BackNext in UpdateButtons; if they differ,
  // Next is offered with no page to go to, or the runs page becomes unreachable.
  return choices.factorTypes == 0 && choices.hardToChange != 0 ? kWizardRunsTemplate : -1;
}

// ---------------------------------------------------------------- components

OoBuildNumComponents::OoBuildNumComponents(std::shared_ptr<DesignChoices> choices)
    : OoBuildBasePage(std::move(choices), kWizardComponentsTemplate, kWizardNatureTemplate) {}

void OoBuildNumComponents::DefineLinks(OoControlLinks& links) {
  OoBuildBasePage::DefineLinks(links);
  // The list control has two links: the key with "list" carries its entries, the plain key the
  // index of the selected one.
  links.Add({OoPropertyKey(kWizardCountList, "list"), OoLink(&m_list)});
  links.Add({OoPropertyKey(kWizardCountList), OoLink(&m_selection)});
  links.Add({OoPropertyKey(kWizardRangeText), OoLink(&m_rangeText)});
}

bool OoBuildNumComponents::OnSetActive() {
  OoBuildBasePage::OnSetActive();
  DesignChoices& choices = *GetChoices();
  // The selection is an index into a list whose start depends on the purpose: index 4 means 10
  // components for screening but 6 otherwise. A changed purpose therefore drops both the index and
  // the count. m_purposeSeen starts at -1, which is no purpose code, so the first activation
  // resets them too.
  if (choices.purpose != m_purposeSeen) {
    m_selection = -1;
    choices.componentCount = -1;
    m_purposeSeen = choices.purpose;
  }
  m_low = choices.purpose == 0 ? 6 : 2;
  m_high = 24;
  m_rangeText = "components (" + std::to_string(m_low) + " to " + std::to_string(m_high) + ")";
  m_list = IntegerList(m_low, m_high);
  // The list, the range text and the selection are all up to date by now; written earlier, the
  // controls would still show the range of the previous purpose.
  links.WriteControls(-1);
  SetText(kWizardQuestion, "How many mixture components (factors) will you vary in the design?");
  Refresh();
  return true;
}

bool OoBuildNumComponents::Validate(OoControlLinks&, int what) {
  if (what == kWizardCountList) {
    // The index is counted from m_low: for screening, index 3 gives 6 + 3 = 9 components. No
    // selection is stored as -1, which Refresh treats as out of range.
    GetChoices()->componentCount = m_selection >= 0 ? m_low + m_selection : -1;
    Refresh();
  }
  return true;
}

void OoBuildNumComponents::Refresh() {
  const DesignChoices& choices = *GetChoices();
  const int count = choices.componentCount;
  // The lower bound also rejects the -1 of a missing selection, so the estimate is requested only
  // for a count the list offers.
  const bool inRange = count >= m_low && count <= m_high;
  if (inRange) {
    const MixtureRunEstimate estimate = EstimateMixtureRuns(choices.purpose, count);
    infoText = estimate.text + "\nRuns: " + std::to_string(estimate.runs);
  } else {
    infoText = "\nSelect the number of components your design will have.";
  }
  SetText(kWizardInfo, infoText);
  SetIcon(kWizardIcon, inRange ? kIconMixture : 0);
  // The page has no Next: the mixture route ends here, and Finish stays disabled until a count in
  // range is chosen.
  SetButtons(inRange ? OoWizardButtons::BackFinish : OoWizardButtons::BackDisabledFinish);
}

void OoBuildNumComponents::RecordAnswer() {
  // The text is made from the stored count, not from the list index, whose meaning changes with
  // the purpose.
  const std::string answer = ComponentsAnswer(GetChoices()->componentCount);
  if (!answer.empty()) GetChoices()->answerPath.push_back(answer);
}

// ---------------------------------------------------------------- factors and runs

OoBuildNumberOfRuns::OoBuildNumberOfRuns(std::shared_ptr<DesignChoices> choices)
    : OoBuildBasePage(std::move(choices), kWizardRunsTemplate, kWizardFactorTypesTemplate),
      m_factorList(IntegerList(2, 30)),
      m_runList(IntegerList(8, 512)) {}

void OoBuildNumberOfRuns::DefineLinks(OoControlLinks& links) {
  OoBuildBasePage::DefineLinks(links);
  links.Add({OoPropertyKey(kWizardCountList, "list"), OoLink(&m_factorList)});
  links.Add({OoPropertyKey(kWizardCountList), OoLink(&m_factorSelection)});
  links.Add({OoPropertyKey(kWizardRunList, "list"), OoLink(&m_runList)});
  links.Add({OoPropertyKey(kWizardRunList), OoLink(&m_runSelection)});
  // The two option buttons and the hidden one share m_optionButton, so checking one design
  // releases the other. Update derives m_selected from this member.
  links.Add({OoPropertyKey(kWizardRecommendedButton), OoLink(&m_optionButton)});
  links.Add({OoPropertyKey(kWizardAlternativeButton), OoLink(&m_optionButton)});
  links.Add({OoPropertyKey(kWizardNothingChosen), OoLink(&m_optionButton)});
}

bool OoBuildNumberOfRuns::OnSetActive() {
  OoBuildBasePage::OnSetActive();
  DesignChoices& choices = *GetChoices();
  // The page keeps its list indexes between visits, so returning shows the earlier entries. Only a
  // list whose answer is missing goes back to no selection; the other keeps its index.
  if (choices.factorCount < 0 || choices.runBudget < 0) {
    m_factorSelection = choices.factorCount < 0 ? -1 : m_factorSelection;
    m_runSelection = choices.runBudget < 0 ? -1 : m_runSelection;
  }
  links.WriteControls(-1);
  SetText(kWizardQuestion,
          "How many factors will you be experimenting on and how many runs would be feasible with the available "
          "time and budget?");
  SetText(kWizardGuidance,
          "Try adjusting your budget or number of factors to see how they affect which design choices you are given "
          "below. When you have found the right combination of factors and runs for your DOE, select one of the "
          "designs and click finish to build it.");
  SetControlFont(kWizardRecommendedCaption, 14, true);
  SetControlFont(kWizardAlternativeCaption, 14, true);
  SetControlFont(kWizardAlternativeInfo, 14, false);
  // Comes last because it derives the captions, options, buttons and remarks from the answers,
  // including those kept from an earlier visit.
  Update();
  return true;
}

bool OoBuildNumberOfRuns::Validate(OoControlLinks&, int what) {
  DesignChoices& choices = *GetChoices();
  switch (what) {
    case kWizardCountList:
      // The offsets 2 and 8 are the first entries of the lists built in the constructor and must
      // change together with them. Index 3 gives 5 factors; index 22 in the run list gives 30
      // runs.
      choices.factorCount = m_factorSelection >= 0 ? 2 + m_factorSelection : -1;
      break;
    case kWizardRunList:
      choices.runBudget = m_runSelection >= 0 ? 8 + m_runSelection : -1;
      break;
    case kWizardRecommendedButton:
    // A click on an option changes no answer; the link has put the button id into m_optionButton,
    // and Update works out the rest.
    case kWizardAlternativeButton:
      break;
    default:
      return true;
  }
  Update();
  return true;
}

// Rebuilds the whole page from the answers and m_optionButton. Both designs are looked up again
// each time, so when the factors or the budget change, a checked option stays checked but then
// stands for the newly found design. The steps build on each other: the comparison needs both
// options, and the Finish button needs the selection as corrected by step 2.
void OoBuildNumberOfRuns::Update() {
  const DesignChoices& choices = *GetChoices();
  const int factors = choices.factorCount;
  const int budget = choices.runBudget;
  static const char* const kGoals[] = {" (Screening)", " (Characterization)", " (Optimization)"};
  std::string caption = "Option 1: Recommended based on your chosen goal";
  // The range check guards the array index and leaves the caption without a goal when the purpose
  // is unanswered (3).
  if (choices.purpose >= 0 && choices.purpose <= 2) caption += kGoals[choices.purpose];
  SetText(kWizardRecommendedCaption, caption);
  SetText(kWizardAlternativeCaption, "Option 2: Alternative based on your chosen budget");

  // 1. The two options.
  m_recommended = WizardDesignOption{};
  // Both options are emptied first, so a missing or out-of-range count leaves no design from an
  // earlier combination. With 5 factors and no budget yet (-1), both lookups are skipped and the
  // alternative is hidden as equal.
  m_alternative = WizardDesignOption{};
  if (factors >= 2 && factors <= 30 && budget >= 8 && budget <= 512) {
    m_recommended = LookupGoalDesign(choices.purpose, factors, budget);
    m_alternative = FindAlternativeDesign(factors, budget);
  }
  // 2. An alternative equal to the recommended design is not offered.
  m_selected = m_optionButton == kWizardRecommendedButton ? 0 : m_optionButton == kWizardAlternativeButton ? 1 : -1;
  const bool same = m_recommended == m_alternative;
  for (int id : {kWizardAlternativeCaption, kWizardInsufficient, kWizardRemark, kWizardAlternativeInfo,
                 kWizardAlternativeIcon, kWizardAlternativeButton})
    ShowControl(id, !same);
  // A checked alternative that is about to disappear must be released. The check moves to the
  // hidden button, and the control has to be written because changing the member alone would not
  // show on screen. A checked recommended design is left as it is.
  if (same && m_selected == 1) {
    m_selected = -1;
    m_optionButton = kWizardNothingChosen;
    links.WriteControls(kWizardNothingChosen);
  }
  // 3. Finish needs a design.
  const WizardDesignOption* chosen = m_selected == 0 ? &m_recommended : m_selected == 1 ? &m_alternative : nullptr;
  // A checked button is not enough: an option can be empty, for example while a count is missing,
  // and then Finish stays disabled.
  SetButtons(chosen != nullptr && chosen->HasDesign() ? OoWizardButtons::BackFinish
                                                      : OoWizardButtons::BackDisabledFinish);
  // 4. The goals' icons.
  SetIcon(kWizardIcon, IconOfLevel(m_recommended.goalLevel));
  // When the two options are equal the icon is cleared as well, in addition to its control being
  // hidden above.
  SetIcon(kWizardAlternativeIcon, same ? 0 : IconOfLevel(m_alternative.goalLevel));
  // 5. The descriptions.
  SetText(kWizardInfo, WizardOptionInfoText(m_recommended, factors, budget));
  SetText(kWizardAlternativeInfo, WizardOptionInfoText(m_alternative, factors, budget));
  // 6. The remarks.
  const WizardOptionMessages messages = WizardOptionMessagesFor(m_recommended, m_alternative, factors, budget);
  // The three remarks are rewritten on each update, so a message about an earlier budget does not
  // remain.
  SetText(kWizardOverBudget, messages.overBudget);
  SetText(kWizardInsufficient, messages.insufficient);
  SetText(kWizardRemark, messages.remark);
}

bool OoBuildNumberOfRuns::OnWizardFinish() {
  // Until Finish the choice lives only in this page's members, so trying out options does not
  // touch selectedOption. With nothing selected (-1) it keeps its previous value.
  if (m_selected == 0)
    GetChoices()->selectedOption = m_recommended;
  else if (m_selected == 1)
    GetChoices()->selectedOption = m_alternative;
  return OoBuildBasePage::OnWizardFinish();
}

void OoBuildNumberOfRuns::RecordAnswer() {
  // Without a selected option nothing is added to the path, even when both counts are known.
  // Otherwise the last argument tells the wording apart: m_selected 0 gives "goal design" and 1
  // "alternative design".
  if (m_selected < 0) return;
  const std::string answer = FactorsAndRunsAnswer(GetChoices()->factorCount, GetChoices()->runBudget, m_selected == 1);
  if (!answer.empty()) GetChoices()->answerPath.push_back(answer);
}
