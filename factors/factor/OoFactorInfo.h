#pragma once
// OoFactorInfo: the definition of one factor of a study: its kind, range,
// transformation, categoric levels and contrast matrix, number format, the
// mixture scales of a component, its split-plot change class and the two
// flags that hold it constant. OoFactor (OoFactor.h) adds the run values.
//
// Kinds (EFactorType): 0 categoric, 1 numeric, 2 component of the first
// mixture group, 3 component of the second. Categoric subtypes: -1 nominal,
// 1 and 2 ordinal, -99 discrete numeric (a numeric factor restricted to listed
// levels, normally kind 1), 0 unset; the contrast rules treat every subtype
// below 1 as nominal. Below, "categoric" means kind 0 with a subtype other
// than -99.
//
// Contrast matrix layout. The matrix has one entry per (level, contrast). In
// the OoMatrix it is stored with ONE OoMatrix COLUMN PER LEVEL (so a level's
// contrast row is contiguous) and one OoMatrix row per contrast:
//   element (level l, contrast c)  = contrasts->Get(l, c)
//   number of levels               = contrasts->GetColumnCount()
//   number of contrasts            = contrasts->GetRowCount()
// The contrasts-by-levels form (in which users type a matrix and design files
// carry one) is its transpose. A nominal factor of n levels has n - 1
// contrasts; a single-level factor has the 1 x 1 matrix [1]. The pointer is
// never null; other kinds hold an empty matrix.
//
// Codings and scales: see FactorCodings.h. Run values are stored in the
// factor's default coding (coded for kinds 0 and 1, the component's pseudo
// coding for kinds 2 and 3) on the transformed scale.
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoDataInfo.h"
#include "factors/filters/OoFilter.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoRef.h"
#include "foundation/values/OoStringArray.h"
#include "numerics/OoMatrix.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Categoric subtypes.
inline constexpr std::int32_t kSubtypeUnset = 0;
inline constexpr std::int32_t kSubtypeNominal = -1;
inline constexpr std::int32_t kSubtypeOrdinal = 1;
inline constexpr std::int32_t kSubtypeOrdinal2 = 2;
inline constexpr std::int32_t kSubtypeDiscrete = -99;

class OoFactorInfo : public OoDataInfo {
 public:
  // Numeric, -1 .. +1, two levels, General format, an empty contrast matrix,
  // L-pseudo, nothing held constant.
  OoFactorInfo();
  // Deep copy (Assign): the copy gets a contrast matrix of its own.
  OoFactorInfo(const OoFactorInfo& other);
  OoFactorInfo& operator=(const OoFactorInfo& other);
  ~OoFactorInfo() override;

  // Copies every part of other (nothing when other is this); contrasts become
  // a new matrix holding a copy of other's, never the same one.
  void Assign(const OoFactorInfo& other);

  // Run values equal (within 3e-12) to from[j] become to[j]; nothing here,
  // OoFactor overrides it.
  virtual void RemapRunValues(const OoFloatArray& from, const OoFloatArray& to);

  // ---------------------------------------------------------------- kind queries
  // The kind; with discreteAsNumeric, a kind 0 or 1 factor of subtype -99 answers 1.
  int GetType(bool discreteAsNumeric = false) const;
  // Kind 0 with a subtype other than -99.
  bool IsCategoric() const { return kind == kFactorCategoric && subtype != kSubtypeDiscrete; }
  // Subtype -99.
  bool IsDiscrete() const { return subtype == kSubtypeDiscrete; }
  // Kind 2 or 3.
  bool IsMixture() const { return IsMixtureType(kind); }
  // ignored or heldConstant.
  bool IsHeldConstant() const { return ignored || heldConstant; }
  int GetLevelCount() const { return levelCount; }
  // Number of model-matrix columns of the factor's main effect: 0 when held
  // constant (unless includeHeld); kind 0: 1 for a discrete or two-level
  // factor, else the contrast count (a 1 x 1 matrix counts 0); other kinds: 1
  // from three levels up, else levelCount - 1 (never below 0).
  int GetDegreesOfFreedom(bool includeHeld = false) const;
  // Number of contrasts (columns of the levels-by-contrasts matrix).
  int GetContrastCount() const { return static_cast<int>(contrasts->GetRowCount()); }

