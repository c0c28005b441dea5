/*
 * Writes a design into the "DESN" chunk and rebuilds a design from it, with a common reader and a
 * separate one for VQX5. The writer settles refusals and reports lost features before it opens the
 * chunk, and the file's format version, which must be set by then, decides which leaves it writes.
 * The readers check the counts against the chunk's size before they size the design, then fill
 * runs, factors, models, constraints, traits and responses in an order where later steps use what
 * earlier ones stored. Besides the design, both directions work on the factorial and polynomial
 * model caches, which are shared state outside it. A reader that throws leaves the design partly
 * filled.
 */
#include "document/binary/DesignChunks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "design/object/DesignDictionarySync.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/SpacePointTypes.h"
#include "design/steps/DesignRandomization.h"
#include "document/binary/BinaryDesignFile.h"
#include "document/binary/ChunkReaders.h"
#include "document/binary/FactorChunks.h"
#include "document/binary/ModelChunks.h"
#include "document/binary/OoChunkFile.h"
#include "document/study/OoDocument.h"
#include "document/binary/OptimizationChunks.h"
#include "document/binary/ResponseChunks.h"
#include "factors/factor/FactorLetters.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoDictionary.h"
#include "foundation/values/OoVersion.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "design/points/PointTypeMaps.h"
#include "xml/XmlFactorSections.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "numerics/OoGraphSettingsRecord.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/groups/OoMathPrefs.h"
#include "xml/XmlDesignSections.h"
#include "design/tables/OoConfirmationDataTable.h"

namespace {

// The builder is empty until SetGraphSettingsTextBuilder installs one, so ReadGraphSettingsText
// tests it before the call.
GraphSettingsTextBuilder& TheGraphSettingsTextBuilder() {
  static GraphSettingsTextBuilder builder;
  return builder;
}

// "runr" holds 16-bit run orders.
constexpr int kMaxRuns = 32767;
// Each factor and each response holds one double per run in its "data".
constexpr std::uint64_t kBytesPerRunValue = 8;
constexpr std::uint64_t kBytesPerRunOrder = 2;
// About 1.7e-6: the largest distance from 1 at which ResetDesignModelCoefficients still takes a
// coefficient for 1.
const double kUnitCoefficientTolerance = std::sqrt(3e-12);
// The first format whose design chunk holds the whole plots ("grpi") and
// the build point types ("bpty"), whose factors hold their change classes
// and whose responses their estimation method.
constexpr int kFirstFormatWithStudyLeaves = 8;

// Narrows without a check: 40000 would come out as -25536. A count that must keep its value is
// compared with kMaxRuns before it gets here, as the confirmation sets are.
std::int16_t AsShort(int value) { return static_cast<std::int16_t>(value); }

OoModelTerm InterceptTerm() { return OoModelTerm("Intercept"); }

// Absence is a normal result here, unlike in OpenRequiredChunk. After true the child is the
// innermost open chunk, and the caller has to close it before it goes on with the parent's leaves.
bool OpenChild(OoChunkFile& file, const char* tag, OoChunkEntry& chunk) {
  chunk = OoChunkEntry{};
  chunk.tag = tag;
  return file.OpenChunk(chunk);
}

// ---------------------------------------------------------------- writing

bool AnyFactorIgnored(const OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor& factor = *design.GetFactor(i);
    // A factor held constant does not count as ignored, even when its ignored flag is set.
    if (factor.ignored && !factor.heldConstant) return true;
  }
  return false;
}

// A factor without a name (blanks only): the older formats write its letter.
bool AnyBlankFactorName(const OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (Trim(design.GetFactor(i)->name).empty()) return true;
  return false;
}

// VQX6 has no field for a factor's subtype: a discrete numeric factor
// reopens continuous.
bool AnyDiscreteFactor(const OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (design.GetFactor(i)->IsDiscrete()) return true;
  return false;
}

bool AnyEquationOnlyResponse(const OoDesign& design) {
  for (int i = 0; i < design.GetResponseCount(); ++i)
    if (design.GetResponse(i)->IsSimulated()) return true;
  return false;
}

bool AnyCpkGoal(const OoDesign& design) {
  const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization();
  return optimization && optimization->HasCpkGoal();
}

// Group number 0 stands for a run that belongs to no whole plot, so one nonzero number is enough.
bool AnyWholePlot(const OoDesign& design) {
  for (const OoDesignPointInfo& run : design.GetRuns())
    if (run.group != 0) return true;
  return false;
}

// A randomized design's responses keep no estimation method in the study
// (the XML writes one for split-plot designs only), so only a split-plot
// design can lose one.
bool AnyRestrictedEstimation(const OoDesign& design) {
  if (design.randomizationKind != kSplitPlotRuns) return false;
  for (int i = 0; i < design.GetResponseCount(); ++i)
    if (WrittenEstimationMethod(design, *design.GetResponse(i)) == kEstimationReml) return true;
  return false;
}

bool AnyBuildPointType(const OoDesign& design) {
  for (const OoDesignPointInfo& run : design.GetRuns())
    if (run.buildPointType != kBuildPointNotApplicable) return true;
  return false;
}

// Before VQX8, a response with a simulation "rsim" would hold; in VQX8, one
// whose simulation is too long for the leaf.
bool AnyLostSimulation(const OoDesign& design, int format) {
  for (int i = 0; i < design.GetResponseCount(); ++i) {
    const OoResponse& response = *design.GetResponse(i);
    // LostFeatures reports these as equation-only responses already, so they are not listed a
    // second time as lost simulations.
    if (response.IsSimulated()) continue;
    const bool kept = !SimulationLeafText(response).empty();
    // The conditional reads as two separate rules: below format 8 a non-empty leaf text is the
    // loss, from format 8 on an empty leaf text beside a non-empty XML text is. A response for
    // which both texts are empty counts in neither case.
    if (format < kFirstFormatWithStudyLeaves ? kept : !kept && !ResponseSimulationXml(response).empty()) return true;
  }
  return false;
}

bool AnyConfirmationRuns(const OoDesign& design) {
  const std::shared_ptr<OoConfirmationDataTable>& table = design.GetConfirmationTable();
  return table && table->HasData();
}

// What only VQX8 keeps of a split-plot study, of the build and of the
// confirmation: the change classes ("frst"), the whole plots ("grpi"), the
// estimation method ("remt"), each run's build point type ("bpty") and the
// confirmation runs ("CNFD").
void AddStudyLeafLosses(const OoDesign& design, std::vector<std::string>& lost) {
  if (design.HasHardToChangeFactors()) lost.emplace_back("Hard-to-Change Factors");
  if (AnyWholePlot(design)) lost.emplace_back("Whole Plots");
  if (AnyRestrictedEstimation(design)) lost.emplace_back("REML Estimation");
  if (AnyBuildPointType(design)) lost.emplace_back("Build Point Types");
  if (AnyConfirmationRuns(design)) lost.emplace_back("Confirmation Runs");
}

