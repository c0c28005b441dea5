/*
 * Keeps the ordered catalogue of design families and headings, turns its rows into builder
 * objects, and finds the builder for a study type, design type and split-plot kind. MakeCatalog
 * puts the rows together with small helpers, and Catalog holds the one shared copy.
 * RegisterBuilders walks that copy, has MakeBuilder make an object for each row, and hands stored
 * settings to the entries that match the design's dictionary. FindBuilder then gives out the
 * current entry. Row order matters, because the look-up takes the first match and the first entry
 * becomes the current one.
 */
#include "builders/driver/BuilderRegistry.h"

#include "builders/plans/GeneralFactorialDesign.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/plans/OoCatalogHeader.h"
#include "builders/setup/OoSetupCCD.h"
#include "builders/setup/OoSetupDefScreenFAC.h"
#include "builders/setup/OoSetupDummyMix.h"
#include "builders/setup/OoSetupDummyRSM.h"
#include "builders/setup/OoSetupFactorial.h"
#include "builders/setup/OoSetupMinResFAC.h"
#include "builders/setup/OoSetupMixScreen.h"
#include "builders/setup/OoSetupMixtureProcess.h"
#include "builders/setup/OoSetupOptimal.h"
#include "builders/setup/OoSetupPlackettBurman.h"
#include "builders/setup/OoSetupRSMCanned.h"
#include "builders/setup/OoSetupSimplex.h"
#include "builders/setup/OoSetupSplitPlotFactorial.h"
#include "builders/setup/OoSetupTaguchi.h"
#include "builders/setup/OoSetupUserDefined.h"
#include "builders/plans/OoSimpleSample.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/vocabulary/EnumerationVocabularies.h"

#include <stdexcept>

