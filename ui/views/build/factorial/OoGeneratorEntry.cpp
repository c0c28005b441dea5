/*
 * Edits copies of the builder's factor and block generators in a modeless dialog placed inside the
 * page. ReadBuilder sets the counts, LoadTexts fills the copies and MakeTexts derives labels,
 * titles and the hint, in that order, because each step uses the counts. Bind links the controls
 * to the page's own fields by address, so these fields must stay in place while the dialog lives.
 * Validate carries edits to the builder and reads the builder back after changes that may rewrite
 * its generators.
 */
#include "ui/views/build/factorial/OoGeneratorEntry.h"

#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/values/OoStringArray.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/views/build/entry/OoInfoDialog.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kHintStart = "Use only the following factors when editing: ";
constexpr const char* kWarningText =
    "The default generators give a minimum aberration (the highest possible resolution) design.  Editing the "
    "generators will change the aliasing patterns and may degrade the design's resolution  -- edit with care!";

std::string LetterOf(int factor) { return FactorLetterToString(FactorLetterFromIndex(factor)); }

bool IsBaseFactor(int factor, int base, const std::vector<int>& baseFactors) {
  // An empty list means that the first base factors are the base ones; a list that is not empty
  // decides alone.
  if (baseFactors.empty()) return factor < base;
  return std::find(baseFactors.begin(), baseFactors.end(), factor) != baseFactors.end();
}

// The accepted ids are 1500 to 1526 and 1560 to 1563; the labels, which start at 1533 and 1564,
// are not edits.
bool IsGeneratorEdit(int id) {
  return (id >= OoGeneratorEntry::kFirstGeneratorEdit &&
          id < OoGeneratorEntry::kFirstGeneratorEdit + OoGeneratorEntry::kMaxGenerators) ||
         (id >= OoGeneratorEntry::kFirstBlockEdit &&
          id < OoGeneratorEntry::kFirstBlockEdit + OoGeneratorEntry::kMaxBlockGenerators);
}

}  // namespace

// With 5 factors, 4 of them base and no list, only factor 4 is left and the result is "E =". With
// the list 0, 1, 2, 4 it is factor 3, "D =".
std::vector<std::string> GeneratedFactorLabels(int total, int base, const std::vector<int>& baseFactors) {
  std::vector<std::string> labels;
  for (int factor = 0; factor < total; ++factor)
    if (!IsBaseFactor(factor, base, baseFactors)) labels.push_back(LetterOf(factor) + " =");
  return labels;
}

std::string GeneratorEditHint(int base, const std::vector<int>& baseFactors) {
  std::string hint = kHintStart;
  for (int i = 0; i < base; ++i) {
    // The fallback works position by position: a list shorter than base supplies its entries
    // first, and the remaining positions use their own index.
    const int factor = i < static_cast<int>(baseFactors.size()) ? baseFactors[static_cast<std::size_t>(i)] : i;
    hint += LetterOf(factor) + " ";
  }
  return hint;
}

OoGeneratorEntry::OoGeneratorEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId)
    : OoBaseEntry(parent, context, style, templateId), m_warning(kWarningText) {
  ReadBuilder();
  LoadTexts();
  MakeTexts();
}

void OoGeneratorEntry::ReadBuilder() {
  const DesignBuilderInterface* builder = GetContext().GetCurrentBuilder();
  m_base = builder != nullptr ? builder->GetFractionFactorCount() : 0;
  // The clamps here and below keep both counts within the fixed arrays, which Bind, StoreTexts and
  // MakeTexts rely on. Eight factors with a base of 5 give 3 generators.
  m_blockGenerators =
      std::clamp(builder != nullptr ? builder->GetFractionValueC() : 0, 0, static_cast<int>(kMaxBlockGenerators));
  m_total = GetContext().GetTotalFactorCount();
  m_generators = std::clamp(m_total - m_base, 0, static_cast<int>(kMaxGenerators));
}

// Slots past the count or past the end of the builder's array are emptied, so no text of an
// earlier design remains. Without a builder the copies stay as they are.
void OoGeneratorEntry::LoadTexts() {
  DesignBuilderInterface* builder = GetContext().GetCurrentBuilder();
  if (builder == nullptr) return;
  const auto load = [](const OoStringArray* from, auto& to, int count) {
    for (std::size_t i = 0; i < to.size(); ++i)
      to[i] = from != nullptr && static_cast<int>(i) < count && i < from->size() ? (*from)[i] : std::string();
  };
  load(builder->GetFractionList2(), m_generatorTexts, m_generators);
  load(builder->GetFractionList4(), m_blockTexts, m_blockGenerators);
}