// The features the binary formats lose, joined by ",".
std::string LostFeatures(const OoDesign& design, int format) {
  // The order of the tests is the order of the items in the message. Tests without a format
  // condition apply to VQX8 too: verification runs, ignored factors and Cpk goals, for instance,
  // are reported whatever the format. An empty result means that WriteDesignChunks shows no
  // message.
  std::vector<std::string> lost;
  if (design.designType == kDesignDefinitiveScreening) lost.emplace_back("Definitive Screening Design");
  if (design.HasVerificationRuns()) lost.emplace_back("Verification Runs");
  if (AnyFactorIgnored(design)) lost.emplace_back("Ignored Factors");
  if (format == 6 && AnyDiscreteFactor(design)) lost.emplace_back("Discrete Numeric Factors");
  if (AnyEquationOnlyResponse(design))
    lost.emplace_back("Equation Only Response\n   -Equation format incompatible with previous versions");
  if (AnyCpkGoal(design)) lost.emplace_back("Cpk Optimization Goal");
  if (format < kFirstFormatWithStudyLeaves) AddStudyLeafLosses(design, lost);
  if (format < kFirstFormatWithStudyLeaves && AnyBlankFactorName(design))
    lost.emplace_back("Blank Factor Names\n   -Saved as the factors' letters");
  if (AnyLostSimulation(design, format)) lost.emplace_back("Response Simulations");
  std::string text;
  // The comma goes before every item but the first, so two losses read "Verification Runs,Ignored
  // Factors".
  for (const std::string& item : lost) text += (text.empty() ? "" : ",") + item;
  return text;
}

// Every version other than 6 and 7 gets the last word, version 8 among them.
std::string FormatWord(int formatVersion) {
  if (formatVersion == 6) return "vq6";
  if (formatVersion == 7) return "vq7";
  return "vqp";
}

// Groups whose total is itself a factor are passed over, and so are groups with a major component;
// -1 means that a group has none. A hit makes WriteDesignChunks take the intercept out of the
// polynomial cache.
bool HasTightGroup(const OoDesign& design) {
  for (const OoMixtureGroup& group : design.GetMixtureGroups())
    if (!group.totalIsFactor && group.majorComponent == -1) return true;
  return false;
}

// One shared term is enough for true. Without analysis traits, or without a design model in them,
// the answer is false.
bool AnyTermInPolynomialCache(const OoDesign& design) {
  const OoAnalysisTraits* traits = design.GetAnalysisTraits();
  const OoUserModel* combined = traits ? traits->GetDesignModel() : nullptr;
  if (!combined) return false;
  const OoUserModel& cache = PolynomialModelCache();
  for (int i = 0; i < combined->GetTermCount(); ++i)
    if (cache.Contains(combined->GetTerm(i))) return true;
  return false;
}

// One pass collects every column and the format then decides which are written. Element i of each
// array belongs to run i, which is what lets the readers cut a column to the runs they have
// without shifting values between runs.
void WriteRunColumns(OoChunkFile& file, const OoDesign& design) {
  const int runs = design.GetRunCount();
  std::vector<std::int16_t> runOrders;
  std::vector<std::int32_t> groups;
  std::vector<std::int16_t> buildPointTypes;
  std::vector<std::uint16_t> designIds;
  std::vector<std::int32_t> wideCodes;
  std::vector<std::int16_t> codes;
  std::vector<bool> ignored;
  std::vector<unsigned char> statuses;
  for (int i = 0; i < runs; ++i) {
    const OoDesignPointInfo& run = design.GetRun(i);
    runOrders.push_back(AsShort(run.runOrder));
    groups.push_back(run.group);
    buildPointTypes.push_back(AsShort(run.buildPointType));
    designIds.push_back(static_cast<std::uint16_t>(run.designId));
    const int code = SummarizePointTypeSet(run.GetPointTypes());
    wideCodes.push_back(code);
    codes.push_back(AsShort(code));
    ignored.push_back(run.rowStatus == kRowIgnored);
    statuses.push_back(static_cast<unsigned char>(run.rowStatus));
  }
  const bool studyLeaves = file.GetFormatVersion() >= kFirstFormatWithStudyLeaves;
  file.WriteShortArray("runr", runOrders);
  if (studyLeaves) file.WriteIntArray("grpi", groups);
  file.WriteUShortArray("dsid", designIds);
  // The same code was collected in two widths and one of them is written: 32 bits for a combined
  // mixture-process design, 16 bits otherwise. ReadPointTypes picks the leaf with the same test,
  // so the two must change together.
  if (design.IsCombinedMixProcess())
    file.WriteIntArray("cpty", wideCodes);
  else
    file.WriteShortArray("ptyp", codes);
  if (studyLeaves) file.WriteShortArray("bpty", buildPointTypes);
  // Format 6 keeps a yes or no: kRowIgnored is written as true and every other status,
  // kRowVerification among them, as false. The other formats keep the status itself in a byte.
  if (file.GetFormatVersion() == 6)
    file.WriteBoolArray("igno", ignored);
  else
    file.WriteByteArray("igno", statuses);
}

void WriteGraphSettings(OoChunkFile& file, const OoDesign& design) {
  // A design without a settings store writes the values of a default record, so the leaves below
  // are present either way.
  const OoGraphSettingsRecord record =
      design.graphSettings ? design.graphSettings->GetFdsSettings() : OoGraphSettingsRecord();
  file.WriteDouble("dsig", record.GetSigma());
  file.WriteDouble("dalp", GetSignificanceOrDefault(record));
  file.WriteDouble("dvsc", record.GetVarianceScale());
  file.WriteDouble("dpop", GetToleranceOrDefault(record));
  std::vector<double> deltas;
  for (std::int32_t axis = 0; axis < 4; ++axis) deltas.push_back(record.GetDelta(axis));
  file.WriteDoubleArray("ddel", deltas);
  const std::shared_ptr<OoConfirmationDataTable>& table = design.GetConfirmationTable();
  // Side 0 says that there is no table; ReadGraphSettings turns it into 3.
  file.WriteInt("dcoi", table ? table->GetSide() : 0);
}