  // ---------------------------------------------------------------- range and kind
  // Kind, General format, low and high; levels and level values cleared; a
  // contrast matrix with levels replaced by a new empty one; two levels;
  // heldConstant when low and high are nearly equal (relative sqrt(3e-12),
  // standard floor).
  void SetRange(double lowValue, double highValue, int kindValue);
  // Kind 1, low and high, contrasts emptied as above, two levels, not held
  // constant; levels and format are left alone.
  void SetNumericRange(double lowValue, double highValue);
  // Kind 0, low and high 0.
  void ClearRange();
  // A subtype -99 factor gets kind 1.
  void NormalizeDiscreteKind();
  void SetMixtureScales(double total, double lPseudo, double uPseudo);

  // ---------------------------------------------------------------- formats
  void SetFormat(const OoFormat& value) { format = value; }
  // Not coded: the factor's format. Coded: "0" for kind 0, the math
  // preference CodedFormat for every other kind.
  OoFormat GetNumberFormat(bool coded) const;

  // ---------------------------------------------------------------- codings
  // Coded for kinds 0 and 1; L_Pseudo or U_Pseudo by lPseudo for components.
  int GetDefaultCoding() const;
  // ConvertUnits(x, default coding, actual).
  double DefaultToActual(double x) const;
  // The map y = scale * x + offset from one coding to another. A categoric
  // factor (kind 0, subtype not -99) has the identity for every pair; so has
  // every pair the table does not list (a coding to itself, Coded to or from
  // a pseudo or real coding, L_Pseudo to or from U_Pseudo, codes outside
  // 0..4). Divisions by a zero range or zero mixture scales are not guarded.
  void GetCodingScaleOffset(int from, int to, double& scale, double& offset) const;
  OoCodingMap GetCodingMap(int from, int to) const;
  // x converted from one coding to another, results within 3e-12 of 0, -1 or
  // +1 snapped to them. A missing x stays missing; a result that is not
  // finite (zero range or unset mixture scales) is the missing value.
  double ConvertUnits(double x, int from, int to) const;
  // x converted between scales (0 transformed, 1 original) and codings.
  // Throws std::runtime_error "OoFactorInfo::Change, not a legal start
  // combo." for coded units on the original scale as the start (tested
  // first) and "OoFactorInfo::Change, not a legal end combo." for them as the
  // end. A scale code other than 0 and 1 gives the missing value.
  double Change(double x, int fromScale, int toScale, int fromCoding, int toCoding) const;
  // The coding to use for this factor when asked for one: 0 stays 0; for a
  // process factor the pseudo and real codings become Coded; for a component
  // Coded becomes its pseudo coding.
  int LegalCoding(int coding) const;
  // Coded bounds: a component's pseudo bounds (below 1e-8 taken as 0); for a
  // categoric factor 0 and its contrast count (a 1 x 1 matrix gives 0);
  // -1 and +1 for every other factor.
  double GetCodedLow() const;
  double GetCodedHigh() const;
  // The bounds that a value entered in the coding must respect: categoric 0 ..
  // GetCodedHigh; numeric or discrete -M .. M coded (M = CodedMaximum)
  // converted to the coding; a component 0 .. 1 in a pseudo or real coding,
  // else low .. high.
  OoFloatRange GetEntryRange(int coding) const;
  // The display coding of the factor's kind.
  int GetDisplayCoding() const { return GetDisplayCodingForKind(kind); }
  // Change(x, display scale, 0, display coding, default coding).
  double DisplayToDefault(double x) const;
  // Change(x, 0, display scale, default coding, display coding).
  double DefaultToDisplay(double x) const;

  // ---------------------------------------------------------------- contrasts
  // A factor of exactly two levels whose matrix reads -1 for level 0 and +1
  // for level 1 (nearly, relative sqrt(3e-12)) gets +1 and -1; anything else
  // is left alone.
  void FixTwoLevelContrast();
  // Element (level, contrast column); both must be in range.
  double GetContrast(int column, int level) const { return contrasts->Get(level, column); }
  // transposed false: the factor's own matrix (shared); true: a new matrix
  // holding the contrasts-by-levels transpose.
  std::shared_ptr<OoMatrix> GetContrastMatrix(bool transposed = false) const;
  // The factor's matrix becomes matrix (a copy, or the matrix itself when
  // moved in), or its transpose when transpose is set (a contrasts-by-levels
  // matrix is stored with transpose).
  void SetContrastMatrix(OoMatrix matrix, bool transpose);
  // One value per element of levels (each truncated to an int level index):
  // the contrast column's value at that level; the missing value for an
  // element that names no level of the matrix, and for every element when the
  // column does not exist.
  OoFloatArray ContrastColumnValues(int column, const IRealArray& levelIndices) const;
  // The coded text of a level: "{ " (with braces), the first d contrast
  // values (d = GetDegreesOfFreedom(false)) in %G form separated by blanks,
  // " }". A level outside the factor's levels gives "{  }" (or "").
  std::string LevelText(int level, bool braces) const;
  // The level whose contrast row is nearest to the d numbers after the first
  // word of text; 2147483647 when fewer than d numbers can be read, -1 when
  // the factor has no levels. Ties go to the first level.
  int ParseCodedLevelText(const std::string& text) const;

