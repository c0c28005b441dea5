/*
 * Carries out the undo records that accompany run-sheet edits. A record is constructed before the
 * edit with the table, a position and a direction, and reads the old values from the table's
 * design there and then. Apply writes these values back through the table pointer, and
 * MakeOpposite builds the record that reverses that Apply. For the records that save state,
 * MakeOpposite has to run before Apply, since afterwards it would capture the values just put
 * back.
 */
#include "design/tables/DesignEditUndo.h"

#include "design/tables/OoDesignTable.h"
#include "foundation/text/StringUtils.h"

#include <utility>

// ================================================================ level

OoAddDiscreteNumLevelUndo::OoAddDiscreteNumLevelUndo(std::string description, OoDesignTable* table, int factor,
                                                     double level, int isRedo)
    : OoUndo(std::move(description), isRedo), m_factor(factor), m_level(level), m_table(table) {}

OoAddDiscreteNumLevelUndo::~OoAddDiscreteNumLevelUndo() = default;

std::int64_t OoAddDiscreteNumLevelUndo::SizeInBytes() const { return OoUndo::SizeInBytes() + 20; }

// The direction alone decides between adding and removing, so the opposite record needs only the
// same factor and level with the flag inverted; no design state is read when the record is made.
void OoAddDiscreteNumLevelUndo::Apply() {
  OoDesign& design = m_table->GetDesign();
  if (IsRedo())
    design.AddFactorLevel(m_factor, m_level);
  else
    design.RemoveFactorLevel(m_factor, m_level);
}

std::unique_ptr<OoUndo> OoAddDiscreteNumLevelUndo::MakeOpposite() const {
  return std::make_unique<OoAddDiscreteNumLevelUndo>(GetDescription(), m_table, m_factor, m_level, !IsRedo());
}

// ================================================================ hard-to-change

OoChangeHTCFactorUndo::OoChangeHTCFactorUndo(std::string description, OoDesignTable* table, int run, int isRedo)
    : OoUndo(std::move(description), isRedo), m_run(run), m_group(0), m_sortPosition(-1), m_table(table) {
  const OoDesign& design = table->GetDesign();
  // A run outside the design leaves the group at 0 instead of reading past the run list.
  if (run >= 0 && static_cast<std::size_t>(run) < design.GetRuns().size()) m_group = design.GetRun(run).group;
  m_sortPosition = table->GetSortedColumnPosition();
  m_runOrders.reserve(static_cast<std::size_t>(design.GetRunCount()));
  // Entry i belongs to design row i, not to display row i, so the saved orders stay valid when the
  // sheet is sorted differently before Apply.
  for (int i = 0; i < design.GetRunCount(); ++i) m_runOrders.push_back(design.GetRun(i).runOrder);
}

OoChangeHTCFactorUndo::~OoChangeHTCFactorUndo() = default;

std::int64_t OoChangeHTCFactorUndo::SizeInBytes() const {
  // The run orders count with 4 bytes each: 16 saved runs add 44 + 64 = 108 to the base size.
  return OoUndo::SizeInBytes() + 44 + 4 * static_cast<std::int64_t>(m_runOrders.size());
}

void OoChangeHTCFactorUndo::Apply() {
  OoDesign& design = m_table->GetDesign();
  design.SetRunGroup(m_run, m_group);
  m_table->SetSortedColumnPosition(m_sortPosition);
  for (std::size_t i = 0; i < m_runOrders.size(); ++i) design.SetRunOrder(static_cast<int>(i), m_runOrders[i]);
  m_table->MarkRunRegrouped();
}

std::unique_ptr<OoUndo> OoChangeHTCFactorUndo::MakeOpposite() const {
  // The constructor reads group, sort position and run orders anew, so the opposite holds the
  // present state and not this record's saved one.
  return std::make_unique<OoChangeHTCFactorUndo>(GetDescription(), m_table, m_run, !IsRedo());
}

// ================================================================ design id

OoDesignIdUndo::OoDesignIdUndo(std::string description, OoDesignTable* table, int run, int isRedo)
    : OoUndo(std::move(description), isRedo), m_run(run), m_designId(0), m_table(table) {
  const OoDesign& design = table->GetDesign();
  if (run >= 0 && run < design.GetRunCount()) m_designId = design.GetDesignId(run);
}

OoDesignIdUndo::~OoDesignIdUndo() = default;

std::int64_t OoDesignIdUndo::SizeInBytes() const { return OoUndo::SizeInBytes() + 16; }

void OoDesignIdUndo::Apply() {
  m_table->GetDesign().SetDesignId(m_run, m_designId);
  m_table->MarkDesignIdsChanged();
}

std::unique_ptr<OoUndo> OoDesignIdUndo::MakeOpposite() const {
  return std::make_unique<OoDesignIdUndo>(GetDescription(), m_table, m_run, !IsRedo());
}

// ================================================================ comments

OoEditCommentUndo::OoEditCommentUndo(std::string description, OoDesignTable* table, int firstRow, int count, int isRedo)
    : OoUndo(std::move(description), isRedo), m_firstRow(firstRow), m_table(table) {
  const OoDesign& design = table->GetDesign();
  const int rows = static_cast<int>(table->GetRowMap().size());
  // The test keeps a negative count from turning into a huge unsigned size in the cast.
  if (count > 0) m_comments.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const int row = firstRow + k;
    const int designRow = row >= 0 && row < rows ? table->GetDesignRow(row) : -1;
    // A row outside the display or the design still gets an entry, an empty string, so that entry
    // k keeps belonging to display row m_firstRow + k.
    m_comments.push_back(designRow >= 0 && designRow < design.GetRunCount() ? design.GetRunComment(designRow)
                                                                            : std::string());
  }
}

OoEditCommentUndo::~OoEditCommentUndo() = default;

std::int64_t OoEditCommentUndo::SizeInBytes() const {
  // Counts the string objects by reserved capacity, not the length of their texts: room for 3
  // comments adds 36 + 96 = 132.
  return OoUndo::SizeInBytes() + 36 + 32 * static_cast<std::int64_t>(m_comments.capacity());
}

void OoEditCommentUndo::Apply() {
  OoDesign& design = m_table->GetDesign();
  const int rows = static_cast<int>(m_table->GetRowMap().size());
  const int count = static_cast<int>(m_comments.size());
  for (int k = 0; k < count; ++k) {
    const int row = m_firstRow + k;
    if (row < 0 || row >= rows) continue;
    // The display row is mapped again on each Apply, so the comments go to the runs that stand in
    // these rows now. A row that has since left the display is skipped.
    const int designRow = m_table->GetDesignRow(row);
    if (designRow >= 0 && designRow < design.GetRunCount())
      design.SetRunComment(designRow, m_comments[static_cast<std::size_t>(k)]);
  }
  m_table->SetRange(OoRect{0, m_firstRow, m_table->GetExtent().columns, m_firstRow + count});
}

std::unique_ptr<OoUndo> OoEditCommentUndo::MakeOpposite() const {
  return std::make_unique<OoEditCommentUndo>(GetDescription(), m_table, m_firstRow, static_cast<int>(m_comments.size()),
                                             !IsRedo());
}

std::string EditCommentDescription(int firstRow, int count) {
  if (count <= 1) return FormatString("Edited comment of row #%d", firstRow + 1);
  // The count is an exclusive end made inclusive by the 1-based numbering: firstRow 4 and count 3
  // give "#5-7".
  return FormatString("Edited comments of rows #%d-%d", firstRow + 1, firstRow + count);
}
