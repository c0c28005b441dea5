#pragma once
// OoWorkRows: the points of a design under construction with their blocks and
// their model matrix, the store that every work matrix owns.
//
// Column j of the p x n model matrix is the model row of point j: first the
// b - 1 entries of the point's block (column "block" of the block coding),
// then the columns of every model term in model order. Columns are computed
// lazily: a change only clears the point's "current" bit, and the column is
// recomputed when somebody asks for it. Every change of points, blocks or the
// matrix adds 1 to the version; the optimality criteria compare it with the
// version they last saw. A new store, a copy and an assigned store each start
// from a version no store of the process has had (OoVersionCounter), so a
// version names one content: a criterion that saw another store, or a store
// destroyed since at the same address, never takes the version for its own.
//
// Points hold one value per factor of the model space (held factors
// included), used as stored: a categoric factor carries its 0-based level and
// -2 marks "no level".
//
// The default coding of b blocks is (b - 1) x b: block k < b - 1 is the unit
// vector e_k and the last block is all -1.
//
// Reading a stale column writes the store (the cache is mutable): a store read
// by several threads at once needs every column current first.
#include "foundation/values/OoFloatArray.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"

#include <armadillo>

#include <cstdint>
#include <unordered_map>
#include <memory>
#include <vector>

// The version of a store's contents. Each counter owns its own range of 2^32
// versions, drawn from one process-wide count when it is made, copied or
// assigned; changes count up by one within the range.
using OoVersion = std::uint64_t;
struct OoVersionCounter {
  OoVersion value = Fresh();
  OoVersionCounter() = default;
  OoVersionCounter(const OoVersionCounter&) noexcept {}
  OoVersionCounter& operator=(const OoVersionCounter&) noexcept {
    Restart();
    return *this;
  }
  void Restart() noexcept { value = Fresh(); }
  OoVersionCounter& operator++() noexcept {
    ++value;
    return *this;
  }
  OoVersionCounter& operator+=(OoVersion count) noexcept {
    value += count;
    return *this;
  }
  // The first version of a range no counter has had.
  static OoVersion Fresh() noexcept;
};

class OoWorkRows {
 public:
  OoWorkRows(const OoUserModel& model, const OoModelSpace& space, int blockCount);

  // ---------------------------------------------------------------- points
  int GetCount() const { return static_cast<int>(m_points.size()); }
  const OoFloatArray& GetPoint(int i) const { return m_points[static_cast<std::size_t>(i)]; }
  const std::vector<OoFloatArray>& GetPoints() const { return m_points; }
  double GetValue(int factor, int i) const {
    return m_points[static_cast<std::size_t>(i)][static_cast<std::size_t>(factor)];
  }
  // Appends the point with a stale column; block -1 is the default block.
  void AddPoint(const OoFloatArray& point, int block = -1);
  // AddPoint of each point in turn, the model matrix grown once.
  void AddPoints(const std::vector<OoFloatArray>& points, int block = -1);
  // Later points move down by one.
  void RemovePoint(int i);
  // The last count points go, with their columns and blocks.
  void RemoveLastPoints(int count);
  void SetPoint(int i, const OoFloatArray& values);
  // One value of point i; its column becomes stale.
  void SetValue(int factor, int i, double value);
  // The points become exactly these (block -1: the default block), every
  // column computed at once into the storage the store already holds. The
  // points are expected to differ from base in few factors (the candidates
  // of a coordinate exchange): the terms that read none of a point's
  // differing factors are copied from base's row, made once and kept while
  // base stays the same, the others computed as ModelRowOf computes them, so
  // the columns are the same to the bit. The points are swapped in: points
  // is left holding the store's former points (storage for the next call).
  void SetPointsNear(std::vector<OoFloatArray>& points, int block, const OoFloatArray& base);
  // While nothing has changed since SetPointsNear: the terms whose columns it
  // wrote for some point, when every point differed from the base in one
  // factor at most and the same one (the columns of the other terms, and the
  // block entries, are then the base's row in every point). Null when some
  // point differed in more factors or had its row made whole.
  const std::vector<std::size_t>* GetNearChangedTerms() const;
  // The base's row of the last SetPointsNear (every point's column outside
  // the terms above), and a stamp that no other base row of any store has
  // had: it changes with the base or its block.
  const arma::vec& GetNearRow() const { return m_nearRow; }
  OoVersion GetNearRowStamp() const { return m_nearRowStamp.value; }
  // The entries of a model row before the first term's (the block coding).
  std::uint64_t GetBlockEntryCount() const { return m_blockCoding.n_rows; }
  void MarkStale(int i) {
    m_rowCurrent[static_cast<std::size_t>(i)] = false;
    m_allCurrent = false;
  }
  bool IsCurrent(int i) const { return m_rowCurrent[static_cast<std::size_t>(i)]; }
  void Clear();

