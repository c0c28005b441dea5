#include "xml/simulation/ResponseSimulation.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/functions/OoCompModel.h"
#include "model/terms/OoFactorKinds.h"
#include "model/space/OoModelSpace.h"
#include "factors/response/ResponseNames.h"
#include "numerics/ThreadRng.h"

#include <boost/format.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr double kErrorTolerance = 3e-12;

// The expression model of the equation over the design's factors: the
// equation's units are the simulation's codings where the design has such
// factors; points come in the units the design stores.
OoCompModel MakeEquationModel(const OoSimulation& simulation, const OoDesign& design) {
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, true);
  OoCompModel model{OoModelSpace(factors)};
  const std::int32_t numeric = design.HasFactorOfType(kFactorNumeric) ? simulation.mProcessCoding : kCodingCoded;
  const std::int32_t mixture = design.HasMixtureComponents() ? simulation.mMixtureCoding : kCodingLPseudo;
  model.SetModelUnits(OoUnitsSpec(numeric, mixture, kCodingCoded, false));
  model.SetInputUnits(OoUnitsSpec(kCodingCoded, design.GetMixtureDefaultCoding(), kCodingCoded, false));
  model.SetExpression(simulation.mExpandedEquation);
  return model;
}

// The value printed with that many significant digits and read back.
double RoundToSignificantDigits(double value, int digits) {
  char text[80];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return std::strtod(text, nullptr);
}

std::string SettingsText(const OoFloatArray& settings) {
  std::ostringstream out;
  for (std::size_t k = 0; k < settings.size(); ++k) {
    if (k > 0) out << ", ";
    out << settings[k];
  }
  return out.str();
}

bool HasMissingSetting(const OoFloatArray& settings) {
  for (double x : settings) {
    if (IsMissing(x)) return true;
  }
  return false;
}

// The errors of the groups of hard-to-change factors and of the blocks, each
// drawn the first time its group or block is met and shared by its later runs.
class SharedErrors {
 public:
  SharedErrors(const OoSimulation& simulation, const OoDesign& design)
      : m_simulation(simulation),
        m_design(design),
        m_hasGroups(design.HasHardToChangeFactors()),
        m_hasBlocks(design.GetBlockCount() >= 2) {}

  double GroupError(int run) {
    if (!m_hasGroups) return kMissingValue;
    const int group = m_design.GetRunGroup(run);
    if (group < 0) return kMissingValue;
    const auto found = m_groups.find(group);
    if (found != m_groups.end()) return found->second;
    const double ratio = m_simulation.mVarianceRatio;
    const double sd = m_simulation.mStdDev;
    const bool noisy = sd > kErrorTolerance && ratio > kErrorTolerance;
    const double groupSd = noisy ? std::sqrt(ratio * sd * sd) : 0.0;
    const double error = noisy ? RandomNormal(0.0, groupSd) : 0.0;
    WriteLogFormat(boost::format("Error for group %1% = N(0, sqrt(%2% * %3%^2)) = N(0, %4%) = %5%") % group % ratio %
                       sd % groupSd % error,
                   4);
    m_groups.emplace(group, error);
    return error;
  }

  // A run without a block value gets no block error.
  double BlockError(int run) {
    if (!m_hasBlocks) return kMissingValue;
    const OoFloatArray& blocks = m_design.GetBlockFactor()->RunValues();
    const std::size_t r = static_cast<std::size_t>(run);
    if (r >= blocks.size() || IsMissing(blocks[r])) return kMissingValue;
    const int block = static_cast<int>(blocks[r]);
    const auto found = m_blocks.find(block);
    if (found != m_blocks.end()) return found->second;
    const double sd = m_simulation.mStdDev;
    const double error = sd > kErrorTolerance ? RandomNormal(0.0, sd) : 0.0;
    m_blocks.emplace(block, error);
    return error;
  }

 private:
  const OoSimulation& m_simulation;
  const OoDesign& m_design;
  bool m_hasGroups;
  bool m_hasBlocks;
  std::map<int, double> m_groups;
  std::map<int, double> m_blocks;
};

// The response's present values' smallest and largest are both below 0.
bool AllValuesNegative(const OoFloatArray& values) {
  double low = kMissingValue;
  double high = -kMissingValue;
  bool any = false;
  for (double x : values) {
    if (IsMissing(x)) continue;
    any = true;
    low = std::min(low, x);
    high = std::max(high, x);
  }
  return any && low < 0.0 && high < 0.0;
}

// The name made unique among the design's other responses ("Name 2",
// "Name 3", ...); message 133 when it had to change.
void NameResponse(OoDesign& design, int index, const std::string& wanted) {
  const auto takenByOther = [&](const std::string& name) {
    for (int k = 0; k < design.GetResponseCount(); ++k) {
      if (k != index && design.GetResponse(k)->name == name) return true;
    }
    return false;
  };
  std::string name = wanted;
  const bool clash = takenByOther(name);
  for (int n = 2; takenByOther(name); ++n) name = FormatString("%s %d", wanted.c_str(), n);
  OoResponse& response = *design.GetResponse(index);
  if (clash && name != response.name) ShowResponseRenamed(wanted, name);
  response.SetName(name);
}

}  // namespace

