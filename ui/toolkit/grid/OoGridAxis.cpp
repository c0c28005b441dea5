/*
 * Lays the items of an axis into a pixel span and answers scrolling, paging and hit-test questions
 * from that layout. Operations that change sizes, count, span or scroll state edit the fields and
 * then call Update, which places the items, totals the sizes and derives the scroll limit; the
 * queries read those results. Scrolling has two forms on this one path: an unfrozen axis moves
 * first, while a frozen one leaves first at 0 and hides a run of items behind its leading ones.
 * Pixel sums run in long long and are narrowed only when stored or returned.
 */
#include "ui/toolkit/grid/OoGridAxis.h"

#include <algorithm>
#include <climits>

namespace {

// A size list shorter than the axis gives the remaining items this size.
constexpr int kListFillSize = 80;

// Pixels stay one short of the int limits, so that a last pixel + 1 (or a
// first pixel - 1) is still an int.
int ToPixel(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN + 1LL, INT_MAX - 1LL)); }

int ToTotal(long long value) { return static_cast<int>(std::min<long long>(value, INT_MAX)); }

}  // namespace

void OoGridAxis::Init(int n, int defaultItemSize, int min, int max, int start, int end) {
  *this = OoGridAxis{};
  count = std::max(n, 0);
  maxScrolledOut = count;
  defaultSize = defaultItemSize;
  minSize = min;
  maxSize = max;
  sizes.Reset(count, defaultSize);
  Update();
  if (start != end) SetExtent(start, end);
}

// Unlike Init this keeps the scroll and frozen state; a first that no longer lies inside the new
// count falls back to 0 in PlaceItems.
void OoGridAxis::Reset(int n, int defaultItemSize, int min, int start, int end) {
  count = std::max(n, 0);
  defaultSize = defaultItemSize;
  minSize = min;
  sizes.Reset(count, defaultSize);
  Update();
  if (start != end) SetExtent(start, end);
}

void OoGridAxis::SetCount(int n) {
  count = std::max(n, 0);
  sizes.Reset(count, defaultSize);
  Update();
}

void OoGridAxis::SetSize(int index, int size) {
  if (index < 0 || index >= count) return;
  sizes.Set(index, size);
  Update();
}

void OoGridAxis::SetSizes(const std::vector<int>& list) {
  for (int i = 0; i < count; ++i) {
    const int wanted = i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : kListFillSize;
    // The maximum is applied last, so it wins should minSize ever exceed maxSize.
    sizes.Set(i, std::min(std::max(wanted, minSize), maxSize));
  }
  Update();
}

void OoGridAxis::GetSizes(std::vector<int>& list) const { list = sizes.ToVector(); }

void OoGridAxis::SetDefaultSize(int size, int min) {
  defaultSize = size;
  minSize = min;
  sizes.Reset(count, defaultSize);
  Update();
}

bool OoGridAxis::Insert(int at, int n) {
  if (at < 0 || n <= 0) return false;
  if (at >= count && !(count == 0 && at == 0)) return false;
  // The count must stay an int.
  if (n > INT_MAX - count) return false;
  sizes.Insert(at, n, defaultSize);
  count += n;
  Update();
  return true;
}

bool OoGridAxis::Delete(int at, int n, bool keepOne) {
  if (at < 0 || at >= count || n < 1 || at + n > count) return false;
  if (keepOne && n >= count) return false;
  sizes.Delete(at, n);
  count -= n;
  Update();
  return true;
}

void OoGridAxis::SetFirst(int index) {
  first = std::clamp(index, 0, std::max(maxFirst, 0));
  Update();
}

// Only the frozen branch applies the scroll limit here. An unfrozen position is stored as given,
// and PlaceItems turns one outside the items into 0.
void OoGridAxis::SetScrollPos(int position) {
  if (frozen) {
    scrolledOut = std::max(std::min(position, maxScrolledOut), 0);
  } else {
    first = position;
  }
  Update();
}

void OoGridAxis::SetFrozen(bool on, int n) {
  frozenCount = n;
  scrolledOut = 0;
  frozen = on;
  // The frozen items always come first.
  if (frozen) first = 0;
  Update();
}

