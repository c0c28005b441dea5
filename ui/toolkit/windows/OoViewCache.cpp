/*
 * Keeps the keys and the views in two parallel vectors, so that index i of both is one entry and
 * additions and removals touch both. Single removals go through EraseAt, which compares against
 * the remaining entries before it deletes a view; SetCurrent empties the vectors itself and works
 * from a list without duplicates. Lookups are linear and the oldest match wins.
 */
#include "ui/toolkit/windows/OoViewCache.h"

#include "ui/toolkit/windows/OoView.h"

#include <algorithm>

OoView* OoViewCache::Find(OoNodeId key) const {
  for (std::size_t i = 0; i < m_keys.size(); ++i)
    if (m_keys[i] == key && m_views[i] != nullptr && !m_views[i]->IsPopOut()) return m_views[i];
  return nullptr;
}

void OoViewCache::EraseAt(std::size_t i) {
  OoView* view = m_views[i];
  m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(i));
  m_views.erase(m_views.begin() + static_cast<std::ptrdiff_t>(i));
  // The entry is already out here, so a match means another key still holds the view.
  if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) OoView::DeleteView(view);
}

void OoViewCache::Put(OoNodeId key, OoView* view) {
  // Find passes over null and pop-out entries, so such an entry under the same key stays beside
  // the new one.
  if (OoView* cached = Find(key)) {
    if (cached == view) return;
    Remove(cached);
  }
  m_keys.push_back(key);
  m_views.push_back(view);
}

void OoViewCache::PutSameNode(OoView* oldView, OoView* newView) {
  const auto entry = std::find(m_views.begin(), m_views.end(), oldView);
  const OoNodeId key =
      entry == m_views.end() ? OoNodeId(-1) : m_keys[static_cast<std::size_t>(entry - m_views.begin())];
  if (newView == nullptr) return;
  m_keys.push_back(key);
  m_views.push_back(newView);
}

void OoViewCache::SetCurrent(OoView* view) {
  // The key has to be read before the vectors are cleared below.
  OoNodeId key(0);
  const auto entry = std::find(m_views.begin(), m_views.end(), view);
  if (view != nullptr && entry != m_views.end()) key = m_keys[static_cast<std::size_t>(entry - m_views.begin())];
  std::vector<OoView*> going;
  for (OoView* cached : m_views)
    if (cached != view && std::find(going.begin(), going.end(), cached) == going.end()) going.push_back(cached);
  m_keys.clear();
  m_views.clear();
  for (OoView* cached : going) OoView::DeleteView(cached);
  if (view != nullptr) {
    m_keys.push_back(key);
    m_views.push_back(view);
  }
}

void OoViewCache::Remove(OoView* view) {
  const auto entry = std::find(m_views.begin(), m_views.end(), view);
  if (entry == m_views.end()) return;
  EraseAt(static_cast<std::size_t>(entry - m_views.begin()));
}

bool OoViewCache::Discard(int kind) {
  bool any = false;
  // Runs backwards because EraseAt moves later entries down: with matches at 1 and 2, erasing 2
  // first leaves index 1 valid.
  for (std::size_t i = m_keys.size(); i-- > 0;)
    if (m_keys[i].GetKind() == kind) {
      EraseAt(i);
      any = true;
    }
  return any;
}

bool OoViewCache::DiscardResponseViews(int index, OoView* keep) {
  bool any = false;
  for (std::size_t i = m_keys.size(); i-- > 0;)
    if (m_keys[i].IsReportKind() && m_keys[i].GetIndex() == index && m_views[i] != keep) {
      EraseAt(i);
      any = true;
    }
  return any;
}
