#pragma once
// OoGraphSettingsStore: the graph settings a design file carries: the
// reference lines of each graph, kept per graph key, and the settings of the
// design evaluation's fraction-of-design-space graph. Each design owns one;
// its XML design document reads and writes it as "graphSettings".
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGraphSettingsKey.h"
#include "numerics/OoGraphSettingsRecord.h"
#include "preferences/groups/OoRefLineInfo.h"

class OoDesign;
class OoXmlMarkup;

class OoGraphSettingsStore {
 public:
  using RefLineMap = std::unordered_map<OoGraphSettingsKey, std::unique_ptr<OoRefLineInfo>, OoGraphSettingsKeyHash>;
  // The factors on a model graph's axis slots 0 to 3 (-1 for an empty slot),
  // as OoFactorSettings::GetAxisFactors gives them.
  using AxisFactors = std::array<std::int32_t, 4>;

  // Graph contexts and methods the store itself names.
  static constexpr std::int32_t kContextGraphColumns = 0;
  static constexpr std::int32_t kContextEvaluation = 4;
  static constexpr std::int32_t kContextModel = 6;
  static constexpr std::int32_t kMethodFds = 14;

  OoGraphSettingsStore();
  ~OoGraphSettingsStore();
  OoGraphSettingsStore(const OoGraphSettingsStore&) = delete;
  OoGraphSettingsStore& operator=(const OoGraphSettingsStore&) = delete;

  // Deletes every list.
  void Clear();

  // The list of the graph {context, method, axes}, made empty on first
  // request. The store keeps it; the pointer is good while the entry lives.
  OoRefLineInfo* FindOrCreateRefLines(std::int32_t context, std::int32_t graphMethod,
                                      const OoGraphSettingsKey::Axes& axes);
  // The graph-columns plot: X1 and Y1 as given, the other dimensions unused.
  OoRefLineInfo* FindRefLines(std::int32_t context, std::int32_t graphMethod, std::int32_t x1Kind, std::int32_t x1Index,
                              std::int32_t y1Kind, std::int32_t y1Index);
  // A model graph: the axes of MakeMethodAxes.
  OoRefLineInfo* FindRefLines(std::int32_t context, std::int32_t graphMethod, bool untransformed,
                              std::int32_t responseKind, std::int32_t response, const AxisFactors& axisFactors,
                              bool allResponses);
  // What each dimension of a model graph of that method shows.
  static OoGraphSettingsKey::Axes MakeMethodAxes(std::int32_t graphMethod, bool untransformed,
                                                 std::int32_t responseKind, std::int32_t response,
                                                 const AxisFactors& axisFactors, bool allResponses);

  // Keeps keys valid after a factor (itemKind 0) or response (1) was inserted
  // at index (change 0), inserted after it (1) or deleted there (2). Keys that
  // show a deleted item are dropped with their lists.
  void RenumberKeys(std::int32_t itemKind, std::int32_t change, std::int32_t index);

  void SetFdsSettings(const OoGraphSettingsRecord& record) { fdsSettings = record; }
  const OoGraphSettingsRecord& GetFdsSettings() const { return fdsSettings; }
  const RefLineMap& GetRefLines() const { return lists; }

  // Reads a "graphSettings" element at the current level; nothing when absent.
  void ReadXml(OoXmlMarkup& xml);
  // Writes "graphSettings" at the current level when there are reference
  // lines to write or the FDS settings differ from their defaults.
  void WriteXml(OoXmlMarkup& xml) const;

  // The reference lines of an older binary design file: every entry of its
  // graph-settings dictionary whose name holds a legacy graph key and whose
  // value is a "RefLineInfo" text with lines.
  void LoadFromDocument(const std::map<std::string, OoValue>& dictionary, const OoDesign& design);

 private:
  void Store(const OoGraphSettingsKey& key, std::unique_ptr<OoRefLineInfo> list);
  void ReadRefLines(OoXmlMarkup& xml, std::int32_t context, std::int32_t graphMethod);
  void ReadFdsSettings(OoXmlMarkup& xml);
  void WriteRefLines(OoXmlMarkup& xml) const;
  void WriteFdsSettings(OoXmlMarkup& xml) const;

  RefLineMap lists;
  OoGraphSettingsRecord fdsSettings;
};
