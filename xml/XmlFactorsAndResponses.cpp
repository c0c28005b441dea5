// The factor and response sections of the XML design document: groupInfo,
// blockInfo, factorInfo, constraintInfo and responseInfo, read and written in
// that order.
#include "design/object/OoDesign.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/factor/ContrastMatrices.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/LevelsInStep.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "numerics/OoMatrix.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/simulation/OoSimulation.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlFactorSections.h"
#include "xml/XmlNames.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Vocabulary ids of the sections' elements and attributes.
constexpr int kXmlGroupInfo = 157;
constexpr int kXmlGroupIgnored = 158;
constexpr int kXmlBlockInfo = 159;
constexpr int kXmlBlockIgnored = 160;
constexpr int kXmlBlock = 161;
constexpr int kXmlBlockCode = 162;
constexpr int kXmlBlockName = 163;
constexpr int kXmlFactorInfo = 168;
constexpr int kXmlFactor = 171;
constexpr int kXmlFactorId = 179;
constexpr int kXmlFactorName = 180;
constexpr int kXmlFactorUnit = 181;
constexpr int kXmlFactorType = 182;
constexpr int kXmlFactorIgnored = 183;
constexpr int kXmlNumeric = 184;
// Format, low, high and standard deviation are attributes of both the numeric and the mixture
// child, so a changed id here affects both kinds of factor.
constexpr int kXmlFormat = 185;
constexpr int kXmlLow = 186;
constexpr int kXmlHigh = 187;
constexpr int kXmlStdDev = 188;
constexpr int kXmlCategoric = 189;
constexpr int kXmlNoOfLevels = 190;
// The level element occurs under the categoric child, with its name as an attribute, and under the
// numeric child, with its setting as text.
constexpr int kXmlLevel = 191;
constexpr int kXmlLevelCode = 192;
constexpr int kXmlLevelName = 193;
constexpr int kXmlContrasts = 194;
constexpr int kXmlContrast = 195;
constexpr int kXmlMixture = 196;
constexpr int kXmlBound = 200;
constexpr int kXmlConstraintInfo = 202;
constexpr int kXmlConstraint = 203;
constexpr int kXmlConstraintId = 204;
constexpr int kXmlConstraintType = 205;
constexpr int kXmlLowLimit = 206;
constexpr int kXmlHighLimit = 207;
constexpr int kXmlCoTerm = 209;
constexpr int kXmlCoTermId = 210;
constexpr int kXmlResponseInfo = 216;
constexpr int kXmlResponse = 217;
constexpr int kXmlResponseId = 218;
constexpr int kXmlResponseName = 219;
constexpr int kXmlResponseUnit = 220;
constexpr int kXmlResponseType = 221;
constexpr int kXmlModelBase = 222;
constexpr int kXmlStdDevSource = 223;
constexpr int kXmlResponseStdDev = 224;
constexpr int kXmlResponseFormat = 225;
constexpr int kXmlSimulation = 545;
constexpr int kXmlCodedPoint = 362;
constexpr int kXmlCodedValue = 366;
constexpr int kXmlDelta = 402;
constexpr int kXmlSigma = 403;
constexpr int kXmlPropSamplesPerRun = 404;
constexpr int kXmlPropDelta = 405;
constexpr int kXmlPropGrandMean = 406;
constexpr int kXmlPropRunVarPerc = 407;
constexpr int kXmlPowerResponseType = 408;
constexpr int kXmlChanges = 410;

// More blocks than the program handles: a code this large refuses the load.
constexpr int kMaxBlockCount = 1000;
// More level codes than a factor may be given from a file.
constexpr int kMaxLevelCount = 32767;
// The most levels of a categoric factor, as in the run sheet: its contrasts
// grow with the square of the count, so a file asking for more is refused.
constexpr int kMaxCategoricLevels = 999;

// The C library's decimal reading of a text (0 when it is not a number).
double CDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// A limit text of a constraint: empty or exactly "Missing" is the missing value.
double LimitValue(const std::string& text) {
  // Without this test an empty limit would reach CDouble and become 0, a real limit, instead of an
  // open side.
  if (text.empty() || text == "Missing") return kMissingValue;
  return CDouble(text);
}

// A constraint with a zero coefficient for each of n factors.
OoConstraint ZeroConstraint(std::size_t n) {
  // Setting the last coefficient gives the constraint its full length: for n = 3 it is index 2.
  // The test for n = 0 is needed because n - 1 would wrap round to the largest size_t.
  OoConstraint c;
  if (n > 0) c.SetCoefficient(n - 1, 0.0);
  return c;
}

// The writers here call it with true alone; a flag that is off is written by leaving its attribute
// out.
std::string BoolText(bool value) { return value ? "true" : "false"; }

// Takes the zero-based factor position. ReadXmlConstraintInfo goes the other way with
// FactorIndexFromLetter.
std::string LetterOf(int factor) { return FactorLetterToString(FactorLetterFromIndex(factor)); }

// ---------------------------------------------------------------- contrasts

// With the level (or block) as the current child: its contrast child, when it
// has one, appended to the matrix as one column.
void ReadXmlContrastRow(OoMatrix& matrix, OoXmlMarkup& doc) {
  // The contrast is a child of the level, so the cursor goes one element down. It must come back
  // up on every path, or the caller's loop would look for its next level inside this one.
  doc.IntoElem();
  if (XmlFindChildElem(doc, kXmlContrast)) {
    std::string text = XmlGetChildData(doc);
    // Bars become blanks and braces are dropped: "{1|0|-1}" is read as "1 0 -1", three numbers.
    std::replace(text.begin(), text.end(), '|', ' ');
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '{' || c == '}'; }), text.end());
    const OoFloatArray numbers(text);
    // The first contrast fixes the row count while there is still no column. A later one of
    // another length is skipped, which leaves the matrix a column short for
    // ApplyXmlContrastMatrix, where one column per level is required.
    if (matrix.GetRowCount() == 0) matrix.Resize(0, numbers.size());
    if (!numbers.empty() && numbers.size() == matrix.GetRowCount()) matrix.AppendColumn(numbers);
  }
  doc.OutOfElem();
}

