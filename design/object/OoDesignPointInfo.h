#pragma once
// The record of one run of a design, and the display order of run statuses.
#include <map>
#include <string>

// How the builder made a run: 0 model, 1 lack of fit, 2 replicate, 3 center,
// 4 verification, 5 not applicable. Kept as a plain int, as files store it.
using EBuildPointType = int;
inline constexpr EBuildPointType kBuildPointModel = 0;
inline constexpr EBuildPointType kBuildPointLackOfFit = 1;
inline constexpr EBuildPointType kBuildPointReplicate = 2;
inline constexpr EBuildPointType kBuildPointCenter = 3;
inline constexpr EBuildPointType kBuildPointVerification = 4;
inline constexpr EBuildPointType kBuildPointNotApplicable = 5;

// Status of a run: 0 normal, 1 ignored, 2 highlighted, 3 verification.
using ERowStatus = int;
inline constexpr ERowStatus kRowNormal = 0;
inline constexpr ERowStatus kRowIgnored = 1;
inline constexpr ERowStatus kRowHighlighted = 2;
inline constexpr ERowStatus kRowVerification = 3;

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

    int standardOrder = 0;  // 0-based; equals the record's index in the run array
    int runOrder = 0;       // 0-based order of execution
    std::string name;       // optional run text
    int group = 0;          // 0-based whole-plot group
    int secondGroup = 0;    // 0-based second grouping level within a block
    int designId = 0;       // 1-based; equal ids are replicates
    EBuildPointType buildPointType = kBuildPointNotApplicable;
    ERowStatus rowStatus = kRowNormal;
    std::string comment;

private:
    PointTypeMap pointTypes_{{0, -1}};
};

// Whether a's row status comes before b's in the display order highlighted,
// normal, verification, ignored. Runs of equal status are equivalent.
bool RowStatusBefore(const OoDesignPointInfo& a, const OoDesignPointInfo& b);
