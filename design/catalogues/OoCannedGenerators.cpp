/*
 * Searches the constant split-plot generator table and takes its generator texts apart. Load
 * copies one row into the object, while a scan stores the caller's filter in m_filter, walks the
 * rows up to the end row and collects from those that Matches accepts. The loaded row and the
 * filter are separate state, so a scan leaves the loaded row alone. SplitGeneratorAlternatives
 * needs no object and works on the text of a row.
 */
#include "design/catalogues/OoCannedGenerators.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kSentinelName = "INVALID";

const OoSplitPlotGeneratorEntry& SentinelEntry() { return kSplitPlotGenerators[kSplitPlotGeneratorCount - 1]; }

// A negative filter value is a wildcard, but 0 is a real value: a filter asking for 0 generators
// accepts just the rows without any.
bool FieldMatches(std::int32_t filterValue, std::int32_t rowValue) {
  return filterValue < 0 || filterValue == rowValue;
}

// Texts between separators, empty pieces kept.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // The piece after the last separator is added too, so "a|" gives "a" and an empty text, and an
  // empty input gives one empty piece.
  while (true) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

OoCannedGenerators::OoCannedGenerators() : m_entry(SentinelEntry()), m_filter(FilterTemplate()) {}

OoSplitPlotGeneratorEntry OoCannedGenerators::FilterTemplate() {
  // The values are positional and must follow the field order of the struct; the seven -1 run from
  // factors to subplotGenerators, the reserved field included.
  return OoSplitPlotGeneratorEntry{
      "", kCannedSplitPlotGenerators, kCannedSplitPlotSubtype, -1, -1, -1, -1, -1, -1, -1, 0, "", ""};
}

// Does not call Reset: of the base members name, family, subtype, factors and runs are set, and
// the matrix and block sizes stay as they were.
bool OoCannedGenerators::Load(const std::string& key) {
  for (const OoSplitPlotGeneratorEntry& row : kSplitPlotGenerators) {
    if (std::strcmp(row.name, kSentinelName) == 0) return false;
    if (key == row.name) {
      m_entry = row;
      name = row.name;
      family = row.family;
      subtype = row.subtype;
      factors = row.factors;
      runs = row.runs;
      return true;
    }
  }
  return false;
}

bool OoCannedGenerators::Matches(const OoSplitPlotGeneratorEntry& row) const {
  return FieldMatches(m_filter.family, row.family) && FieldMatches(m_filter.subtype, row.subtype) &&
         FieldMatches(m_filter.factors, row.factors) && FieldMatches(m_filter.runs, row.runs) &&
         FieldMatches(m_filter.wholePlotFactors, row.wholePlotFactors) &&
         FieldMatches(m_filter.subplotFactors, row.subplotFactors) &&
         FieldMatches(m_filter.wholePlotGenerators, row.wholePlotGenerators) &&
         FieldMatches(m_filter.subplotGenerators, row.subplotGenerators);
}

int OoCannedGenerators::ListDistinct(const OoSplitPlotGeneratorEntry& filter, Field field, std::vector<int>& out) {
  m_filter = filter;
  // With its own field open, a choice list offers every value the other settings allow and not
  // just the one already chosen.
  m_filter.*field = -1;
  out.clear();
  for (const OoSplitPlotGeneratorEntry& row : kSplitPlotGenerators) {
    if (std::strcmp(row.name, kSentinelName) == 0) break;
    // A value already listed is skipped before the filter is asked.
    if (std::find(out.begin(), out.end(), row.*field) != out.end()) continue;
    if (Matches(row)) out.push_back(row.*field);
  }
  return static_cast<int>(out.size());
}

int OoCannedGenerators::ListFactorCounts(const OoSplitPlotGeneratorEntry& filter, std::vector<int>& out) {
  return ListDistinct(filter, &OoSplitPlotGeneratorEntry::factors, out);
}

int OoCannedGenerators::ListRunCounts(const OoSplitPlotGeneratorEntry& filter, std::vector<int>& out) {
  return ListDistinct(filter, &OoSplitPlotGeneratorEntry::runs, out);
}

int OoCannedGenerators::ListWholePlotFactorCounts(const OoSplitPlotGeneratorEntry& filter, std::vector<int>& out) {
  return ListDistinct(filter, &OoSplitPlotGeneratorEntry::wholePlotFactors, out);
}

int OoCannedGenerators::ListDesignNames(const OoSplitPlotGeneratorEntry& filter, std::vector<std::string>& out) {
  m_filter = filter;
  out.clear();
  for (const OoSplitPlotGeneratorEntry& row : kSplitPlotGenerators) {
    if (std::strcmp(row.name, kSentinelName) == 0) break;
    if (Matches(row)) out.emplace_back(row.name);
  }
  return static_cast<int>(out.size());
}

int OoCannedGenerators::ListWholePlotGeneratorCounts(const OoSplitPlotGeneratorEntry& filter, std::vector<int>& out) {
  m_filter = filter;
  m_filter.wholePlotGenerators = -1;
  out.clear();
  for (const OoSplitPlotGeneratorEntry& row : kSplitPlotGenerators) {
    if (std::strcmp(row.name, kSentinelName) == 0) break;
    // Repeated counts are kept, unlike in ListDistinct, so that an entry's position still
    // identifies its row.
    if (Matches(row)) out.push_back(row.wholePlotGenerators);
  }
  return static_cast<int>(out.size());
}

std::vector<OoGeneratorAlternative> SplitGeneratorAlternatives(const std::string& text, int generatorCount) {
  std::vector<OoGeneratorAlternative> alternatives;
  for (const std::string& piece : SplitAt(text, '|')) {
    OoGeneratorAlternative alternative;
    const std::size_t semicolon = piece.find(';');
    // Without a semicolon the position is npos, and substr then takes the whole piece.
    std::string generatorList = piece.substr(0, semicolon);
    std::string extraList = semicolon == std::string::npos ? std::string() : piece.substr(semicolon + 1);
    // A list of extra words alone: the row has no generators.
    if (semicolon == std::string::npos && generatorList.rfind("1=", 0) == 0) {
      extraList = generatorList;
      generatorList.clear();
      // The plain design goes first: "1=ab" gives an empty alternative and then one with the group
      // word "ab".
      if (alternatives.empty()) alternatives.emplace_back();
    }
    if (!generatorList.empty()) {
      for (const std::string& item : SplitAt(generatorList, ',')) {
        // With a count of 1, "D=ab,E=ac" keeps "D=ab"; a count of 0 keeps no generators.
        if (static_cast<int>(alternative.generators.size()) >= generatorCount) break;
        alternative.generators.push_back(Trimmed(item));
      }
    }
    if (!extraList.empty()) {
      for (const std::string& item : SplitAt(extraList, ',')) {
        const std::size_t eq = item.find('=');
        // The part up to the equals sign is cut off; an item without one is kept whole.
        alternative.groupWords.push_back(Trimmed(eq == std::string::npos ? item : item.substr(eq + 1)));
      }
    }
    alternatives.push_back(alternative);
  }
  return alternatives;
}