bool OoGridAxis::SetExtent(int start, int end) {
  spanStart = start;
  spanEnd = end;
  // The limits depend on the span, so they are recomputed before the scroll position is compared
  // with them; pulling the position back then needs a second pass to place the items again.
  Update();
  const int limit = frozen ? maxScrolledOut : maxFirst;
  if (GetScrollPos() <= limit) return false;
  if (frozen) {
    scrolledOut = limit;
  } else {
    first = limit;
  }
  Update();
  return true;
}

void OoGridAxis::Update() {
  PlaceItems();
  const long long sum = sizes.Sum();
  totalSize = ToTotal(sum);
  if (sum >= INT_MAX && count > 0) {
    // Sizes that add up past an int are cut to an equal share. With 100,000,000 items of 100 the
    // share is 21, the total 2,100,000,000 and the minimum 19. The items must be placed again
    // because their positions came from the old sizes.
    const int shrunk = std::max(INT_MAX / count, 2);
    totalSize = ToTotal(static_cast<long long>(count) * shrunk);
    if (defaultSize > shrunk) {
      defaultSize = shrunk;
      minSize = std::max(shrunk - 2, 1);
      sizes.Reset(count, shrunk);
      PlaceItems();
    }
  }
  ComputeScrollLimit();
}

// Scrolled-out items still get an entry in positions, so that item first + k stays at k, but they
// do not advance the pixel. With a span of 0 to 100 and sizes of 40 the entries are 0, 40 and 80;
// the third item ends at 120, so lastVisible is 2 and lastFullyVisible 1. A first item larger than
// the span leaves lastFullyVisible one below first, unless first is 0.
void OoGridAxis::PlaceItems() {
  if (first < 0 || first >= count) first = 0;
  positions.clear();
  long long pixel = spanStart;
  int index = first;
  bool endsInside = true;
  while (pixel < spanEnd && index < count) {
    positions.push_back(ToPixel(pixel));
    if (!IsScrolledOut(index)) pixel += sizes.Get(index);
    endsInside = pixel <= spanEnd;
    ++index;
  }
  lastVisible = std::max(index - 1, 0);
  lastFullyVisible = std::max(endsInside ? index - 1 : index - 2, 0);
}

void OoGridAxis::ComputeScrollLimit() {
  const long long span = static_cast<long long>(spanEnd) - spanStart;
  if (frozen) {
    maxFirst = 0;
    const int frozenEnd = std::clamp(frozenCount, 0, count);
    long long room = span - sizes.SumRange(0, frozenEnd);
    if (room <= 0) {
      maxScrolledOut = 0;
      return;
    }
    int index = count - 1;
    while (index >= frozenCount && room > 0) {
      room -= sizes.Get(index);
      --index;
    }
    if (index < frozenCount && room >= 0) {
      maxScrolledOut = 0;
    } else {
      // The walk stops one item before the one that overshot, hence the + 2. One frozen item, ten
      // items of 20 and a span of 90 leave room for 70; items 9 to 6 overshoot, index ends at 5
      // and the limit is 6, so item 7 is the first to scroll.
      maxScrolledOut = std::max(index - frozenCount + 2, 0);
    }
    return;
  }
  if (limitToEnd == 0) {
    maxFirst = std::max(count - 1, 0);
    return;
  }
  maxFirst = 0;
  long long room = span;
  for (int index = count - 1; index >= 0; --index) {
    room -= sizes.Get(index);
    if (room <= 0) {
      // An item that fits exactly may be first; one that overshoots gives way to the next. The cap
      // keeps a last item larger than the span reachable. If the loop runs out, everything fits
      // and maxFirst stays 0.
      maxFirst = room == 0 ? index : std::min(index + 1, count - 1);
      return;
    }
  }
}

int OoGridAxis::SizeOf(int index) const {
  if (count == 0) return defaultSize;
  if (index >= count) return sizes.Get(count - 1);
  if (index < 0) return sizes.Get(0);
  return sizes.Get(index);
}

