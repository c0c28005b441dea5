#pragma once
// OoNodeId: the id of a node of the document's navigation tree, one int made
// of the node's kind (the view kind of the tree) and its index (the response or
// item number): code = kind * 10000 + index. An index below 1 is stored as 0,
// and an index must stay below 10000. The root and a missing node both have
// id 0.

class OoNodeId {
 public:
  static constexpr int kKindFactor = 10000;

  // The id 0 (root or no node).
  constexpr OoNodeId() = default;
  // From a node kind and an index; an index below 1 counts as 0.
  constexpr OoNodeId(int kind, int index) : code_(kind * kKindFactor + (index < 1 ? 0 : index)) {}
  // From a stored node code.
  explicit constexpr OoNodeId(int code) : code_(code) {}

  constexpr int GetCode() const { return code_; }
  // code / 10000, truncated toward zero.
  constexpr int GetKind() const { return code_ / kKindFactor; }
  // code % 10000 (same sign as the code).
  constexpr int GetIndex() const { return code_ % kKindFactor; }

  // Kinds whose views are exported as graphs: 4, 7, 8, 12, 15, 16, 21, 30, 38, 39.
  bool IsKindInSet() const;
  // Kinds that show an analysis report: 4..8, 22, 28, 38..42.
  bool IsReportKind() const;
  // Kinds covered by the range of commands from 10701 on: 8, 14, 20, 27, 31.
  bool IsCommandRangeKind() const;

  friend constexpr bool operator==(OoNodeId a, OoNodeId b) { return a.code_ == b.code_; }
  friend constexpr bool operator!=(OoNodeId a, OoNodeId b) { return a.code_ != b.code_; }

 private:
  int code_ = 0;
};
