#pragma once
// The record of one run of a design, and the display order of run statuses.
#include <cstdint>
#include <map>
#include <string>

// How the builder made a run. The run record and files hold it as a plain int32.
enum EBuildPointType : std::int32_t {
  kBuildPointModel = 0,
  kBuildPointLackOfFit = 1,
  kBuildPointReplicate = 2,
  kBuildPointCenter = 3,
  kBuildPointVerification = 4,
  kBuildPointNotApplicable = 5,
};

// Status of a run. The run record and files hold it as a plain int32.
enum ERowStatus : std::int32_t {
  kRowNormal = 0,
  kRowIgnored = 1,
  kRowHighlighted = 2,
  kRowVerification = 3,
};

// One run. A default run has no design id yet (0): the design numbers a run
// when it adds it.
class OoDesignPointInfo {
 public:
  // Space point types: space kind -> point type code; never empty.
  using PointTypeMap = std::map<int, int>;

  OoDesignPointInfo() = default;

  // The run's space point types.
  const PointTypeMap& GetPointTypes() const { return pointTypes_; }
  // Stores a copy of the map; an empty map becomes {0: -1}.
  void SetPointTypes(const PointTypeMap& pointTypes);
  // The map becomes {spaceKind: pointType} alone.
  void SetOnlyPointType(int pointType, int spaceKind);

  bool operator==(const OoDesignPointInfo&) const = default;

  int standardOrder = 0;                                   // 0-based; equals the record's index in the run array
  int runOrder = 0;                                        // 0-based order of execution
  std::string name;                                        // optional run text
  int group = 0;                                           // 0-based whole-plot group
  int secondGroup = 0;                                     // 0-based second grouping level within a block
  int designId = 0;                                        // 1-based; equal ids are replicates
  std::int32_t buildPointType = kBuildPointNotApplicable;  // EBuildPointType
  std::int32_t rowStatus = kRowNormal;                     // ERowStatus
  std::string comment;

 private:
  PointTypeMap pointTypes_{{0, -1}};
};

// Whether a's row status comes before b's in the display order highlighted,
// normal, verification, ignored. Runs of equal status are equivalent.
bool RowStatusBefore(const OoDesignPointInfo& a, const OoDesignPointInfo& b);