long long OoGridAxis::ShownSize(int from, int end) const {
  if (end <= from) return 0;
  long long sum = sizes.SumRange(from, end);
  if (frozen && scrolledOut != 0) {
    const int runStart = std::max(from, frozenCount);
    const int runEnd = std::min(end, frozenCount + scrolledOut);
    sum -= sizes.SumRange(runStart, runEnd);
  }
  return sum;
}

long long OoGridAxis::PlacedEnd() const {
  if (positions.empty()) return spanStart;
  const int last = first + static_cast<int>(positions.size()) - 1;
  return static_cast<long long>(positions.back()) + (IsScrolledOut(last) ? 0 : sizes.Get(last));
}

// Items outside the placed ones are extrapolated from the nearest placed edge. With sizes of 40, a
// span of 0 to 100 and first at 2, item 0 lies at -80 and item 6 at 160.
int OoGridAxis::Position(int index) const {
  if (index < 0 || index >= count) return 0;
  const int placed = static_cast<int>(positions.size());
  if (index >= first && index < first + placed) return positions[static_cast<std::size_t>(index - first)];
  if (index < first) {
    const long long start = positions.empty() ? spanStart : positions.front();
    return ToPixel(start - ShownSize(index, first));
  }
  return ToPixel(PlacedEnd() + ShownSize(first + placed, index));
}

int OoGridAxis::PositionOf(int index) const {
  if (index < 0 || index >= count) return 0;
  const long long start = Position(index);
  if (IsScrolledOut(index)) return ToPixel(start - 1);
  return ToPixel(start + sizes.Get(index) - 1);
}

int OoGridAxis::IndexAt(int x) const {
  if (count == 0) return 0;
  // Scrolled-out items share their pixel with the first item after the run, so the search goes
  // backwards to meet the shown item before the hidden ones.
  for (int index = lastVisible; index >= first; --index) {
    if (Position(index) < x) return index;
  }
  return first;
}

int OoGridAxis::ClampToVisible(int index) const {
  index = std::min(std::max(index, first), lastFullyVisible);
  if (IsScrolledOut(index)) {
    const int runEnd = frozenCount + scrolledOut;
    // Inside the hidden run the index goes to one of its two neighbours, split at half of runEnd.
    // With 2 frozen and 6 hidden items, 3 goes to 1 and 5 goes to 8.
    index = index < (runEnd + 1) / 2 ? std::max(frozenCount - 1, 0) : std::min(runEnd, count - 1);
  }
  return index;
}

namespace {

// The page rule: n items were counted until room ran out (or the items did);
// s is the size of the last one counted and overshoot how far it went past
// the span.
int PageOf(int counted, long long room, int lastSize) {
  // At least one item is counted when there is one, so an item larger than the span cannot stop
  // paging. For a span of 100, items of 27 count 4 and overshoot by 8, giving 3; items of 30
  // overshoot by 20, more than half an item, giving 2.
  if (room > 0 || counted <= 1) return counted;
  const int fewer = counted - 1;
  if (fewer > 1 && -room > lastSize / 2) return fewer - 1;
  return fewer;
}

}  // namespace

int OoGridAxis::PageForwardCount() const {
  long long room = static_cast<long long>(spanEnd) - spanStart;
  int counted = 0;
  int lastSize = 0;
  if (frozen) {
    room -= sizes.SumRange(0, std::clamp(frozenCount, 0, count));
    for (int index = std::max(frozenCount + scrolledOut, 0); index < count && room > 0; ++index) {
      lastSize = sizes.Get(index);
      room -= lastSize;
      ++counted;
    }
  } else {
    // Counting starts at the first item not wholly in view, so the page is measured on the items
    // about to appear; PageBackCount does the same with those before first.
    for (int index = lastFullyVisible + 1; index < count && room > 0; ++index) {
      lastSize = sizes.Get(index);
      room -= lastSize;
      ++counted;
    }
  }
  return PageOf(counted, room, lastSize);
}