namespace {

constexpr const char* kSplitPlotPrefix = "Split-Plot ";

// A header row.
BuilderCatalogRow Header(std::int32_t study, std::int32_t kind, const char* title) {
  // The text fields of a row are plain pointers, so the row borrows its strings. Pass string
  // literals, as the catalogue does, or text that lives as long as the catalogue.
  BuilderCatalogRow row;
  row.factoryName = "OoCatalogHeader";
  row.studyType = study;
  row.designType = kDesignNone;
  // The kind goes into two fields: headerKind, where a value of 0 or more makes IsHeader true, and
  // splitPlotKind, so a supersaturated heading carries 2 there, a value no family row gets.
  row.headerKind = kind;
  row.splitPlotKind = kind;
  row.catalogName = title;
  row.catalogDesignType = kDesignNone;
  return row;
}

// A family row; flag is the factory's split-plot argument (-1 none).
BuilderCatalogRow Family(const char* factory, std::int32_t study, std::int32_t design, std::int32_t flag,
                         const char* name, const char* prefix = "") {
  BuilderCatalogRow row;
  row.factoryName = factory;
  row.studyType = study;
  row.designType = design;
  row.splitPlotFlag = flag;
  // Both -1 and 0 give kind 0; a flag of 1 gives kind 1. A split-plot family whose factory takes
  // no flag has to set the kind itself, as splitFactorial does below.
  row.splitPlotKind = flag > 0 ? 1 : 0;
  row.catalogName = name;
  row.catalogDesignType = design;
  row.namePrefix = prefix;
  return row;
}

// A variant listed under an umbrella family's catalogue design type.
BuilderCatalogRow Variant(const char* factory, std::int32_t study, std::int32_t design, const char* name,
                          std::int32_t catalogDesignType) {
  BuilderCatalogRow row = Family(factory, study, design, -1, name);
  // Replaces the type Family stored here. Hexagonal, for example, keeps kDesignHexagonal as its
  // designType but is listed under kDesignMiscResponseSurfaceFamily.
  row.catalogDesignType = catalogDesignType;
  row.constructionFlag = false;
  return row;
}

// An umbrella family: not selected by its design type.
BuilderCatalogRow Umbrella(const char* factory, std::int32_t study, std::int32_t design, const char* name) {
  BuilderCatalogRow row = Family(factory, study, design, -1, name);
  // The exact pass of Find skips a builder that answers false to IsFoundByDesignType, even when
  // its study, design type and kind all fit. OoCatalogFamily answers from this flag.
  row.foundByDesignType = false;
  return row;
}

// The row with the family's factory.
BuilderCatalogRow Made(BuilderCatalogRow row, BuilderFactory factory) {
  // The row is a copy, so the other fields pass through unchanged. With a factory set, MakeBuilder
  // calls it instead of making an OoCatalogFamily.
  row.factory = factory;
  return row;
}

// The first row of the list becomes the current builder after registration, and the first row of
// each study is what Find falls back to, so moving rows changes more than the display order.
std::vector<BuilderCatalogRow> MakeCatalog() {
  std::vector<BuilderCatalogRow> rows;
  // Matches the number of rows pushed below, headings included. It only saves reallocations, but
  // keep it in step when a row is added or removed.
  rows.reserve(45);
  // Response surface, randomized.
  rows.push_back(Header(kStudyResponseSurface, kBuilderRandomized, "Randomized"));
  // The same factory is listed again in the split-plot group with flag 1. MakeBuilder passes the
  // row to the factory, which is how one factory can serve both entries.
  BuilderCatalogRow randomizedCCD =
      Family("OoSetupCCD::Create", kStudyResponseSurface, kDesignCentralComposite, 0, "Central Composite");
  randomizedCCD.factory = &OoSetupCCD::Create;
  rows.push_back(randomizedCCD);
  rows.push_back(Made(Family("OoSetupBB::Create", kStudyResponseSurface, kDesignBoxBehnken, -1, "Box-Behnken"),
                      &OoSetupBB::Create));
  rows.push_back(Made(Family("OoSetup1FactorRSM::Create", kStudyResponseSurface, kDesignOneFactor, -1, "One Factor"),
                      &OoSetup1FactorRSM::Create));
  // The umbrella comes first, followed by the four variants that name its design type as their
  // catalogue type. Changing that type means changing it in all five rows.
  rows.push_back(
      Made(Umbrella("OoSetupMiscRSM::Create", kStudyResponseSurface, kDesignMiscResponseSurfaceFamily, "Miscellaneous"),
           &OoSetupMiscRSM::Create));
  rows.push_back(Made(Variant("OoSetup3Lvl::Create", kStudyResponseSurface, kDesignThreeLevelFactorial,
                              "3-Level Factorial", kDesignMiscResponseSurfaceFamily),
                      &OoSetup3Lvl::Create));
  rows.push_back(Made(Variant("OoSetupHybrid::Create", kStudyResponseSurface, kDesignHybrid, "Hybrid",
                              kDesignMiscResponseSurfaceFamily),
                      &OoSetupHybrid::Create));
  rows.push_back(Made(Variant("OoSetupPentagonal::Create", kStudyResponseSurface, kDesignPentagonal, "Pentagonal",
                              kDesignMiscResponseSurfaceFamily),
                      &OoSetupPentagonal::Create));
  rows.push_back(Made(Variant("OoSetupHexagonal::Create", kStudyResponseSurface, kDesignHexagonal, "Hexagonal",
                              kDesignMiscResponseSurfaceFamily),
                      &OoSetupHexagonal::Create));
  rows.push_back(Made(Family("OoSetupOptimalRSM::Create", kStudyResponseSurface, kDesignOptimal, 0, "Optimal (custom)"),
                      &OoSetupOptimalRSM::Create));
  rows.push_back(
      Made(Family("OoSetupUserDefinedRSM::Create", kStudyResponseSurface, kDesignUserDefined, -1, "User-Defined"),
           &OoSetupUserDefinedRSM::Create));
  rows.push_back(
      Made(Family("OoSetupDummyRSM::Create", kStudyResponseSurface, kDesignHistoricalData, -1, "Historical Data"),
           &OoSetupDummyRSM::Create));
  // Response surface, supersaturated.
  rows.push_back(Header(kStudyResponseSurface, kBuilderSupersaturated, "Supersaturated"));
  // The row's study is response surface although such a design is stored as factorial; FamilyStudy
  // bridges the two. Its split-plot kind stays 0, even though the heading above carries 2.
  rows.push_back(Made(
      Family("OoSetupDefScreenFAC::Create", kStudyResponseSurface, kDesignDefinitiveScreening, -1, "Definitive Screen"),
      &OoSetupDefScreenFAC::Create));
  // Response surface, split-plot.
  rows.push_back(Header(kStudyResponseSurface, kBuilderSplitPlot, "Split-Plot"));
  BuilderCatalogRow splitPlotCCD =
      Family("OoSetupCCD::Create", kStudyResponseSurface, kDesignCentralComposite, 1, "Central Composite");
  splitPlotCCD.factory = &OoSetupCCD::Create;
  rows.push_back(splitPlotCCD);
  // The catalogue name is the same as in the randomized row, so the prefix is what tells the two
  // names apart.
  rows.push_back(Made(Family("OoSetupOptimalRSM::Create", kStudyResponseSurface, kDesignOptimal, 1, "Optimal (custom)",
                             kSplitPlotPrefix),
                      &OoSetupOptimalRSM::Create));
  // Mixtures: no header of their own.
  rows.push_back(Made(Family("OoSetupSimplex::Create", kStudyMixture, kDesignSimplexLattice, -1, "Simplex Lattice"),
                      &OoSetupSimplex::Create));
  rows.push_back(
      Made(Family("OoSetupSimplexCentroid::Create", kStudyMixture, kDesignSimplexCentroid, -1, "Simplex Centroid"),
           &OoSetupSimplexCentroid::Create));
  rows.push_back(Made(Umbrella("OoSetupMixScreen::Create", kStudyMixture, kDesignMixtureScreeningFamily, "Screening"),
                      &OoSetupMixScreen::Create));
  rows.push_back(Made(Variant("OoSetupSimplexScreen::Create", kStudyMixture, kDesignSimplexScreening,
                              "Simplex Screening", kDesignMixtureScreeningFamily),
                      &OoSetupSimplexScreen::Create));
  rows.push_back(Made(Variant("OoSetupNonSimplexScreen::Create", kStudyMixture, kDesignNonSimplexScreening,
                              "Nonsimplex Screening", kDesignMixtureScreeningFamily),
                      &OoSetupNonSimplexScreen::Create));
  rows.push_back(Made(Family("OoSetupOptimalMix::Create", kStudyMixture, kDesignOptimal, -1, "Optimal (custom)"),
                      &OoSetupOptimalMix::Create));
  rows.push_back(Made(Family("OoSetupUserDefinedMix::Create", kStudyMixture, kDesignUserDefined, -1, "User-Defined"),
                      &OoSetupUserDefinedMix::Create));
  rows.push_back(Made(Family("OoSetupDummyMix::Create", kStudyMixture, kDesignHistoricalData, -1, "Historical Data"),
                      &OoSetupDummyMix::Create));
  // Combined mixture and process.
  rows.push_back(Header(kStudyCombined, kBuilderRandomized, "Randomized"));
  rows.push_back(Made(Family("MP_OptBuilder::Create", kStudyCombined, kDesignOptimal, 0, "Optimal (custom)"),
                      &MP_OptBuilder::Create));
  rows.push_back(Made(Family("MP_UserDefinedBuilder::Create", kStudyCombined, kDesignUserDefined, -1, "User-Defined"),
                      &MP_UserDefinedBuilder::Create));
  rows.push_back(Made(Family("MP_DummyBuilder::Create", kStudyCombined, kDesignHistoricalData, -1, "Historical Data"),
                      &MP_DummyBuilder::Create));
  rows.push_back(Header(kStudyCombined, kBuilderSplitPlot, "Split-Plot"));
  rows.push_back(
      Made(Family("MP_OptBuilder::Create", kStudyCombined, kDesignOptimal, 1, "Optimal (custom)", kSplitPlotPrefix),
           &MP_OptBuilder::Create));
  // Factorial, randomized.
  rows.push_back(Header(kStudyFactorial, kBuilderRandomized, "Randomized"));
  BuilderCatalogRow regularFactorial =
      Family("OoSetupFactorial::Create", kStudyFactorial, kDesignTwoLevelFactorial, -1, "Regular Two-Level");
  regularFactorial.factory = &OoSetupFactorial::Create;
  rows.push_back(regularFactorial);
  // One class supplies two families through two factories; the design type, kDesignMinRunResV here
  // and kDesignMinRunResIV below, keeps their rows distinct.
  rows.push_back(
      Made(Family("OoSetupMinResFAC::CreateResV", kStudyFactorial, kDesignMinRunResV, -1, "Min-Run Characterize"),
           &OoSetupMinResFAC::CreateResV));
  rows.push_back(
      Made(Family("OoSetupAddelman::Create", kStudyFactorial, kDesignIrregularFraction, -1, "Irregular Res V"),
           &OoSetupAddelman::Create));
  rows.push_back(
      Made(Family("OoSetupMinResFAC::CreateResIV", kStudyFactorial, kDesignMinRunResIV, -1, "Min-Run Screen"),
           &OoSetupMinResFAC::CreateResIV));
  rows.push_back(
      Made(Family("OoSetupPlackettBurman::Create", kStudyFactorial, kDesignPlackettBurman, -1, "Plackett-Burman"),
           &OoSetupPlackettBurman::Create));
  rows.push_back(Made(Family("OoSetupTaguchi::Create", kStudyFactorial, kDesignTaguchi, -1, "Taguchi OA"),
                      &OoSetupTaguchi::Create));
  rows.push_back(
      Made(Family("GeneralFactorialDesign::Create", kStudyFactorial, kDesignFullFactorial, 0, "Multilevel Categoric"),
           &GeneralFactorialDesign::Create));
  rows.push_back(Made(Family("OoSetupOptimalFAC::Create", kStudyFactorial, kDesignOptimal, 0, "Optimal (custom)"),
                      &OoSetupOptimalFAC::Create));
  // Factorial, split-plot.
  rows.push_back(Header(kStudyFactorial, kBuilderSplitPlot, "Split-Plot"));
  BuilderCatalogRow splitFactorial =
      Family("OoSetupSplitPlotFactorial::Create", kStudyFactorial, kDesignTwoLevelFactorial, -1, "Regular Two-Level");
  // This factory takes no flag, so Family was given -1 and left the kind at 0. Without this line
  // the row would have the same study, design type and kind as regularFactorial, and a look-up
  // could not tell them apart.
  splitFactorial.splitPlotKind = 1;
  splitFactorial.namePrefix = kSplitPlotPrefix;
  splitFactorial.factory = &OoSetupSplitPlotFactorial::Create;
  rows.push_back(splitFactorial);
  rows.push_back(Made(Family("GeneralFactorialDesign::Create", kStudyFactorial, kDesignFullFactorial, 1,
                             "Multilevel Categoric", kSplitPlotPrefix),
                      &GeneralFactorialDesign::Create));
  rows.push_back(Made(
      Family("OoSetupOptimalFAC::Create", kStudyFactorial, kDesignOptimal, 1, "Optimal (custom)", kSplitPlotPrefix),
      &OoSetupOptimalFAC::Create));
  // The flag of -1 leaves this row at split-plot kind 0, although it follows the split-plot
  // heading.
  rows.push_back(Made(Family("OoSimpleSample::Create", kStudyFactorial, kDesignSimpleSample, -1, "Simple Sample"),
                      &OoSimpleSample::Create));
  return rows;
}

}  // namespace