// "CNFD": the confirmation's own significance level "calp" (only when it has
// one: the graphs' "dalp" is another setting), then the confirmation runs,
// "size" sets, each "S%03hd" holding "csid" (its id), "cpnt" (its point, in
// the units the design stores), "size" response columns and each column's
// observations "V%03hd".
void WriteConfirmationSets(OoChunkFile& file, const OoConfirmationDataTable& table) {
  const std::vector<OoConfirmationData>& sets = table.GetDataSets();
  // The count goes into the 16-bit "size" leaf, where 32767 is the largest value that survives.
  // The check comes before "CNFD" is opened, so too many sets leave no started chunk.
  if (sets.size() > static_cast<std::size_t>(kMaxRuns)) throw std::length_error("Too many confirmation runs.");
  OoChunkEntry chunk;
  chunk.tag = "CNFD";
  file.OpenChunk(chunk);
  if (!IsMissing(table.GetAlpha())) file.WriteDouble("calp", table.GetAlpha());
  file.WriteShort("size", AsShort(static_cast<int>(sets.size())));
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const OoConfirmationData& set = sets[i];
    OoChunkEntry setChunk;
    setChunk.tag = NumberedTag("S", static_cast<int>(i));
    file.OpenChunk(setChunk);
    file.WriteInt("csid", set.id);
    file.WriteDoubleArray("cpnt", std::vector<double>(set.point.begin(), set.point.end()));
    if (set.values.size() > static_cast<std::size_t>(kMaxRuns)) throw std::length_error("Too many responses.");
    file.WriteShort("size", AsShort(static_cast<int>(set.values.size())));
    for (std::size_t c = 0; c < set.values.size(); ++c)
      file.WriteDoubleArray(NumberedTag("V", static_cast<int>(c)),
                            std::vector<double>(set.values[c].begin(), set.values[c].end()));
    // Closes the set's chunk, so that the next set becomes its sibling and not its child.
    file.CloseChunk();
  }
  file.CloseChunk();
}

// ---------------------------------------------------------------- reading

// The sets of "CNFD" replace the table's; a file without it keeps none and
// gives the table the graphs' significance level, as the formats before it
// hold no other. With it, the table's level is "calp", or none.
void ReadConfirmationSets(OoChunkFile& file, OoDesign& design, OoConfirmationDataTable& table) {
  table.ClearDataSets();
  OoChunkEntry chunk;
  if (!OpenChild(file, "CNFD", chunk)) {
    // The store is dereferenced without a test, so ReadGraphSettings has to run first: it creates
    // the store when the design has none and puts the file's "dalp" into it.
    table.SetAlpha(GetSignificanceOrDefault(design.graphSettings->GetFdsSettings()));
    return;
  }
  double alpha = kMissingValue;
  if (file.ReadDouble("calp", alpha, kMissingValue)) table.SetAlpha(alpha);
  const int count = ReadChildCount(file, chunk);
  for (int i = 0; i < count; ++i) {
    const OoChunkEntry setChunk = OpenRequiredChunk(file, NumberedTag("S", i));
    OoConfirmationData set;
    std::int32_t id = 0;
    file.ReadInt("csid", id);
    set.id = id;
    std::vector<double> point;
    file.ReadDoubleArray("cpnt", point);
    set.point.assign(point.begin(), point.end());
    const int columns = ReadChildCount(file, setChunk);
    // ReadChildCount has compared the number with the room in this set's chunk, so a damaged
    // "size" throws before the array is sized by it.
    set.values = OoFloatArrayArray(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      std::vector<double> values;
      file.ReadDoubleArray(NumberedTag("V", c), values);
      set.values[static_cast<std::size_t>(c)].assign(values.begin(), values.end());
    }
    file.CloseChunk();
    table.AppendDataSet(std::move(set));
  }
  file.CloseChunk();
}

// The three numbers a design is sized by, as ReadCounts returns them after its checks.
struct DesignCounts {
  int factors = 0;
  int responses = 0;
  int runs = 0;
};

// "dfac", "dres" and "drow", checked against the room the chunk has for the
// factors' and responses' run values, for a chunk header of each factor and
// response, and for each run's 16-bit run order: a count the chunk has no
// room for is damage, and sizes nothing.
DesignCounts ReadCounts(OoChunkFile& file, const OoChunkEntry& chunk) {
  std::int16_t factors = 0;
  std::int16_t responses = 0;
  // Unsigned, unlike the two counts above, so it needs no test for negative values.
  std::uint16_t runs = 0;
  file.ReadShort("dfac", factors);
  file.ReadShort("dres", responses);
  file.ReadUShort("drow", runs);
  if (factors < 0 || responses < 0) throw XFileError(XFileError::kReadError);
  const std::uint64_t columns = static_cast<std::uint64_t>(factors) + static_cast<std::uint64_t>(responses);
  // With 3 factors, 2 responses and 20 runs the chunk must hold at least 8 * 20 * 5 = 800 bytes.
  // The product is formed in 64 bits, where even the largest 16-bit counts stay near 3.4e10 and
  // cannot overflow.
  if (kBytesPerRunValue * runs * columns > chunk.size) throw XFileError(XFileError::kReadError);
  // With 0 runs the product above is 0 and limits nothing, so the chunk headers limit the number
  // of factors and responses: 5 columns with 12-byte headers need 60 bytes.
  if (static_cast<std::uint64_t>(file.GetHeaderLength()) * columns > chunk.size)
    throw XFileError(XFileError::kReadError);
  // With neither factors nor responses both tests above pass, and this one still bounds the runs:
  // 20 of them need 40 bytes.
  if (kBytesPerRunOrder * runs > chunk.size) throw XFileError(XFileError::kReadError);
  return {factors, responses, runs};
}

int ReadStudyType(OoChunkFile& file, int fallback, bool vqx5) {
  std::int16_t value = 0;
  // Without the leaf the fallback is returned as it is, before the range check.
  if (!file.ReadShort("styp", value)) return fallback;
  int study = value;
  // VQX5 files have a one-factor study as a type of its own; it is opened as a factorial study.
  // ReadDesignChunksVqx5 relies on this when it settles the design type.
  if (vqx5 && study == kStudyOneFactor) study = kStudyFactorial;
  // 0 is a design without a study type (an XML design whose studyType is
  // "None" or absent): the writer stores it as it is, so it reads back.
  CheckRange(study, kStudyNone, kStudyCombined);
  return study;
}

int ReadDesignType(OoChunkFile& file, int fallback) {
  std::int16_t value = 0;
  if (!file.ReadShort("dtyp", value)) return fallback;
  CheckRange(value, 0, kDesignUnknown);
  return value;
}

// Both distance-based types are opened as optimal designs, and the other types pass unchanged. A
// design read this way is therefore written back with kDesignOptimal as its type.
int OptimalForDistanceTypes(int designType) {
  return designType == kDesignDistanceBased || designType == kDesignModifiedDistance ? kDesignOptimal : designType;
}

// The run list becomes the length of "runr" (never more than the runs the
// columns were sized for); run i gets "runr"[i].
void ReadRunOrders(OoChunkFile& file, OoDesign& design) {
  std::vector<std::int16_t> orders;
  file.ReadShortArray("runr", orders);
  const int runs = std::min(design.GetRunCount(), static_cast<int>(orders.size()));
  // With 20 runs sized and 18 orders stored, DeleteRuns(18, 2) drops the last two; an empty "runr"
  // drops them all. The columns read afterwards are cut to the count left here, so this step has
  // to come before them.
  if (runs < design.GetRunCount()) design.DeleteRuns(runs, design.GetRunCount() - runs);
  for (int i = 0; i < runs; ++i) design.SetRunOrder(i, orders[static_cast<std::size_t>(i)]);
}