  // ---------------------------------------------------------------- model rows
  // The model row of any point (block -1: the default block); nothing stored.
  // std::runtime_error "Model is empty." for a model without terms.
  arma::vec ModelRowOf(const IRealArray& point, int block = -1) const;
  // Column i, recomputed first when stale.
  arma::vec GetModelRow(int i) const;
  // Column i as GetModelRow gives it, copied into out (whose memory is kept
  // when it has the length already).
  void CopyModelRow(int i, arma::vec& out) const;
  // Column i, recomputed first when stale, as a vector over the store's own
  // memory: valid until the store next adds, removes or recomputes a column.
  arma::vec ModelRowView(int i) const;
  // Every stale column recomputed, in column order.
  const arma::mat& GetModelMatrix() const;
  // The stale columns of points first to last - 1 recomputed, in column
  // order (GetModelMatrix a piece at a time).
  void MakeCurrent(int first, int last) const;
  // The model row point i would have with the factor set to value. Only the
  // terms that use the factor are recomputed; a term of one monomial is
  // rebuilt without its coefficients.
  arma::vec ModelRowWithChange(int i, int factor, double value) const;
  std::uint64_t GetRowLength() const { return m_rowLength; }
  const OoUserModel& GetModel() const { return *m_model; }
  const OoModelSpace& GetModelSpace() const { return *m_space; }
  // A copied store starts from a version no store has had (OoVersionCounter).
  OoVersion GetVersion() const { return m_version.value; }

  // ---------------------------------------------------------------- blocks
  int GetBlock(int i) const { return m_blockOfPoint[static_cast<std::size_t>(i)]; }
  const std::vector<int>& GetBlocks() const { return m_blockOfPoint; }
  int GetDefaultBlock() const { return m_defaultBlock; }
  void SetDefaultBlock(int block) { m_defaultBlock = block; }
  // Number of coding columns.
  int GetBlockCount() const { return static_cast<int>(m_blockCoding.n_cols); }
  void SetBlock(int i, int block);
  void SwapBlocks(int i, int j);
  // Column k of the coding.
  arma::vec BlockCode(int block) const;
  const arma::mat& GetBlockCoding() const { return m_blockCoding; }
  // The caller's coding and one block per point; the block entries of the
  // model rows are replaced by rows of the new coding, so p changes by the
  // difference of the coding row counts.
  void SetBlocks(const arma::mat& coding, const std::vector<int>& blockOfPoint);
  // The same with the default coding of that many blocks.
  void SetBlockCount(int blocks, const std::vector<int>& blockOfPoint);
  static arma::mat DefaultBlockCoding(int blocks);

  // ---------------------------------------------------------------- neighbourhood
  // Squared distance; a categoric mismatch counts 1 when the space has plain
  // categoric factors.
  double Distance(const IRealArray& a, const IRealArray& b) const;
  // Smallest distance from the point to a stored point other than exclude,
  // stopping at the first within 1.7320508075688774e-06; index is that
  // point. An empty store (or one point excluded) gives the missing value
  // and leaves index as it was.
  double NearestPoint(const IRealArray& point, int& index, int exclude = -1) const;
  double NearestOtherPoint(int i, int& index) const;

