/*
 * Shows the document's node tree as grid rows and turns cursor moves into node selections. A row
 * number is the position GetNodeAtRow counts by, and filling, titles, selection and the menu all
 * rely on it, so the rows must be filled again when the visible nodes change. Control can run in a
 * circle: a cursor move selects a node in the document, which may move the cursor through
 * SetValue; m_selecting marks that inner move so it does not select again.
 */
#include "ui/shell/frame/OoBrowserTree.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/toolkit/windows/PaneWindows.h"
#include "ui/toolkit/grid/OoController.h"

namespace {

// The tree exposes a single property, the current row, under the key whose id and tag are both 0.
bool IsRowKey(const OoPropertyKey& key) { return key.id == 0 && key.tag == 0; }

int DepthOf(const OoNode& node) {
  int depth = 0;
  // Counts the parents above the node: the root is at depth 0, its children at 1.
  for (const OoNode* up = node.parent; up != nullptr; up = up->parent) ++depth;
  return depth;
}

}  // namespace

OoBrowserTree::OoBrowserTree(wxWindow* parent, OoShellDocument& document, CNodeView* owner)
    : OoGridTree(parent, kBrowserTreeId), m_document(document), m_owner(owner) {}

OoBrowserTree::~OoBrowserTree() {
  if (m_owner != nullptr) m_owner->ForgetTree();
}

void OoBrowserTree::FillNodes(std::vector<OoTreeNode>& rows) {
  std::vector<int> normalIds;
  std::vector<int> selectedIds;
  const OoNodeTree& tree = GetDocument().GetNodeTree();
  const std::shared_ptr<OoNode>& root = tree.GetRoot();
  // The root takes a row of its own, hence the one added: five visible descendants make six rows.
  // Without a root there are none.
  const int count = root != nullptr ? root->CountVisibleDescendants() + 1 : 0;
  rows.assign(static_cast<std::size_t>(count), OoTreeNode{});
  for (int i = 0; i < count; ++i) {
    const std::shared_ptr<OoNode> node = tree.GetNodeAtRow(static_cast<unsigned>(i));
    if (node == nullptr) continue;
    // Both lists grow together, so equal positions hold the two icons of one node.
    normalIds.push_back(node->icon);
    selectedIds.push_back(node->secondIcon);
    OoTreeNode& row = rows[static_cast<std::size_t>(i)];
    row.kind = OoTreeNode::kPlain;
    row.depth = DepthOf(*node);
    row.icon = i;
    row.text = node->title;
  }
  LoadIconResources(normalIds, selectedIds);
}

void OoBrowserTree::SetTitleFromRow(int row) {
  const std::shared_ptr<OoNode> node = GetDocument().GetNodeTree().GetNodeAtRow(static_cast<unsigned>(row));
  m_title = std::string(kBrowserTreeTitle) + (node != nullptr ? node->title : std::string());
  SetWindowText(m_title);
}

bool OoBrowserTree::OnSelectionChanging(int row, int /*previousRow*/) {
  SetTitleFromRow(row);
  // The document's own selection moves the cursor through SetValue again:
  // that move asks nothing more.
  if (m_selecting) return true;
  m_selecting = true;
  // The document's answer is passed back, so a node it does not show refuses the cursor move.
  const bool shown = m_document.SelectNodeByRow(row);
  m_selecting = false;
  return shown;
}

void OoBrowserTree::OnNodeMenu(int row) {
  OoDocument& document = GetDocument();
  const std::shared_ptr<OoNode> node = document.GetNodeTree().GetNodeAtRow(static_cast<unsigned>(row));
  if (node == nullptr || node->kind != kNodeResponse) return;
  if (node->index < 0 || node->index >= document.GetAnalysisCount()) return;
  const std::shared_ptr<OoAnalysisData>& analysis = document.GetAnalysis(node->index);
  if (analysis == nullptr) return;
  const OoResponse* response = document.GetDesign().FindResponseById(analysis->GetResponseId());
  // A simulated response gets no menu, nor does one the design no longer finds by its id.
  if (response == nullptr || response->IsSimulated()) return;
  OoPopupMenu menu(std::vector<std::string>{"&Clear Analysis"}, std::vector<int>{kCmdClearAnalysis});
  if (TrackMenu(menu) == kCmdClearAnalysis) ClearAnalysis(row, true);
}

int OoBrowserTree::TrackMenu(OoPopupMenu& menu) { return menu.Track(GetPointerScreenPosition(), GetPeer()); }

bool OoBrowserTree::OnSize(const OoRect& clientRect) {
  const bool done = OoGridTree::OnSize(clientRect);
  // The single column is stretched over the client width, counting the right edge as inside: 0 to
  // 299 gives 300.
  Controller().SetDefaultColumnWidth(clientRect.right - clientRect.left + 1);
  InvalidateRect(clientRect);
  return done;
}

bool OoBrowserTree::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (!IsRowKey(key)) return false;
  const int count = static_cast<int>(GetNodes().size());
  int row = value.ToInt();
  // Rows wrap around at both ends: with 8 rows, -1 goes to row 7 and 8 goes to row 0.
  if (row < 0) row = count - 1;
  if (row >= count) row = 0;
  SetTitleFromRow(row);
  // While a selection is under way, the qualified name calls OoController's own move directly,
  // bypassing any override; otherwise the usual move runs.
  if (m_selecting) return Controller().OoController::MoveCursorTo({0, row});
  return Controller().MoveCursorTo({0, row});
}

bool OoBrowserTree::GetValue(const OoPropertyKey& key, OoValue& value) {
  if (!IsRowKey(key)) return false;
  // Reads the row from the controller's cursor, so no second copy of the position has to be kept
  // in step.
  value = OoValue(static_cast<std::int32_t>(Controller().GetCurrentCell().row));
  return true;
}

bool OoBrowserTree::HasKey(const OoPropertyKey& key) { return IsRowKey(key); }