// The number of runs a column can fill. A longer column is cut, and a shorter one leaves the
// remaining runs as they are, so no loop indexes past the end of either.
template <typename T>
int BoundedRuns(const OoDesign& design, const std::vector<T>& values) {
  return std::min(design.GetRunCount(), static_cast<int>(values.size()));
}

// The whole plots a file keeps ("grpi"); false when it keeps none.
bool ReadRunGroups(OoChunkFile& file, OoDesign& design) {
  std::vector<std::int32_t> groups;
  file.ReadIntArray("grpi", groups);
  for (int i = 0; i < BoundedRuns(design, groups); ++i) design.GetRun(i).group = groups[static_cast<std::size_t>(i)];
  // The presence of values decides, not what they are: a column of zeros counts as kept, and
  // ReadDesignChunks then assigns no whole plots of its own.
  return !groups.empty();
}

void ReadDesignIds(OoChunkFile& file, OoDesign& design) {
  std::vector<std::uint16_t> ids;
  file.ReadUShortArray("dsid", ids);
  for (int i = 0; i < BoundedRuns(design, ids); ++i) design.SetDesignId(i, ids[static_cast<std::size_t>(i)]);
}

std::set<int> FactorKinds(const OoDesign& design) {
  std::set<int> kinds;
  for (int i = 0; i < design.GetFactorCount(true); ++i) kinds.insert(design.GetFactor(i)->GetType(true));
  return kinds;
}

void ReadPointTypes(OoChunkFile& file, OoDesign& design) {
  // A stored code is decoded together with the kinds of factor the design has, so the factors must
  // have been read before this.
  const std::set<int> kinds = FactorKinds(design);
  std::vector<std::int32_t> codes;
  if (design.IsCombinedMixProcess()) {
    file.ReadIntArray("cpty", codes);
  } else {
    std::vector<std::int16_t> shortCodes;
    file.ReadShortArray("ptyp", shortCodes);
    // Widened to 32 bits, so that one loop below serves both leaves.
    codes.assign(shortCodes.begin(), shortCodes.end());
  }
  for (int i = 0; i < BoundedRuns(design, codes); ++i)
    design.GetRun(i).SetPointTypes(PointTypesOfFileCode(codes[static_cast<std::size_t>(i)], kinds));
}

// "bpty": each run's EBuildPointType; a file without it leaves every run's
// "not applicable".
void ReadBuildPointTypes(OoChunkFile& file, OoDesign& design) {
  std::vector<std::int16_t> types;
  file.ReadShortArray("bpty", types);
  const int runs = BoundedRuns(design, types);
  // A first loop checks and a second one stores, so that a bad value throws before any run has
  // been changed.
  for (int i = 0; i < runs; ++i)
    CheckRange(types[static_cast<std::size_t>(i)], kBuildPointModel, kBuildPointNotApplicable);
  for (int i = 0; i < runs; ++i) design.SetBuildPointType(i, types[static_cast<std::size_t>(i)]);
}

void ReadRowStatuses(OoChunkFile& file, OoDesign& design) {
  std::vector<unsigned char> statuses;
  file.ReadByteArray("igno", statuses);
  const int runs = BoundedRuns(design, statuses);
  // Checked in full before the first status is stored, as in ReadBuildPointTypes. Bytes beyond the
  // last run are neither checked nor used.
  for (int i = 0; i < runs; ++i) CheckRange(statuses[static_cast<std::size_t>(i)], kRowNormal, kRowVerification);
  for (int i = 0; i < runs; ++i) design.GetRun(i).rowStatus = statuses[static_cast<std::size_t>(i)];
}

void ReadRunComments(OoChunkFile& file, OoDesign& design) {
  std::vector<std::string> notes;
  file.ReadStringArray("nots", notes);
  for (int i = 0; i < BoundedRuns(design, notes); ++i) design.SetRunComment(i, notes[static_cast<std::size_t>(i)]);
}

// The block factor when the file has one; a file without keeps the design's
// single block. Its runs must name its levels, as a categoric factor's.
void ReadBlockFactorChunk(OoChunkFile& file, OoDesign& design) {
  // Opened just to learn whether the chunk exists and closed at once, because ReadFactorChunk is
  // given the tag and not an open chunk.
  OoChunkEntry probe;
  if (!OpenChild(file, "bloc", probe)) return;
  file.CloseChunk();
  ReadFactorChunk(file, "bloc", *design.GetBlockFactor(), design);
  CheckLevelsInStep(*design.GetBlockFactor(), true);
}

int CountMixtureComponents(const OoDesign& design) { return design.GetComponentCount(true); }

bool AllFactorsCategoric(const OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (!design.GetFactor(i)->IsCategoric()) return false;
  // The loop finds no counterexample in a design without factors, so the count is tested as well;
  // such a design does not pass as categoric.
  return design.GetFactorCount(true) > 0;
}

// A design without factors has 0 components and 0 factors, which would compare equal, hence the
// first test.
bool OnlyMixtureComponents(const OoDesign& design) {
  return design.GetFactorCount(true) > 0 && CountMixtureComponents(design) == design.GetFactorCount(true);
}

// A group is free here when its total is a number and not a factor. TruncatePolynomialCache
// multiplies by this count, while ReplaceTraits asks merely whether it is above 0.
int CountFreeGroups(const OoDesign& design) {
  int free = 0;
  for (const OoMixtureGroup& group : design.GetMixtureGroups())
    if (!group.totalIsFactor) ++free;
  return free;
}

// Single-level categoric factors leave the design model.
void DropSingleLevelFactorTerms(OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor& factor = *design.GetFactor(i);
    // A factor with one level does not vary, so a term that contains it cannot be told apart from
    // the same term without it. The design's own model is changed, so it must have been set
    // before.
    if (factor.IsCategoric() && factor.GetLevelCount() == 1) design.GetUserModel().RemoveTermsWithFactor(i);
  }
}

// Pairs the one-sided constraints into two-sided ones and splits them again, which yields the
// constraints and the mixture groups in one step, so that the two lists belong together. When no
// constraint is marked as a group's, both lists of the design stay as they were. The work is done
// on a copy, because SetConstraints replaces the list it was taken from.
void RebuildConstraintsAndGroups(OoDesign& design) {
  if (!design.HasConstraints()) return;
  const std::vector<OoConstraint> entered(design.GetConstraintList().begin(), design.GetConstraintList().end());
  const DoubleConstraintList twoSided = ToDoubleConstraints(entered);
  bool anyGroupConstraint = false;
  for (const OoConstraint& constraint : entered)
    if (constraint.mIsMajorComponent) anyGroupConstraint = true;
  if (!anyGroupConstraint) return;
  OoConstraintList rebuilt;
  std::vector<OoMixtureGroup> groups;
  twoSided.SplitToOneSided(rebuilt, groups);
  design.SetConstraints(std::vector<OoConstraint>(rebuilt.begin(), rebuilt.end()));
  design.SetMixtureGroups(groups);
}

