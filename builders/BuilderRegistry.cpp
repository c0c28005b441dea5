/*
 * Keeps one fixed table of design families and headings, turns each row into a builder object and
 * finds builders by study type, design type and split-plot kind. The context makes its whole
 * builder list from the table, in table order, takes the first as current and may then load stored
 * settings into the builders that match the design's dictionary. Row order therefore matters: a
 * lookup returns the first match and otherwise falls back to the first builder of the study.
 */
#include "builders/BuilderRegistry.h"

#include "builders/OoBuildContext.h"
#include "builders/OoCatalogHeader.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/EnumerationVocabularies.h"

#include <stdexcept>

namespace {

// Ends in a blank so that it can stand directly before a catalogue name.
constexpr const char* kSplitPlotPrefix = "Split-Plot ";

// A header row.
BuilderCatalogRow Header(std::int32_t study, std::int32_t kind, const char* title) {
  // The kind is stored twice, as heading kind and as split-plot kind. Titles repeat between
  // studies, so only the study type tells two Randomized headings apart.
  BuilderCatalogRow row;
  row.factoryName = "OoCatalogHeader";
  row.studyType = study;
  row.designType = 0;
  row.headerKind = kind;
  row.splitPlotKind = kind;
  row.catalogName = title;
  row.catalogDesignType = 0;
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
  // Both -1 and 0 give kind 0. Central Composite has a row with flag 0 and one with flag 1; they
  // share study 3 and design 7, and only this kind separates them in a lookup.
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
  // The row keeps its own design type for lookups and changes only where it is listed: Hybrid is
  // found as 17 but listed under 24.
  row.catalogDesignType = catalogDesignType;
  row.constructionFlag = false;
  return row;
}

// An umbrella family: not selected by its design type.
BuilderCatalogRow Umbrella(const char* factory, std::int32_t study, std::int32_t design, const char* name) {
  BuilderCatalogRow row = Family(factory, study, design, -1, name);
  // Makes the exact search in Find pass over this row, although its design type is the number its
  // variants are listed under.
  row.foundByDesignType = false;
  return row;
}

// The first row becomes the current builder after registration, and the first row of each study is
// the fallback in Find, so moving rows changes behaviour. The reserved 45 matches the number of
// rows; when adding one, a stale figure costs only a reallocation.
std::vector<BuilderCatalogRow> MakeCatalog() {
  std::vector<BuilderCatalogRow> rows;
  rows.reserve(45);
  // Response surface, randomized.
  rows.push_back(Header(3, kBuilderRandomized, "Randomized"));
  rows.push_back(Family("OoSetupCCD::Create", 3, 7, 0, "Central Composite"));
  rows.push_back(Family("OoSetupBB::Create", 3, 8, -1, "Box-Behnken"));
  rows.push_back(Family("OoSetup1FactorRSM::Create", 3, 1, -1, "One Factor"));
  rows.push_back(Umbrella("OoSetupMiscRSM::Create", 3, 24, "Miscellaneous"));
  // These four carry 24, the design type of the umbrella row above; the two numbers have to stay
  // equal.
  rows.push_back(Variant("OoSetup3Lvl::Create", 3, 9, "3-Level Factorial", 24));
  rows.push_back(Variant("OoSetupHybrid::Create", 3, 17, "Hybrid", 24));
  rows.push_back(Variant("OoSetupPentagonal::Create", 3, 5, "Pentagonal", 24));
  rows.push_back(Variant("OoSetupHexagonal::Create", 3, 6, "Hexagonal", 24));
  // Design type 10 is used in studies 2, 3, 4 and 5, so it identifies a family only together with
  // the study type.
  rows.push_back(Family("OoSetupOptimalRSM::Create", 3, 10, 0, "Optimal (custom)"));
  rows.push_back(Family("OoSetupUserDefinedRSM::Create", 3, 14, -1, "User-Defined"));
  rows.push_back(Family("OoSetupDummyRSM::Create", 3, 21, -1, "Historical Data"));
  // Response surface, supersaturated.
  rows.push_back(Header(3, kBuilderSupersaturated, "Supersaturated"));
  // Listed under the Supersaturated heading, yet its split-plot kind is 0, so a lookup needs 3,
  // 26, 0.
  rows.push_back(Family("OoSetupDefScreenFAC::Create", 3, 26, -1, "Definitive Screen"));
  // Response surface, split-plot.
  rows.push_back(Header(3, kBuilderSplitPlot, "Split-Plot"));
  rows.push_back(Family("OoSetupCCD::Create", 3, 7, 1, "Central Composite"));
  rows.push_back(Family("OoSetupOptimalRSM::Create", 3, 10, 1, "Optimal (custom)", kSplitPlotPrefix));
  // Mixtures: no header of their own.
  rows.push_back(Family("OoSetupSimplex::Create", 2, 11, -1, "Simplex Lattice"));
  // With no heading in study 2, the fallback for mixtures is the Simplex Lattice row above, a real
  // family.
  rows.push_back(Family("OoSetupSimplexCentroid::Create", 2, 12, -1, "Simplex Centroid"));
  rows.push_back(Umbrella("OoSetupMixScreen::Create", 2, 27, "Screening"));
  rows.push_back(Variant("OoSetupSimplexScreen::Create", 2, 13, "Simplex Screening", 27));
  rows.push_back(Variant("OoSetupNonSimplexScreen::Create", 2, 18, "Nonsimplex Screening", 27));
  rows.push_back(Family("OoSetupOptimalMix::Create", 2, 10, -1, "Optimal (custom)"));
  rows.push_back(Family("OoSetupUserDefinedMix::Create", 2, 14, -1, "User-Defined"));
  rows.push_back(Family("OoSetupDummyMix::Create", 2, 21, -1, "Historical Data"));
  // Combined mixture and process.
  rows.push_back(Header(5, kBuilderRandomized, "Randomized"));
  rows.push_back(Family("MP_OptBuilder::Create", 5, 10, 0, "Optimal (custom)"));
  rows.push_back(Family("MP_UserDefinedBuilder::Create", 5, 14, -1, "User-Defined"));
  rows.push_back(Family("MP_DummyBuilder::Create", 5, 21, -1, "Historical Data"));
  rows.push_back(Header(5, kBuilderSplitPlot, "Split-Plot"));
  rows.push_back(Family("MP_OptBuilder::Create", 5, 10, 1, "Optimal (custom)", kSplitPlotPrefix));
  // Factorial, randomized.
  rows.push_back(Header(4, kBuilderRandomized, "Randomized"));
  rows.push_back(Family("OoSetupFactorial::Create", 4, 2, -1, "Regular Two-Level"));
  // The two OoSetupMinResFAC rows name different creation functions and are told apart by design
  // types 22 and 23.
  rows.push_back(Family("OoSetupMinResFAC::CreateResV", 4, 22, -1, "Min-Run Characterize"));
  rows.push_back(Family("OoSetupAddelman::Create", 4, 4, -1, "Irregular Res V"));
  rows.push_back(Family("OoSetupMinResFAC::CreateResIV", 4, 23, -1, "Min-Run Screen"));
  rows.push_back(Family("OoSetupPlackettBurman::Create", 4, 3, -1, "Plackett-Burman"));
  rows.push_back(Family("OoSetupTaguchi::Create", 4, 20, -1, "Taguchi OA"));
  rows.push_back(Family("GeneralFactorialDesign::Create", 4, 19, 0, "Multilevel Categoric"));
  rows.push_back(Family("OoSetupOptimalFAC::Create", 4, 10, 0, "Optimal (custom)"));
  // Factorial, split-plot.
  rows.push_back(Header(4, kBuilderSplitPlot, "Split-Plot"));
  // This factory takes no split-plot argument, so Family leaves the kind at 0. It is set to 1 by
  // hand; otherwise the row would have the same key as the randomized Regular Two-Level row, which
  // comes first and would always be found instead.
  BuilderCatalogRow splitFactorial = Family("OoSetupSplitPlotFactorial::Create", 4, 2, -1, "Regular Two-Level");
  splitFactorial.splitPlotKind = 1;
  splitFactorial.namePrefix = kSplitPlotPrefix;
  rows.push_back(splitFactorial);
  rows.push_back(Family("GeneralFactorialDesign::Create", 4, 19, 1, "Multilevel Categoric", kSplitPlotPrefix));
  rows.push_back(Family("OoSetupOptimalFAC::Create", 4, 10, 1, "Optimal (custom)", kSplitPlotPrefix));
  // Follows the split-plot rows but has kind 0, so it is looked up as 4, 25, 0.
  rows.push_back(Family("OoSimpleSample::Create", 4, 25, -1, "Simple Sample"));
  return rows;
}

}  // namespace

