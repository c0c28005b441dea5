#include "document/binary/FactorChunks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "design/object/OoDesign.h"
#include "document/binary/ChunkReaders.h"
#include "foundation/io/DeviceIO.h"
#include "document/binary/ModelChunks.h"
#include "document/binary/OoChunkFile.h"
#include "document/files/XFileContentError.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/LevelsInStep.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/text/StringUtils.h"
#include "numerics/OoMatrix.h"

namespace {

constexpr int kMaxFactors = 32767;
constexpr int kBlockLevelLimit = 1000;
constexpr int kFactorLevelLimit = 999;
constexpr int kAskDefaultButtons = -1;

std::int16_t AsShort(int value) { return static_cast<std::int16_t>(value); }

bool IsBlockTag(const OoChunkTag& tag) { return ToLower(TagText(tag)) == "bloc"; }

std::string LetterOf(int index) { return FactorLetterToString(FactorLetterFromIndex(index)); }

// The name a file holds for a factor: a blank one is its letter.
std::string NameToWrite(const OoFactor& factor) {
  return Trim(factor.name).empty() ? LetterOf(factor.index) : factor.name;
}

// Message 155 for a factor with more levels than the file allows.
bool ExceedsLevelLimit(const OoFactor& factor, int levels, bool block) {
  const int limit = block ? kBlockLevelLimit : kFactorLevelLimit;
  if (levels <= limit) return false;
  QueueMessage(kMsgTooManyLevels, block ? std::string("Blocks") : LetterOf(factor.index), limit);
  ShowQueuedError();
  return true;
}

// The run values of a factor or a response: as many as the design has runs,
// the missing ones missing.
void FitToRuns(std::vector<double>& values, const OoDesign& design) {
  values.resize(static_cast<std::size_t>(design.GetRunCount()), kMissingValue);
}

// A number in the "C" form; the missing value when the text is none.
double ReadNumber(const std::string& text) {
  double value = kMissingValue;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : kMissingValue;
}

// Codes of the file as level ids: -1 is 0, then the smallest code (but not
// more than the count) is taken off every code.
void NormalizeCodes(std::vector<std::int16_t>& codes) {
  std::vector<int> ids(codes.begin(), codes.end());
  for (int& id : ids)
    if (id == -1) id = 0;
  if (ids.empty()) return;
  const int smallest = std::min(*std::min_element(ids.begin(), ids.end()), static_cast<int>(ids.size()));
  for (std::size_t i = 0; i < ids.size(); ++i) codes[i] = AsShort(ids[i] - smallest);
}

// The numeric factor of a file whose low lies above its high: swapped, the
// runs negated, after message 122.
void SwapReversedRange(OoFactor& factor, double& low, double& high) {
  if (!(low > high)) return;
  std::swap(low, high);
  for (double& value : factor.RunValues())
    if (!IsMissing(value)) value = -value;
  QueueMessage(kMsgLowNotBelowHigh, factor.name, std::string("\nThe low and high values will be switched."));
  AskQueuedMessage(kAskDefaultButtons);
  factor.SetChangeFlag(1, true);
}

// A categoric factor's run values are level ids, which the file holds as
// 16-bit numbers ("ccod"); a value beyond them (or not a number) is no level
// and refuses the file before anything takes it for one.
void CheckLevelIdRuns(const OoFactor& factor) {
  constexpr double kLowestId = -32768.0;
  constexpr double kHighestId = 32767.0;
  for (const double value : factor.RunValues())
    if (!IsMissing(value) && !(value >= kLowestId && value <= kHighestId)) throw XFileError(XFileError::kRangeError);
}

void SetKindAndRange(OoFactor& factor, int type, int levels, double low, double high, bool block) {
  switch (type) {
    case kFactorNumeric:
      SwapReversedRange(factor, low, high);
      factor.SetNumericRange(low, high);
      factor.SetLevelCount(levels);
      break;
    case kFactorMixture:
    case kFactorMixture2: {
      const OoFormat format = factor.format;
      factor.SetRange(low, high, type);
      factor.SetFormat(format);
      break;
    }
    default:
      factor.ClearRange();
      factor.SetLevelCount(levels);
      if (!block && levels == 1) {
        QueueMessage(kMsgSingleLevelFactor, "Factor: " + factor.name);
        AskQueuedMessage(kAskDefaultButtons);
        factor.ignored = true;
      }
      return;
  }
  // Runs of one value hold the factor constant.
  const OoFloatRange range(factor.RunValues());
  if (!IsMissing(range.low) && IsNearlyEqual(range.low, range.high)) factor.ignored = true;
}

void ReadLevels(OoChunkFile& file, OoFactor& factor) {
  std::int16_t subtype = 0;
  std::vector<std::string> names;
  std::vector<std::int16_t> codes;
  file.ReadShort("cnum", subtype, 0);
  file.ReadStringArray("cnam", names);
  file.ReadShortArray("ccod", codes);
  factor.subtype = subtype;
  if (names.empty()) return;
  NormalizeCodes(codes);
  factor.levels = OoChoiceList();
  factor.levels.Reserve(static_cast<int>(names.size()));
  int highest = -1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int id = i < codes.size() ? codes[i] : static_cast<int>(i);
    factor.levels.Add(names[i], id);
    highest = std::max(highest, id);
  }
  // What adding the levels one by one (AddLevel) leaves in the settings: each
  // id's setting is the id, and so is every setting below the highest id.
  factor.levelValues.assign(static_cast<std::size_t>(highest + 1), 0.0);
  std::iota(factor.levelValues.begin(), factor.levelValues.end(), 0.0);
  if (factor.IsDiscrete()) {
    // The settings are stored in the factor's coding, like those the program makes.
    for (std::size_t i = 0; i < names.size(); ++i)
      factor.SetLevelValue(static_cast<int>(i),
                           factor.ConvertUnits(ReadNumber(names[i]), kCodingActual, factor.GetDefaultCoding()));
  }
}

