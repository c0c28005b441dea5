/*
 * Works out which higher-order terms are confounded with a design's model, by two independent
 * routes. The numeric route forms an alias model, builds one matrix for it and one for the
 * design's model over the same runs, and links their columns after a Householder decomposition.
 * The symbolic route, for two-level factorials, multiplies signed factor words to get the defining
 * relation and block aliases. The constructor runs both, and the results stay in the object's
 * public fields.
 */
#include "analysis/evaluation/OoBuildAliasLists.h"

#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/regression/OoTermAliasLinks.h"
#include "analysis/evaluation/EvaluationMeasures.h"
#include "design/object/OoDesign.h"
#include "design/steps/FactorWords.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/text/StatusText.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

// Columns one model matrix may hold.
constexpr int kMaxModelColumns = 16382;
// Bytes the alias model matrix may take.
constexpr double kMaxMatrixBytes = 1024000000.0;
// Removals up to this many columns go without a word.
constexpr int kQuietRemoval = 24;

// Product of two signed factor words: the symmetric difference of their
// factor bits, negative when exactly one of them is.
OoFactorWord MultiplyWords(OoFactorWord a, OoFactorWord b) {
  // A factor found in both words cancels, since a two-level column times itself is all ones. Words
  // 3 and -6 give 3 xor 6 = 5, and the single minus sign makes it -5.
  const OoFactorWord bits = std::abs(a) ^ std::abs(b);
  return ((a < 0) != (b < 0)) ? -bits : bits;
}

// Removes terms from the end of the alias model while its d columns and the
// model's b exceed limit; removing more than kQuietRemoval columns says so.
void TrimToColumns(OoUserModel& alias, const OoModelSpace& space, int b, int& d, double limit, int excess) {
  if (excess > kQuietRemoval)
    SetStatusText(
        (boost::format("Calculating Evaluation, Removing %d columns from Error Model matrix.") % excess).str());
  // d is lowered with each term removed, so the caller's count still matches the model afterwards.
  // The loop also ends when no terms are left, which happens if b alone is over the limit. excess
  // serves only the message.
  while (alias.GetTermCount() > 0 && d + b > limit) {
    d -= space.GetTermColumnCount(alias.GetTerm(alias.GetTermCount() - 1));
    alias.terms.pop_back();
  }
}

// The used runs of the design (every run when its analysis uses none) and
// their factor values, one column per factor.
void CollectRuns(const OoDesign& design, OoPreanalysis& runs, OoMatrix& points) {
  if (const OoPreanalysis* used = design.GetPreanalysisDesignLevel()) runs = *used;
  if (runs.GetUsedRunCount() <= 0) {
    // The fallback fills a local record, so the design's own analysis stays untouched. The count
    // is a field separate from the list and has to be set as well, because the matrix size below
    // is taken from it.
    runs = OoPreanalysis();
    for (int r = 0; r < design.GetRunCount(); ++r) {
      runs.usedRuns.push_back(r);
      runs.usedRunOrders.push_back(r);
    }
    runs.usedRunCount = design.GetRunCount();
  }
  const int factorCount = design.GetFactorCount(true);
  const auto runCount = static_cast<std::uint64_t>(std::max(runs.GetUsedRunCount(), 0));
  points.Clear();
  points.Resize(static_cast<std::uint64_t>(factorCount), runCount);
  for (std::uint64_t j = 0; j < runCount; ++j) {
    const auto run = static_cast<std::size_t>(runs.usedRuns.at(j));
    for (int i = 0; i < factorCount; ++i)
      points.Set(static_cast<std::uint64_t>(i), j, design.GetFactor(i)->RunValues().at(run));
  }
}

}  // namespace

void BuildAliasModel(const OoDesign& design, int aliasDegree, OoUserModel& out) {
  // Cleared first, so a design without traits, or without a design model for its model, ends with
  // an empty alias model rather than the caller's old terms.
  out = OoUserModel();
  const OoAnalysisTraits* traits = design.GetAnalysisTraits();
  const OoUserModel& model = design.GetUserModel();
  if (traits == nullptr) return;
  if (const OoUserModel* designModel = traits->GetDesignModelFor(model)) out = *designModel;
  out.TruncateToOrder(aliasDegree, false);
  // Terms already in the model are dropped so that no term is reported as an alias of itself.
  out.RemoveTerms(model);

  const OoModelSpace space(const_cast<OoDesign*>(&design));
  const int b = space.CountModelColumns(model, kAllChangeClasses);
  int d = space.CountModelColumns(out, kAllChangeClasses);
  if (b + d > kMaxModelColumns && d > 0)
    TrimToColumns(out, space, b, d, kMaxModelColumns, b + d - (kMaxModelColumns + 1));
  const int runCount = design.GetRunCount();
  if (runCount > 0) {
    // A matrix value takes 8 bytes, so 20000 runs allow 6400 columns. This limit is tighter than
    // the fixed column cap only from 7814 runs on; d already reflects any terms removed for that
    // cap.
    const double limit = kMaxMatrixBytes / (8.0 * runCount);
    if (d + b > limit && d > 0) TrimToColumns(out, space, b, d, limit, static_cast<int>(d + b - limit));
  }
}