// The kept groups are numbered 1, 2, ...: the components of group k (k >= 2)
// take factor kind k + 1, as far as a kind exists for it. Mixture components no
// kept group covers form one more group holding what is left of the total.
void NumberMixtureGroups(OoDesign& design) {
  if (!design.HasMixtureGroups()) return;
  const std::vector<OoMixtureGroup> groups = design.GetMixtureGroups();
  const int factorCount = design.GetFactorCount(true);
  std::vector<bool> covered(static_cast<std::size_t>(std::max(factorCount, 0)), false);
  int number = 0;
  double keptTotal = 0.0;
  for (const OoMixtureGroup& group : groups) {
    // A group whose total is a factor takes no number, adds nothing to the kept total, and does
    // not mark its components as covered.
    if (group.totalIsFactor) continue;
    ++number;
    keptTotal += group.total;
    for (const int component : group.components) {
      if (component < 0 || component >= factorCount) continue;
      covered[static_cast<std::size_t>(component)] = true;
      OoFactor& factor = *design.GetFactor(component);
      const int kind = number + 1;
      // The first group's components keep their kind. From the second group on, a factor is
      // changed only while it is of kind kFactorMixture, so a factor of another kind that a group
      // names is left alone.
      if (number >= 2 && factor.GetType() == kFactorMixture && kind <= kFactorMixture2) {
        // SetRange gets the factor's own limits and is called for the new kind alone. The format
        // is saved and put back around it, so the factor shows its values as before.
        const OoFormat format = factor.format;
        factor.SetRange(factor.low, factor.high, kind);
        factor.SetFormat(format);
      }
    }
  }
  // When every group has a factor as its total there is nothing to complete, and no further group
  // is formed.
  if (number == 0) return;
  OoMixtureGroup rest;
  for (int i = 0; i < factorCount; ++i) {
    if (covered[static_cast<std::size_t>(i)] || !design.GetFactor(i)->IsMixture()) continue;
    rest.components.push_back(i);
    rest.coefficients.push_back(1.0);
  }
  if (rest.components.empty()) return;
  // With a mixture total of 100 and kept groups of 60 and 25, the remaining components share 15.
  rest.total = design.GetMixtureTotal() - keptTotal;
  rest.modelOrder = 2;
  // A lone component makes up the whole group, so it is entered as the major one. HasTightGroup
  // therefore does not count such a group.
  if (rest.components.size() == 1) rest.majorComponent = rest.components.front();
  // Appended as it is: its components stay of the first group's kind.
  design.GetMixtureGroups().push_back(rest);
  std::vector<OoConstraint> constraints(design.GetConstraintList().begin(), design.GetConstraintList().end());
  // The new group is passed alone, so nothing is added a second time for the groups already kept.
  AddMixtureGroupConstraints(constraints, std::vector<OoMixtureGroup>{rest});
  design.SetConstraints(constraints);
}

void TruncatePolynomialCache(OoDesign& design) {
  const int freeGroups = CountFreeGroups(design);
  const bool processFactors = design.GetFactorCount(true) > CountMixtureComponents(design);
  // Two free groups with process factors give 3 * (2 + 1) = 9, one free group without process
  // factors gives 3, and a design without free groups gets 6. The count must include the group
  // that NumberMixtureGroups may have added, so that step comes first.
  const int order = freeGroups > 0 ? 3 * (freeGroups + (processFactors ? 1 : 0)) : 6;
  OoUserModel& cache = PolynomialModelCache();
  const int removed = cache.TruncateToOrder(order, true);
  const int degreeLimit = OnlyMixtureComponents(design) ? 4 : 6;
  // When nothing was cut and the cache still falls short of the degree limit, it is emptied. With
  // process factors a highest degree of 3 is below 6 and clears it; with mixture components alone
  // a highest degree of 4 reaches the limit and keeps it. A design with nothing but categoric
  // factors keeps its cache in any case.
  if (removed == 0 && cache.GetTermCount() > 0 && cache.GetMaxDegree(true) < degreeLimit &&
      !AllFactorsCategoric(design))
    cache.Clear();
}

void ResetDesignModelCoefficients(OoDesign& design) {
  OoUserModel& model = design.GetUserModel();
  if (model.GetTermCount() == 0) return;
  OoFloatArray coefficients;
  model.GetCoefficients(coefficients);
  // The first coefficient speaks for the whole model: 1.000001 lies within the tolerance and
  // leaves everything as it is, while 1.00001 resets all coefficients. The test for empty comes
  // first, because element 0 is read right after it.
  if (coefficients.empty() || std::fabs(coefficients[0] - 1.0) <= kUnitCoefficientTolerance) return;
  model.ResetCoefficients();
}

// The first component of a group stands for the group, and component 0 for the whole mixture when
// there are no groups. Groups without components are skipped, as they have no first one. The loop
// runs over a copy of the list, so it does not depend on what SetComponentTotal does to the
// design.
void SetComponentTotals(OoDesign& design) {
  const std::vector<OoMixtureGroup> groups = design.GetMixtureGroups();
  if (groups.empty()) {
    design.SetComponentTotal(0, kMissingValue);
    return;
  }
  for (const OoMixtureGroup& group : groups)
    if (!group.components.empty()) design.SetComponentTotal(group.components.front(), kMissingValue);
}

// "dsig" to "ddel" into a new record, "dcoi" into the confirmation table's side.
void ReadGraphSettings(OoChunkFile& file, OoDesign& design) {
  OoGraphSettingsRecord record;
  double value = 0.0;
  // Each setter runs only when the leaf was found, so a leaf the file lacks leaves the new
  // record's own value in place.
  if (file.ReadDouble("dsig", value, 1.0)) record.SetSigma(value);
  if (file.ReadDouble("dalp", value, kMissingValue)) record.SetAlpha(value);
  if (file.ReadDouble("dvsc", value, 1.0)) record.SetVarianceScale(value);
  if (file.ReadDouble("dpop", value, kMissingValue)) record.SetPopulation(value);
  std::vector<double> deltas;
  file.ReadDoubleArray("ddel", deltas);
  // Deltas beyond the fourth axis are ignored, and a missing value leaves that axis at the
  // record's own delta.
  for (std::size_t axis = 0; axis < std::min<std::size_t>(4, deltas.size()); ++axis)
    if (!IsMissing(deltas[axis])) record.SetDelta(static_cast<std::int32_t>(axis), deltas[axis]);
  if (!design.graphSettings) design.graphSettings = std::make_shared<OoGraphSettingsStore>();
  design.graphSettings->SetFdsSettings(record);

  std::int32_t side = 0;
  file.ReadInt("dcoi", side, 0);
  // An absent leaf leaves 0, which becomes 3 like any other number outside 1 to 3.
  if (side < 1 || side > 3) side = 3;
  if (const std::shared_ptr<OoConfirmationDataTable>& table = design.GetConfirmationTable()) {
    table->SetSide(side);
  }
}

