/*
 * Stores a design's responses as nested chunks and reads them back: one outer chunk, a numbered
 * chunk per response, and leaves or sub-chunks inside. WriteResponse picks the leaves by the
 * container's format version, while ReadResponse picks the path by the newerForm flag its caller
 * gives. Reading is order-dependent: the run values come first, because whether they are all
 * negative goes into building the transformation. Model, transformation and equation text are
 * gathered in locals and installed at the end. The design must already have its run count and its
 * response slots.
 */
#include "document/binary/ResponseChunks.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "design/object/OoDesign.h"
#include "document/binary/ChunkReaders.h"
#include "foundation/io/DeviceIO.h"
#include "document/binary/EquationResponse.h"
#include "document/binary/ModelChunks.h"
#include "document/binary/OoChunkFile.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "factors/response/ResponseNames.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/text/StringUtils.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "xml/XmlFactorSections.h"

namespace {

constexpr std::size_t kMaxResponses = 32767;

std::int16_t AsShort(int value) { return static_cast<std::int16_t>(value); }

// The accepted kinds are one contiguous range plus the standard-error kind, which is tested
// separately.
bool IsTransformKind(int kind) {
  return (kind >= kTransformNone && kind <= kTransformArcSinSqrt) || kind == kTransformStdErr;
}

// Both the smallest and the largest run value below 0.
bool AllNegative(const OoResponse& response) {
  const OoFloatRange range(response.RunValues());
  // A missing low end answers false, so a response without a usable range does not count as
  // negative.
  return !IsMissing(range.low) && range.low < 0.0 && range.high < 0.0;
}

// "code" to "poev" of the form of "VQX6" to "VQX8".
void ReadNewerForm(OoChunkFile& file, OoResponse& response, OoDesign& design, OoUserModel& model,
                   OoTransform& transform, std::string& equation) {
  std::int16_t coding = 0;
  std::int16_t hierarchical = 0;
  file.ReadShort("code", coding);
  file.ReadShort("rnae", hierarchical);
  response.calcType = coding;
  response.hierarchicalActual = hierarchical != 0;
  ReadTransform(file, "xfrm", transform, AllNegative(response));
  ReadModel(file, "RMO6", model, design);
  ReadModel(file, "RCXM", response.GetCompModel()->GetModel(), design);
  std::vector<double> reference;
  file.ReadDoubleArray("RCXP", reference);
  OoFloatArray point;
  point.assign(reference.begin(), reference.end());
  response.SetCoxReferencePoint(&point);
  file.ReadString("rmeq", equation);
  std::int16_t curvature = 1;
  file.ReadShort("rcps", curvature, 1);
  // Only -1 and 0 switch the curvature off. Any other value is first made 1: 5 and -2 both give
  // true, and so does an absent leaf through the default 1.
  if (curvature != -1 && curvature != 0) curvature = 1;
  response.curvature = curvature > 0;
  bool entered = true;
  double stdDev = kMissingValue;
  file.ReadBool("sigo", entered);
  file.ReadDouble("poev", stdDev, kMissingValue);
  // This replaces the deviation ReadResponseBase took from "sgma". Without a usable number it
  // becomes 0.0 and the entered flag from "sigo" is not applied, as there is no value it could
  // refer to.
  if (IsMissing(stdDev) || std::isnan(stdDev)) {
    response.SetStdDev(0.0);
  } else {
    response.SetStdDev(stdDev);
    response.SetStdDevEntered(entered);
  }
  // "remt": the estimation method (EEstimationMethod, 0 for none); files
  // before VQX8 have none.
  std::int16_t method = 0;
  file.ReadShort("remt", method, 0);
  // Checked before the setter, so a number outside the known methods never reaches the response.
  CheckRange(method, 0, kEstimationEms);
  response.SetEstimationMethod(method);
}

// "rsim": the simulation of a response that is not an equation response, as
// the XML design file writes it inside the response (UTF-8 bytes); absent
// when there is none.
void WriteSimulationLeaf(OoChunkFile& file, const OoResponse& response) {
  const std::string text = SimulationLeafText(response);
  if (!text.empty()) file.WriteByteArray("rsim", std::vector<unsigned char>(text.begin(), text.end()));
}

void ReadSimulationLeaf(OoChunkFile& file, OoResponse& response, const OoDesign& design) {
  std::vector<unsigned char> bytes;
  // The type test relies on InstallEquationResponse having run before; for an equation response
  // the leaf is not even looked up.
  if (response.type != kResponseNormal || !file.ReadByteArray("rsim", bytes) || bytes.empty()) return;
  ReadResponseSimulationXml(design, response, std::string(bytes.begin(), bytes.end()));
}

// The name a response gets when an earlier one bears its own: "name 2",
// "name 3", ... the first that none of them bears.
std::string UniqueResponseName(const OoDesign& design, std::size_t i) {
  std::set<std::string> taken;
  for (std::size_t j = 0; j < i; ++j) taken.insert(design.responses[j]->name);
  const std::string& name = design.responses[i]->name;
  if (taken.count(name) == 0) return name;
  for (int n = 2;; ++n) {
    std::string candidate = FormatString("%s %s", name.c_str(), std::to_string(n).c_str());
    if (taken.count(candidate) == 0) return candidate;
  }
}

}  // namespace

