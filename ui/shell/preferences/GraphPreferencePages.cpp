/*
 * Connects the graph pages and graph sheets to the code that asks for them: page factories go into
 * the page table, and a set of handlers goes to the graph UI hook. The axis page is built on a
 * record handed over in the context, while the other five are built without arguments.
 */
#include "ui/shell/preferences/GraphPreferencePages.h"

#include "drawing/scales/OoAxisSettings.h"
#include "ui/shell/preferences/OoEdit3DGraphPrefs.h"
#include "ui/shell/preferences/OoEditColorFontPrefs.h"
#include "ui/shell/preferences/OoEditFlag.h"
#include "ui/shell/preferences/OoEditGenGraphPrefs.h"
#include "ui/shell/preferences/OoEditGraphEffectsPrefs.h"
#include "ui/shell/preferences/OoEditGraphSpecPrefs.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/toolkit/dialogs/OoEditAxis.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"

#include <memory>

namespace {

template <class Page>
PreferencePageFactory FactoryOf() {
  return [](const PreferencePageContext&) { return std::make_unique<Page>(); };
}

// Turns the dialog's answer into plain flags, one per returned line and in the same order: shown,
// hidden, shown gives {true, false, true}. A dialog that was not accepted gives nullopt, which
// differs from an empty list.
std::optional<std::vector<bool>> RunFlagLines(const std::vector<OoFlagRowChoice>& rows) {
  auto [accepted, lines] = EditFlagLines(rows);
  if (!accepted) return std::nullopt;
  std::vector<bool> shown;
  shown.reserve(lines.size());
  for (const OoFlagRowChoice& line : lines) shown.push_back(line.shown);
  return shown;
}

}  // namespace

void InstallGraphPreferencePages() {
  SetPreferencePageFactory(kGenGraphPrefsTemplate, FactoryOf<OoEditGenGraphPrefs>());
  SetPreferencePageFactory(kGraphSpecPrefsTemplate, FactoryOf<OoEditGraphSpecPrefs>());
  SetPreferencePageFactory(kGraphEffectsPrefsTemplate, FactoryOf<OoEditGraphEffectsPrefs>());
  SetPreferencePageFactory(k3DGraphPrefsTemplate, FactoryOf<OoEdit3DGraphPrefs>());
  SetPreferencePageFactory(kColorFontPrefsTemplate, FactoryOf<OoEditColorFontPrefs>());
  // The axis page edits the record it is given.
  SetPreferencePageFactory(kAxisPrefsTemplate,
                           [](const PreferencePageContext& context) -> std::unique_ptr<OoSmartPage> {
                             // OoEditAxis is built on a reference, so without a record there is no
                             // page to build. The record comes untyped: whoever opens this
                             // template must have put an OoAxisSettings there, as the cast checks
                             // nothing.
                             if (context.record == nullptr) return nullptr;
                             return std::make_unique<OoEditAxis>(*static_cast<OoAxisSettings*>(context.record));
                           });

  GraphSheetHandlers handlers;
  handlers.graphSheet = [](wxWindow* parent, OoLevelSettings* levels, const std::vector<OoAxisSettings*>& axes,
                           OoInterLineChoices* lines,
                           bool surface) { return ShowGraphPreferencesSheet(levels, axes, lines, parent, surface); };
  handlers.effectsSheet = [](wxWindow* parent, OoAxisSettings* axis) {
    return ShowEffectsGraphPreferences(parent, axis);
  };
  handlers.flagLines = RunFlagLines;
  SetGraphSheetHandlers(std::move(handlers));
}