// ============================================================== OoCatalogFamily

OoCatalogFamily::OoCatalogFamily(OoBuildContext* context, const BuilderCatalogRow& row)
    : DesignBuilderInterface(context, row.studyType, row.designType, row.constructionFlag),
      mCatalogDesignType(row.catalogDesignType),
      mFoundByDesignType(row.foundByDesignType) {
  // These members belong to the base class, so they are assigned in the body and not in the
  // initializer list.
  mCatalogName = row.catalogName;
  mNamePrefix = row.namePrefix;
  mSplitPlotKind = row.splitPlotKind;
}

OoCatalogFamily::~OoCatalogFamily() = default;

void OoCatalogFamily::BindControls(OoInterface&) {}
void OoCatalogFamily::UpdateDerived() {}
void OoCatalogFamily::Build() {}
void OoCatalogFamily::OnPageChange(int, OoBuildContext&) {}
DesignBuilderInterface::PageIds OoCatalogFamily::GetPageIds(int) const { return {kBuildPageDialog, 5425}; }
void OoCatalogFamily::LoadSettings(const OoDesignDictionary&) { ++mLoadCount; }
void OoCatalogFamily::SaveSettings(OoDesignDictionary&) const {}
std::int32_t OoCatalogFamily::GetCatalogDesignType() const { return mCatalogDesignType; }
bool OoCatalogFamily::IsFoundByDesignType() const { return mFoundByDesignType; }
bool OoCatalogFamily::HasNextPage(int) { return false; }

