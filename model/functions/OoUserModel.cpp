#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <unordered_set>

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '+' || c == ',' || c == '\t' || c == '\n'; }

// The pieces of a term-list text between separators; runs of separators count
// as one, so no piece is empty.
std::vector<std::string> SplitTermList(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t k = 0;
  while (k < text.size()) {
    while (k < text.size() && IsSeparator(text[k])) ++k;
    const std::size_t start = k;
    while (k < text.size() && !IsSeparator(text[k])) ++k;
    if (k > start) pieces.push_back(text.substr(start, k - start));
  }
  return pieces;
}

// Erases the terms for which remove(term) holds, keeping the order of the
// rest; returns the number erased.
template <class Predicate>
int EraseTerms(std::vector<OoModelTerm>& terms, Predicate remove) {
  return static_cast<int>(std::erase_if(terms, remove));
}

// A term of one monomial as operator< orders it: the intercept (a constant
// monomial) first, then by the monomial's degree, its largest exponent and
// its positions. The first two are worked out once, not at every comparison,
// and so are the positions where they can be packed (StableSort).
struct MonomialSortKey {
  const OoTerm* monomial;
  // The monomial's packed positions; not read when the list's are not packed.
  const std::uint64_t* positions;
  std::uint32_t index;
  short degree;
  short largest;
  bool intercept;
};

// The part of the order a key's class decides: the intercept, then the
// degree, then the largest exponent. Within a class the positions decide,
// and intercepts are all equal.
bool ClassPrecedes(const MonomialSortKey& a, const MonomialSortKey& b) {
  if (a.intercept || b.intercept) return a.intercept && !b.intercept;
  if (a.degree != b.degree) return a.degree < b.degree;
  return a.largest < b.largest;
}

bool SameClass(const MonomialSortKey& a, const MonomialSortKey& b) {
  return !ClassPrecedes(a, b) && !ClassPrecedes(b, a);
}

// Sorts [first, last) by class, stably. A model's terms fall into a few
// classes (a quadratic model's into three): the keys are dealt out to their
// classes' places in one pass. More classes than a handful are sorted.
void StableSortByClass(std::vector<MonomialSortKey>::iterator first, std::vector<MonomialSortKey>::iterator last) {
  constexpr std::size_t kMostClassesDealt = 32;
  std::vector<MonomialSortKey> classes;
  std::vector<std::uint32_t> classOf;
  classOf.reserve(static_cast<std::size_t>(last - first));
  for (auto it = first; it != last; ++it) {
    const auto found =
        std::find_if(classes.begin(), classes.end(), [&it](const MonomialSortKey& c) { return SameClass(c, *it); });
    if (found == classes.end() && classes.size() == kMostClassesDealt) {
      std::stable_sort(first, last, ClassPrecedes);
      return;
    }
    classOf.push_back(static_cast<std::uint32_t>(found - classes.begin()));
    if (found == classes.end()) classes.push_back(*it);
  }
  std::vector<std::size_t> order(classes.size());
  for (std::size_t c = 0; c < order.size(); ++c) order[c] = c;
  std::sort(order.begin(), order.end(),
            [&classes](std::size_t a, std::size_t b) { return ClassPrecedes(classes[a], classes[b]); });
  std::vector<std::size_t> place(classes.size() + 1, 0);
  for (std::uint32_t c : classOf) ++place[c + 1];
  std::vector<std::size_t> start(classes.size(), 0);
  std::size_t offset = 0;
  for (std::size_t c : order) {
    start[c] = offset;
    offset += place[c + 1];
  }
  std::vector<MonomialSortKey> dealt(static_cast<std::size_t>(last - first));
  std::size_t k = 0;
  for (auto it = first; it != last; ++it, ++k) dealt[start[classOf[k]]++] = *it;
  std::copy(dealt.begin(), dealt.end(), first);
}

bool PositionsPrecede(const MonomialSortKey& a, const MonomialSortKey& b) {
  return a.monomial->PrecedesByPositions(*b.monomial);
}