// Installs the contrasts read (one column per level) on the factor, or says
// why they cannot be used; the factor then keeps its standard contrasts.
void ApplyXmlContrastMatrix(const OoMatrix& matrix, OoFactorInfo& factor) {
  // No contrast was read, as for a factor with standard contrasts, so there is nothing to install
  // or report.
  if (matrix.GetRowCount() == 0) return;
  const int degrees = factor.GetDegreesOfFreedom(true);
  // Rows are contrasts and columns are levels: a factor with three levels and two degrees of
  // freedom needs 2 rows and 3 columns. A mismatch is reported, but the load goes on.
  if (static_cast<int>(matrix.GetRowCount()) != degrees ||
      static_cast<int>(matrix.GetColumnCount()) != factor.GetLevelCount()) {
    QueueMessage(kMsgInvalidContrasts, factor.name,
                 FormatString("Contrast matrix must have %d entries per level.", degrees));
    ShowQueuedError();
    return;
  }
  std::string reason;
  // The check is given a transposed copy, with one row per level, while the matrix installed below
  // keeps one column per level.
  if (!CheckContrastMatrix(std::make_shared<OoMatrix>(matrix.Transposed()), factor.subtype, reason)) {
    QueueMessage(kMsgInvalidContrasts, factor.name, reason);
    ShowQueuedError();
    return;
  }
  // The subtype changes last because the check above was given the standard one. From then on
  // HasUserContrasts is true and the writer puts the contrasts in the file.
  factor.SetContrastMatrix(matrix, false);
  // Standard nominal (0) becomes user nominal (-1), anything else user ordinal (2).
  factor.subtype = factor.subtype == kSubtypeUnset ? kSubtypeNominal : kSubtypeOrdinal2;
}

// Recognizes the two subtypes that ApplyXmlContrastMatrix assigns. WriteContrastRow relies on it
// to keep standard contrasts out of the file.
bool HasUserContrasts(const OoFactorInfo& factor) {
  return factor.subtype == kSubtypeNominal || factor.subtype == kSubtypeOrdinal2;
}

// ---------------------------------------------------------------- reading

void ReadXmlGroupInfo(OoDesign& design, OoXmlMarkup& doc) {
  // Without the element the design keeps the setting it has; the writer adds the element only when
  // the groups are off.
  if (XmlFindChildElem(doc, kXmlGroupInfo)) design.groupsSwitchedOff = ReadXmlBool(doc, kXmlGroupIgnored, true);
}

// False when a block code asks for more blocks than the program handles.
bool ReadXmlBlockInfo(OoDesign& design, OoXmlMarkup& doc) {
  // A file without the section still gives the design one block, and that is no failure.
  if (!XmlFindChildElem(doc, kXmlBlockInfo)) {
    design.SetBlockCount(1);
    return true;
  }
  // The block factor is filled in two passes over the same elements: the first finds how many
  // blocks are needed, the second sets names and contrasts, which need the levels to exist.
  OoFactor& blocks = *design.GetBlockFactor();
  // The flag is only ever raised here; an absent or false attribute does not clear it.
  if (ReadXmlBool(doc, kXmlBlockIgnored, true)) blocks.heldConstant = true;
  doc.IntoElem();
  int largest = 0;
  int count = 0;
  while (XmlFindChildElem(doc, kXmlBlock)) {
    ++count;
    const int code = ReadXmlInt(doc, kXmlBlockCode, true);
    // A block without a readable code still counts in count, so it gets a level, but it has no say
    // in the largest code.
    if (code == kMissingInt) continue;
    // Codes start at 0, so 999 is the last one accepted and gives 1000 blocks. The cursor leaves
    // the section before the refusal is reported.
    if (code >= kMaxBlockCount) {
      doc.OutOfElem();
      QueueMessage(kMsgTooManyLevels, "Blocks", kMaxBlockCount);
      ShowQueuedError();
      return false;
    }
    largest = std::max(largest, code);
  }
  // Takes the larger of what the codes and the number of elements ask for: codes 0 and 2 plus one
  // unreadable code give 3 blocks, and a lone code 5 gives 6. The cap holds for blocks without
  // codes too.
  design.SetBlockCount(std::max(largest + 1, std::min(count, kMaxBlockCount)));
  // The first pass left the child position at the end, and without this reset the second pass
  // would find no block.
  doc.ResetChildPos();
  OoMatrix contrasts;
  int position = 0;
  while (XmlFindChildElem(doc, kXmlBlock)) {
    const int code = ReadXmlInt(doc, kXmlBlockCode, true);
    // An unusable code falls back to the element's position. The test on the next line then drops
    // a name whose level lies past the block count.
    const int level = (code >= 0 && code < kMaxBlockCount) ? code : position;
    if (level < blocks.GetLevelCount()) blocks.SetLevel(level, XmlGetChildAttrib(doc, kXmlBlockName), level);
    ReadXmlContrastRow(contrasts, doc);
    ++position;
  }
  // ApplyXmlContrastMatrix chooses the user subtype from the one it finds, so the blocks start as
  // standard nominal; a subtype left from before would turn them into user ordinal.
  blocks.subtype = kSubtypeUnset;
  ApplyXmlContrastMatrix(contrasts, blocks);
  doc.OutOfElem();
  return true;
}

// The categoric child of the factor (the current child).
// False, after message 155, for a factor of more than kMaxCategoricLevels
// levels (by its count or its level elements).
bool ReadXmlCategoricFactor(OoFactorInfo& factor, OoXmlMarkup& doc) {
  // The count and the contrast kind are attributes of the categoric child itself, so they are read
  // before the cursor goes inside it.
  int levelCount = ReadXmlInt(doc, kXmlNoOfLevels, true);
  const std::string contrastKind = XmlGetChildAttrib(doc, kXmlContrasts);
  doc.IntoElem();
  OoStringArray names;
  OoMatrix contrasts;
  while (XmlFindChildElem(doc, kXmlLevel)) {
    names.push_back(XmlGetChildAttrib(doc, kXmlLevelName));
    ReadXmlContrastRow(contrasts, doc);
  }
  doc.OutOfElem();
  // Set before the contrasts are applied, since ApplyXmlContrastMatrix checks them against this
  // subtype and derives the user subtype from it. Texts other than "ordinal" count as nominal.
  factor.subtype = boost::algorithm::iequals(contrastKind, "ordinal") ? kSubtypeOrdinal : kSubtypeUnset;
  // An absent or unreadable count is no count: the names alone decide.
  // A count beyond any level code is as good as none; a count a file may
  // hold but a factor may not have refuses the file.
  if (levelCount == kMissingInt || levelCount < 0 || levelCount > kMaxLevelCount) levelCount = 0;
  // A stated count from 1000 to 32767 is refused here. One above 32767 has just become 0, so such
  // a file is refused only if it also holds more than 999 level elements.
  if (levelCount > kMaxCategoricLevels || names.size() > static_cast<std::size_t>(kMaxCategoricLevels)) {
    QueueMessage(kMsgTooManyLevels, factor.name, kMaxCategoricLevels);
    ShowQueuedError();
    return false;
  }
  // The larger number wins: a count of 4 with three names makes four levels, and a count of 2 with
  // three names makes three.
  factor.MakeCategoricNamed(std::max(levelCount, static_cast<int>(names.size())), names);
  ApplyXmlContrastMatrix(contrasts, factor);
  return true;
}

