/*
 * Fills the page table with one factory per template and builds no page itself. Five factories
 * share a template that ignores the context; the evaluation page has its own, because it takes a
 * value from the context.
 */
#include "ui/shell/preferences/ComputationAndFilePages.h"

#include "ui/shell/preferences/OoEditAdvMathPrefs.h"
#include "ui/shell/preferences/OoEditMathPrefs.h"
#include "ui/shell/preferences/OoEditMiscPrefs.h"
#include "ui/shell/preferences/OoEditPathPrefs.h"
#include "ui/shell/preferences/OoEvalOptions.h"
#include "ui/shell/preferences/OoOptimizeOptions.h"
#include "ui/shell/preferences/PreferenceSheets.h"

#include <memory>

namespace {

template <class Page>
PreferencePageFactory PlainFactory() {
  return [](const PreferencePageContext&) -> std::unique_ptr<OoSmartPage> { return std::make_unique<Page>(); };
}

}  // namespace

void InstallComputationAndFilePages() {
  SetPreferencePageFactory(kAnalysisPrefsTemplate, PlainFactory<OoEditMathPrefs>());
  SetPreferencePageFactory(kPathPrefsTemplate, PlainFactory<OoEditPathPrefs>());
  SetPreferencePageFactory(kOptimizeOptionsTemplate, PlainFactory<OoOptimizeOptions>());
  SetPreferencePageFactory(kEvalOptionsTemplate,
                           [](const PreferencePageContext& context) -> std::unique_ptr<OoSmartPage> {
                             // The page is held by its own type until fdsSpace is assigned, and is
                             // converted to the base pointer at the return. The value is thus in
                             // place before the caller receives the page.
                             auto page = std::make_unique<OoEvalOptions>();
                             page->fdsSpace = context.fdsSpace;
                             return page;
                           });
  SetPreferencePageFactory(kAdvMathPrefsTemplate, PlainFactory<OoEditAdvMathPrefs>());
  SetPreferencePageFactory(kMiscPrefsTemplate, PlainFactory<OoEditMiscPrefs>());
}