// Sorts [first, last) stably; false when it was in order already. Only what
// follows the ordered run at the front is sorted, and then merged with the
// run, the run's elements first among equals: the order a stable sort of the
// whole gives, at a fraction of its comparisons when a sorted list has had a
// few elements appended (a model merged with a few terms more).
template <typename It, typename Precedes>
bool SortAfterOrderedRun(It first, It last, Precedes precedes) {
  const It run = std::is_sorted_until(first, last, precedes);
  if (run == last) return false;
  std::stable_sort(run, last, precedes);
  std::inplace_merge(first, run, last, precedes);
  return true;
}

// Puts the terms in the order of their keys (one a term, in term order),
// unless the keys are in order already: by class, then within a class by
// positions, stably. What follows the ordered run at the front is sorted as
// SortAfterOrderedRun does, by class first and then each class by itself: a
// generated model's terms come degree by degree and each class in position
// order, so that its classes are found in order in one pass each instead of
// sorted by the whole key (a quadratic model of hundreds of factors holds
// tens of thousands of terms).
template <typename Positions>
void SortByKeys(std::vector<OoModelTerm>& terms, std::vector<MonomialSortKey>& keys, Positions positionsPrecede) {
  const auto precedes = [&positionsPrecede](const MonomialSortKey& a, const MonomialSortKey& b) {
    if (ClassPrecedes(a, b)) return true;
    if (ClassPrecedes(b, a)) return false;
    return !a.intercept && positionsPrecede(a, b);
  };
  const auto run = std::is_sorted_until(keys.begin(), keys.end(), precedes);
  if (run == keys.end()) return;
  StableSortByClass(run, keys.end());
  for (auto first = run; first != keys.end();) {
    const auto last = std::find_if(first + 1, keys.end(),
                                   [&first](const MonomialSortKey& key) { return ClassPrecedes(*first, key); });
    if (!first->intercept) SortAfterOrderedRun(first, last, positionsPrecede);
    first = last;
  }
  std::inplace_merge(keys.begin(), run, keys.end(), precedes);
  std::vector<OoModelTerm> sorted;
  sorted.reserve(terms.size());
  for (const MonomialSortKey& key : keys) sorted.push_back(std::move(terms[key.index]));
  terms = std::move(sorted);
}

// A list already in order is left as it is, which a stable sort would do too.
// A list of one-monomial terms (as generated models are) is sorted, and
// found in order, by keys made once per term, in the same order as
// operator< gives.
//
// The keys' positions are packed where they can be: numbers that compare in
// the order of OoTerm::PrecedesByPositions, `words` of them a monomial, four
// bits a position, sixteen positions a word, the first position highest; 15
// for an absent factor and 15 - e for the exponent e, so that a present
// factor comes before an absent one and a larger exponent before a smaller.
// They are, when every exponent of the list is 0 to 14, a key takes at most
// two words and the words take at most 32 MiB: a monomial holds its non-zero
// exponents only, so that a longer key costs more to make and to compare than
// the walk over those exponents (a quadratic model of 400 factors would fill
// 16 MiB of keys for terms of two exponents at most).
void StableSort(std::vector<OoModelTerm>& terms) {
  const bool single =
      std::all_of(terms.begin(), terms.end(), [](const OoModelTerm& t) { return t.GetMonomialCount() == 1; });
  if (!single || terms.size() > std::numeric_limits<std::uint32_t>::max()) {
    SortAfterOrderedRun(terms.begin(), terms.end(), std::less<>());
    return;
  }
  constexpr std::size_t kMostWords = std::size_t{1} << 22;
  std::size_t longest = 1;
  for (const OoModelTerm& term : terms)
    longest = std::max(longest, static_cast<std::size_t>(term.GetMonomials().begin()->GetExponentCount()));
  const std::size_t words = (longest + 15) / 16;
  constexpr std::size_t kMostWordsAKey = 2;
  bool packable = words <= kMostWordsAKey && words <= kMostWords / std::max<std::size_t>(terms.size(), 1);
  std::vector<std::uint64_t> packed(packable ? terms.size() * words : 0, ~std::uint64_t{0});

  // Degree, largest exponent and positions in one pass over the exponents,
  // as GetDegree (in 16 bits), GetMaxExponent (at least 0) and IsConstant
  // give them.
  std::vector<MonomialSortKey> keys;
  keys.reserve(terms.size());
  for (std::size_t t = 0; t < terms.size(); ++t) {
    const OoTerm& monomial = *terms[t].GetMonomials().begin();
    std::uint64_t* own = packable ? packed.data() + t * words : nullptr;
    short degree = 0;
    short largest = 0;
    bool constant = true;
    monomial.ForEachNonZeroExponent([&](std::size_t i, short e) {
      constant = false;
      degree = static_cast<short>(degree + e);
      largest = std::max(largest, e);
      if (!packable) return;
      if (e < 0 || e > 14) {
        packable = false;
        return;
      }
      const std::size_t shift = 4 * (15 - i % 16);
      std::uint64_t& word = own[i / 16];
      word = (word & ~(std::uint64_t{0xF} << shift)) | (static_cast<std::uint64_t>(15 - e) << shift);
    });
    keys.push_back({&monomial, own, static_cast<std::uint32_t>(t), constant ? short{0} : degree,
                    constant ? short{0} : largest, constant});
  }
  if (!packable) {
    SortByKeys(terms, keys, PositionsPrecede);
    return;
  }
  SortByKeys(terms, keys, [words](const MonomialSortKey& a, const MonomialSortKey& b) {
    for (std::size_t w = 0; w < words; ++w)
      if (a.positions[w] != b.positions[w]) return a.positions[w] < b.positions[w];
    return false;
  });
}