// Shared by numeric factors and mixture components. An invalid or unusable text leaves the
// factor's format as it is.
void ReadFormat(OoXmlMarkup& doc, OoFactorInfo& factor) {
  const std::string text = XmlGetChildAttrib(doc, kXmlFormat);
  if (!OoFormat::IsValidText(text)) return;
  OoFormat format;
  format.Parse(text);
  factor.SetFormat(format);
}

// The numeric child of the factor (the current child), with its levels.
void ReadNumericFactor(OoFactorInfo& factor, OoXmlMarkup& doc) {
  // The range is set before the levels, because MakeDiscrete below takes its low and high from the
  // factor.
  factor.SetNumericRange(ReadXmlDouble(doc, kXmlLow, true), ReadXmlDouble(doc, kXmlHigh, true));
  ReadFormat(doc, factor);
  factor.SetStdDev(ReadXmlDouble(doc, kXmlStdDev, true));
  doc.IntoElem();
  OoFloatArray settings;
  int read = 0;
  // Each level is stored by its position in the file and its value by its code, while settings
  // collects the values in file order.
  while (XmlFindChildElem(doc, kXmlLevel)) {
    const std::string text = XmlGetChildData(doc);
    int code = ReadXmlInt(doc, kXmlLevelCode, true);
    // A level without a usable code takes its position.
    if (code == kMissingInt || code < 0 || code > kMaxLevelCount) code = read;
    factor.SetLevel(read, text, code);
    factor.SetLevelValue(code, CDouble(text));
    settings.push_back(OoValue(text).ToDouble());
    ++read;
  }
  doc.OutOfElem();
  // A numeric child without level elements stays a plain range. Discrete kinds are settled only
  // after the last level, when all settings are known.
  if (read > 0) {
    factor.MakeDiscrete(factor.low, factor.high, settings);
    factor.NormalizeDiscreteKind();
  }
}

// What the factor reader keeps while it walks the factors.
struct FactorWalk {
  // Held by reference, so the vector must outlive the walk; it is the caller's argument in
  // ReadXmlFactorInfo.
  const std::vector<int>& groupSizes;
  int position = 0;
  int sinceGroupStart = 0;  // p: every factor since the current group began
  // Advances and restarts together with sinceGroupStart; it is the index into the components of
  // the current mixture group.
  int slot = 0;             // k
  int group = 0;            // g
  int componentCount = 0;
  // Sum of the high limits in the current group alone; it restarts at 0 with each new group.
  double sumHigh = 0.0;

  // A group past the declared ones has size 0, so surplus components can be walked without
  // indexing outside the vector.
  int GroupSize(int g) const {
    return g < static_cast<int>(groupSizes.size()) ? groupSizes[static_cast<std::size_t>(g)] : 0;
  }
};

// The mixture child of a component (the current child); false when the
// component's mixture cannot hold its total.
bool ReadMixtureComponent(OoDesign& design, OoFactorInfo& factor, OoXmlMarkup& doc, FactorWalk& walk) {
  // Besides the component's own values this adds its bounds to the design's constraint list, and
  // at the last component of a group it checks the total. It relies on walk still pointing at this
  // component: the counters advance in ReadOneFactor afterwards.
  const double low = ReadXmlDouble(doc, kXmlLow, true);
  const double high = ReadXmlDouble(doc, kXmlHigh, true);
  walk.sumHigh += high;
  // Any text but exactly "Lower" means an upper bound; the writer uses "Lower" and "Upper".
  factor.lPseudo = XmlGetChildAttrib(doc, kXmlBound) == "Lower";
  factor.SetStdDev(ReadXmlDouble(doc, kXmlStdDev, true));
  // factor.kind already carries the group number here, since ReadOneFactor sets it before calling.
  factor.SetRange(low, high, factor.kind);
  ReadFormat(doc, factor);

  const int n = design.GetFactorCount(true);
  // The two bounds become two one-sided constraints on a single factor. At position 1 of three
  // factors with low 0.2 and high 0.5, the coefficients 0, 1, 0 are stored once with at least 0.2
  // and once with at most 0.5.
  OoConstraint atLeast = ZeroConstraint(static_cast<std::size_t>(n));
  atLeast.SetCoefficient(static_cast<std::size_t>(walk.position), 1.0);
  OoConstraint atMost = atLeast;
  atLeast.SetAtLeast(low);
  atMost.SetAtMost(high);
  design.GetConstraintList().push_back(atLeast);
  design.GetConstraintList().push_back(atMost);

  const int size = walk.GroupSize(walk.group);
  // With a group size of 3 this is true when two factors have passed since the group began. A size
  // of 0 never matches, so an undeclared group has no last component.
  const bool lastOfGroup = walk.sinceGroupStart == size - 1;
  if (design.HasMixtureGroups()) {
    auto& groups = design.GetMixtureGroups();
    // A component beyond the declared group sizes fails the component count.
    if (walk.group >= static_cast<int>(groups.size()) || walk.slot >= size) return true;
    OoMixtureGroup& g = groups[static_cast<std::size_t>(walk.group)];
    g.components[static_cast<std::size_t>(walk.slot)] = walk.position;
    if (!lastOfGroup) return true;
    // The highs must add up to more than the total, or the components have no room to vary: 0.5,
    // 0.25 and 0.25 for a total of 1 are refused, while 0.5, 0.5 and 0.25 pass.
    if (g.total >= walk.sumHigh) return false;
    OoConstraint sum = ZeroConstraint(static_cast<std::size_t>(n));
    // Covers the group's own factors: at position 4 with a size of 3 the coefficients 2, 3 and 4
    // become 1.
    for (int j = walk.position - size + 1; j <= walk.position; ++j)
      sum.SetCoefficient(static_cast<std::size_t>(j), 1.0);
    // Marked before the copy is made, so both halves carry the mark by which
    // WriteXmlConstraintInfo leaves them out.
    sum.mIsMajorComponent = true;
    OoConstraint sumAtMost = sum;
    // An equality is held as two constraints, at least and at most the same total.
    sum.SetAtLeast(g.total);
    sumAtMost.SetAtMost(g.total);
    design.GetConstraintList().push_back(sum);
    design.GetConstraintList().push_back(sumAtMost);
    return true;
  }
  // A single mixture has its total in the design itself, so the highs are checked in the same way
  // but no sum constraint is added here.
  return !(lastOfGroup && design.GetMixtureTotal() >= walk.sumHigh);
}

