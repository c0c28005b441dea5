/*
 * Builds the tree of rows a study's navigation shows, keeps track of the selected node, and
 * converts between nodes and row numbers. Rebuild creates the nodes from the document's design and
 * analyses, then hands over to UpdateTitles for the texts and icons that depend on the document.
 * The selection methods move m_current and record the choice in the parent's currentChild, which a
 * later Rebuild can carry over through RestoreCurrentChild. Row lookups walk from m_root and skip
 * hidden nodes together with their subtrees, so NodeAtRow, RowOf and CountVisibleDescendants must
 * keep to the same counting rule. Until Rebuild has run there is no root, and the queries fall
 * back to null, 0 or -1.
 */
#include "document/study/OoNodeTree.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/vocabulary/OoNodeId.h"
#include "factors/response/OoResponse.h"
#include "model/space/OoAnalysisTraits.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A null name marks a kind whose display name the OoNodeTree constructor composes from another
// kind's name; the icons are still taken from here.
struct KindEntry {
  int kind;
  const char* name;
  int icon;
  int secondIcon;
};

// Display names and icon pairs of the node kinds; the names of kinds 38 to
// 42 are built from those of kinds 4 and 6.
constexpr KindEntry kKindTable[] = {
    {kNodeNotes, "Notes for Untitled", 6296, 6297},
    {kNodeDesign, "Design", 6267, 6280},
    {kNodeAnalysis, "Analysis", 6263, 6277},
    {kNodePreDesign, "PreDesign", 6300, 6300},
    {kNodeEffects, "Effects", 6237, 6237},
    {kNodeFitSummary, "Fit Summary", 6236, 6236},
    {kNodeAnova, "ANOVA", 6241, 6241},
    {kNodeDiagnostics, "Diagnostics", 6243, 6243},
    {kNodeModelGraphs, "Model Graphs", 6244, 6244},
    {kNodeConstraints, "Constraints", 6266, 6279},
    {kNodeEvaluationResults, "Results", 6247, 6247},
    {kNodeEvaluationGraphs, "Graphs", 6248, 6248},
    {kNodeNumericalCriteria, "Criteria", 6249, 6249},
    {kNodeNumericalSolutions, "Solutions", 6250, 6250},
    {kNodeNumericalGraphs, "Graphs", 6251, 6251},
    {kNodeGraphical, "Graphical", 6270, 6283},
    {kNodeNumerical, "Numerical", 6271, 6284},
    {kNodeGraphicalCriteria, "Criteria", 6249, 6249},
    {kNodeGraphicalGraphs, "Graphs", 6251, 6251},
    {kNodeTransform, "Transform", 6235, 6235},
    {kNodeSummary, "Summary", 6275, 6288},
    {kNodeResponse, "Responses", 6274, 6287},
    {kNodeEvaluation, "Evaluation", 6268, 6281},
    {kNodeOptimization, "Optimization", 6272, 6285},
    {kNodePointPrediction, "Point Prediction", 6273, 6286},
    {kNodeModel, "Model", 6240, 6240},
    {kNodeEvaluationModel, "Model", 6246, 6246},
    {kNodeGraphColumns, "Graph Columns", 6269, 6282},
    {kNodeConfirmation, "Confirmation", 6265, 6278},
    {kNodePostAnalysis, "Post Analysis", 6255, 6292},
    {kNodeCoefficientsTable, "Coefficients Table", 6256, 6276},
    {kNodeWholePlotEffects, nullptr, 6238, 6238},
    {kNodeSubplotEffects, nullptr, 6239, 6239},
    {kNodeAnovaReml, nullptr, 6241, 6241},
    {kNodeAnovaMl, nullptr, 6241, 6241},
    {kNodeAnovaEms, nullptr, 6241, 6241},
};