// ============================================================== BuilderRegistry

const std::vector<BuilderCatalogRow>& BuilderRegistry::Catalog() {
  // Built on the first call and kept until the program ends, so references to the rows stay valid.
  // C++ makes this initialization happen once, even with several threads.
  static const std::vector<BuilderCatalogRow> rows = MakeCatalog();
  return rows;
}

std::unique_ptr<DesignBuilderInterface> BuilderRegistry::MakeBuilder(OoBuildContext& context,
                                                                     const BuilderCatalogRow& row) {
  // Headings must be tested first: their factory is null, so they would otherwise end up as an
  // OoCatalogFamily.
  if (row.IsHeader())
    return std::make_unique<OoCatalogHeader>(&context, row.studyType, row.catalogName, row.headerKind);
  if (row.factory != nullptr) return row.factory(context, row);
  return std::make_unique<OoCatalogFamily>(&context, row);
}

DesignBuilderInterface* BuilderRegistry::Find(const BuilderList& builders, int studyType, int designType,
                                              int splitPlotKind) {
  // First pass: all four conditions must hold, and list order decides between equal matches.
  for (const auto& builder : builders)
    if (builder->GetStudyType() == studyType && builder->GetDesignType() == designType &&
        builder->IsFoundByDesignType() && builder->GetSplitPlotKind() == splitPlotKind)
      return builder.get();
  // Second pass: design type and kind no longer count, so the result may be a different family or
  // even a group heading. Callers that need an exact match must check what they get.
  for (const auto& builder : builders)
    if (builder->GetStudyType() == studyType) return builder.get();
  return nullptr;
}

