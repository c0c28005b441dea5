/*
 * Builds polylines from loose segments, with one independent store of chains per level. AddSegment
 * offers a segment to AddToChain in both directions and starts a new chain when neither fits.
 * FinishChains belongs after the last segment and before the readers, since it also matches two
 * heads or two tails, which needs a reversal. Chains refer to points by index into the node pool,
 * so the pool may reallocate, but no reference to a node may be held across NewNode.
 */
#include "graphs/contour/OoPointListCollector.h"

#include <utility>

namespace {

constexpr std::size_t kChainStep = 10;
constexpr std::size_t kNodeStep = 100;

}  // namespace

OoPointListCollector::ChainStore::ChainStore() : chains(kChainStep), nodes(1), nodeCapacity(kNodeStep) {
  nodes.reserve(nodeCapacity);
}

// Returns an index rather than a reference, because push_back may move the pool. Node 0 is already
// there, so the first call returns 1.
int OoPointListCollector::ChainStore::NewNode(const OoPoint& p) {
  // The pool grows by a step once its count reaches capacity - 1.
  if (nodes.size() >= nodeCapacity - 1) {
    nodeCapacity += kNodeStep;
    nodes.reserve(nodeCapacity);
  }
  nodes.push_back({p.x, p.y, 0, 0});
  return static_cast<int>(nodes.size() - 1);
}

// Hands out the first free slot, so chain order need not be the order of creation. The caller must
// set inUse, or the next call returns the same slot.
std::size_t OoPointListCollector::ChainStore::NewChain() {
  for (std::size_t c = 0; c < chains.size(); ++c)
    if (!chains[c].inUse) return c;
  const std::size_t first = chains.size();
  chains.resize(first + kChainStep);
  return first;
}

void OoPointListCollector::ChainStore::Prepend(std::size_t c, const OoPoint& p) {
  const int n = NewNode(p);
  Chain& chain = chains[c];
  nodes[n].next = chain.head;
  nodes[chain.head].previous = n;
  chain.head = n;
  ++chain.pointCount;
}

void OoPointListCollector::ChainStore::Append(std::size_t c, const OoPoint& p) {
  const int n = NewNode(p);
  Chain& chain = chains[c];
  nodes[n].previous = chain.tail;
  nodes[chain.tail].next = n;
  chain.tail = n;
  ++chain.pointCount;
}

void OoPointListCollector::ChainStore::Join(std::size_t f, std::size_t s) {
  if (f == s) {
    // The ring closes with a second node holding the head's point, not with a link back to the
    // head, so walks along next still end at 0.
    if (chains[f].head != chains[f].tail) Append(f, Head(f));
    return;
  }
  Chain& first = chains[f];
  Chain& second = chains[s];
  if (second.pointCount > 1) {
    nodes[first.tail].next = second.head;
    nodes[second.head].previous = first.tail;
    first.pointCount += second.pointCount;
    first.tail = second.tail;
  }
  // The nodes now belong to the first chain; clearing the record frees the slot for NewChain.
  second = Chain{};
}

void OoPointListCollector::ChainStore::Reverse(std::size_t c) {
  Chain& chain = chains[c];
  for (int n = chain.head; n != 0;) {
    Node& node = nodes[n];
    // Read before the swap, which overwrites it.
    const int next = node.next;
    std::swap(node.previous, node.next);
    n = next;
  }
  std::swap(chain.head, chain.tail);
}

bool OoPointListCollector::ChainStore::AddToChain(const OoPoint& a, const OoPoint& b) {
  const auto firstInUse = [&](auto matches) -> std::size_t {
    for (std::size_t k = 0; k < chains.size(); ++k)
      if (chains[k].inUse && matches(k)) return k;
    return chains.size();
  };
  for (std::size_t j = 0; j < chains.size(); ++j) {
    if (!chains[j].inUse) continue;
    if (a == Head(j)) {
      // Chain k ends at b and chain j starts at a, so the segment bridges them and adds no point.
      // When k is j itself, Join closes the ring.
      const std::size_t k = firstInUse([&](std::size_t c) { return Tail(c) == b; });
      if (k < chains.size())
        Join(k, j);
      else
        Prepend(j, b);
      return true;
    }
    if (a == Tail(j)) {
      const std::size_t k = firstInUse([&](std::size_t c) { return Head(c) == b; });
      if (k < chains.size())
        Join(j, k);
      else
        Append(j, b);
      return true;
    }
  }
  return false;
}

OoZRArray<OoPoint> OoPointListCollector::ChainStore::PointsOf(std::size_t c) const {
  OoZRArray<OoPoint> points;
  points.reserve(static_cast<std::size_t>(chains[c].pointCount));
  for (int n = chains[c].head; n != 0; n = nodes[n].next) points.push_back(PointOf(n));
  return points;
}

OoPointListCollector::OoPointListCollector(int levelCount)
    : m_stores(levelCount > 0 ? static_cast<std::size_t>(levelCount) : 0) {}

void OoPointListCollector::AddSegment(int level, const OoContourSegment& segment) {
  if (level < 0 || static_cast<std::size_t>(level) >= m_stores.size()) return;
  ChainStore& store = m_stores[static_cast<std::size_t>(level)];
  const OoPoint a{segment.x1, segment.y1};
  const OoPoint b{segment.x2, segment.y2};
  if (store.AddToChain(a, b) || store.AddToChain(b, a)) return;
  const std::size_t c = store.NewChain();
  Chain& chain = store.chains[c];
  chain.inUse = true;
  chain.head = store.NewNode(a);
  chain.tail = store.NewNode(b);
  store.nodes[chain.head].next = chain.tail;
  store.nodes[chain.tail].previous = chain.head;
  chain.pointCount = 2;
}

void OoPointListCollector::FinishChains() {
  for (ChainStore& store : m_stores) {
    const std::size_t n = store.chains.size();
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t l = 0; l < n; ++l) {
        if (k == l || !store.chains[k].inUse || !store.chains[l].inUse) continue;
        // Two heads meet: with l reversed, its tail lies at the common point and k can follow.
        // Chains (0,0),(5,0) and (0,0),(0,5) give (0,5),(0,0),(0,0),(5,0), four points.
        if (store.Head(l) == store.Head(k)) {
          store.Reverse(l);
          store.Join(l, k);
        } else if (store.Tail(l) == store.Tail(k)) {
          store.Reverse(l);
          store.Join(k, l);
        } else if (store.Head(l) == store.Tail(k)) {
          store.Join(k, l);
        } else if (store.Tail(l) == store.Head(k)) {
          store.Join(l, k);
        }
      }
  }
}

void OoPointListCollector::EmitPolylines(int level, OoPolylineTarget& contour) const {
  if (level < 0 || static_cast<std::size_t>(level) >= m_stores.size()) return;
  const ChainStore& store = m_stores[static_cast<std::size_t>(level)];
  // A triangle of three segments passes: two points from the first, one appended by the second,
  // and the repeated first point from closing the ring make four.
  for (std::size_t c = 0; c < store.chains.size(); ++c)
    if (store.chains[c].inUse && store.chains[c].pointCount > 3) contour.AddPolyline(store.PointsOf(c));
}

std::vector<OoZRArray<OoPoint>> OoPointListCollector::GetChains(int level) const {
  std::vector<OoZRArray<OoPoint>> out;
  if (level < 0 || static_cast<std::size_t>(level) >= m_stores.size()) return out;
  const ChainStore& store = m_stores[static_cast<std::size_t>(level)];
  for (std::size_t c = 0; c < store.chains.size(); ++c)
    if (store.chains[c].inUse) out.push_back(store.PointsOf(c));
  return out;
}
