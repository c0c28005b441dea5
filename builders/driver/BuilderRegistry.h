#pragma once
// The catalogue of design families in the order the design wizard lists
// them, with a group heading before each group, and the look-up of the
// builder for a study type, design type and split-plot kind.
//
// Each catalogue row names the family's factory. A row whose factory is not
// set yet makes an OoCatalogFamily from the row itself: it has the family's
// identity (names, study and design type, split-plot kind, catalogue design
// type, found-by-type flag) but builds no runs, so a build of it fails.
#include "builders/driver/DesignBuilderInterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoBuildContext;
struct BuilderCatalogRow;

// Makes the family of a catalogue row for a context; the row gives the
// split-plot flag of factories that take one.
using BuilderFactory = std::unique_ptr<DesignBuilderInterface> (*)(OoBuildContext& context,
                                                                   const BuilderCatalogRow& row);

// One entry of the wizard's list.
struct BuilderCatalogRow {
  // The family's factory, as the catalogue knows it ("OoSetupCCD::Create").
  const char* factoryName = "";
  std::int32_t studyType = 0;
  std::int32_t designType = 0;
  // -1 for a family; otherwise the header's group kind (0 Randomized, 1
  // Split-Plot, 2 Supersaturated).
  std::int32_t headerKind = -1;
  // The argument of a factory that takes a split-plot flag (0 or 1); -1 when
  // the factory takes none.
  std::int32_t splitPlotFlag = -1;
  // The family's split-plot kind (0 randomized, 1 split-plot).
  std::int32_t splitPlotKind = 0;
  const char* catalogName = "";
  const char* namePrefix = "";
  // The registry may select the family by its design type.
  bool foundByDesignType = true;
  // The design type under which the catalogue lists the family.
  std::int32_t catalogDesignType = 0;
  // False for the variants an umbrella family covers.
  bool constructionFlag = true;
  // Null until the family's own builder is in the program.
  BuilderFactory factory = nullptr;

  bool IsHeader() const { return headerKind >= 0; }
};

// A family made from its catalogue row while its own builder is not in the
// program: it answers the identity of the row, shows no pages of its own,
// keeps no settings and builds no runs.
class OoCatalogFamily : public DesignBuilderInterface {
 public:
  OoCatalogFamily(OoBuildContext* context, const BuilderCatalogRow& row);
  ~OoCatalogFamily() override;

  void BindControls(OoInterface& page) override;
  void UpdateDerived() override;
  // Leaves the design without runs: the build fails.
  void Build() override;
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  // Counts the reads; the family has no settings of its own.
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  std::int32_t GetCatalogDesignType() const override;
  bool IsFoundByDesignType() const override;
  bool HasNextPage(int page) override;

  // How often the family was given the stored settings of a design.
  int GetLoadCount() const { return mLoadCount; }

 private:
  std::int32_t mCatalogDesignType = 0;
  bool mFoundByDesignType = true;
  int mLoadCount = 0;
};

class BuilderRegistry {
 public:
  using BuilderList = std::vector<std::unique_ptr<DesignBuilderInterface>>;

  // The 45 entries in wizard order.
  static const std::vector<BuilderCatalogRow>& Catalog();

  // A new builder of the row: a header, the row's factory, or an
  // OoCatalogFamily when the factory is not set.
  static std::unique_ptr<DesignBuilderInterface> MakeBuilder(OoBuildContext& context, const BuilderCatalogRow& row);

  // The first builder in list order whose study type and design type match,
  // that is found by its design type and whose split-plot kind matches; else
  // the first builder of the study type; null when no builder has it.
  static DesignBuilderInterface* Find(const BuilderList& builders, int studyType, int designType, int splitPlotKind);
  static DesignBuilderInterface* Find(const OoBuildContext& context, int studyType, int designType, int splitPlotKind);
  // The study whose family builds a design of the study and design type: a
  // definitive screening design is kept as a factorial study and built by the
  // response-surface family.
  static int FamilyStudy(int studyType, int designType);
};