// The result also tells ReadXmlFactorInfo where the cursor is: after kBadTotal and kTooManyLevels
// it is back at the factor, after kMissingElement it is still inside. Of the three failures,
// kBadTotal alone also stops a batch.
enum class FactorRead { kDone, kMissingElement, kBadTotal, kTooManyLevels };

// Reads the current factor element into the design's factor at walk.position, then moves the walk
// on by one. The common attributes come first, because the type decides which child element is
// looked for and read.
FactorRead ReadOneFactor(OoDesign& design, OoXmlMarkup& doc, FactorWalk& walk) {
  // The design grows by one factor when the file holds more than it has, so the factor can be
  // fetched only after this line.
  if (walk.position >= design.GetFactorCount(true)) design.InsertFactors(walk.position, 1);
  OoFactor& factor = *design.GetFactor(walk.position);
  factor.name = XmlGetChildAttrib(doc, kXmlFactorName);
  factor.units = XmlGetChildAttrib(doc, kXmlFactorUnit);
  int type = ParseFactorType(XmlGetChildAttrib(doc, kXmlFactorType), design.studyType);
  if (type == kFactorMixture) {
    ++walk.componentCount;
    // A full group is left when the next component arrives. With group sizes 3 and 2, the fourth
    // component finds a count of 3, moves to group 1 and starts again at slot 0.
    if (walk.sinceGroupStart == walk.GroupSize(walk.group)) {
      ++walk.group;
      walk.sinceGroupStart = 0;
      walk.slot = 0;
      walk.sumHigh = 0.0;
    }
    // The kind encodes the group: kFactorMixture for group 0, one more for group 1. Later tests
    // therefore use IsMixtureType and not equality.
    type = walk.group + kFactorMixture;
  }
  factor.kind = type;
  factor.changeClass = ParseHardness(XmlGetChildAttrib(doc, kXmlChanges));
  // One factor that is not easy to change makes the whole design split-plot; later easy factors do
  // not set it back.
  if (factor.changeClass != kChangeClassEasy) design.randomizationKind = kSplitPlotRuns;
  // Read here, set once the kind's child is read: setting a range clears it.
  const bool held = ReadXmlBool(doc, kXmlFactorIgnored, true);

  doc.IntoElem();
  const int element = type == kFactorCategoric ? kXmlCategoric : IsMixtureType(type) ? kXmlMixture : kXmlNumeric;
  if (!XmlFindChildElem(doc, element)) {
    // The cursor stays inside the factor, so no later section is found.
    QueueMessage(kMsgMinimumMissing, FormatString("%d0", walk.position));
    ShowQueuedError();
    return FactorRead::kMissingElement;
  }
  bool ok = true;
  if (type == kFactorCategoric) {
    if (!ReadXmlCategoricFactor(factor, doc)) {
      doc.OutOfElem();
      return FactorRead::kTooManyLevels;
    }
  } else if (IsMixtureType(type)) {
    ok = ReadMixtureComponent(design, factor, doc, walk);
  } else {
    ReadNumericFactor(factor, doc);
  }
  // Only raised, never cleared: a file without the attribute leaves the flag as the steps above
  // left it.
  if (held) factor.heldConstant = true;
  doc.OutOfElem();
  // The counters advance for every factor, mixture component or not, so a group's components are
  // expected to stand next to each other.
  ++walk.sinceGroupStart;
  ++walk.slot;
  ++walk.position;
  // A bad total is returned only after the cursor is back at the factor, so the caller can leave
  // the section in the usual way.
  return ok ? FactorRead::kDone : FactorRead::kBadTotal;
}

// False when a factor cannot be read or the mixtures do not add up; the
// totals and the component count stop a running script.
bool ReadXmlFactorInfo(OoDesign& design, OoXmlMarkup& doc, const std::vector<int>& groupSizes) {
  // Unlike the block and constraint sections, this one is required: without it the load fails.
  if (!XmlFindChildElem(doc, kXmlFactorInfo)) return false;
  doc.IntoElem();
  FactorWalk walk{groupSizes};
  while (XmlFindChildElem(doc, kXmlFactor)) {
    const FactorRead read = ReadOneFactor(design, doc, walk);
    if (read == FactorRead::kMissingElement) return false;
    if (read == FactorRead::kTooManyLevels) {
      doc.OutOfElem();
      return false;
    }
    if (read == FactorRead::kBadTotal) {
      doc.OutOfElem();
      StopBatchForUnbuildableDesign();
      return false;
    }
  }
  doc.OutOfElem();
  // At most two mixture groups are counted; without groups the first size is that of the single
  // mixture.
  const int expected = design.HasMixtureGroups() ? walk.GroupSize(0) + walk.GroupSize(1) : walk.GroupSize(0);
  // Two components where three are declared stop the load. No components at all are accepted as
  // long as the design has no mixture groups, whatever size was declared.
  if (walk.componentCount != expected && !(walk.componentCount == 0 && !design.HasMixtureGroups())) {
    StopBatchForUnbuildableDesign();
    return false;
  }
  // Done once after the loop, when every factor has its change class.
  design.RecordFactorChangeClasses();
  return true;
}