// ============================================================== OoCatalogFamily

OoCatalogFamily::OoCatalogFamily(OoBuildContext* context, const BuilderCatalogRow& row)
    : DesignBuilderInterface(context, row.studyType, row.designType, row.constructionFlag),
      mCatalogDesignType(row.catalogDesignType),
      mFoundByDesignType(row.foundByDesignType) {
  mCatalogName = row.catalogName;
  mNamePrefix = row.namePrefix;
  mSplitPlotKind = row.splitPlotKind;
}

OoCatalogFamily::~OoCatalogFamily() = default;

// A plain catalogue entry: it can be listed and looked up, while binding, updating, building and
// saving do nothing.
void OoCatalogFamily::BindControls(OoInterface&) {}
void OoCatalogFamily::UpdateDerived() {}
void OoCatalogFamily::Build() {}
void OoCatalogFamily::OnPageChange(int, OoBuildContext&) {}
DesignBuilderInterface::PageIds OoCatalogFamily::GetPageIds(int) const { return {0, 5425}; }
// Counts the calls and reads nothing from the dictionary.
void OoCatalogFamily::LoadSettings(const OoDesignDictionary&) { ++mLoadCount; }
void OoCatalogFamily::SaveSettings(OoDesignDictionary&) const {}
std::int32_t OoCatalogFamily::GetCatalogDesignType() const { return mCatalogDesignType; }
bool OoCatalogFamily::IsFoundByDesignType() const { return mFoundByDesignType; }
bool OoCatalogFamily::HasNextPage(int) const { return false; }