// A hash of the monomials' non-zero exponents with their positions, so that
// terms equal under operator== (which reads a missing exponent as zero) hash
// alike.
std::size_t MonomialsHash(const OoModelTerm& term) {
  std::size_t hash = term.GetMonomials().size();
  for (const OoTerm& monomial : term.GetMonomials()) {
    monomial.ForEachNonZeroExponent(
        [&hash](std::size_t i, short e) { hash = hash * 1000003u ^ (i << 16 | static_cast<unsigned short>(e)); });
    hash = hash * 1000003u ^ 0x9e37u;
  }
  return hash;
}

struct TermPointerHash {
  std::size_t operator()(const OoModelTerm* term) const { return MonomialsHash(*term); }
};

struct TermPointerEqual {
  bool operator()(const OoModelTerm* a, const OoModelTerm* b) const { return *a == *b; }
};

// A set of distinct terms (by operator==) held by pointer, for a count of
// insertions known beforehand: one table of at least twice that many slots,
// probed in turn from each term's scrambled hash, so that an insertion
// allocates nothing (a node-based set allocates a node a term).
class TermPointerSet {
 public:
  explicit TermPointerSet(std::size_t count) {
    while (kMinimumBits + m_bits < kHashBits && (std::size_t{1} << (kMinimumBits + m_bits)) < 2 * count) ++m_bits;
    m_bits += kMinimumBits;
    m_slots.assign(std::size_t{1} << m_bits, nullptr);
  }

  // Whether the term was new; a term equal to one held is not added.
  bool Insert(const OoModelTerm* term) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = Slot(*term);; i = (i + 1) & mask) {
      const OoModelTerm*& slot = m_slots[i];
      if (slot == nullptr) {
        slot = term;
        return true;
      }
      if (*slot == *term) return false;
    }
  }

 private:
  static constexpr int kMinimumBits = 4;
  static constexpr int kHashBits = 64;
  // Fibonacci hashing: the hash's high bits after a multiplication by 2^64
  // over the golden ratio, so that hashes alike in their low bits part.
  static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;

  std::size_t Slot(const OoModelTerm& term) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(MonomialsHash(term)) * kGoldenRatio) >>
                                    (kHashBits - m_bits));
  }

  int m_bits = 0;
  std::vector<const OoModelTerm*> m_slots;
};

// Appends to `to`, in the order of `list`, each term neither `present` nor
// `to` holds yet, once. `list` must not be `to` (callers pass another model's
// terms). A hash set keeps it linear: models of high order over many factors
// hold hundreds of terms.
// The terms of `list`, in its order, that neither `present` nor `to` holds,
// each once.
template <typename List>
auto MissingTerms(const std::vector<OoModelTerm>& present, const std::vector<OoModelTerm>& to, List& list) {
  TermPointerSet seen(present.size() + to.size() + list.size());
  for (const OoModelTerm& term : present) seen.Insert(&term);
  if (&present != &to)
    for (const OoModelTerm& term : to) seen.Insert(&term);
  std::vector<decltype(&list.front())> missing;
  for (auto& term : list)
    if (seen.Insert(&term)) missing.push_back(&term);
  return missing;
}

