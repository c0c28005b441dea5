#pragma once
// The key of one graph's saved settings: the context the graph lives in, its
// graph method and what each of its five dimensions shows (dimensions 0 to 3
// are the axes "X1" to "X4", dimension 4 is "Y1", the plotted quantity). Also
// the conversion of the legacy text keys of older design files.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class OoDesign;
class OoXmlMarkup;

// What one dimension of a graph shows.
struct OoGraphKeyAxis {
  // EGraphAxisKind code; 30 means the dimension is not used.
  std::int32_t kind = 30;
  // Factor (kind 0) or response (kind 1) number, 0-based; -1 when not needed.
  std::int32_t index = -1;
  // The response is shown on its transformed scale.
  bool transformed = false;

  friend bool operator==(const OoGraphKeyAxis&, const OoGraphKeyAxis&) = default;
};

// The axis every new key starts its dimensions from: {30, -1, false}.
inline constexpr OoGraphKeyAxis kDefaultGraphKeyAxis{};

// Codes of what a dimension shows (the names are the graph-quantity names).
enum EGraphAxisKind : std::int32_t {
  kAxisKindFactor = 0,
  kAxisKindResponse = 1,
  kAxisKindStandardError = 2,
  kAxisKindPropagatedError = 3,
  kAxisKindDeviation = 4,
  kAxisKindFds = 18,
  kAxisKindStandardOrder = 20,
  kAxisKindRunOrder = 21,
  kAxisKindBlock = 22,
  kAxisKindDesignId = 24,
  kAxisKindSpacePointType = 25,
  kAxisKindDesirability = 28,
  kAxisKindAllResponses = 29,
  kAxisKindNone = 30,
};

// Dimensions of a key.
enum EGraphKeyDimension : std::int32_t {
  kDimensionX1 = 0,
  kDimensionX2 = 1,
  kDimensionX3 = 2,
  kDimensionX4 = 3,
  kDimensionY1 = 4,
};

class OoGraphSettingsKey {
 public:
  using Axes = std::map<std::int32_t, OoGraphKeyAxis>;

  // Context 0, method 0, the five default dimensions.
  OoGraphSettingsKey() = default;
  OoGraphSettingsKey(std::int32_t context, std::int32_t graphMethod, const Axes& axes)
      : context(context), graphMethod(graphMethod), axes(axes) {}

  // The five dimensions at the default axis.
  static Axes MakeDefaultAxes();

  // Sets the dimension, inserting it when the map lacks it.
  void SetAxis(std::int32_t dimension, std::int32_t kind, std::int32_t index, bool transformed);
  void SetX1(std::int32_t kind, std::int32_t index, bool transformed) {
    SetAxis(kDimensionX1, kind, index, transformed);
  }
  void SetX2(std::int32_t kind, std::int32_t index, bool transformed) {
    SetAxis(kDimensionX2, kind, index, transformed);
  }
  void SetX3(std::int32_t kind, std::int32_t index, bool transformed) {
    SetAxis(kDimensionX3, kind, index, transformed);
  }
  void SetX4(std::int32_t kind, std::int32_t index, bool transformed) {
    SetAxis(kDimensionX4, kind, index, transformed);
  }
  void SetY1(std::int32_t kind, std::int32_t index, bool transformed) {
    SetAxis(kDimensionY1, kind, index, transformed);
  }
  // The default axis when the map lacks the dimension.
  OoGraphKeyAxis GetAxis(std::int32_t dimension) const;

  std::int32_t GetContext() const { return context; }
  std::int32_t GetGraphMethod() const { return graphMethod; }
  const Axes& GetAxes() const { return axes; }

  // Some dimension has exactly this kind and index.
  bool RefersTo(std::int32_t kind, std::int32_t index) const;
  // Some dimension has this kind and an index of n or more.
  bool RefersToFrom(std::int32_t kind, std::int32_t n) const;
  // Every dimension of this kind with index n or more gets index + 1.
  void ShiftIndices(std::int32_t kind, std::int32_t n);
  // Every dimension of this kind with index n or more gets index - 1.
  void DecrementIndices(std::int32_t kind, std::int32_t n);

  // Adds "axesInfo" after the current element with one "axis" element per
  // used dimension, in ascending order.
  void WriteAxesXml(OoXmlMarkup& xml) const;
  // Reads an "axesInfo" element at the current level into the dimensions;
  // nothing when there is none.
  void ReadAxesXml(OoXmlMarkup& xml);

  // Equal context, graph method and five dimensions.
  friend bool operator==(const OoGraphSettingsKey& a, const OoGraphSettingsKey& b);

 private:
  std::int32_t context = 0;
  std::int32_t graphMethod = 0;
  Axes axes = MakeDefaultAxes();
};

// Hash over the context, the graph method and kind, index and transformed flag
// of each of the five dimensions, combined in order.
struct OoGraphSettingsKeyHash {
  std::size_t operator()(const OoGraphSettingsKey& key) const;
};

// The parts of a legacy key text such as
// "<GraphType OneFactorGraph><Response 3><XAxisId A>".
struct ParsedGraphKey {
  explicit ParsedGraphKey(const std::string& text);

  std::string typeName;          // empty when absent
  std::int32_t responseId = -1;  // -1 when absent
  std::string xId;               // empty when absent
  std::string yId;               // empty when absent
  // 6 with a response, else 0 for "GraphColumns", else 4.
  std::int32_t context = 4;
};

// The names of a design's responses and factors by which legacy keys refer to
// them; every lookup compares exactly.
class OoGraphKeyNames {
 public:
  // Response i is named responseNames[i] and has the id responseIds[i]; factor i
  // has the "letter:name" label factorLabels[i] (a label without a colon is
  // skipped).
  OoGraphKeyNames(const std::vector<std::string>& responseNames, const std::vector<int>& responseIds,
                  const std::vector<std::string>& factorLabels);
  // The design's responses and factors (design/object/DesignAdapters.cpp).
  explicit OoGraphKeyNames(const OoDesign& design);

  // Converts a legacy key text into key; false (key unchanged) when its graph
  // type or an axis cannot be converted.
  bool ParseKey(const std::string& text, OoGraphSettingsKey& key) const;

 private:
  // -1 when absent.
  static int Find(const std::map<std::string, int>& names, const std::string& text);

  std::map<std::string, int> responsesByName;
  std::map<int, int> responsesById;
  std::map<std::string, int> factorsByLabel;
  std::map<std::string, int> factorsByLetter;
};