int OoBuildAliasLists::DefaultAliasDegree(int designType, int factorCount) {
  // Both factor limits are strict: 13 factors in a minimum-run resolution V design still give 3,
  // while 14 give -2. Taguchi designs give -2 at any factor count.
  if ((designType == kDesignMinRunResV && factorCount > 13) ||
      (designType == kDesignPlackettBurman && factorCount > 15) || designType == kDesignTaguchi)
    return -2;
  return 3;
}

OoBuildAliasLists::OoBuildAliasLists(OoDesign* designIn, const OoZRArray<int>& factorMapIn,
                                     const OoZRArray<int>& blockGeneratorsIn, const OoZRArray<int>& generatorsIn,
                                     const OoStringArray& namesIn, int nameCountIn, int baseFactorCountIn,
                                     int blockCountIn, const std::string& extraNameIn)
    : names(namesIn),
      nameCount(nameCountIn),
      extraName(extraNameIn),
      design(designIn),
      factorMap(factorMapIn),
      blockGenerators(blockGeneratorsIn),
      generators(generatorsIn),
      baseFactorCount(baseFactorCountIn),
      blockCount(blockCountIn) {
  maxAliasDegree = GetMathPrefs().GetInt(OoMathPrefs::kBuildMaxAliasDegree);
  if (design == nullptr) return;
  // A nonzero preference overrides the default for the design type. With a null design the
  // constructor has already returned, leaving aliasDegree 0 and the result lists empty.
  aliasDegree =
      maxAliasDegree != 0 ? maxAliasDegree : DefaultAliasDegree(design->designType, design->GetFactorCount(true));
  OoUserModel aliasModel;
  BuildAliasModel(*design, aliasDegree, aliasModel);
  // With no alias terms there is normally nothing to link, and terms, modelData and aliasData stay
  // empty. Minimum-run resolution IV designs go through regardless, so they get their model terms
  // even then.
  if (!aliasModel.IsEmpty() || design->designType == kDesignMinRunResIV) BuildAliasLinks(aliasModel);
  if (design->designType == kDesignTwoLevelFactorial) BuildFractionStructure();
}

OoBuildAliasLists::~OoBuildAliasLists() = default;

void OoBuildAliasLists::BuildAliasLinks(const OoUserModel& aliasModel) {
  const TermColumnCountScope keep{TermColumnCounts()};
  const OoUserModel& model = design->GetUserModel();
  OoModelSpace space(design);
  OoPreanalysis runs;
  OoMatrix points;
  CollectRuns(*design, runs, points);

  OoModelMatrixShape shape;
  OoMatrix x;
  const int modelFlags = kModelColumnsBlocks | kModelColumnsTerms;
  // Block columns are part of this matrix, and their count goes on to BuildTerms so that they are
  // told apart from the model's terms. The columns are normalized before the decomposition works
  // on them.
  space.BuildModelMatrix(shape, points, model, modelFlags, x, &runs, design->GetBlockFactor(), 0);
  modelData = std::make_shared<OoXRegressData>();
  modelData->BuildTerms(model, x, space, modelFlags, 0, shape.blockColumnCount);
  modelData->NormalizeColumns();
  auto decomposition = CreateHouseDecomposition(modelData, false);
  ApplyHouseDecomposition(*decomposition, modelData);

  OoModelMatrixShape aliasShape;
  OoMatrix z;
  // Uses the same points as the model matrix, so row j is the same run in both. Blocks are left
  // out here because they already belong to the model side.
  space.BuildModelMatrix(aliasShape, points, aliasModel, kModelColumnsTerms, z, nullptr, nullptr, 0);
  aliasData = std::make_shared<OoXRegressData>();
  aliasData->BuildTerms(aliasModel, z, space, kModelColumnsTerms, 0, 0);
  aliasData->NormalizeColumns();

  // Linking needs the decomposed model data and the normalized alias data, so it has to follow
  // both blocks above.
  OoTermAliasLinks links(modelData, aliasData);
  links.LinkAliases();

  // Copies shared pointers, not terms: the block names set below also show through modelData.
  terms = modelData->terms;
  const OoFactor* blockFactor = design->GetBlockFactor();
  if (blockFactor != nullptr && blockFactor->GetDegreesOfFreedom(false) > 1) {
    OoStringArray blockNames;
    for (int i = 0; i < blockFactor->GetLevelCount(); ++i) blockNames.push_back(blockFactor->GetLevelName(i));
    for (const auto& term : terms)
      if (term->GetTerm().GetKind() == kTermBlock) term->names = blockNames;
  }
}

