// The design's runs written out as a candidate-points file.
#include "design/object/OoDesign.h"

#include "design/tables/CandidateFileName.h"
#include "factors/factor/OoFactor.h"
#include "design/points/CandidatePointsFile.h"

#include <string>
#include <vector>

// Nothing is written when AskCandidateFileName returns false. The definitions are fetched first,
// because the default file name is made from them and the writer needs them beside the points.
void OoDesign::SaveRunsAsCandidates() const {
  std::vector<OoFactorInfo> definitions;
  GetFactorInfos(definitions, false);
  const std::string defaultName = MakeCandidateFileName(definitions);
  std::string path;
  if (!AskCandidateFileName(defaultName, path)) return;
  OoFloatArrayArray points;
  for (int run = 0; run < m_runCount; ++run) {
    // One value per factor in factor order; repeated runs are written as often as they occur.
    OoFloatArray point;
    for (int j = 0; j < GetFactorCount(true); ++j) point.push_back((*GetFactor(j))[static_cast<std::size_t>(run)]);
    points.push_back(point);
  }
  WriteCandidatePoints(path, points, definitions);
}
