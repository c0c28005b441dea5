#pragma once
// OoWorkMatrix: the design under construction in the optimal search: the rows
// (points) of one trial design with their model rows, blocks, groups (the
// whole plots of split-plot designs), build point types, the number of fixed
// rows at the top that the search must not touch, a level-balance tracker,
// and a weak link to the optimality criterion, which it tells about every row
// change so that the criterion can update its factorisation incrementally.
//
// A handle with a private implementation, held by std::shared_ptr; copying
// the handle deep-copies the implementation (the copy takes a version range
// of its own, OoVersionCounter, and notifies the same criterion until
// SetCriterion is called on it).
//
// Group index kNoGroup means that a row belongs to no group. A work matrix
// has groups (is split-plot) when it holds more than one group record;
// otherwise every row belongs to group 0. Indexes of rows, groups and blocks
// are not checked.
#include "design/object/OoDesignPointInfo.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "optimal/search/OoWorkGroup.h"
#include "optimal/search/OoWorkRows.h"
#include "optimal/search/WorkBuffers.h"

#include <armadillo>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <utility>
#include <vector>

class OoDesign;
class OoModelSpace;
class OoUserModel;
class OoWorkMatrix;

// What a criterion attached to a work matrix is told after each row change.
class OoWorkMatrixListener {
 public:
  virtual ~OoWorkMatrixListener() = default;
  virtual void OnRowAdded(const OoWorkMatrix& matrix, const arma::vec& newRow) = 0;
  virtual void OnRowRemoved(const OoWorkMatrix& matrix, const arma::vec& oldRow, int row) = 0;
  virtual void OnRowChanged(const OoWorkMatrix& matrix, const arma::vec& newRow, const arma::vec& oldRow, int row) = 0;
};

class OoWorkMatrix {
 public:
  static constexpr std::uint64_t kNoGroup = 2147483647;

  // No rows; one group record; balance copied.
  OoWorkMatrix(const OoUserModel& model, const OoModelSpace& space, int blockCount, std::uint64_t fixedRowCount,
               const WorkBuffers& balance);
  OoWorkMatrix(const OoWorkMatrix& other);
  OoWorkMatrix& operator=(const OoWorkMatrix& other);
  ~OoWorkMatrix();

  // This matrix becomes a copy of other; with keepBuildPointTypes the first
  // min(old, new row count) build point types are this matrix's previous ones.
  void CopyFrom(const OoWorkMatrix& other, bool keepBuildPointTypes);

  // ---------------------------------------------------------------- rows
  int GetRowCount() const;
  int GetFixedRowCount() const;
  void SetFixedRowCount(std::uint64_t n);
  void FixAllRows();
  const OoFloatArray& GetPoint(int row) const;
  double GetValue(int factor, int row) const;
  arma::vec GetModelRow(int row) const;
  const arma::mat& GetModelMatrix() const;
  std::uint64_t GetModelRowLength() const;
  arma::vec ModelRowOf(const IRealArray& point, int block = -1) const;
  arma::vec ModelRowWithChange(int row, int factor, double value) const;
  OoVersion GetVersion() const;
  const OoUserModel& GetModel() const;
  const OoModelSpace& GetModelSpace() const;
  const OoWorkRows& GetRowStore() const;
  int GetFactorCount() const;
  int GetFactorKind(int factor, bool discreteAsNumeric) const;

  // Appends a row. With groups and group -1 the point goes to the first group
  // that holds its hard-to-change settings and has room, else to the first
  // empty open group; when there is none nothing is added (callers compare
  // the row count). closeGroup shrinks the group's maximum size to its size.
  void AddRow(const OoFloatArray& point, int block = -1, int group = -1, bool closeGroup = false);
  // AddRow (point, its block) for every point of the store, in order.
  void AddRowsFrom(const OoWorkRows& store);
  void RemoveRow(int row);
  // The row keeps its group, block and build point type.
  void ReplaceRow(int row, const OoFloatArray& point);
  void SetCoordinate(int row, int factor, double value);
  // Every row of the group; the criterion is not told.
  void SetGroupCoordinate(int group, int factor, double value);
  // The k-th hard-to-change factor of every row of the group takes values[k];
  // neither the trackers nor the criterion are told.
  void SetGroupValues(int group, const OoFloatArray& values);
  // No rows; with releaseCapacity every group's maximum size loses the size it
  // had. The criterion is not told.
  void ClearRows(bool releaseCapacity);
  // The design's runs in use, with their blocks, groups and build point
  // types; they all become fixed rows.
  void LoadDesign(OoDesign& design);

