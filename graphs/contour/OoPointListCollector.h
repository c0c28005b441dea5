#pragma once
// The collectors of traced contour segments.
//
// OoContourCollector takes the straight pieces a contour grid traces, cell by
// cell, one level at a time. OoPointListCollector joins them into chains of
// points per level: a segment that starts or ends where a chain starts or ends
// extends it (and may join two chains, or close a ring); FinishChains joins
// the chains whose ends still meet, and EmitPolylines hands the chains of
// more than three points to a contour as polylines. Points are compared
// exactly.
//
// Each level keeps its chains as doubly linked lists of node numbers in a
// pool of plain records (node 0 means none), so joining and reversing relink
// nodes without moving points.
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoZRArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One traced piece of a contour, logical units.
struct OoContourSegment {
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
};

class OoContourCollector {
 public:
  virtual ~OoContourCollector() = default;
  virtual void AddSegment(int level, const OoContourSegment& segment) = 0;
};

// What EmitPolylines fills: a contour line takes one polyline per chain.
class OoPolylineTarget {
 public:
  virtual ~OoPolylineTarget() = default;
  virtual void AddPolyline(const OoZRArray<OoPoint>& points) = 0;
};

class OoPointListCollector : public OoContourCollector {
 public:
  // One chain store per level.
  explicit OoPointListCollector(int levelCount);

  // Ignores a level outside 0 .. count - 1.
  void AddSegment(int level, const OoContourSegment& segment) override;
  // Joins, level by level, every two chains whose ends meet; the common point
  // then stands twice in a row.
  void FinishChains();
  // The chains of the level in use with more than three points, in chain
  // order, each from head to tail as one polyline.
  void EmitPolylines(int level, OoPolylineTarget& contour) const;

  int GetLevelCount() const { return static_cast<int>(m_stores.size()); }
  // The points of every chain of the level in use, in chain order, head to tail.
  std::vector<OoZRArray<OoPoint>> GetChains(int level) const;

 private:
  struct Chain {
    bool inUse = false;
    int pointCount = 0;
    int head = 0;
    int tail = 0;
  };
  struct Node {
    std::int32_t x = 0;
    std::int32_t y = 0;
    int previous = 0;
    int next = 0;
  };
  struct ChainStore {
    std::vector<Chain> chains;
    std::vector<Node> nodes;  // node 0 unused
    std::size_t nodeCapacity = 0;

    ChainStore();
    int NewNode(const OoPoint& p);
    std::size_t NewChain();
    OoPoint PointOf(int node) const { return {nodes[node].x, nodes[node].y}; }
    OoPoint Head(std::size_t c) const { return PointOf(chains[c].head); }
    OoPoint Tail(std::size_t c) const { return PointOf(chains[c].tail); }
    void Prepend(std::size_t c, const OoPoint& p);
    void Append(std::size_t c, const OoPoint& p);
    // Chain s after chain f; the same chain closes into a ring.
    void Join(std::size_t f, std::size_t s);
    void Reverse(std::size_t c);
    bool AddToChain(const OoPoint& a, const OoPoint& b);
    OoZRArray<OoPoint> PointsOf(std::size_t c) const;
  };

  std::vector<ChainStore> m_stores;
};