// The traits receive the mixture groups as they stand at this moment, so ReadDesignChunks calls it
// after the steps that rebuild and number the groups.
void ReplaceTraits(OoDesign& design, int family, int slack) {
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(family, slack);
  traits->SetComponentGroups(design.GetMixtureGroups());
  traits->SetHasFreeGroups(CountFreeGroups(design) > 0);
  design.SetAnalysisTraits(traits);
}

void ReadDictionary(OoChunkFile& file, OoDesign& design) {
  design.dictionary->Clear();
  // The split-plot settings are derived from the factors' change classes, so the factors must be
  // in place. They have to be set before SetDesignKind, which takes the subtype.
  if (design.HasHardToChangeFactors()) {
    design.designSubtype = 1;
    design.randomizationKind = kSplitPlotRuns;
  }
  design.dictionary->SetDesignKind(design.studyType, design.designType, design.designSubtype);
  // The file's entries go in after the design kind has been set, so the values from the file are
  // the last ones stored.
  ReadDictionaryChunk(file, "DICT", *design.dictionary);
}

// The graph texts of a file of version 7 or later: "grst" as it is, or when it
// is empty the text of the graph-settings dictionary ("GRDI" after version
// 7.0.2, else "DICT" once more), whose reference lines also go to the design's
// store. The program's document holds the text, as after an XML read.
void ReadGraphSettingsText(OoChunkFile& file, OoDesign& design) {
  const OoVersion& version = file.GetFileVersion();
  // For an older file the function ends here, and the document's graph text stays what it was.
  if (version.major < 7) return;
  std::string text;
  file.ReadString("grst", text);
  if (text.empty()) {
    // The major version is at least 7 at this point, so the three tests are enough: 7.0.2 gives
    // false, while 7.0.3, 7.1.0 and 8.0.0 give true.
    const bool after702 = version.major > 7 || version.minor > 0 || version.revision > 2;
    OoDictionary dictionary;
    ReadDictionaryChunk(file, after702 ? "GRDI" : "DICT", dictionary);
    std::map<std::string, OoValue> entries;
    for (const std::string& name : dictionary.GetNames()) {
      OoValue value;
      if (dictionary.GetValue(name, value)) entries.emplace(name, value);
    }
    if (!design.graphSettings) design.graphSettings = std::make_shared<OoGraphSettingsStore>();
    design.graphSettings->LoadFromDocument(entries, design);
    // Without an installed builder the text stays empty, although the design's store has taken
    // over the entries by then.
    if (const GraphSettingsTextBuilder& build = TheGraphSettingsTextBuilder()) text = build(dictionary, design);
  }
  // Set even when the text is empty, so that the text of a design opened earlier does not remain
  // in the document.
  GetDocument().SetGraphSettingsText(text);
}

}  // namespace

// The builder in force so far is handed back, so a caller can restore it later; an empty one
// switches the building of the text off.
GraphSettingsTextBuilder SetGraphSettingsTextBuilder(GraphSettingsTextBuilder builder) {
  return std::exchange(TheGraphSettingsTextBuilder(), std::move(builder));
}

// ---------------------------------------------------------------- the writer

bool WriteDesignChunks(OoChunkFile& file, OoDesign& design) {
  const int format = file.GetFormatVersion();
  if (!design.GetAnalysisTraits()) {
    QueueMessage(kMsgCannotWrite, "file", "No design has been built!");
    ShowQueuedError();
    return false;
  }
  // These two cases are refused outright instead of being listed as lost features: mixture groups
  // in VQX6, and a design without factors in VQX6 or VQX7.
  if ((format == 6 && design.HasMixtureGroups()) ||
      ((format == 6 || format == 7) && design.GetFactorCount(true) == 0)) {
    QueueMessage(kMsgFileFormatUnsupported, format == 6 ? "VQX6" : "VQX7", "File was not saved.");
    ShowQueuedError();
    return false;
  }
  const std::string lost = LostFeatures(design, format);
  if (!lost.empty()) {
    QueueMessage(kMsgFeaturesNotSupported, FormatWord(format), lost);
    AskQueuedMessage(0);
  }
  // Thrown before "DESN" is opened, so a design with too many runs leaves no half-written chunk in
  // the file.
  if (design.GetRunCount() > kMaxRuns) throw std::length_error("Too many runs.");

  OoChunkEntry chunk;
  chunk.tag = "DESN";
  file.OpenChunk(chunk);
  file.WriteShort("dfac", AsShort(design.GetFactorCount(true)));
  file.WriteShort("dres", AsShort(design.GetResponseCount()));
  file.WriteUShort("drow", static_cast<std::uint16_t>(design.GetRunCount()));
  file.WriteString("cmnt", design.notes);
  file.WriteShort("styp", AsShort(design.studyType));
  file.WriteShort("dtyp", AsShort(design.designType));
  WriteRunColumns(file, design);
  WriteFactorChunk(file, "bloc", *design.GetBlockFactor());
  WriteModel(file, "mdes", design.GetUserModel());
  // This changes the shared cache itself and not a copy, so the intercept is gone from it after
  // the save too. It has to happen before "PolM" is written and before "usra" is worked out, as
  // both are taken from this cache.
  if (design.HasMixtureGroups() && HasTightGroup(design)) PolynomialModelCache().RemoveTerm(InterceptTerm());
  WriteModel(file, "FacM", FactorialModelCache());
  WriteModel(file, "PolM", PolynomialModelCache());
  file.WriteShort("usra", AnyTermInPolynomialCache(design) ? 1 : 0);
  const OoAnalysisTraits& traits = *design.GetAnalysisTraits();
  file.WriteShort("dfop", traits.IsFactorial() ? 1 : 0);
  file.WriteShort("slki", AsShort(traits.GetSlackComponent()));
  file.WriteDouble("mixt", design.GetMixtureTotal());
  WriteConstraints(file, design.GetConstraintList());
  WriteFactorsChunk(file, design);
  WriteResponses(file, design);
  WriteResponseTraits(file, design);
  WriteReferencePointChunk(file, design);
  WriteGraphSettings(file, design);
  if (format >= kFirstFormatWithStudyLeaves && design.GetConfirmationTable()) {
    // The runs typed for the current point are in the grid until the point
    // moves: they are the study's too.
    design.GetConfirmationTable()->StoreCurrentData();
    WriteConfirmationSets(file, *design.GetConfirmationTable());
  }
  WriteOptimization(file, design);
  // A design with mixture groups was refused for format 6 above, so leaving the chunk out loses
  // nothing.
  if (format != 6) WriteMixtureGroups(file, "MCON", design.GetMixtureGroups());
  WriteDictionaryChunk(file, "DICT", *design.dictionary);
  std::vector<std::string> notes;
  // Every run adds an entry, also when its comment is empty, so that note i stays with run i.
  for (int i = 0; i < design.GetRunCount(); ++i) notes.push_back(design.GetRunComment(i));
  file.WriteStringArray("nots", notes);
  file.CloseChunk();
  return true;
}