namespace {

// The value of one run: the pseudo value when the run has one, else the
// equation (with noise in mode Simulate) through the inverse transformation,
// rounded in mode Simulate.
class RunValues {
 public:
  RunValues(const OoSimulation& simulation, const OoDesign& design, const OoTransform& transform)
      : m_simulation(simulation),
        m_design(design),
        m_transform(transform),
        m_model(MakeEquationModel(simulation, design)),
        m_shared(simulation, design) {}

  // Empty when a factor setting of the run is missing.
  std::optional<double> ValueOfRun(int run) {
    m_design.GetRunPoint(m_settings, run);
    if (HasMissingSetting(m_settings)) return std::nullopt;
    const auto pseudo = m_simulation.mPseudoData.find(run);
    if (pseudo != m_simulation.mPseudoData.end() && !IsMissing(pseudo->second)) return pseudo->second;
    const bool simulate = m_simulation.mMode == kSimulationSimulate;
    const double groupError = m_shared.GroupError(run);
    const double blockError = m_shared.BlockError(run);
    WriteLogFormat(boost::format("Simulating run %1%: %2%") % run % SettingsText(m_settings), 4);
    double value = simulate ? SimulateRun(m_simulation, m_settings, m_model, groupError, blockError)
                            : m_model.Evaluate(m_settings);
    if (m_transform.kind != kTransformNone) {
      if (m_transform.CheckInverseDomain(value) != 0) {
        m_incomplete = true;
        return kMissingValue;
      }
      value = m_transform.Untransform(value);
    }
    const int digits = m_simulation.mSignificantDigits;
    if (simulate && digits > 0 && !IsMissing(value)) value = RoundToSignificantDigits(value, digits);
    return value;
  }

  // Some value fell outside the domain of the inverse transformation.
  bool IsIncomplete() const { return m_incomplete; }

 private:
  const OoSimulation& m_simulation;
  const OoDesign& m_design;
  const OoTransform& m_transform;
  OoCompModel m_model;
  SharedErrors m_shared;
  OoFloatArray m_settings;
  bool m_incomplete = false;
};

// The run's value shown in the progress display for the simulation's pause.
// The pause is waited in short slices, the display kept up to date between
// them; false when Cancel was pressed in the display.
bool ShowAndWait(const OoSimulation& simulation, OoTaskProgressUI& progress, int run, double value) {
  if (simulation.mWaitMilliseconds <= 0) return true;
  progress.SetText(FormatString("Point = %d, value = %.*g", run, simulation.mSignificantDigits, value));
  constexpr std::chrono::milliseconds kSlice(20);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(simulation.mWaitMilliseconds);
  for (;;) {
    if (!progress.Refresh()) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) return true;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, kSlice));
  }
}

// The working copy of the values written into the response, which takes the
// simulation's name, units, kind and a copy of the simulation itself.
void PublishResponse(const OoSimulation& simulation, OoDesign& design, int index, const OoFloatArray& values,
                     const OoTransform& transform) {
  OoResponse& response = *design.GetResponse(index);
  if (!simulation.mResponseName.empty()) NameResponse(design, index, simulation.mResponseName);
  if (!simulation.mResponseUnits.empty()) response.units = simulation.mResponseUnits;
  const bool equationOnly = simulation.mMode == kSimulationEquationOnly;
  if (equationOnly) response.SetTransform(transform);
  response.SetResponseType(kResponseNormal);
  for (std::size_t r = 0; r < values.size(); ++r) response.SetRunValue(static_cast<int>(r), OoValue(values[r]));
  if (equationOnly) response.SetResponseType(kResponseEquation);
  response.SetSimulation(simulation);
  response.SetChangeFlag(1, true);
  response.SetChangeFlag(2, true);
}

}  // namespace