  // ---------------------------------------------------------------- display filters
  // A new OoFactorFilter for kinds other than 0, a new OoCategoryFilter for
  // kind 0 ("Average over" offered unless noAverage). The filter points at
  // this definition, which must outlive it.
  OoRef<OoFilter> MakeFilter(bool noAverage = false) const;
  // The levels sorted by ascending id, cut to d + 1 entries (d the contrast
  // column count: kind 0: 1 for a discrete or two-level factor, else the
  // truncated GetCodedHigh; other kinds 1 from three levels, else
  // levelCount - 1; never below 0).
  void MakeLevelChoices(OoChoiceList& out) const;

  // ================================================================ levels and changes of kind
  // (FactorLevels.cpp)
  //
  // The list may hold more names than levelCount: levels dropped from use
  // stay in it with ids at or above levelCount. A number's text below is
  // that of an OoValue holding it ("%G" for a double).

  // Appends (name, id) and returns its index; levelValues[id] = id (the list
  // grows, new entries holding their own index). levelCount is not changed.
  int AddLevel(const std::string& name, int id);
  // levelCount + 1, appends (name, id), then MakeCategoric(levelCount, true),
  // which relabels every level by its index: the name does not survive.
  // Returns the index of the appended entry.
  int AppendLevel(const std::string& name, int id);
  // Removes entry i; levelCount - 1; twoLevel when two levels are left.
  void RemoveLevel(int i);
  // levelCount = n, twoLevel = (n == 2).
  void SetLevelCount(int n);
  // The id at index i (i must be valid).
  int GetLevelId(int i) const;
  // The id of the entry whose name equals name byte for byte; kNoChoiceId
  // (-2147483647) when there is none.
  int GetLevelIdByName(const std::string& name) const;
  // out = levels (names and ids).
  void GetLevelNames(OoChoiceList& out) const;
  // The name of the level id; the empty text for an absent id below the
  // number of entries, else "Modified".
  std::string GetLevelName(int id) const;
  // A discrete factor's (kind 0 or 1, subtype -99) coded setting of level i;
  // i itself for any other factor or an i outside levelValues.
  double GetLevelValue(int i) const;
  OoFloatArray GetLevelValues() const;
  // levelValues[i] = value, the list grown to i + 1 entries first (new
  // entries hold their own index). Nothing for a negative i.
  void SetLevelValue(int i, double value);
  // Entry i becomes (name, id), the lists grown to i + 1 entries when
  // needed; levelValues[i] becomes the name read as a number in coded units
  // for a discrete factor, else id.
  void SetLevel(int i, const std::string& name, int id);
  // One level value per value, converted from actual units to the default
  // coding when actualUnits is set (missing values kept), sorted ascending.
  void SetLevelValues(const OoFloatArray& values, bool actualUnits = true);

  // Kind 0, low and high 0, n entries; entries from 0 (relabelAll) or from
  // the old levelCount up to n - 1 become (text of the index, index);
  // levelCount n, twoLevel (n == 2), the standard contrasts of n levels
  // whatever the subtype.
  void MakeCategoric(int n, bool relabelAll);
  // Kind 0, low and high 0; entry i becomes (names[i], i), or (text of i, i)
  // past the names; levelCount n, twoLevel (n == 2); contrasts by
  // RebuildContrasts.
  void MakeCategoricNamed(int n, const OoStringArray& names);
  // MakeCategoric(2, true).
  void MakeTwoLevelCategoric();
  // Contrasts for levelCount levels: the standard ones for a subtype of 0
  // or below, else the polynomial ones at the numbers that the names of the
  // level ids 0 .. levelCount - 1 give.
  void RebuildContrasts();