void ReadContrastMatrix(OoChunkFile& file, OoFactor& factor, bool block) {
  for (double& value : factor.RunValues())
    if (IsNearlyEqual(value, -1.0, kSqrtNearlyEqualTolerance)) value = 0.0;
  factor.SetContrastMatrix(ReadContrasts(file, std::max(factor.GetLevelCount(), 0)), false);
  if (block) factor.FixTwoLevelContrast();
}

}  // namespace

// ---------------------------------------------------------------- writing

void WriteFactorInfoLeaves(OoChunkFile& file, const OoFactor& factor) {
  file.WriteDoubleArray("data", std::vector<double>(factor.RunValues().begin(), factor.RunValues().end()));
  file.WriteString("name", NameToWrite(factor));
  file.WriteString("unit", factor.units);
  file.WriteShort("form", static_cast<std::int16_t>(factor.GetNumberFormat(false).GetBits()));
  file.WriteDouble("sgma", IsMissing(factor.stdDev) ? 0.0 : factor.stdDev);
  file.WriteDouble("invc", factor.inverseCorrection);
}

void WriteFactorChunk(OoChunkFile& file, const OoChunkTag& tag, OoFactor& factor) {
  const bool block = IsBlockTag(tag);
  ExceedsLevelLimit(factor, factor.GetLevelCount(), block);
  const bool format6 = file.GetFormatVersion() == 6;
  OoChunkEntry chunk;
  chunk.tag = tag;
  file.OpenChunk(chunk);
  WriteFactorInfoLeaves(file, factor);
  file.WriteShort("type", AsShort(factor.kind));
  file.WriteShort("levc", AsShort(factor.GetLevelCount()));
  file.WriteDouble("falo", factor.low);
  file.WriteDouble("fahi", factor.high);
  file.WriteShort("twof", factor.IsCategoric() && factor.GetLevelCount() == 2 ? 1 : 0);
  if (!format6) file.WriteShort("isls", factor.IsMixture() && factor.lPseudo ? 1 : 0);
  // The change class reads back from every format; only VQX8 writes it, and
  // whether the name is blank ("name" holds the letter for older readers).
  if (file.GetFormatVersion() >= 8) {
    file.WriteInt("frst", factor.changeClass);
    if (!block && Trim(factor.name).empty()) file.WriteBool("blnk", true);
  }
  if (factor.IsCategoric() || factor.IsDiscrete()) {
    if (!format6) file.WriteShort("cnum", AsShort(factor.subtype));
    std::vector<std::string> names;
    std::vector<std::int16_t> ids;
    for (int i = 0; i < factor.levels.Count(); ++i) {
      names.push_back(factor.IsDiscrete() ? FormatString("%.15G", factor.DefaultToActual(factor.GetLevelValue(i)))
                                          : factor.levels.LabelAt(i));
      ids.push_back(AsShort(factor.levels.IdAt(i)));
    }
    file.WriteStringArray("cnam", names);
    file.WriteShortArray("ccod", ids);
  }
  if (factor.IsCategoric()) {
    if (!format6 && block) factor.FixTwoLevelContrast();
    WriteContrasts(file, *factor.GetContrastMatrix());
  }
  file.CloseChunk();
}