 private:
  void ComputeColumn(std::size_t i) const;
  // Column i's entries in the model matrix, recomputed first when stale.
  double* CurrentColumn(int i) const;
  // ModelRowOf's entries written over row (of the row length).
  void WriteModelRow(const IRealArray& point, int block, arma::vec& row) const;
  void WriteBlockEntries(arma::vec& row, int block) const;
  // Writes the entries of term t at position on (single-monomial shortcut
  // where it applies) and advances position.
  void WriteChangedTerm(int t, const OoFloatArray& point, arma::vec& row, std::size_t& position) const;

  std::vector<OoFloatArray> m_points;
  mutable arma::mat m_modelMatrix;
  mutable std::vector<bool> m_rowCurrent;
  // Set while every column is current (GetModelMatrix then skips the scan).
  mutable bool m_allCurrent = false;
  std::uint64_t m_rowLength = 0;
  bool m_oneColumnPerTerm = false;
  // Shared by the store's copies (a search copies its designs often), never
  // changed.
  std::shared_ptr<const OoUserModel> m_model;
  std::shared_ptr<const OoModelSpace> m_space;
  std::vector<int> m_blockOfPoint;
  arma::mat m_blockCoding;
  int m_defaultBlock = 0;
  OoVersionCounter m_version;
  // Columns of each term, and whether the space has plain categoric factors.
  std::vector<int> m_termColumns;
  bool m_hasCategoric = false;

  // The model's terms laid out flat for the one-column-per-term rows: each
  // term a range of monomials, each monomial a range of (factor, exponent)
  // in factor order, so that a row is the same products in the same order as
  // OoModelTerm::Evaluate, without its calls through the point's interface.
  struct FlatPower {
    std::size_t factor;
    short exponent;
  };
  struct FlatRange {
    double coefficient;
    std::size_t first;
    std::size_t count;
  };
  std::vector<FlatRange> m_flatTerms;
  // A term of one monomial in at most two factors, as FlatShortValue reads
  // it (powers 3 when the term is not one).
  struct FlatShort {
    double monomialCoefficient;
    double termCoefficient;
    std::size_t factor[2];
    short exponent[2];
    int powers;
  };
  std::vector<FlatShort> m_flatShort;
  std::vector<FlatRange> m_flatMonomials;
  std::vector<FlatPower> m_flatPowers;
  // The factors of the space whose value 0 the rows read as -1 (categoric).
  std::vector<bool> m_zeroIsMinusOne;
  void FlattenModel();
  // The one-column-per-term entries of the point into row from entry b on.
  void WriteFlatTerms(const IRealArray& point, arma::vec& row, arma::uword b) const;
  // Entry t of the flat terms from the point's values (categoric 0 read as
  // -1 already), n of them.
  double FlatTermValue(std::size_t t, const double* values, std::size_t n) const;
  double FlatShortValue(std::size_t t, const double* values, std::size_t n) const;
  // The flat terms that read each factor, in term order.
  std::vector<std::vector<std::size_t>> m_termsOfFactor;
  // SetPointsNear's base point and its row (empty until first used).
  OoFloatArray m_nearBase;
  arma::vec m_nearRow;
  OoVersionCounter m_nearRowStamp;
  int m_nearBlock = 0;
  // The rows of the bases met so far, by block and the bits of their values
  // (a coordinate search comes back to the same design rows pass after
  // pass); forgotten all at once when they grow too many.
  struct NearRow {
    int block;
    std::vector<std::uint64_t> bits;
    arma::vec row;
  };
  std::vector<NearRow> m_nearRows;
  std::unordered_multimap<std::uint64_t, std::size_t> m_nearRowIndex;
  std::vector<std::uint64_t> m_nearBits;
  const arma::vec& NearRowOf(const OoFloatArray& base, int block);
  std::vector<char> m_nearTerm;
  // The base's values as the terms read them, and a copy that each point
  // patches in its differing factors and restores.
  std::vector<double> m_nearBaseValues;
  std::vector<double> m_nearValues;
  // Of the last SetPointsNear: the one factor its points differed in from
  // the base (kNearNone for none, kNearMixed when that does not describe
  // them), and the version it left.
  static constexpr int kNearNone = -2;
  static constexpr int kNearMixed = -1;
  int m_nearChangedFactor = kNearMixed;
  OoVersion m_nearChangedVersion = 0;
};
