// The quick-start example: the program's main job end to end on a small
// study, through the same objects the program uses.
//
//   1. Build a rotatable central composite design in two factors
//      (Temperature 150-200 C, Time 30-60 min): 4 factorial runs, 4 axial
//      runs and 5 centre points.
//   2. Record a yield for every run.
//   3. Fit the quadratic model by least squares.
//   4. Print the design and the ANOVA report (tab-delimited).
//
// Until the script runner can do the same from a script, this program is what
// `./build.sh run` shows.
#include "analysis/OoAnalysisData.h"
#include "builders/BuildDriver.h"
#include "builders/BuilderRegistry.h"
#include "builders/OoBuildContext.h"
#include "builders/OoSetupCCD.h"
#include "design/object/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "document/MemoryIO.h"
#include "factors/FactorTypes.h"
#include "foundation/OoLink.h"
#include "foundation/OoRect.h"
#include "preferences/OoMathPrefs.h"
#include "reports/OoBasicAnovaReport.h"
#include "reports/OoDelimitedStream.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

// The build page the wizard would show: it keeps what the builder writes
// and answers it back, so the builder's defaults stand.
class DefaultsPage : public OoInterface {
 public:
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    m_values[{key.id, key.tag}] = value;
    return true;
  }
  bool GetValue(const OoPropertyKey& key, OoValue& value) override {
    const auto found = m_values.find({key.id, key.tag});
    if (found == m_values.end()) return false;
    value = found->second;
    return true;
  }
  bool HasKey(const OoPropertyKey&) override { return true; }

 private:
  std::map<std::pair<int, int>, OoValue> m_values;
};

struct FactorSetting {
  const char* name;
  const char* units;
  double low;
  double high;
};

constexpr FactorSetting kFactors[] = {{"Temperature", "C", 150.0, 200.0}, {"Time", "min", 30.0, 60.0}};

// The measured yield of a run: a quadratic surface in the coded settings
// with a fixed run-to-run error, so that every run of the example prints
// the same report.
double MeasuredYield(double a, double b, int run) {
  static constexpr double kError[] = {0.41,  -0.27, 0.12,  -0.55, 0.33, -0.08, 0.47,
                                      -0.36, 0.21,  -0.14, 0.05,  0.38, -0.29};
  const double surface = 80.0 + 2.0 * a + 3.0 * b - 1.5 * a * b - 4.0 * a * a - 3.0 * b * b;
  return surface + kError[run % 13];
}

void BuildDesign(OoDesign& design) {
  OoDesignTypeDescriptor descriptor;
  OoBuildContext context(&design, descriptor, false);
  context.studyType = kStudyResponseSurface;
  context.designType = kDesignCentralComposite;
  auto* builder = BuilderRegistry::Find(context, kStudyResponseSurface, kDesignCentralComposite, 0);
  if (builder == nullptr) throw std::runtime_error("No central composite builder.");
  context.SetCurrentBuilder(builder);
  context.SetCountByKind(kFactorNumeric, 2);
  OoFactorTable& factors = *context.GetFactorTable();
  for (int f = 0; f < 2; ++f) {
    const int entry = factors.EntryOfFactor(f);
    factors.SetName(entry, kFactors[f].name, false);
    factors.GetEntry(entry).units = kFactors[f].units;
    factors.GetEntry(entry).SetLow(kFactors[f].low, false);
    factors.GetEntry(entry).SetHigh(kFactors[f].high, false);
  }
  context.GetResponseTable()->SetResponseCount(1);
  context.GetResponseTable()->SetCell(OoResponseTable::kName, 0, OoValue(std::string("Yield")));
  context.GetResponseTable()->SetCell(OoResponseTable::kUnits, 0, OoValue(std::string("%")));

  DefaultsPage page;
  builder->ValidateEntries(page, 0);
  if (!::BuildDesign(context)) throw std::runtime_error("The design could not be built.");
}

// The runs in actual units, as the run sheet shows them.
void PrintDesign(OoDesign& design) {
  std::printf("Run\t%s (%s)\t%s (%s)\tYield (%%)\n", kFactors[0].name, kFactors[0].units, kFactors[1].name,
              kFactors[1].units);
  const auto& y = design.GetResponse(0)->RunValues();
  for (int run = 0; run < design.GetRunCount(); ++run) {
    OoValue a;
    OoValue b;
    design.GetFactor(0)->GetDisplayValue(run, a);
    design.GetFactor(1)->GetDisplayValue(run, b);
    std::printf("%d\t%.2f\t%.2f\t%.2f\n", run + 1, a.ToDouble(), b.ToDouble(), y[run]);
  }
  std::printf("\n");
}

void PrintReport(OoExportable& report) {
  OoMemoryStream memory;
  memory.Open(kStreamWrite);
  memory.SetSeparator(OoStream::kSeparatorTab);
  {
    OoDelimitedStream stream(&memory);
    report.Write(stream, OoRect{0, 0, 2147483647, 2147483647});
  }
  const auto block = memory.Detach();
  if (!block) return;
  std::string text;
  for (const unsigned char c : *block) {
    if (c == 0) break;
    text += static_cast<char>(c);
  }
  std::fputs(text.c_str(), stdout);
}

}  // namespace

int main() {
  try {
    // Numbers in the report to six significant digits.
    GetMathPrefs().SetValue(OoMathPrefs::kOutputPrecision, OoValue(6));
    OoDesign design;
    BuildDesign(design);

    // The design keeps its factor settings coded, -1 to 1 over each range.
    OoResponse& yield = *design.GetResponse(0);
    const auto& a = design.GetFactor(0)->RunValues();
    const auto& b = design.GetFactor(1)->RunValues();
    for (int run = 0; run < design.GetRunCount(); ++run) yield.RunValues()[run] = MeasuredYield(a[run], b[run], run);
    PrintDesign(design);

    yield.SetModel(design.GetUserModel());
    design.PrepareAllAnalyses();
    OoAnalysisData analysis(&design, 0);
    analysis.Analyze(true);
    auto report = CreateAnovaReport(analysis.GetAnovaResults(), &design, analysis.GetAlternativeAnovaResults());
    if (!report) throw std::runtime_error("The analysis gave no results.");
    PrintReport(*report);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vq10-quickstart: %s\n", e.what());
    return 1;
  }
}