int OoGridAxis::PageBackCount() const {
  long long room = static_cast<long long>(spanEnd) - spanStart;
  int counted = 0;
  int lastSize = 0;
  if (frozen) {
    room -= sizes.SumRange(0, std::clamp(frozenCount, 0, count));
    for (int index = std::min(frozenCount + scrolledOut, count) - 1; index >= std::max(frozenCount, 0) && room > 0;
         --index) {
      lastSize = sizes.Get(index);
      room -= lastSize;
      ++counted;
    }
  } else {
    for (int index = first - 1; index >= 0 && room > 0; --index) {
      lastSize = sizes.Get(index);
      room -= lastSize;
      ++counted;
    }
  }
  return -PageOf(counted, room, lastSize);
}

void OoGridAxis::EnsureVisible(int index) {
  if (index >= first && index <= lastFullyVisible) return;
  first = std::clamp(index, 0, std::max(maxFirst, 0));
  Update();
}

void OoGridAxis::ScrollBy(int& index, int delta, OoAxisScroll& record) {
  if (delta == 0 || count == 0) return;
  const int target = std::clamp(index + delta, 0, count - 1);
  delta = target - index;
  if (delta == 0) return;
  // The cursor counts as shown even when partly cut off, but the target must be wholly in view.
  // Hidden items of the run also lie between first and lastVisible, which is why they are tested
  // separately.
  const bool indexShown = IsShown(index, lastVisible);
  const bool targetShown = IsShown(target, lastFullyVisible);
  const bool touchesRun = IsScrolledOut(index) || IsScrolledOut(target);
  if ((indexShown == targetShown && !touchesRun) || (targetShown && !IsScrolledOut(target))) {
    index = target;
    return;
  }
  const int scrolling = FirstScrolling();
  const int scrollingPixel = Position(scrolling);
  if (delta < 0) {
    if (index < scrolling) {
      index = target;
      return;
    }
    // Measured before the scroll state changes, and without frozen items, since those do not move.
    // Going from first 5 to target 3 with sizes of 20 uncovers 40 pixels, and the record gets a
    // shift of +40; if no old pixels would remain in the span, it asks for a repaint.
    const long long uncovered = sizes.SumRange(std::max(target, frozen ? frozenCount : 0), scrolling);
    index = target;
    const int oldFirst = first;
    const int oldScrolledOut = scrolledOut;
    if (target < first) first = target;
    if (frozen && target < frozenCount + scrolledOut) scrolledOut = std::max(target - frozenCount, 0);
    const bool firstChanged = first != oldFirst;
    const bool runChanged = scrolledOut != oldScrolledOut;
    if (firstChanged || runChanged) Update();
    if (firstChanged && (scrolledOut != 0 || runChanged)) {
      record = {OoAxisScroll::ModeRepaint, spanStart, spanEnd, 0};
    } else if (uncovered < static_cast<long long>(spanEnd) - scrollingPixel + 1) {
      record = {OoAxisScroll::ModeShift, scrollingPixel, spanEnd, static_cast<int>(uncovered)};
    } else {
      record = {OoAxisScroll::ModeRepaint, scrollingPixel, spanEnd, 0};
    }
    return;
  }
  long long needed = 0;
  if (target >= lastVisible) {
    // The pixels by which the target's end lies past the span. With sizes of 40, a span of 0 to
    // 100 and first at 0, target 3 needs 20 + 40 = 60; dropping two items frees 80, so first
    // becomes 2 and the shift is -80.
    needed =
        static_cast<long long>(PositionOf(lastVisible)) + 1 - spanEnd + sizes.SumRange(lastVisible + 1, target + 1);
  }
  long long dropped = 0;
  int next = scrolling;
  // The target itself is never dropped. If it is larger than the room, the loop ends on it with
  // too little freed, it becomes the first scrolling item and the area is repainted.
  while (next < target && dropped < needed) {
    dropped += sizes.Get(next);
    ++next;
  }
  if (frozen) {
    scrolledOut = next - frozenCount;
  } else {
    first = next;
  }
  Update();
  if (dropped < needed) {
    record = {OoAxisScroll::ModeRepaint, scrollingPixel, spanEnd, 0};
  } else {
    record = {OoAxisScroll::ModeShift, scrollingPixel, spanEnd,
              -static_cast<int>(std::min<long long>(dropped, INT_MAX))};
  }
  index = target;
}
