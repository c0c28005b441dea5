#pragma once
// The list of choices behind every drop-down list and enumerated preference: a
// label for each choice and, in parallel, the int id that the program stores
// instead of the label. An id without a label reads as "Modified" (a model order
// edited by hand), unless it is below the number of labels.
#include <algorithm>
#include <map>
#include <string>

#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

// Id answered by IdForLabel when no label matches.
inline constexpr int kNoChoiceId = -2147483647;

class OoChoiceList {
 public:
  OoChoiceList() = default;
  OoChoiceList(const OoChoiceList&) = default;
  OoChoiceList& operator=(const OoChoiceList&) = default;
  OoChoiceList(OoChoiceList&&) noexcept = default;
  OoChoiceList& operator=(OoChoiceList&&) noexcept = default;
  // One choice per entry in ascending key order: id = key, label = value.
  explicit OoChoiceList(const std::map<int, std::string>& choices);
  // As Assign.
  OoChoiceList(const OoStringArray& labels, const OoZRArray<int>& ids);

  // Appends the pair and answers its index.
  int Add(const std::string& label, int id);
  int Add(int id, const std::string& label);
  // One choice per label (the ordering flag comes along), ids[i] for labels[i];
  // ids missing at the end read as 0.
  void Assign(const OoStringArray& labels, const OoZRArray<int>& ids);
  // n choices with those labels and ids.
  void AssignArrays(const char* const* labels, const int* ids, int n);
  void AssignArrays(const std::string* labels, const int* ids, int n);
  // n choices with those labels and the ids 0 to n - 1.
  void AssignTexts(const char* const* labels, int n);
  void AssignTexts(const std::string* labels, int n);

  // The label of the first choice with this id; when there is none, the empty
  // text for an id below the number of labels, else "Modified".
  std::string LabelForId(int id) const;
  // labels[index], or "Modified" when index is not a valid position.
  std::string LabelAt(int index) const;
  int IdAt(int index) const { return ids_[static_cast<std::size_t>(index)]; }
  const OoSortableArray<int>& Ids() const { return ids_; }
  const OoStringArray& Labels() const { return labels_; }
  int Count() const { return static_cast<int>(labels_.size()); }
  bool IsEmpty() const { return labels_.empty(); }
  // Index of the first choice with this id, -1 when absent.
  int IndexOfId(int id) const;
  bool HasId(int id) const { return IndexOfId(id) >= 0; }
  // Id of the first choice whose label matches (OoStringArray::Find);
  // kNoChoiceId when none does.
  int IdForLabel(const std::string& label, bool exact) const;

  // The ordering flag of the labels.
  bool GetLengthFirst() const { return labels_.lengthFirst; }
  void SetLengthFirst(bool lengthFirst) { labels_.lengthFirst = lengthFirst; }

  void SetLabel(int index, const std::string& label);
  void SetAt(int index, const std::string& label, int id);
  // Removes the choice at index; nothing for an index outside the list.
  void RemoveAt(int index);
  // Removes the first choice with this id; false when there is none.
  bool RemoveId(int id);
  // Removes every choice whose id is greater than value.
  void RemoveIdsAbove(int value);
  // New labels empty, new ids 0.
  void Resize(int n);
  // Room for n choices, so that adding them one by one moves nothing.
  void Reserve(int n) {
    labels_.reserve(static_cast<std::size_t>(std::max(n, 0)));
    ids_.reserve(static_cast<std::size_t>(std::max(n, 0)));
  }
  void Clear();
  // Position j afterwards holds the choice that was at order[j]; an order of
  // the wrong length changes nothing.
  void Permute(const OoZRArray<int>& order);

  bool operator==(const OoChoiceList& other) const {
    return labels_ == other.labels_ && labels_.lengthFirst == other.labels_.lengthFirst && ids_ == other.ids_;
  }

 private:
  OoStringArray labels_;
  OoSortableArray<int> ids_;
};

// Reorders [first, last) in place so that position j holds the element that was
// at order[j]. Nothing happens for an empty range or one whose length differs
// from the order's, or when order is not a permutation of 0..n-1.
void PermuteInPlace(int* first, int* last, const OoZRArray<int>& order);
void PermuteStringsInPlace(std::string* first, std::string* last, const OoZRArray<int>& order);