void WriteFactorsChunk(OoChunkFile& file, OoDesign& design) {
  if (design.GetFactorCount(true) > kMaxFactors) throw std::length_error("Too many factors.");
  OoChunkEntry chunk;
  chunk.tag = "DFMX";
  file.OpenChunk(chunk);
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    WriteFactorChunk(file, NumberedTag("F", i), *design.GetFactor(i));
  file.CloseChunk();
}

// ---------------------------------------------------------------- reading

void ReadFactorInfoLeaves(OoChunkFile& file, OoFactor& factor, const OoDesign& design) {
  std::vector<double> values;
  file.ReadDoubleArray("data", values);
  FitToRuns(values, design);
  factor.RunValues().assign(values.begin(), values.end());
  std::string name;
  file.ReadString("name", name);
  name = TrimLeft(name);
  factor.name = name.empty() ? LetterOf(factor.index) : name;
  file.ReadString("unit", factor.units);
  std::int16_t format = 0;
  file.ReadShort("form", format);
  factor.SetFormat(OoFormat::FromBits(static_cast<std::uint16_t>(format)));
  double stdDev = 0.0;
  file.ReadDouble("sgma", stdDev);
  factor.SetStdDev(IsMissing(stdDev) ? 0.0 : stdDev);
  double correction = 0.0;
  file.ReadDouble("invc", correction);
  factor.inverseCorrection = IsMissing(correction) ? 0.0 : correction;
}

void ReadFactorChunk(OoChunkFile& file, const OoChunkTag& tag, OoFactor& factor, const OoDesign& design) {
  OpenRequiredChunk(file, tag);
  const bool block = IsBlockTag(tag);
  ReadFactorInfoLeaves(file, factor, design);
  std::int16_t type = 0;
  std::int16_t levels = 0;
  file.ReadShort("type", type);
  file.ReadShort("levc", levels);
  CheckRange(type, kFactorCategoric, kFactorMixture2);
  if (type == kFactorCategoric) CheckLevelIdRuns(factor);
  // The contrast matrix is sized by the level count: more levels than the
  // program allows refuse the file.
  if (ExceedsLevelLimit(factor, levels, block)) {
    factor.SetChangeFlag(1, true);
    throw XFileError(XFileError::kRangeError);
  }
  CheckRange(levels, 0, block ? kBlockLevelLimit : kFactorLevelLimit);
  double low = 0.0;
  double high = 0.0;
  std::int16_t lowerPseudo = 1;
  std::int32_t changeClass = 0;
  file.ReadDouble("falo", low);
  file.ReadDouble("fahi", high);
  file.ReadShort("isls", lowerPseudo, 1);
  file.ReadInt("frst", changeClass, 0);
  if (block) factor.name = "Block";
  SetKindAndRange(factor, type, levels, low, high, block);
  if (factor.IsMixture()) factor.lPseudo = lowerPseudo != 0;
  factor.changeClass = changeClass;
  if (type == kFactorCategoric || type == kFactorNumeric) ReadLevels(file, factor);
  if (factor.IsCategoric()) ReadContrastMatrix(file, factor, block);
  bool ignored = false;
  file.ReadBool("finv", ignored);
  if (ignored) factor.ignored = true;
  bool blank = false;
  if (!block && file.ReadBool("blnk", blank)) factor.name.clear();
  file.CloseChunk();
}

void CheckLevelsInStep(const OoFactor& factor, bool block) {
  if (std::string fault = LevelsOutOfStep(factor, block); !fault.empty()) throw XFileContentError(std::move(fault));
}

void ReadFactorsChunk(OoChunkFile& file, OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = "DFMX";
  if (!file.OpenChunk(chunk)) return;
  std::vector<std::shared_ptr<OoFactor>>& slots = design.factors;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) {
      slots[i] = std::make_shared<OoFactor>();
      slots[i]->index = static_cast<int>(i);
    }
    OoFactor& factor = *slots[i];
    ReadFactorChunk(file, NumberedTag("F", static_cast<int>(i)), factor, design);
    CheckLevelsInStep(factor);
    for (std::size_t j = 0; j < i; ++j) {
      if (factor.name.empty() || slots[j]->name != factor.name) continue;
      std::string renamed;
      for (int k = static_cast<int>(i);; ++k) {
        renamed = LetterOf(k);
        if (renamed != factor.name) break;
      }
      QueueMessage(kMsgDuplicateName,
                   FormatString("Factor/Component %s [changed to %s]", factor.name.c_str(), renamed.c_str()));
      ShowQueuedError();
      factor.name = renamed;
    }
  }
  file.CloseChunk();
}
