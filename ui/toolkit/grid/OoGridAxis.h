#pragma once
// OoGridAxis: one direction of a grid (its columns or its rows). It lays its
// items into a pixel span from the first shown item on, knows which items are
// visible, how far it may scroll and how many items a page holds, and tells
// how the pixels moved when a cursor index scrolls. A frozen axis keeps its
// leading items in place and scrolls by hiding the items after them (the
// scrolled-out run), which take no pixels. A plain record, copied by value
// when a printout is made; every operation recomputes positions and limits
// before it returns. Out-of-range indices never fail: positions answer 0,
// sizes the last size, inserts and deletes false.
#include "ui/toolkit/grid/OoCellRange.h"
#include "ui/toolkit/grid/OoGridSizes.h"

#include <vector>

struct OoGridAxis {
  int count = 1;
  // First item shown after the frozen part; the scroll origin of an axis
  // that is not frozen.
  int first = 0;
  // 1: scrolling stops once the last item is fully in view; 0: any item may
  // become first.
  int limitToEnd = 1;
  int maxFirst = 0;
  // Last item at least partly, and wholly, inside the span.
  int lastVisible = 0;
  int lastFullyVisible = 0;
  // spanEnd is the first pixel past the span.
  int spanStart = 0;
  int spanEnd = 0;
  bool frozen = false;
  int frozenCount = -1;
  // Frozen mode: how many items after the frozen ones are out of view.
  int scrolledOut = 0;
  int maxScrolledOut = 1;
  int defaultSize = 100;
  // Bounds applied when sizes are set from a list.
  int minSize = 50;
  int maxSize = 600;
  int totalSize = 100;
  OoGridSizes sizes{1, 100};
  // First pixel of the items first .. lastVisible (item first + k at k).
  std::vector<int> positions{0};

  // The new-axis state with these values, every size the default; then
  // SetExtent when the span ends differ.
  void Init(int n, int defaultItemSize, int min, int max, int start, int end);
  // n items of the default size (the new default and minimum), maxSize kept.
  void Reset(int n, int defaultItemSize, int min, int start, int end);
  void SetCount(int n);
  // Stores one size unchecked (nothing outside the items).
  void SetSize(int index, int size);
  // Item i takes entry i, 80 where the list is shorter, kept inside
  // minSize .. maxSize.
  void SetSizes(const std::vector<int>& list);
  void GetSizes(std::vector<int>& list) const;
  // The default and minimum size; every item takes it.
  void SetDefaultSize(int size, int min);
  // n items of the default size before item at; false (nothing changed) when
  // at < 0, n <= 0 or at >= count, unless the axis is empty and at is 0, and
  // when the count would pass the largest int.
  bool Insert(int at, int n);
  // Removes n items from at; false when at or n is out of range. With
  // keepOne (the columns) one item always remains; otherwise every item may
  // go.
  bool Delete(int at, int n, bool keepOne);
  void SetFirst(int index);
  void SetScrollPos(int position);
  int GetScrollPos() const { return frozen ? scrolledOut : first; }
  int GetScrollRange() const { return frozen ? maxScrolledOut + 1 : maxFirst + 1; }
  void SetFrozen(bool on, int n);
  bool GetFrozen(int& n) const {
    n = frozenCount;
    return frozen;
  }
  // Stores the span; true when the scroll position had to be pulled back.
  bool SetExtent(int start, int end);

  // The size of item i (the last size past the items).
  int SizeOf(int index) const;
  // The first pixel of item i (0 outside the items). Exact for the shown
  // items; for the others it is where the item would lie.
  int Position(int index) const;
  // The last pixel item i covers (its position - 1 inside the scrolled-out
  // run); 0 outside the items.
  int PositionOf(int index) const;
  // The item under pixel x among the shown ones; a point on an item's first
  // pixel belongs to the item before it.
  int IndexAt(int x) const;
  bool IsScrolledOut(int index) const {
    return frozen && scrolledOut != 0 && index >= frozenCount && index < frozenCount + scrolledOut;
  }
  // The first item that scrolls: first, or the end of the scrolled-out run.
  int FirstScrolling() const { return frozen ? frozenCount + scrolledOut : first; }
  // The nearest index the cursor may stay on without scrolling.
  int ClampToVisible(int index) const;
  // Items one page moves forward (positive) and back (negative).
  int PageForwardCount() const;
  int PageBackCount() const;
  // Scrolls so that index is fully in view (first becomes it).
  void EnsureVisible(int index);
  // Moves index by delta items, scrolling as little as needed to show it;
  // record tells the pixels' move (left alone when nothing scrolled).
  void ScrollBy(int& index, int delta, OoAxisScroll& record);

  // Recomputes positions, totals (shrinking sizes that do not fit in 31
  // bits) and the scroll limit.
  void Update();

 private:
  void PlaceItems();
  void ComputeScrollLimit();
  // The pixels the items first to end - 1 take, scrolled-out ones taking none.
  long long ShownSize(int from, int end) const;
  long long PlacedEnd() const;
  bool IsShown(int index, int last) const { return index >= first && index <= last; }
};