// ============================================================== BuilderRegistry

const std::vector<BuilderCatalogRow>& BuilderRegistry::Catalog() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and every caller sees the same rows.
  static const std::vector<BuilderCatalogRow> rows = MakeCatalog();
  return rows;
}

std::unique_ptr<DesignBuilderInterface> BuilderRegistry::MakeBuilder(OoBuildContext& context,
                                                                     const BuilderCatalogRow& row) {
  // Headings are sorted out first, so a heading row never reaches a factory.
  if (row.IsHeader()) return std::make_unique<OoCatalogHeader>(&context, row.studyType, row.catalogName, row.headerKind);
  if (row.factory != nullptr) return row.factory(context, row);
  // A row without a factory still gets a builder, which keeps it in the list at its catalogue
  // position.
  return std::make_unique<OoCatalogFamily>(&context, row);
}

DesignBuilderInterface* BuilderRegistry::Find(const BuilderList& builders, int studyType, int designType,
                                              int splitPlotKind) {
  // All four conditions must hold: 3, 7, 1 gives the split-plot Central Composite, 3, 7, 0 the
  // randomized one.
  for (const auto& builder : builders)
    if (builder->GetStudyType() == studyType && builder->GetDesignType() == designType &&
        builder->IsFoundByDesignType() && builder->GetSplitPlotKind() == splitPlotKind)
      return builder.get();
  // The fallback ignores design type and kind. With the full catalogue, asking for 3, 24, 0 skips
  // the umbrella and returns the first Randomized heading, so a caller can't assume that the
  // result has the design type it asked for.
  for (const auto& builder : builders)
    if (builder->GetStudyType() == studyType) return builder.get();
  // Reached only when the list holds no builder of that study type.
  return nullptr;
}

DesignBuilderInterface* BuilderRegistry::Find(const OoBuildContext& context, int studyType, int designType,
                                              int splitPlotKind) {
  return Find(context.GetBuilders(), studyType, designType, splitPlotKind);
}

// ============================================================== the context's registry operations

void OoBuildContext::RegisterBuilders(bool loadStoredSettings) {
  // Cleared before the list, since it points to a builder that the list owns.
  mCurrentBuilder = nullptr;
  mBuilders.clear();
  for (const BuilderCatalogRow& row : BuilderRegistry::Catalog()) mBuilders.push_back(BuilderRegistry::MakeBuilder(*this, row));
  // With the catalogue above this is the Randomized heading of the response surface study.
  if (!mBuilders.empty()) mCurrentBuilder = mBuilders.front().get();
  if (!loadStoredSettings || mDesign == nullptr || !mDesign->dictionary) return;
  const OoDesignDictionary& dictionary = *mDesign->dictionary;
  // Unlike Find, this has no fallback and doesn't stop at the first hit: every builder with the
  // same three values loads, and without a match nothing is loaded. The current builder stays the
  // first one either way.
  for (const auto& builder : mBuilders)
    if (builder->GetStudyType() == dictionary.GetStudyType() &&
        builder->GetSplitPlotKind() == dictionary.GetSubtype() &&
        builder->GetDesignType() == dictionary.GetDesignType())
      builder->LoadSettings(dictionary);
}

DesignBuilderInterface& OoBuildContext::FindBuilder() const {
  // The context's design type serves only for the error text; no search takes place. After
  // RegisterBuilders the pointer is set, because the catalogue is not empty.
  if (mCurrentBuilder == nullptr) throw std::runtime_error("No builder found for " + DesignTypeName(designType));
  return *mCurrentBuilder;
}