// Linear scan of a static table, so the returned pointer stays valid for the whole run. Null means
// the kind is not listed, and the OoNode constructor then leaves both icons at -1.
const KindEntry* FindKind(int kind) {
  for (const KindEntry& entry : kKindTable)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

// Sets the node's title; true when it changed.
bool SetTitle(OoNode& node, const std::string& title) {
  // The early return lets UpdateTitles report a change only when a text really differs.
  if (node.title == title) return false;
  node.title = title;
  return true;
}

// The node whose row is the target, counting rows below node from *row;
// counts down *row on the way.
std::shared_ptr<OoNode> NodeAtRow(const OoNode& node, int& row) {
  // Example: the root has children A and B, and A has a hidden child h and a visible child v. For
  // row 2, A lowers the count to 1, h is skipped, v lowers it to 0, and B is returned. The count
  // is shared by reference, so rows used up inside a subtree stay counted when the walk returns to
  // the siblings.
  for (const std::shared_ptr<OoNode>& child : node.children) {
    if (child->hidden) continue;
    if (row == 0) return child;
    --row;
    std::shared_ptr<OoNode> found = NodeAtRow(*child, row);
    if (found != nullptr) return found;
  }
  return nullptr;
}

// The steps of a response row, all hidden and of the row's index.
class ResponseSteps {
 public:
  // Keeps references to the tree and the row, so it must not outlive either; Rebuild uses one per
  // response row.
  ResponseSteps(const OoNodeTree& tree, OoNode& row) : m_tree(tree), m_row(row) {}
  // Sharing the row's index lets Find tell the steps of different responses apart: the ANOVA step
  // of the analysis at position 2 is found with kind kNodeAnova and index 2.
  void Add(int kind) { m_tree.AddNode(m_row, kind, m_row.index, 0)->hidden = true; }

 private:
  const OoNodeTree& m_tree;
  OoNode& m_row;
};

// The steps of a normal response: Transform, the selection road (effects or
// fit summary and model), the ANOVA of the fit's kind, Diagnostics.
void AddAnalysisSteps(ResponseSteps& steps, const OoDesign& design, const OoAnalysisData& analysis,
                      const OoResponse& response) {
  // The order of the Add calls fixes the step positions that currentChild and SelectSibling use. A
  // non-empty, non-factorial analysis without group-varied terms, outside the effects view, gets
  // Transform 0, Fit Summary 1, Model 2, ANOVA 3, Diagnostics 4, and Rebuild then appends Model
  // Graphs as 5.
  steps.Add(kNodeTransform);
  const int id = analysis.GetResponseId();
  const bool groupVaried = design.IsGroupVaried(id);
  // An empty analysis gets no selection step, so its ANOVA directly follows Transform at position
  // 1.
  if (!design.IsAnalysisEmpty(id)) {
    if (analysis.GetViewState() == kViewStateEffects) {
      if (groupVaried) {
        // Subplot goes in before whole-plot, so it takes position 1 although its kind number is
        // the higher one.
        steps.Add(kNodeSubplotEffects);
        steps.Add(kNodeWholePlotEffects);
      } else {
        steps.Add(kNodeEffects);
      }
    } else {
      const OoAnalysisTraits* traits = response.GetAnalysisTraits();
      // A response without traits counts as not factorial and can therefore still get a Fit
      // Summary.
      const bool factorial = traits != nullptr && traits->IsFactorial();
      if (!factorial && !groupVaried) steps.Add(kNodeFitSummary);
      steps.Add(kNodeModel);
    }
  }
  // EMS is tested before ML, and REML is the fallback when neither is reported. Exactly one ANOVA
  // kind is added per response, whichever branch is taken.
  if (!groupVaried)
    steps.Add(kNodeAnova);
  else if (analysis.UsesEMS())
    steps.Add(kNodeAnovaEms);
  else if (analysis.UsesML())
    steps.Add(kNodeAnovaMl);
  else
    steps.Add(kNodeAnovaReml);
  steps.Add(kNodeDiagnostics);
}

// The Design title: "Design", and with factors the display codings in use,
// mixture first: "Design (L_Pseudo x Actual)".
std::string DesignTitle(const std::string& name, const OoDesign& design) {
  // Without factors there is no coding to show, so the bare name is returned without parentheses.
  if (design.GetFactorCount(true) <= 0) return name;
  const bool mixture = design.HasMixtureComponents();
  const bool process = design.HasProcessFactors();
  std::string title = name + " (";
  if (mixture) title += CodingName(GetMixtureDisplayCoding());
  if (mixture && process) title += " x ";
  if (process) title += CodingName(GetProcessDisplayCoding());
  return title + ")";
}

// The analysis states of OoDocument::GetAnalysisState.
constexpr int kAnalysisStateEmpty = 1;
// States other than these two leave a response title without a suffix and with the default icons.
constexpr int kAnalysisStateFitted = 3;

// The nodes of the kind below the node by their index: for each index the
// first met in the order OoNode::Find searches (each child, then its own
// children, before the next child).
void CollectNodesByIndex(const OoNode& node, int kind, std::unordered_map<int, std::shared_ptr<OoNode>>& found) {
  for (const std::shared_ptr<OoNode>& child : node.children) {
    // try_emplace leaves an existing entry alone, so the first node met for an index wins, the
    // same one Find would return.
    if (child->kind == kind) found.try_emplace(child->index, child);
    CollectNodesByIndex(*child, kind, found);
  }
}

// One walk collects the rows, so UpdateTitles can look each one up without searching the tree
// again for every analysis.
std::unordered_map<int, std::shared_ptr<OoNode>> NodesByIndex(const OoNode& node, int kind) {
  std::unordered_map<int, std::shared_ptr<OoNode>> found;
  CollectNodesByIndex(node, kind, found);
  return found;
}

}  // namespace

