/*
 * Turns one constant catalogue row into an object with parsed block sizes and, for a numeric row,
 * a parsed matrix. Load clears the object, finds the row, parses its texts and only then fills the
 * members. GetValue reads the parsed numbers when there are any and otherwise decodes the symbol
 * text, so both kinds of row look alike to the caller.
 */
#include "design/catalogues/OoCannedDesign.h"

#include "design/catalogues/CannedDesignTable.h"
#include "foundation/values/MissingValues.h"

#include <charconv>
#include <stdexcept>

OoFloatArray ParseCatalogueNumbers(const std::string& text) {
  OoFloatArray out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of(", \t", start);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    // Two separators in a row enclose an empty item, which is skipped: "1, 2" gives two numbers,
    // not three.
    if (stop > start) {
      const char* first = text.data() + start;
      const char* last = text.data() + stop;
      if (std::string_view(first, stop - start) == "NaN") {
        out.push_back(kMissingValue);
      } else {
        // std::from_chars does not accept a leading plus sign, so it is stepped over.
        if (*first == '+') ++first;
        double x = 0.0;
        if (std::from_chars(first, last, x).ec != std::errc()) x = 0.0;
        out.push_back(x);
      }
    }
    start = stop + 1;
  }
  return out;
}

void OoCannedDesign::Reset() {
  name.clear();
  family = -1;
  subtype = -1;
  factors = 0;
  runs = 0;
  blockSizeText.clear();
  modelCode = 0;
  centrePointsPerBlock = 0;
  lastBlockCount = 0;
  symbolic = 0;
  matrix.clear();
  values.reset();
  blockSizes.clear();
}

bool OoCannedDesign::Load(const std::string& key) {
  Reset();
  const OoCannedDesignEntry* entry = FindCannedDesignEntry(key);
  if (entry == nullptr) return false;
  // Parse first, so that a throwing parse leaves the object empty.
  std::unique_ptr<OoFloatArray> parsed;
  if (entry->symbolic == 0) parsed = std::make_unique<OoFloatArray>(ParseCatalogueNumbers(entry->matrix));
  OoFloatArray sizes = ParseCatalogueNumbers(entry->blockSizes);
  // Sizes "8,0" with 3 factors become 8 and 6, two axial runs for each factor.
  if (entry->family == kCannedCentralComposite && !sizes.empty()) sizes.back() += 2.0 * entry->factors;

  name = entry->name;
  family = entry->family;
  subtype = entry->subtype;
  factors = entry->factors;
  runs = entry->runs;
  blockSizeText = entry->blockSizes;
  modelCode = entry->modelCode;
  centrePointsPerBlock = entry->centrePointsPerBlock;
  lastBlockCount = entry->lastBlockCount;
  symbolic = entry->symbolic;
  matrix = entry->matrix;
  values = std::move(parsed);
  blockSizes = std::move(sizes);
  return true;
}

double OoCannedDesign::GetValue(int f, int r) const {
  // Widened before multiplying, so that large arguments do not overflow int. Factor 2 of run 3
  // with 4 factors is cell 2 + 3 x 4 = 14. The range check sees this number alone, so the caller
  // keeps f below factors.
  const long long index = static_cast<long long>(f) + static_cast<long long>(r) * factors;
  if (values) {
    if (index < 0 || index >= static_cast<long long>(values->size()))
      throw std::out_of_range("canned design value index out of range");
    return (*values)[static_cast<std::size_t>(index)];
  }
  if (family == -1) return 0.0;
  if (index < 0 || index >= static_cast<long long>(matrix.size()))
    throw std::out_of_range("canned design value index out of range");
  switch (matrix[static_cast<std::size_t>(index)]) {
    case '+':
      return 1.0;
    case '-':
      return -1.0;
    case 'H':
      return 0.5;
    case 'h':
      return -0.5;
    case 'T':
      return 0.3333;
    case 't':
      return -0.3333;
    default:
      return 0.0;
  }
}

int OoCannedDesign::GetModelOrder() const {
  if (modelCode >= 1 && modelCode <= 3) return modelCode;
  if (family == kCannedMinimumRun && subtype == kCannedMinimumRunResV) return 2;
  return 0;
}