int BuilderRegistry::FamilyStudy(int studyType, int designType) {
  // Find does not apply this mapping itself. A look-up for a factorial definitive screening design
  // has to pass the study returned here, or it misses the family listed under response surface.
  return designType == kDesignDefinitiveScreening ? kStudyResponseSurface : studyType;
}

DesignBuilderInterface* BuilderRegistry::Find(const OoBuildContext& context, int studyType, int designType,
                                              int splitPlotKind) {
  return Find(context.GetBuilders(), studyType, designType, splitPlotKind);
}

// ============================================================== the context's registry operations

void OoBuildContext::RegisterBuilders(bool loadStoredSettings) {
  // The current builder points into mBuilders, so it is reset before the list destroys its
  // objects. Builder pointers taken earlier are invalid after this call.
  mCurrentBuilder = nullptr;
  mBuilders.clear();
  for (const BuilderCatalogRow& row : BuilderRegistry::Catalog())
    mBuilders.push_back(BuilderRegistry::MakeBuilder(*this, row));
  if (!mBuilders.empty()) mCurrentBuilder = mBuilders.front().get();
  // The new builders are already registered at this point; without a request, a design or a
  // dictionary they simply keep their initial settings.
  if (!loadStoredSettings || mDesign == nullptr || !mDesign->dictionary) return;
  const OoDesignDictionary& dictionary = *mDesign->dictionary;
  // Every matching builder gets the settings, as the loop does not stop at the first. It does not
  // select one either: the current builder remains the first entry.
  for (const auto& builder : mBuilders)
    if (builder->GetStudyType() ==
            BuilderRegistry::FamilyStudy(dictionary.GetStudyType(), dictionary.GetDesignType()) &&
        builder->GetSplitPlotKind() == dictionary.GetSubtype() &&
        builder->GetDesignType() == dictionary.GetDesignType())
      builder->LoadSettings(dictionary);
}

DesignBuilderInterface& OoBuildContext::FindBuilder() const {
  // No search takes place here; the design type only serves the error text. The returned reference
  // lasts until the builders are registered again.
  if (mCurrentBuilder == nullptr) throw std::runtime_error("No builder found for " + DesignTypeName(designType));
  return *mCurrentBuilder;
}