// ---------------------------------------------------------------- OoNode

OoNode::OoNode(int nodeKind, std::string nodeTitle, int nodeIndex, int image)
    : title(std::move(nodeTitle)), kind(nodeKind), index(nodeIndex), imageNumber(image) {
  // Kinds missing from the table keep the -1 defaults of the member initializers.
  if (const KindEntry* entry = FindKind(nodeKind)) {
    icon = entry->icon;
    secondIcon = entry->secondIcon;
  }
}

// Ownership runs downwards through children, while parent is a raw pointer, which avoids a
// reference cycle. A node kept after its tree is released must not have its parent followed.
std::shared_ptr<OoNode> OoNode::AddChild(int childKind, const std::string& childTitle, int childIndex, int image) {
  auto child = std::make_shared<OoNode>(childKind, childTitle, childIndex, image);
  child->parent = this;
  children.push_back(child);
  return child;
}

std::shared_ptr<OoNode> OoNode::GetChild(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= children.size()) return nullptr;
  return children[static_cast<std::size_t>(position)];
}

std::shared_ptr<OoNode> OoNode::Find(int wantedKind, int wantedIndex) const {
  for (const std::shared_ptr<OoNode>& child : children) {
    // The child is tested before its subtree, so a match nearer the top of a branch wins over one
    // below it. An index of -1 accepts whichever node of the kind comes first.
    if (child->kind == wantedKind && (wantedIndex == -1 || child->index == wantedIndex)) return child;
    std::shared_ptr<OoNode> found = child->Find(wantedKind, wantedIndex);
    if (found != nullptr) return found;
  }
  return nullptr;
}

// A hidden child contributes nothing, not even its visible descendants, because it is not entered.
int OoNode::CountVisibleDescendants() const {
  int count = 0;
  for (const std::shared_ptr<OoNode>& child : children)
    if (!child->hidden) count += 1 + child->CountVisibleDescendants();
  return count;
}

int OoNode::RowOf(const OoNode* node) const {
  int row = 0;
  for (const std::shared_ptr<OoNode>& child : children) {
    if (child->hidden) continue;
    if (child.get() == node) return row;
    // With children A and B, where A has one visible child, the search for B finds nothing below
    // A, then adds 1 for A and 1 for its child, giving row 2. A hit inside A would instead be
    // offset by A's own row plus 1.
    const int below = child->RowOf(node);
    if (below >= 0) return row + 1 + below;
    row += 1 + child->CountVisibleDescendants();
  }
  return -1;
}

void OoNode::RestoreCurrentChild(const std::shared_ptr<OoNode>& oldRoot) {
  if (oldRoot == nullptr) return;
  const std::shared_ptr<OoNode> old = oldRoot->Find(kind, index);
  // What is carried over is a position, not a kind: if the steps of the row changed, the same
  // position may now hold a different step. A position past the new end is dropped, so an old 5 in
  // a row that now has 5 steps leaves the value set by the caller.
  if (old != nullptr && old->currentChild < static_cast<int>(children.size())) currentChild = old->currentChild;
}

int OoNode::PositionOf(const OoNode* child) const {
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i].get() == child) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- OoNodeTree