std::string SimulationLeafText(const OoResponse& response) {
  if (response.type != kResponseNormal) return {};
  std::string text = ResponseSimulationXml(response);
  // Dropped whole rather than cut, since a truncated XML element could not be parsed again.
  if (text.size() > OoChunkFile::kMaxArrayCount) text.clear();
  return text;
}

// ---------------------------------------------------------------- transformation

void WriteTransform(OoChunkFile& file, const OoChunkTag& tag, const OoTransform& transform) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  file.OpenChunk(chunk);
  file.WriteShort("xfid", AsShort(transform.kind));
  file.WriteDouble("arg1", transform.parameter1);
  file.WriteDouble("arg2", transform.parameter2);
  file.CloseChunk();
}

void ReadTransform(OoChunkFile& file, const OoChunkTag& tag, OoTransform& transform, bool allNegative) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  if (!file.OpenChunk(chunk)) return;
  std::int16_t kind = 0;
  double first = 0.0;
  double second = 0.0;
  file.ReadShort("xfid", kind);
  file.ReadDouble("arg1", first);
  file.ReadDouble("arg2", second);
  // Tested before MakeTransform, so a refused kind leaves the caller's transform untouched.
  if (!IsTransformKind(kind)) throw XFileError(XFileError::kRangeError);
  MakeTransform(transform, kind, allNegative, first, second);
  file.CloseChunk();
}

// ---------------------------------------------------------------- responses

void WriteResponseBase(OoChunkFile& file, const OoResponse& response) {
  file.WriteDoubleArray("data", std::vector<double>(response.RunValues().begin(), response.RunValues().end()));
  file.WriteString("name", response.name);
  file.WriteString("unit", response.units);
  file.WriteShort("form", static_cast<std::int16_t>(response.format.GetBits()));
  file.WriteDouble("sgma", response.stdDev);
  file.WriteDouble("sgmd", response.storedStdDev);
  if (response.HasIgnoredRuns()) {
    std::vector<std::int16_t> runs;
    for (const int run : response.ignoredRuns) runs.push_back(AsShort(run));
    file.WriteShortArray("rigr", runs);
  }
}

void ReadResponseBase(OoChunkFile& file, OoResponse& response, const OoDesign& design) {
  std::vector<double> values;
  file.ReadDoubleArray("data", values);
  // Fits the values to the design's runs: 5 values for 8 runs get three missing ones appended, 10
  // values lose the last two.
  values.resize(static_cast<std::size_t>(design.GetRunCount()), kMissingValue);
  response.RunValues().assign(values.begin(), values.end());
  file.ReadString("name", response.name);
  file.ReadString("unit", response.units);
  std::int16_t format = 0;
  file.ReadShort("form", format);
  // Back through the unsigned type, so that a set top bit is not sign-extended: bits 0x8000 are
  // stored as -32768 and come back as 0x8000.
  response.format = OoFormat::FromBits(static_cast<std::uint16_t>(format));
  double stdDev = 0.0;
  file.ReadDouble("sgma", stdDev);
  // A NaN leaves the response's deviation as it was.
  if (!std::isnan(stdDev)) response.SetStdDev(stdDev);
  file.ReadDouble("sgmd", response.storedStdDev);
  std::vector<std::int16_t> ignored;
  file.ReadShortArray("rigr", ignored);
  for (const std::int16_t run : ignored) {
    CheckRange(run, 0, design.GetRunCount() - 1);
    response.IgnoreRun(run);
  }
}