  // A discrete factor from settings in actual units: kind 0, subtype -99, no
  // contrasts; the levels are the settings plus lowValue and highValue, near
  // duplicates (3e-12) left out, sorted ascending; names are the settings'
  // texts, ids their positions; levelValues the settings in coded units of
  // the new range. twoLevel is cleared. The caller sets kind 1 afterwards
  // (NormalizeDiscreteKind).
  void MakeDiscrete(double lowValue, double highValue, const OoFloatArray& settings);
  // Adds the setting x (actual units) unless a level name reads as a number
  // nearly equal (3e-12) to it; the levels are then renamed in ascending
  // order, ids by position.
  void AddDiscreteLevel(double x);
  // Removes every level whose name reads as a number nearly equal to x; the
  // others are renamed in order, ids by position.
  void RemoveDiscreteLevel(double x);
  // Turns a categoric factor with numeric level names (or a discrete one)
  // into a numeric factor; the runs become the coded values of their level
  // names, and with asDiscrete the factor keeps the names as its settings.
  // False, with nothing changed, when a level name in use is not a number
  // or all values are the same.
  bool ConvertToNumeric(bool asDiscrete);

  // ================================================================ run values
  // (FactorRunValues.cpp)

  // The level a categoric run value names: the value truncated to an int;
  // for a two-level factor a value k below levelCount gives (k + 1) / 2, so
  // that the coded settings -1 and +1 and the ids 0 and 1 all find their
  // level. kMissingInt for the missing value and values beyond the ints.
  int LevelOfRunValue(double value) const;
  // Among the level values in [lo, hi] the one nearest x, the later one on
  // ties; x when there is none.
  double NearestLevelValue(double x, double lo, double hi) const;
  // NearestLevelValue in the display coding of the factor's kind: Coded as
  // it is, Actual through the coded values and back; any other coding
  // gives x.
  double SnapToLevel(double x, double lo, double hi) const;

  // ---------------------------------------------------------------- fields
  // Values are stored on the transformed scale.
  OoTransform transform;
  std::int32_t kind = kFactorNumeric;
  // Range in actual units.
  double low = -1.0;
  double high = 1.0;
  // Level names and their ids.
  OoChoiceList levels;
  // One value per level: a discrete factor's coded setting, otherwise the level id.
  OoFloatArray levelValues;
  // Levels of a categoric or discrete factor; 2 for other factors.
  std::int32_t levelCount = 2;
  // Never null (see the layout above).
  std::shared_ptr<OoMatrix> contrasts;
  // Display format of actual values.
  OoFormat format;
  // Total of the component's mixture group, and the two pseudo ranges:
  // total - sum of the group's lows, sum of its highs - total. 0 until set.
  double mixtureTotal = 0.0;
  double lPseudoRange = 0.0;
  double uPseudoRange = 0.0;
  // Exactly two levels; kept in step with levelCount.
  bool twoLevel = false;
  std::int32_t subtype = kSubtypeUnset;
  // Inverse-term correction of a component.
  double inverseCorrection = 0.0;
  // Pseudo coding of a component: true L-pseudo, false U-pseudo.
  bool lPseudo = true;
  // Held constant because the data show a single level.
  bool ignored = false;
  // Held constant because low and high coincide.
  bool heldConstant = false;
  // Split-plot change class: 0 easy, 1 hard, 2 very hard, 3 block.
  std::int32_t changeClass = kChangeClassEasy;
};

// ---------------------------------------------------------------- free helpers
// "Component" for the mixture kinds, "Factor" otherwise.
std::string FactorOrComponentWord(int kind);
// "FactorType_Categorical", "FactorType_Numeric", "FactorType_Mixture" or
// "FactorType_Mix2" for kinds 0..3; nothing for any other value.
void StreamFactorType(std::ostream& stream, int kind);
// Over the factors of the given kind: mixtureTotal = total, lPseudoRange =
// total - sum of their lows, uPseudoRange = sum of their highs - total.
// Other factors are untouched.
void SetMixtureTotal(std::vector<OoFactorInfo>& factors, double total, int kind);
// Sum over the elements of a of (a[i] - b[i])^2; b at least as long as a.
double SquaredDistance(const IRealArray& a, const IRealArray& b);