OoNodeTree::OoNodeTree() {
  // The listed names must be in the map first, because the composed names below read the Effects
  // and ANOVA entries from it. The results are such texts as "Subplot Effects" and "ANOVA (REML)".
  for (const KindEntry& entry : kKindTable)
    if (entry.name != nullptr) m_kindNames[entry.kind] = entry.name;
  const std::string effects = m_kindNames[kNodeEffects];
  const std::string anova = m_kindNames[kNodeAnova];
  m_kindNames[kNodeWholePlotEffects] = "Whole-plot " + effects;
  m_kindNames[kNodeSubplotEffects] = "Subplot " + effects;
  m_kindNames[kNodeAnovaReml] = anova + " (REML)";
  m_kindNames[kNodeAnovaMl] = anova + " (ML)";
  m_kindNames[kNodeAnovaEms] = anova + " (EMS)";
}

std::string OoNodeTree::GetKindName(int kind) const {
  // Looks up with find because operator[] would insert an entry and is not available in a const
  // method.
  const auto found = m_kindNames.find(kind);
  return found == m_kindNames.end() ? std::string() : found->second;
}

std::shared_ptr<OoNode> OoNodeTree::AddNode(OoNode& parent, int kind, int index, int imageNumber) const {
  return parent.AddChild(kind, GetKindName(kind), index, imageNumber);
}

void OoNodeTree::Clear() {
  m_current.reset();
  m_root.reset();
}

void OoNodeTree::Rebuild(OoDocument& document, bool keepSelection) {
  // These copies keep the old nodes alive past Clear; the restore steps below still read kinds,
  // indexes and child positions from them.
  const std::shared_ptr<OoNode> oldRoot = keepSelection ? m_root : nullptr;
  const std::shared_ptr<OoNode> oldCurrent = keepSelection ? m_current : nullptr;
  Clear();
  m_root = std::make_shared<OoNode>(kNodeNotes, GetKindName(kNodeNotes), -1, 0);
  m_current = m_root;

  const OoDesign& design = document.GetDesign();
  // A design without runs yields a tree of the root alone, which is already current at this point.
  if (design.GetRunCount() <= 0) return;

  // The rows of the design.
  int image = 1;
  // Visible nodes take image++ as they are created, so they must be created in depth-first order
  // for the image number to equal the row. Hidden steps get 0 and do not advance the counter. A
  // new visible row therefore has to be inserted at its display place, not appended later.
  const std::shared_ptr<OoNode> designNode = AddNode(*m_root, kNodeDesign, -1, image++);
  AddNode(*designNode, kNodeSummary, -1, image++);
  AddNode(*designNode, kNodeGraphColumns, -1, image++);
  // Decides both the evaluation rows here and the numerical and graphical rows under Optimization.
  const bool factorsVary = design.GetFactorCount(false) > 0;
  if (factorsVary) {
    const std::shared_ptr<OoNode> evaluation = AddNode(*designNode, kNodeEvaluation, -1, image++);
    for (int kind : {kNodeEvaluationModel, kNodeEvaluationResults, kNodeEvaluationGraphs})
      AddNode(*evaluation, kind, -1, 0)->hidden = true;
    // Position 0 is the default; the restore call overwrites it only when the old tree had a
    // matching node with a position that still fits.
    evaluation->currentChild = 0;
    evaluation->RestoreCurrentChild(oldRoot);
    if (design.HasConstraints()) AddNode(*designNode, kNodeConstraints, -1, image++);
  }

  // One row per analysis under Analysis.
  const std::shared_ptr<OoNode> analysisNode = AddNode(*m_root, kNodeAnalysis, -1, image++);
  const std::vector<std::shared_ptr<OoAnalysisData>>& analyses = document.GetAnalyses();
  for (std::size_t i = 0; i < analyses.size(); ++i) {
    const std::shared_ptr<OoAnalysisData>& analysis = analyses[i];
    // Skipped entries leave a gap in the indexes instead of shifting them: for a list of entry,
    // null, entry the rows get indexes 0 and 2. The index thus remains a valid position in the
    // analysis list.
    if (analysis == nullptr) continue;
    const OoResponse* response = design.GetResponseById(analysis->GetResponseId());
    const std::shared_ptr<OoNode> row = AddNode(*analysisNode, kNodeResponse, static_cast<int>(i), image++);
    ResponseSteps steps(*this, *row);
    // A response of the equation type gets no fitting steps, so Model Graphs is its single step,
    // at position 0.
    if (response->type != kResponseEquation) AddAnalysisSteps(steps, design, *analysis, *response);
    steps.Add(kNodeModelGraphs);
    row->currentChild = 0;
    row->RestoreCurrentChild(oldRoot);
  }

  // Optimization and post analysis.
  const std::shared_ptr<OoNode> optimization = AddNode(*m_root, kNodeOptimization, -1, image++);
  // Without varying factors the Optimization row stays in the tree but has no children.
  if (factorsVary) {
    const std::shared_ptr<OoNode> numerical = AddNode(*optimization, kNodeNumerical, -1, image++);
    for (int kind : {kNodeNumericalCriteria, kNodeNumericalSolutions, kNodeNumericalGraphs})
      AddNode(*numerical, kind, -1, 0)->hidden = true;
    const std::shared_ptr<OoNode> graphical = AddNode(*optimization, kNodeGraphical, -1, image++);
    for (int kind : {kNodeGraphicalCriteria, kNodeGraphicalGraphs}) AddNode(*graphical, kind, -1, 0)->hidden = true;
    for (const std::shared_ptr<OoNode>& stepped : {numerical, graphical}) {
      stepped->currentChild = 0;
      stepped->RestoreCurrentChild(oldRoot);
    }
  }
  // With varying factors, no constraints and one response, rows 0 to 9 are taken by now, so this
  // node gets 10 and its three children 11 to 13.
  const std::shared_ptr<OoNode> post = AddNode(*m_root, kNodePostAnalysis, -1, image++);
  for (int kind : {kNodePointPrediction, kNodeConfirmation, kNodeCoefficientsTable}) AddNode(*post, kind, -1, image++);

  // Must come after the nodes are built, since it locates them by searching the finished tree.
  UpdateTitles(document);

  if (oldCurrent != nullptr) {
    // Find does not test the root itself, so if the root was current, or the old node has no
    // counterpart, m_current stays at the new root.
    const std::shared_ptr<OoNode> found = m_root->Find(oldCurrent->kind, oldCurrent->index);
    if (found != nullptr) m_current = found;
  }
}