bool SimulateResponseData(const OoSimulation& simulation, OoDesign& design, int index, bool replaceAll) {
  if (index < 0 || index >= design.GetResponseCount()) {
    throw std::out_of_range("Invalid response index " + std::to_string(index + 1));
  }
  // The expression parser reads numbers in the program's punctuation.
  OoGlobalLocaleScope programLocale(GetChosenLocale());
  OoFloatArray values = design.GetResponse(index)->RunValues();
  const int runs = static_cast<int>(values.size());
  OoTransform transform;
  MakeTransform(transform, simulation.mTransformKind, AllValuesNegative(values), simulation.mTransformParam1,
                simulation.mTransformParam2);
  RunValues simulated(simulation, design, transform);

  OoTaskProgressUI progress(0.0, std::max(runs - 1, 0), true);
  progress.SetText("Simulating a response...");
  // With pseudo data only the runs it covers are filled.
  const int pseudoCount = static_cast<int>(simulation.mPseudoData.size());
  const int last = pseudoCount > 0 ? std::min(runs, pseudoCount) : runs;
  for (int r = 0; r < last; ++r) {
    double& value = values[static_cast<std::size_t>(r)];
    if (replaceAll || IsMissing(value)) {
      const std::optional<double> simulatedValue = simulated.ValueOfRun(r);
      value = simulatedValue.value_or(kMissingValue);
      // Cancelled: the response is left as it was.
      if (simulatedValue && !ShowAndWait(simulation, progress, r, value)) return false;
    }
    if (!progress.Step()) return false;
  }

  if (simulated.IsIncomplete()) {
    QueueMessage(kMsgSimulationIncomplete);
    if (AskQueuedMessage(2) == 0) {
      for (double& x : values) x = kMissingValue;
    }
  }
  PublishResponse(simulation, design, index, values, transform);
  return true;
}

double SimulateRun(const OoSimulation& simulation, const OoFloatArray& settings, const OoCompModel& model,
                   double groupError, double blockError) {
  const double prediction = model.Evaluate(settings);
  if (IsMissing(prediction) || !(simulation.mStdDev > 0.0)) return prediction;
  const double runError = RandomNormal(0.0, simulation.mStdDev);
  WriteLogFormat(boost::format("Error for run = N(0, %1%) = %2%") % simulation.mStdDev % runError, 4);
  double sum = runError;
  std::ostringstream line;
  line << "Prediction = " << prediction << " + " << runError << " (e_i)";
  if (!IsMissing(groupError)) {
    sum += groupError;
    line << " + " << groupError << " (e_g)";
  }
  if (!IsMissing(blockError)) {
    sum += blockError;
    line << " + " << blockError << " (e_b)";
  }
  double value = prediction + sum;
  line << " = " << value;
  WriteLog(line.str(), 4);
  if (!IsMissing(simulation.mLowBound) && value < simulation.mLowBound) value = simulation.mLowBound;
  if (!IsMissing(simulation.mHighBound) && value > simulation.mHighBound) value = simulation.mHighBound;
  return value;
}

namespace {

// The second-order model of the random simulation over the factors' kinds.
OoUserModel RandomSimulationModel(const OoFactorKinds& kinds) {
  const int n = kinds.GetCount();
  int categoric = 0;
  int second = 0;
  for (int kind : kinds.GetKinds()) {
    if (kind == kFactorCategoric) ++categoric;
    if (kind == kFactorMixture2) ++second;
  }
  if ((second > 0 && second < n) || (categoric > 0 && categoric < n)) {
    return BuildUniformOrderModel(kinds, 2, -1, false);
  }
  if (n == 0) return BuildStandardModel(kFactorNumeric, 0, 0);
  return BuildStandardModel(kinds.GetKind(0), 2, n);
}

}  // namespace

OoSimulation MakeRandomSimulation(const OoModelSpace& space) {
  OoSimulation simulation;
  simulation.mStdDev = RandomUniform(2.0, 10.0);
  simulation.mMode = kSimulationSimulate;
  const int n = space.GetFactorCount(true);
  simulation.mFactorCount = n;
  OoFactorKinds kinds;
  for (int i = 0; i < n; ++i) {
    const OoFactorInfo& factor = space.GetFactor(i);
    kinds.AddFactor(factor, false);
    simulation.mFactorTypes.push_back(factor.GetType());
    simulation.mFactorLevels.push_back(factor.GetLevelCount());
  }
  const OoUserModel model = RandomSimulationModel(kinds);

  // Coefficients are written in the chosen punctuation, as typed, and a
  // group's are separated as that punctuation separates them.
  const std::locale punctuation = MakePunctuationLocale(GetChosenLocale());
  const char separator = CoefficientSeparator(std::use_facet<std::numpunct<char>>(punctuation).decimal_point());
  std::ostringstream equation;
  equation.imbue(punctuation);
  for (int t = 0; t < model.GetTermCount(); ++t) {
    if (t > 0) equation << " + ";
    const std::string text = model.GetTermText(t);
    if (text == "Intercept") {
      equation << ThreadRand() % 40 + 80;
      continue;
    }
    const int columns = space.GetTermColumnCount(model.GetTerm(t));
    if (columns < 2) {
      equation << RandomUniform(1.0, 10.0);
    } else {
      equation << '{';
      for (int c = 0; c < columns; ++c) {
        if (c > 0) equation << separator;
        equation << RandomUniform(1.0, 10.0);
      }
      equation << '}';
    }
    equation << text;
  }
  simulation.StoreEquationText(equation.str());
  return simulation;
}
