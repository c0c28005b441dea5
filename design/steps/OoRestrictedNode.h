#pragma once
// The restricted-randomization tree of a design's runs, and the tests of how
// far a group structure lies outside a model.
//
// Levels of a run tree: 4 the whole design (the root, id -1), 3 a block (id:
// the block value), 2 a second grouping within a block (the second group
// number), 1 a group or whole plot (the group number), 0 a run (its run order
// or its row). Children keep the order in which they were first needed; a node
// owns its children and deleting it deletes its subtree.
//
// Random orders draw one uniform key in [0, 1) per element, in element order,
// from the calling thread's generator and sort stably by key.
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class OoMatrix;

class OoRestrictedNode {
 public:
  // A root: level 4, id -1.
  OoRestrictedNode() = default;
  OoRestrictedNode(OoRestrictedNode* parent, int level) : parent(parent), level(level) {}
  OoRestrictedNode(const OoRestrictedNode&) = delete;
  OoRestrictedNode& operator=(const OoRestrictedNode&) = delete;
  ~OoRestrictedNode();

  // Adds the path below this node, read from its last element: a node other
  // than the root takes the last id and drops it; below level 1 a new leaf is
  // always made, elsewhere a child with the next id is reused or appended.
  void InsertPath(OoIndex& path);
  // New nodes from this node down to a new leaf with the id; answers the
  // leaf's parent.
  OoRestrictedNode* AddBranch(int leafId);
  // The nodes of that level get the ids 0, 1, 2, ... in tree order.
  void NumberLevel(int level);
  // Level a, id b: b >= 0 on the node of level a + 1: the child with id b is
  // shuffled whole (nothing when there is none); otherwise b != -1, or a != -1
  // below another level: passed on to every child; otherwise this node's
  // whole subtree is shuffled.
  void Shuffle(int level, int id);
  // Level 0: the leaf ids in tree order appended. Level k > 0: entry (leaf
  // id) gets the id of the leaf's ancestor at level k; entries no leaf set
  // (2147483647) are then removed.
  void FlattenToIndex(OoIndex& index, int level) const;

  // Sum of squares of (I - H) Z X, X the model matrix read with one row per
  // model column and one column per run, H = X (X'X)^-1 X', Z the same-group
  // incidence of the runs (groups from this tree at level 1). The missing
  // value when X'X cannot be inverted or the sizes do not match.
  double GroupStructureResidual(const OoMatrix& model) const;
  // The residual is below 3e-12.
  bool IsGroupStructureExplained(const OoMatrix& model) const;
  // Sum of squares of (I - H) Z, Z the runs' 0/1 incidence of the groups of
  // this tree at level 1 (one column per group) and X, H as above: what the
  // groups keep after the model columns. The missing value when X'X cannot be
  // inverted or the sizes do not match.
  double GroupingResidual(const OoMatrix& model) const;
  // The model columns absorb the groups: their residual is below 3e-12.
  bool IsGroupingAbsorbed(const OoMatrix& model) const;
  // The entries of (I - H) Z X, run by run, model column fastest; empty when
  // X'X cannot be inverted or the sizes do not match.
  std::vector<double> GroupStructureResiduals(const OoMatrix& model) const;

  int GetChildCount() const { return static_cast<int>(children.size()); }
  OoRestrictedNode* GetChild(int i) const { return children[static_cast<std::size_t>(i)]; }

  OoRestrictedNode* parent = nullptr;     // not owned; null at the root
  OoZRArray<OoRestrictedNode*> children;  // owned
  int id = -1;
  int level = 4;

 private:
  void ShuffleSubtree();
  void CollectLeaves(std::vector<const OoRestrictedNode*>& out) const;
  void NumberLevel(int level, int& next);
};

// How far ordinary least squares lies from generalized least squares for the
// model over the tree's groups: the largest |entry| of (I - H) Z Z' X (Z Z'
// the same-group indicator of the runs at level 1; the model read as in
// GroupStructureResidual). 0 (below 3e-12) exactly when V = s^2 I + s_w^2 Z Z'
// keeps the column space of X, so that both give the same estimates; the
// missing value when X'X cannot be inverted.
double ComputeGlsEquivalence(const OoRestrictedNode& tree, const OoMatrix& model);

// Deletes a whole tree held by its owner and clears the pointer.
void DeleteRestrictedNodeTree(OoRestrictedNode*& root);

// The range in random order (one key per element, stable sort by key).
void ShuffleIndices(std::span<int> range);

// One row per run, one entry per group: non-zero where the run belongs to the group.
using OoGroupIncidence = std::vector<std::vector<std::int16_t>>;

// One code per column of the model matrix (rows: runs, columns: model
// columns): 0 when its group totals all vanish (sqrt(3e-12)), 5 when it varies
// within a group, 1 otherwise. With firstGroup >= 2 only the groups from it on
// are used. Empty when either matrix is empty or the run counts differ.
std::vector<int> ClassifyColumnsByGroup(const OoMatrix& model, const OoGroupIncidence& groups, int firstGroup);