bool OoNodeTree::UpdateTitles(OoDocument& document) {
  if (m_root == nullptr) return false;
  bool changed = SetTitle(*m_root, "Notes for " + document.GetTitle());
  const OoDesign& design = document.GetDesign();
  if (const std::shared_ptr<OoNode> designNode = m_root->Find(kNodeDesign, -1))
    changed = SetTitle(*designNode, DesignTitle(GetKindName(kNodeDesign), design)) || changed;

  const std::shared_ptr<OoNode> analysisNode = m_root->Find(kNodeAnalysis, -1);
  // The tree of a design without runs has no Analysis node; only the root title could change then.
  if (analysisNode == nullptr) return changed;
  const std::vector<std::shared_ptr<OoAnalysisData>>& analyses = document.GetAnalyses();
  const std::unordered_map<int, std::shared_ptr<OoNode>> rows = NodesByIndex(*analysisNode, kNodeResponse);
  for (std::size_t i = 0; i < analyses.size(); ++i) {
    const auto row = rows.find(static_cast<int>(i));
    // An analysis whose row is not in the tree is passed over: titles are refreshed here, but rows
    // are added only by Rebuild.
    if (row == rows.end() || analyses[i] == nullptr) continue;
    const int id = analyses[i]->GetResponseId();
    const int position = design.GetResponseIndex(id);
    const OoResponse* response = id >= 0 && position >= 0 ? design.GetResponse(position) : design.GetResponseById(id);
    // The qualified name selects OoResponseInfo's own GetLabel, bypassing any override in a
    // derived class.
    std::string title = response->OoResponseInfo::GetLabel(position);
    // Same pair as the table entry of kNodeResponse. Starting from it on each pass resets the
    // icons when a response leaves one of the special states.
    int icon = 6274;
    int secondIcon = 6287;
    if (response->IsSimulated()) {
      title += " (Equation Only)";
      icon = kIconResponseEquationOnly;
      secondIcon = kIconResponseEquationOnly2;
    } else {
      const int state = document.GetAnalysisState(id);
      if (state == kAnalysisStateEmpty) {
        title += " (Empty)";
        icon = kIconResponseEmpty;
        secondIcon = kIconResponseEmpty2;
      } else if (state == kAnalysisStateFitted) {
        title += " (Analyzed)";
        icon = kIconResponseAnalyzed;
        secondIcon = kIconResponseAnalyzed2;
      }
    }
    // SetTitle stands on the left so that it runs even when changed is already true; swapped, the
    // short circuit would skip the remaining titles.
    changed = SetTitle(*row->second, title) || changed;
    // Icons are assigned on each pass and do not count towards the returned flag.
    row->second->icon = icon;
    row->second->secondIcon = secondIcon;
  }
  return changed;
}