  // ---------------------------------------------------------------- blocks
  int GetBlockOfRow(int row) const;
  void SetBlockOfRow(int row, int block);
  void SwapRowBlocks(int rowA, int rowB);
  arma::vec BlockCode(int block) const;
  void SetDefaultBlock(int block);
  // For a work matrix built with one block: the rows take these blocks (with
  // groups, a row gives its block to its group) and the model rows gain the
  // coding's rows as block entries.
  void SetBlockCount(int blocks, const std::vector<int>& blockOfRow);
  void SetBlocks(const arma::mat& coding, const std::vector<int>& blockOfRow);
  // The rows (or, with groups, the group records) split in order into one
  // run per coding column, as even as can be, earlier runs larger.
  void AssignBlocks(const arma::mat& coding);
  void SwapGroupBlocks(int groupA, int groupB);
  int GetGroupBlock(int group) const;

  // ---------------------------------------------------------------- build point types
  // EBuildPointType codes, held as the run record holds them.
  int GetBuildPointType(int row) const;
  void SetBuildPointType(int row, int type);

  // ---------------------------------------------------------------- groups
  bool HasGroups() const;
  int GetGroupCount() const;
  std::uint64_t GetGroupOfRow(int row) const;
  void SetGroupOfRow(int row, std::uint64_t group);
  const OoWorkGroup& GetGroup(int group) const;
  const OoFloatArray& GetGroupValues(int group) const;
  std::int64_t GetGroupSize(int group) const;
  std::int64_t GetGroupMaxSize(int group) const;
  bool IsGroupEmpty(int group) const;
  bool IsGroupFull(int group) const;
  int FindEmptyGroup() const;
  // (group, free places), (-1, -1) when no group takes the point.
  std::pair<int, std::int64_t> FindGroupFor(const IRealArray& point, bool allowEmpty, bool ignoreFull) const;
  OoIndex OpenGroups() const;
  int PickOpenGroup() const;
  int CountUsedGroups() const;
  int GroupsUsedByFixedRows() const;
  // runs times: the group of smallest maximum size from firstGroup on (the
  // first on ties) takes one more.
  void AddGroupCapacity(int firstGroup, int runs);
  // newGroups groups (after the groups of the fixed rows) sharing runs rows
  // (-1: the model row length) as evenly as can be.
  void SetGroups(int newGroups, int runs = -1);
  arma::mat GroupModelMatrix(int group) const;
  arma::mat GroupModelMatrixWith(int group, const OoFloatArray& hardToChangeValues) const;
  OoFloatArray RowGroupValuesWith(int row, int factor, double value) const;
  std::vector<int> GetHardToChangeFactors() const;
  // The list object itself, shared with candidate matrices made from this one.
  const OoHardToChangeList& GetHardToChangeList() const;
  const std::vector<OoWorkGroup>& GetGroups() const;
  const std::vector<std::uint64_t>& GetGroupsOfRows() const;
  int GetWholePlotColumnCount() const;

  // ---------------------------------------------------------------- balance
  const WorkBuffers& GetBalanceTracker() const;
  WorkBuffers& GetBalanceTracker();
  double GetBalanceWeight() const;
  bool IsBalanceFirst() const;
  void SetBalanceFirst(bool first);
  // Switching balance on counts the present rows afresh.
  void SetBalanceWeight(double weight);
  double GroupBalanceIfChanged(double value, int row, int factor);
  double GroupBalanceFactor(int row) const;

  // ---------------------------------------------------------------- criterion, neighbourhood, order
  // Keeps a weak reference (an empty pointer drops the link).
  void SetCriterion(const std::shared_ptr<OoWorkMatrixListener>& criterion);
  double NearestRow(const IRealArray& point, int& index, int excludeRow = -1) const;
  double NearestOtherRow(int row, int& index) const;
  // The order in which the rows go into the finished design: with groups by
  // group; otherwise the first leadingRows rows, then the others sorted with
  // the block as main key and the first factor changing fastest.
  OoIndex SortedRowOrder(int leadingRows) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

std::shared_ptr<OoWorkMatrix> MakeWorkMatrix(const OoUserModel& model, const OoModelSpace& space, int blockCount,
                                             std::uint64_t fixedRowCount, const WorkBuffers& balance);
std::shared_ptr<OoWorkMatrix> MakeWorkMatrix(const OoUserModel& model, const OoModelSpace& space, int blockCount);

// The text form of a work matrix (the stream's own number formatting; its
// flags are restored).
std::ostream& WriteWorkMatrix(std::ostream& out, const OoWorkMatrix& matrix);
std::ostream& operator<<(std::ostream& out, const OoWorkMatrix& matrix);
