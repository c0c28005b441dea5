#pragma once
// OoCandidateWorkMatrix: the candidate points among which point exchange and
// the initial designs choose, with their model rows, which of them are still
// available and, for split-plot builds, the groups of candidates that share
// their hard-to-change settings with the number of available candidates of
// each group.
//
// A handle with a private implementation, held by std::shared_ptr (also as a
// pointer to const) or owned directly; copies are made through
// CopyCandidateWorkMatrix.
//
// Sharing: the trials of an optimal build read one candidate matrix from
// several threads at once. Reading a stale model row computes it and writes
// the store, so the owner calls GetModelMatrix once (computing every row)
// before the matrix is shared; afterwards every read is a pure read.
//
// Group sizes and available counts are counted by BuildGroups only;
// AddCandidate assigns a group but counts nothing.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "optimal/search/OoWorkGroup.h"
#include "optimal/search/OoWorkRows.h"

#include <armadillo>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class OoModelSpace;
class OoTaskProgress;
class OoUserModel;

// The progress text of AddCandidates.
inline constexpr char kAddingCandidatesText[] = "Adding candidate points";
class OoWorkMatrix;

class OoCandidateWorkMatrix {
 public:
  static constexpr std::uint64_t kNoGroup = 18446744073709551615ULL;

  // No candidates, groups off.
  OoCandidateWorkMatrix(const OoUserModel& model, const OoModelSpace& space, int blockCount);
  // The store's points with their blocks, all available; the store's version
  // is kept.
  explicit OoCandidateWorkMatrix(const OoWorkRows& store);
  // The work matrix's rows; with more than one group, its groups too (the
  // hard-to-change factor list object is shared).
  explicit OoCandidateWorkMatrix(const OoWorkMatrix& matrix);
  ~OoCandidateWorkMatrix();
  OoCandidateWorkMatrix(const OoCandidateWorkMatrix&) = delete;
  OoCandidateWorkMatrix& operator=(const OoCandidateWorkMatrix&) = delete;

  // ---------------------------------------------------------------- points and model rows
  int GetCandidateCount() const;
  const OoFloatArray& GetPoint(int i) const;
  arma::vec GetModelRow(int i) const;
  // Every model row; call before sharing the matrix between threads.
  const arma::mat& GetModelMatrix() const;
  std::uint64_t GetModelRowLength() const;
  const OoWorkRows& GetRowStore() const;
  int GetBlockOfCandidate(int i) const;
  // Changes with every change of the points (and is unique over the
  // process): equal stamps mean the same candidates in the same order.
  std::uint64_t GetContentStamp() const;
  void SetCandidatePoint(int i, const OoFloatArray& point);

  // ---------------------------------------------------------------- adding and removing
  // With groups on and group -1 the candidate joins the first group holding
  // its hard-to-change settings, else a new group.
  void AddCandidate(const OoFloatArray& point, int block, int group = -1);
  // The points in order, as AddCandidate of each would add them, the store
  // grown once. Under a progress (the one given, else a display of its own
  // with Cancel while the progress display is on) it says "Adding candidate
  // points", makes every new model row, a piece at a time, and checks for a
  // cancel between pieces: CancelException, the matrix as it was.
  void AddCandidates(const std::vector<OoFloatArray>& points, int block, OoTaskProgress* progress = nullptr);
  void RemoveCandidate(int i);
  // No candidates and no group entries; the group records stay.
  void Clear();
  // No candidates, no group entries and no group records; grouping stays as
  // it was. A scratch matrix refilled for every question uses this, so that
  // its groups are the settings of its present candidates only.
  void ClearWithGroups();
  // Clear, then the points as candidates of the block, all available, with
  // every model row made at once (OoWorkRows::SetPointsNear: the rows of
  // points that differ from base in few factors are made from base's row).
  // The storage the matrix holds is reused, so that a scratch matrix refilled
  // for every question allocates nothing once it has held as many points.
  // Without groups and with the progress display off only; otherwise the
  // same as Clear and AddCandidates. points is left holding storage to
  // reuse, not the points.
  void ReplaceCandidatesNear(std::vector<OoFloatArray>& points, int block, const OoFloatArray& base);
  void SetShowProgress(bool show);
  bool GetShowProgress() const;
  void SetCandidateStart(bool start);
  bool GetCandidateStart() const;

  // ---------------------------------------------------------------- availability
  bool IsAvailable(int i) const;
  bool HasAvailable() const;
  std::uint64_t GetAvailableCount() const;
  void MarkUnavailable(int i);
  void MarkAllAvailable();
  // An available candidate (of the group unless -1) drawn uniformly; -1 when
  // there is none.
  int PickAvailable(int group = -1) const;
  // A group drawn uniformly among those with at least minAvailable available
  // candidates; -1 when none qualifies, 0 when there are no groups.
  int PickGroupWithAvailable(std::int64_t minAvailable) const;

  // ---------------------------------------------------------------- groups
  // Counts every candidate into a group (existing groups matched first).
  void BuildGroups();
  int GetGroupCount() const;
  bool AreGroupsOn() const;
  // -1 without groups or without an entry.
  std::int64_t GetGroupOfCandidate(int i) const;
  const OoWorkGroup& GetGroup(int group) const;
  const OoFloatArray& GetGroupValues(int group) const;
  // The first group with at least minAvailable available candidates that
  // matches: exact compares the values with ==, otherwise the point's
  // hard-to-change settings are compared tolerantly. -1 when none.
  int FindGroup(const OoFloatArray& values, bool exact, std::int64_t minAvailable) const;
  OoIndex CandidatesInGroupOf(const OoFloatArray& point) const;
  // First candidate equal (==) to the point; -1 when none.
  int FindCandidate(const OoFloatArray& point) const;

 private:
  friend std::unique_ptr<OoCandidateWorkMatrix> CopyCandidateWorkMatrix(const OoCandidateWorkMatrix& other);
  struct Impl;
  explicit OoCandidateWorkMatrix(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

std::shared_ptr<OoCandidateWorkMatrix> MakeCandidateWorkMatrix(const OoUserModel& model, const OoModelSpace& space,
                                                               int blockCount);
// A copy with a fresh tracker. The points and model rows are shared (made
// current first) until either matrix changes them, when it takes a copy of
// its own, whose version range is its own (OoVersionCounter).
std::unique_ptr<OoCandidateWorkMatrix> CopyCandidateWorkMatrix(const OoCandidateWorkMatrix& other);

std::ostream& WriteCandidateWorkMatrix(std::ostream& out, const OoCandidateWorkMatrix& matrix);
std::ostream& operator<<(std::ostream& out, const OoCandidateWorkMatrix& matrix);