void OoGeneratorEntry::StoreTexts() {
  DesignBuilderInterface* builder = GetContext().GetCurrentBuilder();
  if (builder == nullptr) return;
  const auto store = [](OoStringArray* to, const auto& from, int count) {
    if (to == nullptr) return;
    // The builder's array only grows here. Entries beyond count are neither removed nor changed.
    if (static_cast<int>(to->size()) < count) to->resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) (*to)[static_cast<std::size_t>(i)] = from[static_cast<std::size_t>(i)];
  };
  store(builder->GetFractionList2(), m_generatorTexts, m_generators);
  store(builder->GetFractionList4(), m_blockTexts, m_blockGenerators);
}

void OoGeneratorEntry::MakeTexts() {
  std::vector<int> baseFactors;
  if (const DesignBuilderInterface* builder = GetContext().GetCurrentBuilder())
    if (const DesignBuilderInterface::FractionList* list = builder->GetFractionList7())
      baseFactors.assign(list->begin(), list->end());
  m_hint = GeneratorEditHint(m_base, baseFactors);
  m_labels = GeneratedFactorLabels(m_total, m_base, baseFactors);
  // The labels are copied into fixed slots because the controls are bound to those addresses; the
  // strings in m_labels can move when the vector is assigned.
  for (std::size_t i = 0; i < m_labelTexts.size(); ++i) m_labelTexts[i] = i < m_labels.size() ? m_labels[i] : "";
  for (std::size_t i = 0; i < m_blockLabels.size(); ++i) m_blockLabels[i] = std::to_string(i + 1) + " =";
  m_generatorTitle = m_generators > 1 ? "Factor Generators" : "Factor Generator";
  m_blockTitle = m_blockGenerators > 1 ? "Block Generators" : "Block Generator";
  m_generatorGroupShown = m_generators >= 1 ? 1 : 0;
  m_blockGroupShown = m_blockGenerators >= 1 ? 1 : 0;
}

// The counts must be set before this runs, since each row's "show" link is picked here: with 3
// generators, rows 0 to 2 point to m_shown and the other 24 to m_hidden. The template holds
// controls for the maximum, so unused ones are bound as well and hidden.
void OoGeneratorEntry::Bind(OoControlLinks& links) {
  const auto add = [&links](const OoPropertyKey& key, OoLink link) { links.Add({key, link}); };
  for (int i = 0; i < kMaxGenerators; ++i) {
    int* shown = i < m_generators ? &m_shown : &m_hidden;
    const auto slot = static_cast<std::size_t>(i);
    add(OoPropertyKey(kFirstGeneratorLabel + i), OoLink(&m_labelTexts[slot]));
    add(OoPropertyKey(kFirstGeneratorLabel + i, "show"), OoLink(shown));
    add(OoPropertyKey(kFirstGeneratorEdit + i), OoLink(&m_generatorTexts[slot]));
    add(OoPropertyKey(kFirstGeneratorEdit + i, "enab"), OoLink(&m_editable));
    add(OoPropertyKey(kFirstGeneratorEdit + i, "show"), OoLink(shown));
  }
  for (int i = 0; i < kMaxBlockGenerators; ++i) {
    int* shown = i < m_blockGenerators ? &m_shown : &m_hidden;
    const auto slot = static_cast<std::size_t>(i);
    add(OoPropertyKey(kFirstBlockEdit + i), OoLink(&m_blockTexts[slot]));
    add(OoPropertyKey(kFirstBlockEdit + i, "enab"), OoLink(&m_editable));
    add(OoPropertyKey(kFirstBlockEdit + i, "show"), OoLink(shown));
    add(OoPropertyKey(kFirstBlockLabel + i), OoLink(&m_blockLabels[slot]));
    add(OoPropertyKey(kFirstBlockLabel + i, "show"), OoLink(shown));
  }
  // The check box writes the same field that the "enab" links of the edits and the defaults button
  // read, so one tick switches them together.
  add(OoPropertyKey(kEditable), OoLink(&m_editable));
  add(OoPropertyKey(kDefaults, "enab"), OoLink(&m_editable));
  add(OoPropertyKey(kBaseFactors, "enab"), OoLink(&m_baseEnabled));
  add(OoPropertyKey(kHint), OoLink(&m_hint));
  add(OoPropertyKey(kWarning), OoLink(&m_warning));
  add(OoPropertyKey(kGeneratorGroup, "titl"), OoLink(&m_generatorTitle));
  add(OoPropertyKey(kGeneratorGroup, "show"), OoLink(&m_generatorGroupShown));
  add(OoPropertyKey(kBlockGroup, "titl"), OoLink(&m_blockTitle));
  add(OoPropertyKey(kBlockGroup, "show"), OoLink(&m_blockGroupShown));
}