// Appends to the list that already holds the mixture bounds and sums from the factor section. The
// factor count is taken once, so the factors must be complete by now. A missing section adds
// nothing and is no failure.
void ReadXmlConstraintInfo(OoDesign& design, OoXmlMarkup& doc) {
  if (!XmlFindChildElem(doc, kXmlConstraintInfo)) return;
  const std::size_t n = static_cast<std::size_t>(design.GetFactorCount(true));
  doc.IntoElem();
  while (XmlFindChildElem(doc, kXmlConstraint)) {
    const double lowLimit = LimitValue(XmlGetChildAttrib(doc, kXmlLowLimit));
    const double highLimit = LimitValue(XmlGetChildAttrib(doc, kXmlHighLimit));
    OoConstraint atLeast = ZeroConstraint(n);
    doc.IntoElem();
    while (XmlFindChildElem(doc, kXmlCoTerm)) {
      try {
        const int factor = FactorIndexFromLetter(OoFactorLetter::Parse(XmlGetChildAttrib(doc, kXmlCoTermId)));
        // A valid letter beyond the design's factors is ignored like an invalid one, so the
        // constraint never grows past n coefficients.
        if (factor >= 0 && static_cast<std::size_t>(factor) < n)
          atLeast.SetCoefficient(static_cast<std::size_t>(factor), CDouble(XmlGetChildData(doc)));
      } catch (const std::invalid_argument&) {
        // A letter that names no factor adds no term.
      }
    }
    doc.OutOfElem();
    // Copied once the terms are read and before any limit is set, so that both sides share the
    // same coefficients.
    OoConstraint atMost = atLeast;
    atLeast.SetAtLeast(lowLimit);
    atMost.SetAtMost(highLimit);
    // An open side adds no constraint: a low limit of "Missing" with a high limit of 10 stores
    // just the at most 10 half, and two open sides store nothing.
    if (!IsMissing(lowLimit)) design.GetConstraintList().push_back(atLeast);
    if (!IsMissing(highLimit)) design.GetConstraintList().push_back(atMost);
  }
  doc.OutOfElem();
}

// Replaces the design's traits with ones made from the factors just read. It has to run before the
// responses are read, because each response takes its traits from the design.
void RebuildDesignTraits(OoDesign& design) {
  design.SetAnalysisTraits(nullptr);
  std::shared_ptr<OoAnalysisTraits> traits =
      design.MakeAnalysisTraits(design.GetAnalysisFamily(), design.slackComponent);
  // The component groups must be set before the hand-over; after the move this pointer is empty.
  traits->SetComponentGroups(design.GetMixtureGroups());
  design.SetAnalysisTraits(std::move(traits));
}

// The Cox reference mixture of the response (entered): kept only with one
// value per factor adding up to 1.
void ReadCoxReference(OoDesign& design, OoResponseInfo& response, OoXmlMarkup& doc) {
  if (!XmlFindChildElem(doc, kXmlCodedPoint)) return;
  OoFloatArray values;
  doc.IntoElem();
  while (XmlFindChildElem(doc, kXmlCodedValue)) {
    const std::string text = XmlGetChildData(doc);
    // An empty value is skipped and not counted as 0, so the count below falls short and the whole
    // reference is dropped.
    if (!text.empty()) values.push_back(OoValue(text).ToDouble());
  }
  doc.OutOfElem();
  double sum = 0.0;
  for (double v : values) sum += v;
  // The sum is compared with a tolerance because decimal fractions seldom add up to exactly 1 in
  // floating point.
  if (static_cast<int>(values.size()) == design.GetFactorCount(true) &&
      IsNearlyEqual(sum, 1.0, kSqrtNearlyEqualTolerance))
    response.SetCoxReferencePoint(&values);
}

// The simulation the design file writes with the response: none without an
// equation.
const OoSimulation* WrittenSimulation(const OoResponseInfo& response) {
  // The pointer is borrowed from the response, so it must not be used after the response's
  // simulation is replaced.
  const OoSimulation* simulation = response.GetSimulation().get();
  return simulation && !simulation->mEquationText.empty() ? simulation : nullptr;
}

// The VQXSimulation element at the reader's current level, read quietly for
// the design's factors and bound to the response.
void BindSimulationAtLevel(const OoDesign& design, OoResponseInfo& response, OoXmlMarkup& doc) {
  OoSimulation simulation;
  // The factor types and level counts must be in place before ReadXml, which reads for these
  // factors.
  SetSimulationFactors(simulation, design);
  // On failure the response is left untouched, with whatever simulation it had before.
  if (!simulation.ReadXml(doc, &design, true)) return;
  if (response.type == kResponseEquation)
    simulation.SetEquationMode(false);
  else if (!simulation.mEquationText.empty())
    simulation.SetEquationMode(true);
  // A response of another type whose simulation has no equation is bound with the mode that
  // ReadXml left.
  response.SetSimulation(simulation);
}

// The response's embedded simulation (the response is the current element),
// read quietly for the design's factors. An equation response's simulation
// gives its values alone; another response's simulates with noise when it
// has an equation. One that cannot be read is not bound.
void ReadResponseSimulation(const OoDesign& design, OoResponseInfo& response, OoXmlMarkup& doc) {
  // In the design file the simulation is a child of the response, hence the step down;
  // ReadResponseSimulationXml has it at the top level and calls the same helper directly.
  doc.IntoElem();
  BindSimulationAtLevel(design, response, doc);
  doc.OutOfElem();
}

