/*
 * Holds a choice list as two parallel arrays, where labels_[i] and ids_[i] describe the same
 * choice, so whatever adds, removes or reorders choices has to change both in step. The bulk
 * assignments empty the list and refill it through Add, while lookups scan from the front and
 * answer the first match. Reordering goes through one shared template that checks the order before
 * moving anything, so the label array and the id array either both move or both stay. The text
 * search of OoStringArray is here too and serves the label lookup.
 */
#include "foundation/values/OoChoiceList.h"

#include <utility>
#include <vector>

#include "foundation/text/StringUtils.h"

namespace {

const char* const kModified = "Modified";

// Order as a checked permutation of 0..n-1; false when it is not one.
bool ReadPermutation(const OoZRArray<int>& order, std::size_t n, std::vector<std::size_t>& ord,
                     std::vector<std::size_t>& inverse) {
  // The caller's order is copied into ord, so the exchanges can rewrite their own copy. inverse
  // starts out filled with n, an impossible position that means "not seen yet".
  if (n == 0 || order.size() != n) return false;
  ord.assign(n, 0);
  inverse.assign(n, n);
  for (std::size_t j = 0; j < n; ++j) {
    const int entry = order[j];
    // The last test catches duplicates: with order {0, 0, 1} the second 0 finds inverse[0] already
    // set to 0 instead of 3, and the order is refused.
    if (entry < 0 || static_cast<std::size_t>(entry) >= n || inverse[static_cast<std::size_t>(entry)] != n)
      return false;
    ord[j] = static_cast<std::size_t>(entry);
    inverse[ord[j]] = j;
  }
  return true;
}

// Afterwards position j holds what was at order[j]. Each exchange puts one
// position right; the order entry that wanted the displaced element is pointed
// at its new place.
template <class T>
void Permute(T* first, T* last, const OoZRArray<int>& order) {
  // Example with {a, b, c} and order {2, 0, 1}: j = 0 swaps positions 0 and 2, giving {c, b, a}.
  // Position 1 was waiting for a, which now lies at 2, so ord[1] becomes 2. Then j = 1 swaps
  // positions 1 and 2, giving {c, a, b}.
  if (first == last) return;
  const std::size_t n = static_cast<std::size_t>(last - first);
  std::vector<std::size_t> ord;
  std::vector<std::size_t> inverse;
  if (!ReadPermutation(order, n, ord, inverse)) return;
  // Stops before the last position: once the other n - 1 elements are in place, the last one is
  // too.
  for (std::size_t j = 0; j + 1 < n; ++j) {
    const std::size_t source = ord[j];
    if (source == j) continue;
    using std::swap;
    swap(first[j], first[source]);
    // inverse[j] names the position that still wants the element just moved out of j. Without
    // redirecting it to source, a later exchange would fetch the wrong element.
    const std::size_t waiting = inverse[j];
    ord[waiting] = source;
    inverse[source] = waiting;
    ord[j] = j;
    inverse[j] = j;
  }
}

}  // namespace

void PermuteInPlace(int* first, int* last, const OoZRArray<int>& order) { Permute(first, last, order); }

void PermuteStringsInPlace(std::string* first, std::string* last, const OoZRArray<int>& order) {
  Permute(first, last, order);
}

// The string search of the choice lists: exact, or both sides upper-cased by
// the global locale.
int OoStringArray::Find(const std::string& text, bool exact) const {
  if (exact) {
    for (std::size_t i = 0; i < size(); ++i)
      if ((*this)[i] == text) return static_cast<int>(i);
    return -1;
  }
  // Upper-cased once before the loop; each entry is converted again on each search.
  const std::string wanted = ToUpper(text);
  for (std::size_t i = 0; i < size(); ++i)
    if (ToUpper((*this)[i]) == wanted) return static_cast<int>(i);
  return -1;
}

bool OoStringArray::Contains(const std::string& text, bool exact) const { return Find(text, exact) >= 0; }

OoChoiceList::OoChoiceList(const std::map<int, std::string>& choices) {
  for (const auto& [id, label] : choices) Add(label, id);
}

OoChoiceList::OoChoiceList(const OoStringArray& labels, const OoZRArray<int>& ids) { Assign(labels, ids); }

int OoChoiceList::Add(const std::string& label, int id) {
  labels_.push_back(label);
  ids_.push_back(id);
  return Count() - 1;
}

