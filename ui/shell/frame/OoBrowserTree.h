#pragma once
// OoBrowserTree: the navigation tree, a grid tree over the document's node
// tree. Its rows are the node tree's visible nodes (the root first, depth
// first); row k draws entry k of the two image lists, which are refilled from
// the nodes' icon pairs at every rebuild. Selecting a row asks the document
// adapter to show that node; a right click on a response offers "&Clear
// Analysis". Its value (0, 0) is the selected row. Window thread only.
#include "ui/toolkit/grid/OoGridTree.h"

#include <string>

class CNodeView;
class OoPopupMenu;
class OoShellDocument;

inline constexpr int kBrowserTreeId = 101;
inline constexpr int kCmdClearAnalysis = 32810;
inline constexpr const char* kBrowserTreeTitle = "OoGridTree ";

class OoBrowserTree : public OoGridTree {
 public:
  // The document adapter must outlive the tree; the owner (may be null)
  // hears when the tree goes with its window.
  OoBrowserTree(wxWindow* parent, OoShellDocument& document, CNodeView* owner = nullptr);
  ~OoBrowserTree() override;
  void SetOwner(CNodeView* owner) { m_owner = owner; }

  // The rows of the node tree, the icons loaded again.
  void FillNodes(std::vector<OoTreeNode>& rows) override;
  // Sets the title and asks the document to show the row's node; false
  // keeps the cursor on the previous row.
  bool OnSelectionChanging(int row, int previousRow) override;
  // The menu of a response row not simulated from an equation.
  void OnNodeMenu(int row) override;
  // Column 0 one pixel wider than the client area.
  bool OnSize(const OoRect& clientRect) override;

  // Key (0, 0): the selected row; a row below 0 selects the last, one at or
  // past the count the first. Other keys are not the tree's.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
  bool HasKey(const OoPropertyKey& key) override;

  // "OoGridTree " + the title of the row's node, as the window's text.
  const std::string& GetTitle() const { return m_title; }

 protected:
  // Shows the menu at the pointer and answers the command chosen (0: none).
  virtual int TrackMenu(OoPopupMenu& menu);

 private:
  void SetTitleFromRow(int row);

  OoShellDocument& m_document;
  CNodeView* m_owner;
  std::string m_title;
  bool m_selecting = false;
};