// Fills response k from the current response element, adding responses to the design when it has
// too few. Attributes are read first, then the cursor goes inside for the simulation and the Cox
// reference.
void ReadOneResponse(OoDesign& design, OoXmlMarkup& doc, int k, const OoModelSpace& space) {
  if (k >= design.GetResponseCount())
    design.InsertResponses(design.GetResponseCount(), k + 1 - design.GetResponseCount(), false);
  OoResponse& response = *design.GetResponse(k);
  response.SetName(XmlGetChildAttrib(doc, kXmlResponseName));
  response.units = XmlGetChildAttrib(doc, kXmlResponseUnit);
  response.SetResponseType(XmlGetChildAttrib(doc, kXmlResponseType) == "Equation" ? kResponseEquation
                                                                                  : kResponseNormal);
  const std::string format = XmlGetChildAttrib(doc, kXmlResponseFormat);
  if (OoFormat::IsValidText(format)) response.format.Parse(format);
  // The response starts from the design's traits and is rebuilt for its own model base only when
  // the label is known and the design has factors of that family. Without design traits the model
  // base is ignored.
  if (const OoAnalysisTraits* traits = design.GetAnalysisTraits()) {
    response.SetAnalysisTraits(*traits);
    const int kind = GetModelKindNames(5).IdForLabel(XmlGetChildAttrib(doc, kXmlModelBase), true);
    if (kind != kNoChoiceId && design.HasFactorsOfFamily(kind)) response.RebuildAnalysisTraits(kind);
  }
  const double stdDev = ReadXmlDouble(doc, kXmlResponseStdDev, true);
  const bool fromAnova = boost::algorithm::iequals(XmlGetChildAttrib(doc, kXmlStdDevSource), "ANOVA");
  // Counts as entered only with a value and a source other than "ANOVA", compared without regard
  // to case. A missing source with a value is therefore an entered one.
  response.SetStdDevEntered(!fromAnova && !IsMissing(stdDev));
  // A fitted value stands for the response until the study is fitted again.
  if (!IsMissing(stdDev)) response.SetStdDev(stdDev);
  // An absent attribute keeps the response's present value; passing the empty text to CDouble
  // would store 0 instead. The same holds for the four values that follow.
  if (const std::string t = XmlGetChildAttrib(doc, kXmlDelta); !t.empty()) response.delta = CDouble(t);
  if (const std::string t = XmlGetChildAttrib(doc, kXmlSigma); !t.empty()) response.sigma = CDouble(t);
  if (const std::string t = XmlGetChildAttrib(doc, kXmlPropDelta); !t.empty()) response.SetPropDelta(CDouble(t));
  if (const std::string t = XmlGetChildAttrib(doc, kXmlPropGrandMean); !t.empty())
    response.SetPropGrandMean(CDouble(t));
  if (const std::string t = XmlGetChildAttrib(doc, kXmlPropRunVarPerc); !t.empty())
    response.SetPropRunVarPercent(CDouble(t));
  const std::string samples = XmlGetChildAttrib(doc, kXmlPropSamplesPerRun);
  // An absent attribute means 1, which matches WriteOneResponse leaving out a value of 1.
  response.SetPropSamplesPerRun(samples.empty() ? 1 : std::atoi(samples.c_str()));
  response.SetPowerResponseType(
      boost::algorithm::iequals(XmlGetChildAttrib(doc, kXmlPowerResponseType), "Proportion") ? 1 : 0);
  response.BindModelSpace(&space);
  doc.IntoElem();
  ReadResponseSimulation(design, response, doc);
  // Looking for the simulation may have moved the child position, so the search for the Cox
  // reference starts again at the first child.
  doc.ResetChildPos();
  ReadCoxReference(design, response, doc);
  doc.OutOfElem();
}

bool ReadXmlResponseInfo(OoDesign& design, OoXmlMarkup& doc) {
  // The section is required; one without any response element still succeeds.
  if (!XmlFindChildElem(doc, kXmlResponseInfo)) return false;
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, true);
  const OoModelSpace space(factors);
  doc.IntoElem();
  // Responses are numbered by their order in the file; the id attribute that the writer adds is
  // not read back.
  int k = 0;
  while (XmlFindChildElem(doc, kXmlResponse)) ReadOneResponse(design, doc, k++, space);
  doc.OutOfElem();
  return true;
}

// ---------------------------------------------------------------- writing

void WriteContrastRow(OoXmlMarkup& doc, const OoFactorInfo& factor, int level) {
  // Expects the level or block just added as the current child, and adds nothing for a factor with
  // standard contrasts.
  if (!HasUserContrasts(factor)) return;
  doc.IntoElem();
  XmlAddChildElemText(doc, kXmlContrast, factor.LevelText(level, false));
  doc.OutOfElem();
}

void WriteXmlBlockInfo(const OoDesign& design, OoXmlMarkup& doc) {
  const OoFactor& blocks = *design.GetBlockFactor();
  XmlAddChildElem(doc, kXmlBlockInfo);
  if (blocks.IsHeldConstant()) XmlSetChildAttrib(doc, kXmlBlockIgnored, BoolText(true));
  doc.IntoElem();
  // Only the named blocks: the empty study's block factor counts blocks it
  // holds no level entry for.
  const int named = std::min(blocks.GetLevelCount(), blocks.levels.Count());
  for (int i = 0; i < named; ++i) {
    // Name and code go by the level id, the contrast by the index i. On reading, the code decides
    // which level gets the name.
    const int id = blocks.GetLevelId(i);
    XmlAddChildElem(doc, kXmlBlock);
    XmlSetChildAttribInt(doc, kXmlBlockCode, id);
    XmlSetChildAttrib(doc, kXmlBlockName, blocks.GetLevelName(id));
    WriteContrastRow(doc, blocks, i);
  }
  doc.OutOfElem();
}

// Writes the range as attributes and, for a discrete factor, its settings as level elements.
// ReadNumericFactor makes a factor discrete as soon as it finds a level.
void WriteNumeric(OoXmlMarkup& doc, const OoFactorInfo& factor) {
  XmlAddChildElem(doc, kXmlNumeric);
  XmlSetChildAttrib(doc, kXmlFormat, factor.GetNumberFormat(false).ToText());
  XmlSetChildAttrib(doc, kXmlLow, FormatXmlNumber(factor.low));
  XmlSetChildAttrib(doc, kXmlHigh, FormatXmlNumber(factor.high));
  XmlSetChildAttrib(doc, kXmlStdDev, FormatXmlNumber(factor.stdDev));
  const OoFloatArray values = factor.GetLevelValues();
  // Continuous factors and those with fewer than two values end here and are read back as a plain
  // range.
  if (!factor.IsDiscrete() || values.size() < 2) return;
  doc.IntoElem();
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Level values are held in coded units while the file carries actual ones, so each is
    // converted before it is written.
    const double actual = factor.ConvertUnits(values[i], kCodingCoded, kCodingActual);
    XmlAddChildElemText(doc, kXmlLevel, OoValue(actual).ToString());
    // Must follow the add at once, since the attribute goes to the child just added.
    XmlSetChildAttribInt(doc, kXmlLevelCode, static_cast<int>(i));
  }
  doc.OutOfElem();
}