int OoChoiceList::Add(int id, const std::string& label) { return Add(label, id); }

void OoChoiceList::Assign(const OoStringArray& labels, const OoZRArray<int>& ids) {
  const std::size_t n = labels.size();
  labels_ = labels;
  ids_.assign(n, 0);
  // Ids beyond the given array stay 0 rather than reading past its end.
  for (std::size_t i = 0; i < n && i < ids.size(); ++i) ids_[i] = ids[i];
}

void OoChoiceList::AssignArrays(const char* const* labels, const int* ids, int n) {
  Clear();
  // A null label becomes the empty text, since a std::string must not be built from a null
  // pointer. With n of 0 or less the list is left empty.
  for (int i = 0; i < n; ++i) Add(labels[i] ? std::string(labels[i]) : std::string(), ids[i]);
}

void OoChoiceList::AssignArrays(const std::string* labels, const int* ids, int n) {
  Clear();
  for (int i = 0; i < n; ++i) Add(labels[i], ids[i]);
}

void OoChoiceList::AssignTexts(const char* const* labels, int n) {
  Clear();
  for (int i = 0; i < n; ++i) Add(labels[i] ? std::string(labels[i]) : std::string(), i);
}

void OoChoiceList::AssignTexts(const std::string* labels, int n) {
  Clear();
  for (int i = 0; i < n; ++i) Add(labels[i], i);
}

std::string OoChoiceList::LabelForId(int id) const {
  const int index = IndexOfId(id);
  if (index >= 0) return labels_[static_cast<std::size_t>(index)];
  // With ids 10, 20 and 30, the absent id 2 reads as empty and the absent id 3 as "Modified". An
  // absent negative id is also below the count and reads as empty.
  if (id < Count()) return std::string();
  return kModified;
}

std::string OoChoiceList::LabelAt(int index) const {
  if (index < 0 || index >= Count()) return kModified;
  return labels_[static_cast<std::size_t>(index)];
}

int OoChoiceList::IndexOfId(int id) const {
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) return static_cast<int>(i);
  return -1;
}

int OoChoiceList::IdForLabel(const std::string& label, bool exact) const {
  const int index = labels_.Find(label, exact);
  if (index < 0) return kNoChoiceId;
  return ids_[static_cast<std::size_t>(index)];
}

void OoChoiceList::SetLabel(int index, const std::string& label) {
  labels_.At(static_cast<std::size_t>(index)) = label;
}

void OoChoiceList::SetAt(int index, const std::string& label, int id) {
  labels_.At(static_cast<std::size_t>(index)) = label;
  ids_.At(static_cast<std::size_t>(index)) = id;
}

void OoChoiceList::RemoveAt(int index) {
  // The check comes before the casts, which would turn a negative index into a huge position.
  if (index < 0 || index >= Count()) return;
  labels_.Erase(static_cast<std::size_t>(index), 1);
  ids_.Erase(static_cast<std::size_t>(index), 1);
}

bool OoChoiceList::RemoveId(int id) {
  const int index = IndexOfId(id);
  if (index < 0) return false;
  RemoveAt(index);
  return true;
}

void OoChoiceList::RemoveIdsAbove(int value) {
  // Runs from the back because each removal shifts the later entries down; a forward walk would
  // skip the entry that moves into the gap.
  for (int i = Count() - 1; i >= 0; --i)
    if (ids_[static_cast<std::size_t>(i)] > value) RemoveAt(i);
}

void OoChoiceList::Resize(int n) {
  // A negative n counts as 0 and empties the list.
  const std::size_t size = static_cast<std::size_t>(std::max(n, 0));
  labels_.resize(size);
  ids_.resize(size, 0);
}

void OoChoiceList::Clear() {
  labels_.clear();
  ids_.clear();
}

void OoChoiceList::Permute(const OoZRArray<int>& order) {
  // Both arrays have the same length here and get the same order, so an order that is no
  // permutation is refused for both and the pairs stay matched.
  if (labels_.empty() || order.size() != labels_.size() || ids_.size() != labels_.size()) return;
  PermuteStringsInPlace(labels_.data(), labels_.data() + labels_.size(), order);
  PermuteInPlace(ids_.data(), ids_.data() + ids_.size(), order);
}