void WriteReferencePointChunk(OoChunkFile& file, const OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = "CTRD";
  file.OpenChunk(chunk);
  OoFloatArray point;
  design.GetReferencePoint(point, true);
  file.WriteDoubleArray("data", std::vector<double>(point.begin(), point.end()));
  file.CloseChunk();
}

void ReadReferencePointChunk(OoChunkFile& file, OoDesign& design) {
  OoChunkEntry chunk;
  if (OpenChild(file, "CTRD", chunk)) {
    std::vector<double> values;
    file.ReadDoubleArray("data", values);
    OoFloatArray point;
    point.assign(values.begin(), values.end());
    design.SetReferencePoint(point);
    file.CloseChunk();
  }
  OoFloatArray point;
  // A point the design can compute replaces the one just read. The stored point therefore stands
  // only where ComputeReferencePoint gives false.
  if (design.ComputeReferencePoint(point)) design.SetReferencePoint(point);
}

// ---------------------------------------------------------------- the common reader

void ReadDesignChunks(OoChunkFile& file, OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = "DESN";
  OpenRequiredChunk(file, chunk);
  const DesignCounts counts = ReadCounts(file, chunk);
  // ReadCounts has compared these numbers with the chunk's size, so a damaged file fails before
  // anything is allocated for them. Everything read below is stored into the factors, responses
  // and runs created here.
  design.SetSize(counts.factors, counts.responses);
  design.SetRunCount(counts.runs);

  file.ReadString("cmnt", design.notes);
  design.studyType = ReadStudyType(file, design.studyType, false);
  design.designType = OptimalForDistanceTypes(ReadDesignType(file, design.designType));

  // The factors come before the run columns, because ReadPointTypes decodes its codes by the
  // factor kinds, and before the block of steps below that tests their levels and components.
  ReadFactorsChunk(file, design);
  design.RecordFactorChangeClasses();
  ReadRunOrders(file, design);
  const bool groupsKept = ReadRunGroups(file, design);
  ReadDesignIds(file, design);
  ReadPointTypes(file, design);
  ReadBuildPointTypes(file, design);
  ReadRowStatuses(file, design);
  ReadBlockFactorChunk(file, design);
  // Whole plots the file keeps stay as written (two whole plots at the same
  // hard-to-change settings are two); without them they follow the settings.
  if (!groupsKept) AssignGroupNumbers(design, false);

  OoUserModel designModel;
  ReadModel(file, "mdes", designModel, design);
  // A file without a design model gives the design the intercept alone, so the model set here has
  // at least one term.
  if (designModel.GetTermCount() == 0) designModel.AddTerm(InterceptTerm());
  design.SetUserModel(designModel);
  // The caches are not part of the design: without clearing, terms of a design handled before
  // could remain beside those of this file.
  FactorialModelCache().Clear();
  PolynomialModelCache().Clear();
  ReadModel(file, "FacM", FactorialModelCache(), design);
  ReadModel(file, "PolM", PolynomialModelCache(), design);

  std::int16_t ignored = 0;
  file.ReadShort("usra", ignored);
  std::int16_t factorial = 0;
  // A file without the leaf counts as a factorial analysis when its study is factorial.
  file.ReadShort("dfop", factorial, design.studyType == kStudyFactorial ? 1 : 0);
  // For a single factor the factorial model consists of the intercept and the factor itself, two
  // terms. A cache of any other size does not fit and is emptied.
  if (counts.factors == 1 && factorial != 0 && FactorialModelCache().GetTermCount() != 2) FactorialModelCache().Clear();

  std::int16_t slack = -1;
  file.ReadShort("slki", slack, -1);
  // The total must be known before NumberMixtureGroups, which subtracts the kept groups from it.
  file.ReadDouble("mixt", design.mixtureTotal);
  ReadConstraints(file, design.GetConstraintList(), design);
  design.RecodeConstraints();

  // These steps depend on their order. The groups are rebuilt from the constraints, the numbering
  // works on those groups and may append one, and the truncation takes its limit from the number
  // of free groups that results.
  DropSingleLevelFactorTerms(design);
  RebuildConstraintsAndGroups(design);
  NumberMixtureGroups(design);
  TruncatePolynomialCache(design);

  const int components = CountMixtureComponents(design);
  int slackIndex = slack;
  // With 3 components a slack of 5 becomes 2, the last component. Without components a slack of 0
  // or more becomes -1, which is also the value for no slack.
  if (slackIndex >= 0 && slackIndex >= components) slackIndex = components - 1;
  design.slackComponent = slackIndex;

  // Family 3 goes with the factorial analysis. A nonzero "dfop" selects it whatever the design
  // would choose, and with "dfop" 0 a design that would choose 3 gets 1, so flag and family agree.
  int family = factorial != 0 ? 3 : design.GetAnalysisFamily();
  if (factorial == 0 && family == 3) family = 1;
  ReplaceTraits(design, family, slackIndex);
  ResetDesignModelCoefficients(design);
  SetComponentTotals(design);

  ReadResponseTraits(file, design);
  std::vector<int> slacks;
  ReadResponses(file, design, true, slacks);
  std::vector<OoFactorInfo> factorInfos;
  design.GetFactorInfos(factorInfos, true);
  const OoModelSpace space(factorInfos);
  for (int i = 0; i < design.GetResponseCount(); ++i) design.GetResponse(i)->BindModelSpace(&space);
  if (factorial == 0) {
    ClearModelCaches(true, false, false);
    design.GetAnalysisTraits()->BuildCombinedModelCache(design);
  }
  // A design without runs (a build description) ends here but for its build
  // parameters: "DESN" stays open, so nothing after it is found either.
  if (design.GetRunCount() == 0) {
    ReadDictionary(file, design);
    return;
  }

  ReadReferencePointChunk(file, design);
  const OoUserModel& familyCache = factorial != 0 ? FactorialModelCache() : PolynomialModelCache();
  // A cache smaller than the design model replaces it: with 6 terms in the cache and 10 in the
  // model, the design takes over the 6. An empty cache is no replacement. The model is copied, so
  // later changes to the cache, such as the removal of the intercept below, do not reach the
  // design.
  if (familyCache.GetTermCount() > 0 && familyCache.GetTermCount() < design.GetUserModel().GetTermCount())
    design.SetUserModel(OoUserModel(familyCache));

  ReadGraphSettings(file, design);
  if (const std::shared_ptr<OoConfirmationDataTable>& table = design.GetConfirmationTable())
    ReadConfirmationSets(file, design, *table);
  ReadOptimization(file, design);
  ReadMixtureGroups(file, "MCON", design.GetMixtureGroups(), design);
  // The components of a mixture add up to a constant, so an intercept beside all their linear
  // terms would be redundant. Without groups and without a slack component the intercept therefore
  // leaves the polynomial cache.
  if (!design.HasMixtureGroups() && (design.studyType == kStudyCombined || design.studyType == kStudyMixture) &&
      slack == -1)
    PolynomialModelCache().RemoveTerm(InterceptTerm());

  ReadDictionary(file, design);
  ReadGraphSettingsText(file, design);
  // The mixture check at the end prepares every analysis first.
  if (!design.IsDictionaryComplete()) SyncDesignDictionary(design, EDictionaryPreparation::kDesignLevelOnly);
  // "nots" is a leaf of "DESN", so the comments have to be read before the chunk is closed.
  ReadRunComments(file, design);
  file.CloseChunk();
  design.BuildMasterTermList();
  design.CheckMixtureConstraints();
}