void OoBuildAliasLists::BuildFractionStructure() {
  definingWords.clear();
  generatorWords.clear();
  blockAliasTexts.clear();
  const int k = design->GetFactorCount(true);
  const int a = baseFactorCount;
  const std::vector<int> remap(factorMap.begin(), factorMap.end());

  // Block words: the block generators and their products.
  const OoFactor* blockFactor = design->GetBlockFactor();
  const int blockDf = blockFactor != nullptr ? blockFactor->GetDegreesOfFreedom(false) : 0;
  std::vector<OoFactorWord> blockWords;
  // Without block degrees of freedom the divisor is 1 and the remainder 0, so no block words are
  // made. At most three generators are used, which gives at most 3 + 3 + 1 = 7 words.
  if (blockCount % (blockDf + 1) != 0 && !blockGenerators.empty()) {
    std::vector<OoFactorWord> g;
    for (std::size_t i = 0; i < std::min<std::size_t>(blockGenerators.size(), 3); ++i)
      g.push_back(RemapFactorWord(blockGenerators[i], remap));
    // g1; g1, g2, g1g2; g1, g2, g3, g1g2, g1g3, g2g3, g1g2g3.
    blockWords = g;
    if (g.size() >= 2) blockWords.push_back(MultiplyWords(g[0], g[1]));
    if (g.size() == 3) {
      blockWords.push_back(MultiplyWords(g[0], g[2]));
      blockWords.push_back(MultiplyWords(g[1], g[2]));
      blockWords.push_back(MultiplyWords(MultiplyWords(g[0], g[1]), g[2]));
    }
    // Texts are added in the order of blockWords. The last loop of this method relies on that when
    // it pairs the two lists by index.
    for (OoFactorWord w : blockWords) {
      OoStringArray entry;
      FormatFactorWord(w, k, entry);
      blockAliasTexts.push_back(entry);
    }
  }

  // Generators and the defining relation.
  if (a < k) {
    std::vector<int> generatorList(generators.begin(), generators.end());
    // Exactly one generator per generated factor: a short list is padded with 0 and a long one
    // cut, so the index below stays in range.
    generatorList.resize(static_cast<std::size_t>(k - a), 0);
    std::vector<int> baseFactors(static_cast<std::size_t>(a));
    for (int i = 0; i < a; ++i) baseFactors[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < k - a; ++i) {
      OoSortableArray<int> word;
      const std::size_t own = static_cast<std::size_t>(a + i);
      // Positions count from 0 and factor numbers from 1. With a = 3 and no map, the first
      // generated factor is number 4; a map holding 4 at position 3 makes it number 5.
      word.push_back(!remap.empty() && own < remap.size() ? remap[own] + 1 : a + i + 1);
      const OoFactorWord generator =
          RemapFactorWord(generatorList[static_cast<std::size_t>(i)], remap.empty() ? baseFactors : remap);
      FactorWordToNumbers(generator, k, word);
      generatorWords.push_back(word);
    }
    definingWords = BuildAliasTable(generatorList, remap, a, k);
    SortWords(definingWords);
  }

  // Aliases of the block contrasts through the defining relation.
  for (std::size_t j = 0; j < blockAliasTexts.size(); ++j) {
    // Multiplying a contrast by a defining word gives an effect it cannot be told from: block word
    // 3 times defining word 15 is 12. A full factorial has no defining words, so its entries keep
    // just their own text.
    OoStringArray products;
    for (const OoSortableArray<int>& numbers : definingWords) {
      OoFactorWord w = 0;
      if (!FactorWordFromNumbers(w, k, numbers)) continue;
      FormatFactorWord(MultiplyWords(w, blockWords[j]), k, products);
    }
    // Only the products are sorted, before being appended, so that the block word's own text stays
    // first in its entry.
    std::sort(products.begin(), products.end());
    OoStringArray& entry = blockAliasTexts[j];
    entry.insert(entry.end(), products.begin(), products.end());
  }
}
