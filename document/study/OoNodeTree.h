#pragma once
// OoNodeTree: the navigation tree of the open study. It lists what the user
// can look at: the design with its summaries and evaluation, one row per
// response with the steps of its analysis, the optimization and the
// post-analysis tools. The navigation pane shows the visible nodes as rows in
// depth-first order; hidden nodes are the steps of a row (analysis steps,
// evaluation and optimization pages) that the row's view switches between,
// and every node remembers which of its hidden children was shown last.
//
// Rows: row 0 is the root; row r >= 1 is the (r - 1)-th node met by a
// depth-first walk from the root that visits children in order, counts nodes
// that are not hidden and never descends into a hidden node. A visible node's
// image number equals its row.
//
// The document owns one tree and rebuilds it whenever the design, its
// responses or their analyses change.
#include <map>
#include <memory>
#include <string>
#include <vector>

class OoDocument;

// Node kinds, with the view kinds of the navigation pane.
enum OoNodeKind : int {
  kNodeNotes = 0,
  kNodeDesign = 1,
  kNodeAnalysis = 2,
  kNodePreDesign = 3,
  kNodeEffects = 4,
  kNodeFitSummary = 5,
  kNodeAnova = 6,
  kNodeDiagnostics = 7,
  kNodeModelGraphs = 8,
  kNodeConstraints = 9,
  kNodeEvaluationResults = 11,
  kNodeEvaluationGraphs = 12,
  kNodeNumericalCriteria = 14,
  kNodeNumericalSolutions = 15,
  kNodeNumericalGraphs = 16,
  kNodeGraphical = 18,
  kNodeNumerical = 19,
  kNodeGraphicalCriteria = 20,
  kNodeGraphicalGraphs = 21,
  kNodeTransform = 22,
  kNodeSummary = 23,
  kNodeResponse = 24,
  kNodeEvaluation = 25,
  kNodeOptimization = 26,
  kNodePointPrediction = 27,
  kNodeModel = 28,
  kNodeEvaluationModel = 29,
  kNodeGraphColumns = 30,
  kNodeConfirmation = 31,
  kNodePostAnalysis = 36,
  kNodeCoefficientsTable = 37,
  kNodeWholePlotEffects = 38,
  kNodeSubplotEffects = 39,
  kNodeAnovaReml = 40,
  kNodeAnovaMl = 41,
  kNodeAnovaEms = 42,
};

// Icon resources of a response row by the response's state.
inline constexpr int kIconResponseEquationOnly = 6303;
inline constexpr int kIconResponseEquationOnly2 = 6304;
inline constexpr int kIconResponseEmpty = 6298;
inline constexpr int kIconResponseEmpty2 = 6299;
inline constexpr int kIconResponseAnalyzed = 6301;
inline constexpr int kIconResponseAnalyzed2 = 6302;

// One node of the tree, held by shared pointer; its parent owns it.
struct OoNode {
  // A node of the kind with its icon pair from the kind table (-1, -1 for a
  // kind without one); visible, no current child.
  OoNode(int kind, std::string title, int index, int imageNumber);

  // A new last child; it points back to this node.
  std::shared_ptr<OoNode> AddChild(int kind, const std::string& title, int index, int imageNumber);
  // Empty when out of range.
  std::shared_ptr<OoNode> GetChild(int position) const;
  // The first node below this one (children in order, each tested before
  // its own subtree) of the kind whose index matches (-1: any); hidden nodes
  // are searched too; this node itself never matches.
  std::shared_ptr<OoNode> Find(int kind, int index) const;
  // Rows below this node: the visible children and their own rows.
  int CountVisibleDescendants() const;
  // 0-based row of the node among the rows below this node; -1 when it is
  // hidden, lies under a hidden node or is not there.
  int RowOf(const OoNode* node) const;
  // Takes the current child of the node of this kind and index in the old
  // tree when that position exists here.
  void RestoreCurrentChild(const std::shared_ptr<OoNode>& oldRoot);
  // Position of the child among the children; -1 when it is not one.
  int PositionOf(const OoNode* child) const;

  std::string title;
  int kind = 0;
  // The response's position in the document's analysis list; -1 otherwise.
  int index = -1;
  bool hidden = false;
  std::vector<std::shared_ptr<OoNode>> children;
  int imageNumber = 0;
  int icon = -1;
  int secondIcon = -1;
  // Not owned; null for the root.
  OoNode* parent = nullptr;
  // Position of the child shown last; -1 at creation.
  int currentChild = -1;
};

class OoNodeTree {
 public:
  // Kind names filled; no root, no current node.
  OoNodeTree();

  // Throws every node away and builds the tree of the document; with keep
  // selection the current node (by kind and index) and each stepped row's
  // current child position survive where they exist again.
  void Rebuild(OoDocument& document, bool keepSelection);
  // Titles of the root, the Design row and the response rows (and the
  // response rows' icons); true when a title changed.
  bool UpdateTitles(OoDocument& document);
  // No root, no current node.
  void Clear();

  // The kind's display name; "" for a kind without one.
  std::string GetKindName(int kind) const;
  bool HasNode(int kind, int index) const;
  // Kind 0 makes the root current whatever the index; otherwise the first
  // match below the root, whose parent remembers it as its current child.
  // False (and no current node) when nothing matches.
  bool SelectNode(int kind, int index);
  bool SelectNode(const OoNode& node) { return SelectNode(node.kind, node.index); }
  // The current node's sibling at the position; false (nothing changed)
  // without current node, parent or such a child.
  bool SelectSibling(int position);
  // The found node's current child := 0.
  void ResetChildSelection(int kind, int index);
  // Code of the current node's id (kind * 10000 + index), 0 without one.
  int GetCurrentNodeId() const;
  // Row of the current node (a hidden one counts as its parent); 0 for the
  // root, without current node or when not found.
  int GetCurrentRow() const;
  int GetCurrentChildIndex() const;
  int GetSiblingCount() const;
  // Empty past the last row.
  std::shared_ptr<OoNode> GetNodeAtRow(unsigned row) const;
  // -1 past the last row.
  int GetKindAtRow(unsigned row) const;
  // 1 + the rows below the root; 0 without root.
  int GetRowCount() const;

  // A child titled with the kind's display name.
  std::shared_ptr<OoNode> AddNode(OoNode& parent, int kind, int index, int imageNumber) const;

  const std::shared_ptr<OoNode>& GetRoot() const { return m_root; }
  const std::shared_ptr<OoNode>& GetCurrentNode() const { return m_current; }

 private:
  std::map<int, std::string> m_kindNames;
  std::shared_ptr<OoNode> m_root;
  std::shared_ptr<OoNode> m_current;
};

// The title of a design view for exports and printouts: kind 1 with view
// type 0 "Layout", 1 "Worksheet", 2 "Column Info"; "Default" otherwise.
std::string GetDesignViewName(int kind, int viewType);