// ---------------------------------------------------------------- the "VQX5" reader

void ReadDesignChunksVqx5(OoChunkFile& file, OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = "DESN";
  OpenRequiredChunk(file, chunk);
  const DesignCounts counts = ReadCounts(file, chunk);
  file.ReadString("cmnt", design.notes);
  design.studyType = ReadStudyType(file, design.studyType, true);
  int designType = ReadDesignType(file, design.designType);
  // A factorial study with one factor is opened as a full factorial, whatever "dtyp" says. This
  // includes the one-factor studies that ReadStudyType has just changed to factorial.
  if (design.studyType == kStudyFactorial && counts.factors == 1) designType = kDesignFullFactorial;
  design.designType = OptimalForDistanceTypes(designType);
  design.SetSize(counts.factors, counts.responses);
  design.SetRunCount(counts.runs);

  std::int16_t ignored = 0;
  file.ReadShort("dord", ignored);
  ReadRunOrders(file, design);
  ReadDesignIds(file, design);
  std::vector<std::int16_t> pointTypes;
  file.ReadShortArray("ptyp", pointTypes);
  for (int i = 0; i < BoundedRuns(design, pointTypes); ++i) {
    const int type = pointTypes[static_cast<std::size_t>(i)];
    // The column holds one type for each run and not the code of a set, so it is stored directly,
    // without PointTypesOfFileCode. Interior points are opened as center points.
    design.GetRun(i).SetOnlyPointType(type == kPointInterior ? kPointCenter : type, 0);
  }
  ReadRowStatuses(file, design);
  ReadBlockFactorChunk(file, design);

  OoUserModel designModel;
  // The old model record yields a transform, an equation and a slack along with the terms. The
  // design model takes the terms, while the slack comes from "slki" further down.
  OoTransform transform;
  std::string equation;
  int modelSlack = -1;
  ReadOldModel(file, "mdes", designModel, transform, equation, modelSlack, false, false, design);
  design.SetUserModel(designModel);

  std::int16_t slack = -1;
  file.ReadShort("slki", slack, -1);
  design.slackComponent = slack;
  file.ReadDouble("mixt", design.mixtureTotal);
  ReadConstraints(file, design.GetConstraintList(), design);
  design.RecodeConstraints();
  // Here the factors follow the runs, the design model and the constraints, the reverse of the
  // common reader. The steps above therefore work with factors that have been created by SetSize
  // but not yet filled from the file.
  ReadFactorsChunk(file, design);

  ReplaceTraits(design, design.GetAnalysisFamily(), slack);
  // ReplaceTraits has just set the design's traits, so the pointer can be dereferenced. The
  // responses receive them before ReadResponses fills the responses.
  for (int i = 0; i < design.GetResponseCount(); ++i)
    design.GetResponse(i)->SetAnalysisTraits(*design.GetAnalysisTraits());
  std::vector<int> slacks;
  ReadResponses(file, design, false, slacks);
  // Needs the responses' models, so it follows ReadResponses, and it precedes BuildMasterTermList,
  // so that the list is built after the models have been corrected.
  FixVqx5Models(design);
  design.dictionary->Clear();
  design.BuildMasterTermList();
  // A design without runs ends here, with "DESN" left open as in the common reader.
  if (design.GetRunCount() == 0) return;

  design.SetComponentTotal(0, kMissingValue);
  OoFloatArray point;
  if (design.ComputeReferencePoint(point)) design.SetReferencePoint(point);
  ReadOptimization(file, design);
  file.CloseChunk();
  // This reader takes no dictionary from the file. The one cleared above gets the design's kind
  // first and is then brought in line with the design.
  design.dictionary->SetDesignKind(design.studyType, design.designType, design.designSubtype);
  SyncDesignDictionary(design, EDictionaryPreparation::kDesignLevelOnly);
  design.CheckMixtureConstraints();
}

// Adjusts the models of a VQX5 design in two cases. In a mixture study a response model loses its
// intercept when it also holds the linear term of every factor, because the components already add
// up to a constant. With a single categoric factor the design model is completed, and every
// response takes it over in place of its own.
void FixVqx5Models(OoDesign& design) {
  const int factors = design.GetFactorCount(true);
  if (design.studyType == kStudyMixture) {
    for (int r = 0; r < design.GetResponseCount(); ++r) {
      OoResponse& response = *design.GetResponse(r);
      OoUserModel model(response.GetModel());
      bool allLinear = true;
      // Stops at the first factor whose linear term is absent. With three factors the model must
      // contain A, B and C; a model with A and B alone keeps its intercept.
      for (int i = 0; i < factors && allLinear; ++i)
        allLinear = model.Contains(OoModelTerm(FactorLetterToString(FactorLetterFromIndex(i))));
      if (allLinear && model.Contains(InterceptTerm())) {
        model.RemoveTerm(InterceptTerm());
        response.SetModel(model);
      }
    }
  }
  if (factors == 1 && design.GetFactor(0)->IsCategoric()) {
    OoUserModel model(design.GetUserModel());
    if (!model.Contains(InterceptTerm())) model.AddTerm(InterceptTerm());
    // Fewer than two terms after the line above means that the intercept stands alone, so the
    // factor's own term is added. A model that already has a second term is left as it is.
    if (model.GetTermCount() < 2) model.AddTerm(OoModelTerm("A"));
    design.SetUserModel(model);
    for (int r = 0; r < design.GetResponseCount(); ++r) design.GetResponse(r)->SetModel(model);
  }
}