bool OoNodeTree::HasNode(int kind, int index) const {
  return m_root != nullptr && m_root->Find(kind, index) != nullptr;
}

bool OoNodeTree::SelectNode(int kind, int index) {
  // The root needs its own case because Find looks only below the node it is called on.
  if (kind == kNodeNotes) {
    m_current = m_root;
  } else {
    m_current = m_root == nullptr ? nullptr : m_root->Find(kind, index);
    if (m_current == nullptr) return false;
  }
  // Recording the position in the parent is what lets a row reopen at the step shown last.
  if (m_current != nullptr && m_current->parent != nullptr)
    m_current->parent->currentChild = m_current->parent->PositionOf(m_current.get());
  return true;
}

bool OoNodeTree::SelectSibling(int position) {
  if (m_current == nullptr || m_current->parent == nullptr) return false;
  OoNode* parent = m_current->parent;
  // Positions count hidden siblings too, which is how a view moves between the hidden steps of a
  // row.
  std::shared_ptr<OoNode> sibling = parent->GetChild(position);
  if (sibling == nullptr) return false;
  m_current = std::move(sibling);
  parent->currentChild = position;
  return true;
}

void OoNodeTree::ResetChildSelection(int kind, int index) {
  if (m_root == nullptr) return;
  // Position 0 is the first step, for instance Transform for a response that is not of the
  // equation type.
  if (const std::shared_ptr<OoNode> node = m_root->Find(kind, index)) node->currentChild = 0;
}

int OoNodeTree::GetCurrentNodeId() const {
  // For the response row at index 2 the id is 24 * 10000 + 2 = 240002.
  return m_current == nullptr ? 0 : OoNodeId(m_current->kind, m_current->index).GetCode();
}

int OoNodeTree::GetCurrentRow() const {
  if (m_current == nullptr || m_current == m_root) return 0;
  const OoNode* node = m_current.get();
  // A hidden step has no row of its own, so the row of its parent is reported.
  if (node->hidden && node->parent != nullptr) node = node->parent;
  // RowOf counts from 0 below the root, and adding 1 makes room for the root at row 0. A node that
  // is not found gives -1 + 1 = 0.
  return m_root->RowOf(node) + 1;
}

int OoNodeTree::GetCurrentChildIndex() const {
  if (m_current == nullptr || m_current->parent == nullptr) return 0;
  // Returns the position the parent remembers, which the selection methods keep in step with
  // m_current.
  return m_current->parent->currentChild;
}

int OoNodeTree::GetSiblingCount() const {
  if (m_current == nullptr || m_current->parent == nullptr) return 0;
  // Includes the current node itself and hidden siblings, so valid SelectSibling positions run
  // from 0 to this count minus 1.
  return static_cast<int>(m_current->parent->children.size());
}

std::shared_ptr<OoNode> OoNodeTree::GetNodeAtRow(unsigned row) const {
  if (m_root == nullptr) return nullptr;
  if (row == 0) return m_root;
  // With n visible nodes below the root, rows 1 to n are valid. Checking before the cast also
  // ensures that the value fits an int.
  if (row > static_cast<unsigned>(m_root->CountVisibleDescendants())) return nullptr;
  // Row 1 becomes 0, the first visible child, because NodeAtRow does not count the root.
  int remaining = static_cast<int>(row) - 1;
  return NodeAtRow(*m_root, remaining);
}

int OoNodeTree::GetKindAtRow(unsigned row) const {
  const std::shared_ptr<OoNode> node = GetNodeAtRow(row);
  return node == nullptr ? -1 : node->kind;
}

int OoNodeTree::GetRowCount() const { return m_root == nullptr ? 0 : 1 + m_root->CountVisibleDescendants(); }

std::string GetDesignViewName(int kind, int viewType) {
  if (kind == kNodeDesign) {
    switch (viewType) {
      case 0:
        return "Layout";
      case 1:
        return "Worksheet";
      case 2:
        return "Column Info";
      default:
        break;
    }
  }
  return "Default";
}
