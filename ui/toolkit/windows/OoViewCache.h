#pragma once
// The views made for the nodes of the document's navigation tree, by node
// id, so that going back to a node shows its view again. The cache owns its
// views: every view one of its operations takes out is deleted through
// OoView::DeleteView (a view held by two entries only once).
#include "factors/vocabulary/OoNodeId.h"

#include <vector>

class OoView;

class OoViewCache {
 public:
  OoViewCache() = default;
  OoViewCache(const OoViewCache&) = delete;
  OoViewCache& operator=(const OoViewCache&) = delete;

  // The first view under key that exists and is not a pop-out copy.
  OoView* Find(OoNodeId key) const;
  // Replaces the view cached under key (nothing when it is this view).
  void Put(OoNodeId key, OoView* view);
  // Adds the new view under the old view's key (-1 when not cached); the old
  // entry stays.
  void PutSameNode(OoView* oldView, OoView* newView);
  // Deletes every other view; the given one (when not null) stays as the only
  // entry, under its key or 0.
  void SetCurrent(OoView* view);
  // Takes out the first entry holding view and deletes the view.
  void Remove(OoView* view);
  // Deletes the views of one node kind; true when there was any.
  bool Discard(int kind);
  // Deletes the views of one response's nodes except keep; true when any.
  bool DiscardResponseViews(int index, OoView* keep);

  std::size_t Count() const { return m_views.size(); }
  OoNodeId GetKey(std::size_t i) const { return m_keys[i]; }
  OoView* GetView(std::size_t i) const { return m_views[i]; }

 private:
  // Takes out entry i and deletes its view unless another entry holds it.
  void EraseAt(std::size_t i);

  std::vector<OoNodeId> m_keys;
  std::vector<OoView*> m_views;
};
