#pragma once
// OoAlgorithmicEntry (page kind 14): the set-up page of optimal and
// user-defined designs in the design-build window. It shows the optimal
// setup (OoOptimalAlgSetup) over the build context's candidate set at the
// top of the page: template 5454 for a split-plot optimal builder, 5200 for
// another optimal one, 5419 for a user-defined build. The setup lives as
// long as the page.
#include "ui/views/build/entry/OoBaseEntry.h"

#include <memory>

class OoOptimalAlgSetup;

class OoAlgorithmicEntry : public OoBaseEntry {
 public:
  OoAlgorithmicEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style);
  ~OoAlgorithmicEntry() override;

  // The page's buttons, then the setup; a failure shows message 160.
  void OnAttached() override;
  void Layout() override;
  int GetHelpTopic() override;

  OoOptimalAlgSetup* GetSetup() const { return m_setup.get(); }
  OoInfoDialog* GetSetupDialog() const { return m_setupDialog; }
  // The template the setup was made with (0 before it was).
  int GetSetupTemplate() const { return m_setupTemplate; }

 private:
  bool MakeSetup();

  std::unique_ptr<OoOptimalAlgSetup> m_setup;
  // Owned by its window.
  OoInfoDialog* m_setupDialog = nullptr;
  int m_setupTemplate = 0;
};

// The page's help topic by the context's design type, study and split-plot
// kind; 0 where the table has none.
int AlgorithmicEntryHelpTopic(const OoBuildContext& context);