void OoGeneratorEntry::OnAttached() {
  OoBaseEntry::OnAttached();
  if (m_generatorDialog != nullptr) {
    OoInfoDialog* old = m_generatorDialog;
    // Cleared before the old dialog ends, so Layout, Validate and BuilderControls find no dialog
    // if they are reached while it closes.
    m_generatorDialog = nullptr;
    old->EndDialog(2);
  }
  auto* dialog = new OoInfoDialog(*this, kTemplate, &GetStyle());
  m_generatorDialog = dialog;
  // The links are bound before the window is created, so the controls have their fields from the
  // start.
  Bind(dialog->GetLinks());
  if (!dialog->CreateModeless()) {
    // When creation fails the page goes on without a dialog; the other methods test the pointer
    // for null.
    m_generatorDialog = nullptr;
    delete dialog;
  }
  Layout();
  if (m_generatorDialog != nullptr) {
    if (wxWindow* window = m_generatorDialog->GetWindow())
      if (OoWnd* wnd = OoWnd::FromPeer(window)) ShowWnd(*wnd, 1);
    // The texts are derived again before the controls are written, so they show the builder's
    // present base factors.
    MakeTexts();
    m_generatorDialog->GetLinks().WriteControls(-1);
  }
}

void OoGeneratorEntry::Layout() {
  OoBaseEntry::Layout();
  if (m_generatorDialog == nullptr || m_generatorDialog->GetWindow() == nullptr) return;
  OoWnd* wnd = OoWnd::FromPeer(m_generatorDialog->GetWindow());
  if (wnd == nullptr) return;
  const OoRect& content = GetContentRect();
  // The dialog keeps its own height and takes only its left, top and right from the content area.
  const int height = WindowRectInParent(*wnd).Height();
  wnd->SetBounds(OoRect{content.left, content.top, content.right, content.top + height}, true);
}

void OoGeneratorEntry::SetInitialFocus() {
  // Focus goes to the dialog if it has a window, otherwise to the page's usual place.
  if (m_generatorDialog != nullptr && m_generatorDialog->GetWindow() != nullptr)
    if (OoWnd* wnd = OoWnd::FromPeer(m_generatorDialog->GetWindow())) {
      wnd->SetFocus();
      return;
    }
  OoBaseEntry::SetInitialFocus();
}

OoInterface* OoGeneratorEntry::BuilderControls() { return m_generatorDialog; }

bool OoGeneratorEntry::Validate(OoControlLinks& links, int what) {
  // Any nonzero tick is stored as the control's id, so the field holds either 0 or 1570.
  if (m_editable != 0) m_editable = kEditable;
  // Base Factors is the opposite of the edits: it can be used only while the generators are
  // read-only.
  m_baseEnabled = m_editable == 0 ? 1 : 0;
  // An edit must reach the builder before the base class validates, so that validation works on
  // the new text.
  if (IsGeneratorEdit(what)) StoreTexts();
  const bool accepted = OoBaseEntry::Validate(links, what);
  if (what == 0 || what == kBaseFactors || what == kDefaults) {
    // Read back only after the base call, which may have changed the builder's counts or arrays.
    // An edit of a single generator skips this and keeps the copies as typed.
    ReadBuilder();
    LoadTexts();
    MakeTexts();
  }
  // The edits' and buttons' states follow the editable box.
  if (what != 0 && !IsGeneratorEdit(what) && m_generatorDialog != nullptr)
    m_generatorDialog->GetLinks().WriteControls(-1);
  return accepted;
}