void WriteResponse(OoChunkFile& file, const OoChunkTag& tag, const OoResponse& response) {
  const bool format6 = file.GetFormatVersion() == 6;
  OoChunkEntry chunk;
  chunk.tag = tag;
  file.OpenChunk(chunk);
  WriteResponseBase(file, response);
  file.WriteShort("rsid", AsShort(response.index));
  // ReadResponse uses this leaf for the older form only; in the newer form the type follows from
  // the equation text.
  file.WriteShort("rtyp", AsShort(response.type));
  file.WriteDouble("rdel", response.delta);
  file.WriteDouble("rsig", response.sigma);
  if (!format6) {
    file.WriteShort("code", AsShort(response.calcType));
    file.WriteShort("rnae", response.hierarchicalActual ? 1 : 0);
  }
  WriteTransform(file, "xfrm", response.GetTransform());
  // A response without a model still gets the chunk, filled from a default-constructed model.
  WriteModel(file, "RMO6", response.hasModel ? response.GetModel() : OoUserModel());
  if (!format6) {
    WriteModel(file, "RCXM", response.GetCompModel()->GetModel());
    const OoFloatArray& reference = response.GetCoxReferencePoint();
    file.WriteDoubleArray("RCXP", std::vector<double>(reference.begin(), reference.end()));
    file.WriteShort("rcps", response.curvature ? 1 : 0);
  }
  file.WriteBool("sigo", response.stdDevEntered);
  file.WriteDouble("poev", response.stdDev);
  if (file.GetFormatVersion() >= 8) {
    file.WriteShort("remt", AsShort(response.GetEstimationMethod()));
    WriteSimulationLeaf(file, response);
  }
  file.CloseChunk();
}

void ReadResponse(OoChunkFile& file, const OoChunkTag& tag, OoResponse& response, OoDesign& design, bool newerForm,
                  int& slack) {
  OpenRequiredChunk(file, tag);
  ReadResponseBase(file, response, design);
  std::int16_t id = 0;
  file.ReadShort("rsid", id);
  response.index = id;
  file.ReadDouble("rdel", response.delta, kMissingValue);
  file.ReadDouble("rsig", response.sigma, kMissingValue);
  // Reset first, because a slot may hold a response used before; InstallEquationResponse below can
  // then change the type.
  response.SetResponseType(kResponseNormal);

  OoUserModel model;
  OoTransform transform;
  std::string equation;
  if (newerForm) {
    ReadNewerForm(file, response, design, model, transform, equation);
  } else {
    std::int16_t type = 0;
    file.ReadShort("rtyp", type);
    // Only this branch sets slack; in the newer form it keeps the caller's value.
    ReadOldModel(file, "RMOD", model, transform, equation, slack, AllNegative(response), type == 1, design);
  }
  InstallEquationResponse(file, response, design, equation);
  ReadSimulationLeaf(file, response, design);
  response.SetTransform(transform);
  // The coefficients are reset before the model is installed, so none from the file carry over
  // into the response.
  model.ResetCoefficients();
  response.SetModel(model);
  file.CloseChunk();
}

void WriteResponses(OoChunkFile& file, const OoDesign& design) {
  if (static_cast<std::size_t>(design.GetResponseCount()) > kMaxResponses)
    throw std::length_error("Too many responses.");
  OoChunkEntry chunk;
  chunk.tag = "DRMX";
  file.OpenChunk(chunk);
  for (int i = 0; i < design.GetResponseCount(); ++i) WriteResponse(file, NumberedTag("R", i), *design.GetResponse(i));
  file.CloseChunk();
}

void ReadResponses(OoChunkFile& file, OoDesign& design, bool newerForm, std::vector<int>& slacks) {
  // Filled before the chunk is opened, so the caller gets one entry per response even when "DRMX"
  // is absent.
  slacks.assign(design.responses.size(), -1);
  OoChunkEntry chunk;
  chunk.tag = "DRMX";
  if (!file.OpenChunk(chunk)) return;
  for (std::size_t i = 0; i < design.responses.size(); ++i) {
    if (!design.responses[i]) design.responses[i] = std::make_shared<OoResponse>();
    OoResponse& response = *design.responses[i];
    ReadResponse(file, NumberedTag("R", static_cast<int>(i)), response, design, newerForm, slacks[i]);
    // Done right after each read, so that later responses are compared with the names as changed.
    const std::string name = UniqueResponseName(design, i);
    if (name != response.name) {
      // Shown before SetName, while response.name still holds the old name.
      ShowResponseRenamed(response.name, name);
      response.SetName(name);
    }
  }
  file.CloseChunk();
}