void WriteMixture(OoXmlMarkup& doc, const OoFactorInfo& factor) {
  XmlAddChildElem(doc, kXmlMixture);
  XmlSetChildAttrib(doc, kXmlFormat, factor.GetNumberFormat(false).ToText());
  XmlSetChildAttrib(doc, kXmlLow, FormatXmlNumber(factor.low));
  XmlSetChildAttrib(doc, kXmlHigh, FormatXmlNumber(factor.high));
  XmlSetChildAttrib(doc, kXmlBound, factor.lPseudo ? "Lower" : "Upper");
  XmlSetChildAttrib(doc, kXmlStdDev, FormatXmlNumber(factor.stdDev));
}

// A factor whose list names fewer levels than it counts is refused: its
// file would name levels it does not have.
void WriteCategoric(OoXmlMarkup& doc, const OoFactorInfo& factor) {
  // Checked before the categoric child is added, but the factor element is already in the
  // document: after the exception doc is incomplete.
  if (std::string fault = LevelListFault(factor); !fault.empty()) throw std::runtime_error(fault);
  // Built at the first call and shared by later ones.
  static const std::map<int, std::string> subtypes = FactorSubtypeMap();
  XmlAddChildElem(doc, kXmlCategoric);
  XmlSetChildAttribInt(doc, kXmlNoOfLevels, factor.GetLevelCount());
  const auto kind = subtypes.find(factor.subtype);
  // A subtype without an entry is written as "Nominal", which ReadXmlCategoricFactor reads as the
  // standard nominal kind.
  XmlSetChildAttrib(doc, kXmlContrasts, kind == subtypes.end() ? "Nominal" : kind->second);
  doc.IntoElem();
  for (int i = 0; i < factor.GetLevelCount(); ++i) {
    XmlAddChildElem(doc, kXmlLevel);
    XmlSetChildAttrib(doc, kXmlLevelName, factor.GetLevelName(factor.GetLevelId(i)));
    WriteContrastRow(doc, factor, i);
  }
  doc.OutOfElem();
}

// Writes the factors in design order. That order carries meaning, because the reader assigns
// positions and mixture groups by it and does not read the letter back.
void WriteXmlFactorInfo(const OoDesign& design, OoXmlMarkup& doc) {
  XmlAddChildElem(doc, kXmlFactorInfo);
  doc.IntoElem();
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor& factor = *design.GetFactor(i);
    XmlAddChildElem(doc, kXmlFactor);
    XmlSetChildAttrib(doc, kXmlFactorId, LetterOf(i));
    XmlSetChildAttrib(doc, kXmlFactorName, factor.name);
    XmlSetChildAttrib(doc, kXmlFactorUnit, factor.units);
    if (factor.IsHeldConstant()) XmlSetChildAttrib(doc, kXmlFactorIgnored, BoolText(true));
    // Easy factors get no attribute, so on reading ParseHardness receives an empty text for them.
    if (factor.changeClass != kChangeClassEasy) XmlSetChildAttrib(doc, kXmlChanges, HardnessName(factor.changeClass));
    const bool categoric = factor.IsCategoric();
    const bool mixture = factor.IsMixture();
    // Group numbers are not written: both mixture groups appear as "Mixture" and are told apart on
    // reading by the declared group sizes.
    XmlSetChildAttrib(doc, kXmlFactorType, categoric ? "Categoric" : mixture ? "Mixture" : "Numeric");
    doc.IntoElem();
    if (categoric) {
      WriteCategoric(doc, factor);
    } else if (mixture) {
      WriteMixture(doc, factor);
    } else {
      WriteNumeric(doc, factor);
    }
    doc.OutOfElem();
  }
  doc.OutOfElem();
}

void WriteXmlConstraintInfo(const OoDesign& design, OoXmlMarkup& doc) {
  XmlAddChildElem(doc, kXmlConstraintInfo);
  // The constraints generated from the mixture groups' totals are made again
  // when the file is read.
  std::vector<OoConstraint> entered;
  for (const OoConstraint& c : design.GetConstraintList()) {
    if (!c.mIsMajorComponent) entered.push_back(c);
  }
  // Brings the one-sided constraints into two-sided form, with a low and a high limit each;
  // ReadXmlConstraintInfo splits them again.
  const DoubleConstraintList list = ToDoubleConstraints(entered);
  doc.IntoElem();
  for (std::size_t j = 0; j < list.size(); ++j) {
    const OoXmlConstraintTexts texts = ConstraintToXmlTexts(list, j);
    // Constraints on a single factor are left out, among them the bounds that ReadMixtureComponent
    // makes again from each component's low and high.
    if (texts.letters.size() < 2) continue;
    XmlAddChildElem(doc, kXmlConstraint);
    // Numbered from the place in the list, so skipped entries leave gaps: if the first is skipped,
    // the first one written has id 2.
    XmlSetChildAttribInt(doc, kXmlConstraintId, static_cast<int>(j) + 1);
    XmlSetChildAttrib(doc, kXmlConstraintType, "Normal");
    XmlSetChildAttrib(doc, kXmlLowLimit, texts.low);
    XmlSetChildAttrib(doc, kXmlHighLimit, texts.high);
    doc.IntoElem();
    for (std::size_t t = 0; t < texts.letters.size(); ++t) {
      XmlAddChildElemText(doc, kXmlCoTerm, texts.coefficients[t]);
      XmlSetChildAttrib(doc, kXmlCoTermId, texts.letters[t]);
    }
    doc.OutOfElem();
  }
  doc.OutOfElem();
}

