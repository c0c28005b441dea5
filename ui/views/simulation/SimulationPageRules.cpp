/*
 * Decides what the wizard's pages accept, fill in or offer, working on the simulation passed in
 * and on no window. A check stops at its first failure and returns the result of QueueMessage as
 * its refusal. Transformation parameters pass through three steps: ChooseTransform resets them,
 * OpenTransform puts in starting values, and CompleteTransform settles what is left when the page
 * is done. The equation check builds a temporary model from the simulation's factors, so types and
 * levels must be in place before it runs.
 */
#include "ui/views/simulation/SimulationPageRules.h"

#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoMuCompModel.h"
#include "model/space/OoModelSpace.h"
#include "xml/simulation/OoSimulation.h"

#include <locale>
#include <regex>
#include <stdexcept>
#include <vector>

namespace {

// The range test needs the ids from square root to inverse to stay contiguous, with no kind of
// another parameter layout between them.
bool IsConstantKind(int kind) { return kind >= kTransformSquareRoot && kind <= kTransformInverse; }

// One factor per simulation factor: a categoric one with its level count,
// any other numeric from -1 to 1.
std::vector<OoFactorInfo> SimulationFactors(const OoSimulation& simulation) {
  std::vector<OoFactorInfo> factors;
  for (std::size_t i = 0; i < simulation.mFactorTypes.size(); ++i) {
    OoFactorInfo factor;
    if (simulation.mFactorTypes[i] == kFactorCategoric) {
      // A factor without an entry in the level array counts as having 2 levels.
      const int levels = i < simulation.mFactorLevels.size() ? simulation.mFactorLevels[i] : 2;
      factor.MakeCategoric(levels, true);
    } else {
      factor.SetRange(-1.0, 1.0, kFactorNumeric);
    }
    factors.push_back(factor);
  }
  return factors;
}

}  // namespace

std::optional<std::string> FindExponentNumber(const std::string& text, char decimalPoint) {
  // Escaped because a bare "." in the pattern would match any character.
  const std::string separator = std::string("\\") + decimalPoint;
  // The exponent group is required while digits before the separator are optional: "3.5*A" has no
  // match, "2.5E3*A" gives "2.5E3" and ".5e2" matches whole.
  const std::regex pattern("[-+]?[0-9]*" + separator + "?[0-9]+([eE][-+]?[0-9]+)", std::regex::icase);
  std::smatch match;
  if (!std::regex_search(text, match, pattern)) return std::nullopt;
  return match.str(0);
}

bool CheckSimulationData(const OoSimulation& simulation) {
  if (simulation.mSignificantDigits <= 0 || simulation.mSignificantDigits == kMissingInt)
    return QueueMessage(kMsgSignificantDigitsPositive);
  // A missing deviation passes, as does exactly 0; a missing variance ratio below does not.
  if (!IsMissing(simulation.mStdDev) && simulation.mStdDev < 0.0) return QueueMessage(kMsgStdDevPositive);
  const double ratio = simulation.mVarianceRatio;
  if (IsMissing(ratio) || ratio < 0.0 || ratio > kMostVarianceRatio)
    return QueueMessage(kMsgVarianceRatioRange, 0.0, kMostVarianceRatio);
  return true;
}

bool CheckSimulationFactorCount(int count) {
  if (count < 1 || count > kMostSimulationFactors)
    return QueueMessage(kMsgFactorCountOutOfRange, 1, kMostSimulationFactors);
  return true;
}

void ResizeSimulationFactors(OoSimulation& simulation, int count) {
  std::vector<int> types = simulation.mFactorTypes;
  OoSortableArray<int> levels = simulation.mFactorLevels;
  // The cast would turn a negative count into a huge size, so the count must be checked first, as
  // ChangeCount does. Going from 2 to 4 keeps the first two factors and adds two.
  types.resize(static_cast<std::size_t>(count), kFactorNumeric);
  levels.resize(static_cast<std::size_t>(count), 2);
  simulation.SetFactorTypes(types, levels);
}

void OpenTransform(OoSimulation& simulation) {
  if (simulation.mTransformKind == kTransformPower && simulation.mTransformParam1 == 0.0)
    simulation.mTransformParam1 = 1.0;
  // Only the pair 0 and 0 counts as unset; bounds of 0 and 100 are kept.
  if (simulation.mTransformKind == kTransformLogit && simulation.mTransformParam1 == 0.0 &&
      simulation.mTransformParam2 == 0.0)
    simulation.mTransformParam1 = simulation.mTransformParam2 = kMissingValue;
}

void ChooseTransform(OoSimulation& simulation, int kind) {
  simulation.mTransformKind = kind;
  // Cleared so that a value entered for the old kind is not read in the new kind's sense, such as
  // a lambda turning into a lower bound.
  simulation.mTransformParam1 = 0.0;
  simulation.mTransformParam2 = 0.0;
  OpenTransform(simulation);
}

void CompleteTransform(OoSimulation& simulation) {
  const int kind = simulation.mTransformKind;
  // OpenTransform leaves missing values alone; they are filled in only here.
  if (IsConstantKind(kind) && IsMissing(simulation.mTransformParam1)) simulation.mTransformParam1 = 0.0;
  if (kind == kTransformPower) {
    if (IsMissing(simulation.mTransformParam1) || simulation.mTransformParam1 == 0.0) simulation.mTransformParam1 = 1.0;
    if (IsMissing(simulation.mTransformParam2)) simulation.mTransformParam2 = 0.0;
  }
  if (kind == kTransformLogit && simulation.mTransformParam1 == 0.0 && simulation.mTransformParam2 == 0.0)
    simulation.mTransformParam1 = simulation.mTransformParam2 = kMissingValue;
}

OoTransformLabels TransformParameterLabels(int kind) {
  if (IsConstantKind(kind)) return {"&Constant, k", ""};
  if (kind == kTransformPower) return {"&Lambda", "&Constant, k"};
  if (kind == kTransformLogit) return {"&Lower bound", "&Upper bound"};
  return {};
}

bool CheckSimulationEquation(OoSimulation& simulation, const std::string& text) {
  try {
    // Storing comes first because the model below parses the stored expansion. A refusal does not
    // put the former text back.
    simulation.StoreEquationText(text);
    // The expansion is in the chosen punctuation, which the parser reads.
    const OoGlobalLocaleScope programLocale(GetChosenLocale());
    OoMuCompModel model{OoModelSpace(SimulationFactors(simulation))};
    model.SetExpression(simulation.mExpandedEquation);
    model.CheckExpression();
  } catch (const std::invalid_argument& e) {
    // The two specific handlers must stand before the one for std::exception, their base class,
    // which would otherwise take both.
    return QueueMessage(kMsgTermLetterNotAFactor, e.what());
  } catch (const std::out_of_range& e) {
    return QueueMessage(kMsgCoefficientCountMismatch, e.what());
  } catch (const std::exception& e) {
    return QueueMessage(kMsgPlainText, e.what());
  }
  return true;
}

bool IsSimulationSaveAllowed(const OoSimulation& simulation, bool forResponse) {
  if (simulation.mMode == kSimulationBinaryDesignData || simulation.mMode == kSimulationXmlDesignData) return false;
  // Without a response the password is not looked at.
  return !forResponse || simulation.mPassword.empty();
}