void AppendMissing(const std::vector<OoModelTerm>& present, std::vector<OoModelTerm>& to,
                   const std::vector<OoModelTerm>& list) {
  const auto added = MissingTerms(present, to, list);
  to.reserve(to.size() + added.size());
  for (const OoModelTerm* term : added) to.push_back(*term);
}

// Every index 0..n-1 once.
bool IsPermutation(const OoIndex& order) {
  std::vector<bool> seen(order.size(), false);
  for (int j : order) {
    if (j < 0 || static_cast<std::size_t>(j) >= order.size() || seen[static_cast<std::size_t>(j)]) return false;
    seen[static_cast<std::size_t>(j)] = true;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- construction

OoUserModel::OoUserModel(const std::string& text, bool sort) {
  const std::vector<std::string> pieces = SplitTermList(text);
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    std::string piece = pieces[k];
    if (piece.find('(') != std::string::npos && piece.find(')') == std::string::npos) {
      // A parenthesised sum written with blanks: join the following pieces
      // back with the plus signs the split took, up to the closing one. A
      // minus sign already separates its two sides, so no plus goes next to it.
      while (k + 1 < pieces.size()) {
        const std::string& next = pieces[++k];
        if (piece.back() != '-' && next.front() != '-') piece += '+';
        piece += next;
        if (next.find(')') != std::string::npos) break;
      }
    }
    OoModelTerm term;
    if (!term.Parse(piece)) continue;
    AddTerm(term);
  }
  if (sort) SortTerms();
}

// ---------------------------------------------------------------- adding, finding, removing

void OoUserModel::AddTerm(const OoModelTerm& term, bool sum) {
  const int k = IndexOf(term);
  if (k < 0) {
    terms.push_back(term);
  } else if (sum) {
    OoModelTerm& present = terms[static_cast<std::size_t>(k)];
    present.SetCoefficient(present.GetCoefficient() + term.GetCoefficient());
  }
}

void OoUserModel::AddTermsFrom(const OoUserModel& other) {
  if (&other == this) return;
  AppendMissing(terms, terms, other.terms);
}

void OoUserModel::AddTermsFrom(std::vector<OoModelTerm>&& list) {
  if (&list == &terms) return;
  const auto added = MissingTerms(terms, terms, list);
  terms.reserve(terms.size() + added.size());
  for (OoModelTerm* term : added) terms.push_back(std::move(*term));
}

void OoUserModel::AddMissingTerms(const std::vector<OoModelTerm>& list) {
  if (&list != &terms) AppendMissing(terms, terms, list);
  StableSort(terms);
}

void OoUserModel::ResetCoefficients() {
  for (OoModelTerm& term : terms) term.ResetCoefficient();
}

void OoUserModel::RemoveTermsWithFactor(int i) {
  EraseTerms(terms, [i](const OoModelTerm& term) { return term.UsesFactor(i); });
}

void OoUserModel::Clear() {
  squaresAdded = false;
  terms.clear();
}

// ---------------------------------------------------------------- queries

void OoUserModel::GetCoefficients(OoFloatArray& out) const {
  out.assign(terms.size(), 0.0);
  for (std::size_t k = 0; k < terms.size(); ++k) out[k] = terms[k].GetCoefficient();
}

std::string OoUserModel::GetTermText(int i, bool withCoefficient) const {
  return TermKindName(GetTerm(i), withCoefficient);
}

OoStringArray OoUserModel::GetTermTexts(bool withCoefficient) const {
  OoStringArray texts;
  texts.reserve(terms.size());
  for (const OoModelTerm& term : terms) texts.push_back(TermKindName(term, withCoefficient));
  return texts;
}

short OoUserModel::GetMaxExponentOf(int i) const {
  short largest = 0;
  for (const OoModelTerm& term : terms) largest = std::max(largest, term.GetMaxExponentOf(i));
  return largest;
}

int OoUserModel::GetMaxDegree(bool includeUserAdded) const {
  if (terms.empty()) return 0;
  int largest = -1;
  for (const OoModelTerm& term : terms) {
    if (!includeUserAdded && IsInCombinedModel(term)) continue;
    largest = std::max(largest, static_cast<int>(term.GetDegree()));
  }
  return largest;
}

int OoUserModel::GetMinDegree() const {
  if (terms.empty()) return 0;
  int smallest = 32767;
  for (const OoModelTerm& term : terms) smallest = std::min(smallest, static_cast<int>(term.GetMinDegree()));
  return smallest;
}

bool OoUserModel::HasInverseTerms() const {
  return std::any_of(terms.begin(), terms.end(), [](const OoModelTerm& t) { return t.HasInverseFactor(); });
}

bool OoUserModel::UsesFactor(int i) const {
  return std::any_of(terms.begin(), terms.end(), [i](const OoModelTerm& t) { return t.UsesFactor(i); });
}

bool OoUserModel::IntersectsCombinedModel() const {
  return std::any_of(terms.begin(), terms.end(), [](const OoModelTerm& t) { return IsInCombinedModel(t); });
}

int OoUserModel::IndexOf(const OoModelTerm& term) const {
  const auto found = std::find(terms.begin(), terms.end(), term);
  return found == terms.end() ? -1 : static_cast<int>(found - terms.begin());
}

// ---------------------------------------------------------------- edits

void OoUserModel::SetCoefficients(const IRealArray& values) {
  const std::size_t n = std::min(terms.size(), values.Size());
  for (std::size_t k = 0; k < n; ++k) terms[k].SetCoefficient(values.ValueAt(k));
}

void OoUserModel::RemoveTerm(const OoModelTerm& term) {
  const auto found = std::find(terms.begin(), terms.end(), term);
  if (found != terms.end()) terms.erase(found);
}

void OoUserModel::RemoveTerms(const OoUserModel& other) {
  const std::vector<OoModelTerm> list = other.terms;  // other may be this model
  for (auto k = list.rbegin(); k != list.rend(); ++k) RemoveTerm(*k);
}

void OoUserModel::Merge(const OoUserModel& other) {
  if (other.terms.empty()) return;
  if (&other != this) AppendMissing(terms, terms, other.terms);
  StableSort(terms);
}

void OoUserModel::InsertSorted(const OoModelTerm& term) {
  for (auto k = terms.begin(); k != terms.end(); ++k) {
    if (*k == term) {
      k->Add(term);
      return;
    }
    if (term < *k) {
      terms.insert(k, term);
      return;
    }
  }
  terms.push_back(term);
}

void OoUserModel::AddLikeTerm(const OoModelTerm& term, int factorCount) {
  for (OoModelTerm& present : terms) {
    if (present.IsLikeTerm(term, factorCount)) {
      present.Add(term);
      return;
    }
  }
  terms.push_back(term);
  StableSort(terms);
}

void OoUserModel::InsertFactor(int i) {
  for (OoModelTerm& term : terms) term.InsertFactor(i);
}

void OoUserModel::RemoveFactor(int i) {
  RemoveTermsWithFactor(i);
  for (OoModelTerm& term : terms) term.RemoveFactor(i);
}

void OoUserModel::RemoveFlaggedTerms() {
  EraseTerms(terms, [](const OoModelTerm& term) { return term.HasFlaggedMonomial(); });
}

int OoUserModel::RemoveAboveDegree(int d) {
  if (terms.empty() || d >= 99 || GetMaxDegree(true) <= d) return 0;
  return EraseTerms(terms, [d](const OoModelTerm& term) { return term.GetDegree() > d; });
}

int OoUserModel::TruncateToOrder(int order, bool keepUserAdded) {
  if (terms.empty()) return 0;
  if (GetMaxDegree(true) <= order && !squaresAdded) return 0;
  return EraseTerms(terms, [order, keepUserAdded](const OoModelTerm& term) {
    if (term.IsInOrder(order)) return false;
    return !(keepUserAdded && IsInCombinedModel(term));
  });
}

int OoUserModel::RemoveTermsOfOrder(int a) {
  const int order = std::abs(a) - 1;
  return EraseTerms(terms, [order](const OoModelTerm& term) { return term.IsInOrder(order); });
}

int OoUserModel::RemoveUserTermsOfOrder(int a) {
  const int order = std::abs(a) - 1;
  return EraseTerms(terms,
                    [order](const OoModelTerm& term) { return IsInCombinedModel(term) && term.IsInOrder(order); });
}

void OoUserModel::SortTerms() { StableSort(terms); }

void OoUserModel::SortByFactorOrder(const OoIndex& permutation) {
  if (!IsPermutation(permutation)) return;
  const OoIndex inverse = permutation.Inverse();
  for (OoModelTerm& term : terms) term.PermuteFactors(permutation);
  StableSort(terms);
  for (OoModelTerm& term : terms) term.PermuteFactors(inverse);
}

// ---------------------------------------------------------------- models from models

OoUserModel OoUserModel::TermsNotIn(const OoUserModel& other) const {
  OoUserModel missing;
  AppendMissing(terms, missing.terms, other.terms);
  missing.SortTerms();
  return missing;
}

std::vector<OoUserModel> OoUserModel::TermsNotInEach(const std::vector<const OoUserModel*>& others) const {
  using TermSet = std::unordered_set<const OoModelTerm*, TermPointerHash, TermPointerEqual>;
  std::vector<OoUserModel> result(others.size());
  // A model with no terms, or with this model's terms in this model's order
  // (a stored design model that is the generated one), lacks nothing, and
  // comparing is far cheaper than hashing: a generated model over hundreds
  // of factors holds tens of thousands of terms. This model's terms are
  // hashed only when some other model may hold a term they lack.
  const auto lacksNothing = [this](const OoUserModel* other) {
    return other == nullptr || other->terms.empty() || other->terms == terms;
  };
  std::vector<bool> covered(others.size());
  std::size_t asked = 0;
  for (std::size_t i = 0; i < others.size(); ++i) {
    covered[i] = lacksNothing(others[i]);
    if (!covered[i]) asked += others[i]->terms.size();
  }
  if (asked == 0) return result;
  // A few terms asked about (a response model of the mean alone beside a
  // generated model of tens of thousands) are looked for one by one: a
  // comparison stops at the first exponent that differs, where hashing this
  // model reads every exponent of every term.
  constexpr std::size_t kFewTermsAsked = 8;
  const bool few = asked <= kFewTermsAsked;
  TermSet own;
  if (!few) {
    own.reserve(terms.size());
    for (const OoModelTerm& term : terms) own.insert(&term);
  }
  const auto present = [&](const OoModelTerm& term) {
    return few ? std::find(terms.begin(), terms.end(), term) != terms.end() : own.find(&term) != own.end();
  };
  TermSet seen;
  for (std::size_t i = 0; i < others.size(); ++i) {
    if (covered[i]) continue;
    seen.clear();
    std::vector<OoModelTerm>& missing = result[i].terms;
    for (const OoModelTerm& term : others[i]->terms)
      if (!present(term) && seen.insert(&term).second) missing.push_back(term);
    result[i].SortTerms();
  }
  return result;
}

void OoUserModel::SubstituteFactor(const OoModelTerm& p, int i, OoUserModel& out, int factorCount) const {
  const std::vector<OoModelTerm> source = terms;  // out may be this model
  out.Clear();
  for (const OoModelTerm& term : source) {
    OoModelTerm substituted;
    term.SubstituteFactor(p, i, substituted);
    for (const OoModelTerm& part : substituted.SplitMonomials()) out.AddLikeTerm(part, factorCount);
  }
  out.SortTerms();
}

OoUserModel IntersectModels(const OoUserModel& a, const OoUserModel& b) {
  std::vector<OoModelTerm> sortedA = a.terms;
  std::vector<OoModelTerm> sortedB = b.terms;
  std::stable_sort(sortedA.begin(), sortedA.end());
  std::stable_sort(sortedB.begin(), sortedB.end());
  OoUserModel common;
  for (const OoModelTerm& term : sortedA)
    if (std::binary_search(sortedB.begin(), sortedB.end(), term)) common.terms.push_back(term);
  return common;
}