// Writes the response's attributes first and then its children, simulation before Cox reference.
// Values that equal what the reader assumes, or that are missing, are left out.
void WriteOneResponse(const OoDesign& design, OoXmlMarkup& doc, int k) {
  const OoResponse& response = *design.GetResponse(k);
  XmlAddChildElem(doc, kXmlResponse);
  XmlSetChildAttribInt(doc, kXmlResponseId, k + 1);
  XmlSetChildAttrib(doc, kXmlResponseName, response.name);
  XmlSetChildAttrib(doc, kXmlResponseUnit, response.units);
  XmlSetChildAttrib(doc, kXmlResponseType, response.type == kResponseEquation ? "Equation" : "Normal");
  XmlSetChildAttrib(doc, kXmlResponseFormat, response.GetNumberFormat(1).ToText());
  const OoAnalysisTraits* traits = response.GetAnalysisTraits();
  XmlSetChildAttrib(doc, kXmlModelBase, traits && traits->IsFactorial() ? "Factorial" : "Polynomial");
  // The standard deviation follows with either source; on reading, the source decides whether it
  // counts as entered.
  XmlSetChildAttrib(doc, kXmlStdDevSource, response.IsStdDevEntered() ? "Entered" : "ANOVA");
  XmlSetChildAttrib(doc, kXmlResponseStdDev, FormatXmlNumber(response.stdDev));
  if (!IsMissing(response.delta)) XmlSetChildAttrib(doc, kXmlDelta, FormatXmlNumber(response.delta));
  if (!IsMissing(response.sigma)) XmlSetChildAttrib(doc, kXmlSigma, FormatXmlNumber(response.sigma));
  const int samples = response.GetPropSamplesPerRun();
  if (samples != kMissingInt && samples != 1) XmlSetChildAttribInt(doc, kXmlPropSamplesPerRun, samples);
  if (!IsMissing(response.GetPropDelta()))
    XmlSetChildAttrib(doc, kXmlPropDelta, FormatXmlNumber(response.GetPropDelta()));
  if (!IsMissing(response.GetPropGrandMean()))
    XmlSetChildAttrib(doc, kXmlPropGrandMean, FormatXmlNumber(response.GetPropGrandMean()));
  if (!IsMissing(response.GetPropRunVarPercent()))
    XmlSetChildAttrib(doc, kXmlPropRunVarPerc, FormatXmlNumber(response.GetPropRunVarPercent()));
  if (response.GetPowerResponseType() == 1) XmlSetChildAttrib(doc, kXmlPowerResponseType, "Proportion");
  if (const OoSimulation* simulation = WrittenSimulation(response)) {
    // Two steps down, into the response and into the simulation element, so that WriteXml adds its
    // content there; both must be undone before the next child of the response is added.
    doc.IntoElem();
    XmlAddChildElem(doc, kXmlSimulation);
    doc.IntoElem();
    simulation->WriteXml(doc);
    doc.OutOfElem();
    doc.OutOfElem();
  }
  if (traits && traits->GetModelKind() == 4) {
    doc.IntoElem();
    XmlAddChildElem(doc, kXmlCodedPoint);
    doc.IntoElem();
    // The values go out one per element in their stored order; ReadCoxReference accepts them only
    // if there are as many as the design has factors.
    for (double value : response.GetCoxReferencePoint())
      XmlAddChildElemText(doc, kXmlCodedValue, OoValue(value).ToString());
    doc.OutOfElem();
    doc.OutOfElem();
  }
}

}  // namespace

// The index must be below the list's size, as it is not checked. Letters and coefficients stay
// parallel: coefficients 1, 0, -2 give two entries, for the first and the third factor.
OoXmlConstraintTexts ConstraintToXmlTexts(const DoubleConstraintList& list, std::size_t index) {
  const DoubleConstraint& c = list[index];
  OoXmlConstraintTexts texts;
  texts.low = FormatXmlNumber(c.low);
  texts.high = FormatXmlNumber(c.high);
  for (std::size_t i = 0; i < c.size(); ++i) {
    const double coefficient = c.GetCoefficient(static_cast<std::ptrdiff_t>(i));
    // Leaving out zeros makes the number of letters the number of factors involved, which
    // WriteXmlConstraintInfo tests.
    if (coefficient == 0.0) continue;
    texts.letters.push_back(LetterOf(static_cast<int>(i)));
    texts.coefficients.push_back(FormatXmlNumber(coefficient));
  }
  return texts;
}

// The order of the steps matters: constraints need the final factor count, the traits need the
// mixture groups filled by the factor section, and the responses need the traits. A false result
// leaves the sections read so far in the design.
bool ReadXmlFactorsAndResponses(OoDesign& design, OoXmlMarkup& doc, const std::vector<int>& groupSizes) {
  ReadXmlGroupInfo(design, doc);
  if (!ReadXmlBlockInfo(design, doc)) return false;
  if (!ReadXmlFactorInfo(design, doc, groupSizes)) return false;
  ReadXmlConstraintInfo(design, doc);
  RebuildDesignTraits(design);
  return ReadXmlResponseInfo(design, doc);
}

// Writes the sections in the order in which they are read. The response section is added even when
// there are no responses, because the reader fails without it.
void WriteXmlFactorsAndResponses(OoDesign& design, OoXmlMarkup& doc) {
  if (design.groupsSwitchedOff) {
    XmlAddChildElem(doc, kXmlGroupInfo);
    XmlSetChildAttrib(doc, kXmlGroupIgnored, BoolText(true));
  }
  WriteXmlBlockInfo(design, doc);
  WriteXmlFactorInfo(design, doc);
  WriteXmlConstraintInfo(design, doc);
  XmlAddChildElem(doc, kXmlResponseInfo);
  doc.IntoElem();
  for (int k = 0; k < design.GetResponseCount(); ++k) WriteOneResponse(design, doc, k);
  doc.OutOfElem();
}

// The two lists are parallel, with one type and one level count per factor in design order.
void SetSimulationFactors(OoSimulation& simulation, const OoDesign& design) {
  std::vector<int> types;
  OoSortableArray<int> levels;
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    types.push_back(design.GetFactor(i)->GetType());
    levels.push_back(design.GetFactor(i)->GetLevelCount());
  }
  simulation.SetFactorTypes(types, levels);
}

std::string ResponseSimulationXml(const OoResponseInfo& response) {
  const OoSimulation* simulation = WrittenSimulation(response);
  if (!simulation) return {};
  OoXmlMarkup doc;
  // Here the simulation is the root of a document of its own, so WriteXml can fill it without the
  // steps down that WriteOneResponse needs.
  XmlAddElem(doc, kXmlSimulation, "");
  simulation->WriteXml(doc);
  return doc.GetDoc();
}

void ReadResponseSimulationXml(const OoDesign& design, OoResponseInfo& response, const std::string& text) {
  // The parsed text stands at its top level, where BindSimulationAtLevel looks for the simulation,
  // so the cursor is not moved first.
  OoXmlMarkup doc(text);
  BindSimulationAtLevel(design, response, doc);
}
