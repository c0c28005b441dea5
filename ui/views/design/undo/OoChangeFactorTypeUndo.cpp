/*
 * Remembers the type code of a run of factors and converts those that differ back to it. The
 * constructor reads the codes from the grid's design, and Apply compares them with the design as
 * it then stands. MakeOpposite reads the types afresh, so it has to run before Apply changes them.
 */
#include "ui/views/design/undo/OoChangeFactorTypeUndo.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "factors/factor/OoFactor.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <algorithm>

OoChangeFactorTypeUndo::OoChangeFactorTypeUndo(std::string description, OoDesignLayout* grid, int first, int count,
                                               int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid), m_first(first), m_count(count) {
  const OoDesign& design = m_grid->GetDesignTable().GetDesign();
  // The range is cut to the design's factors: first 3 and count 4 in a design of 5 factors give
  // end 5 and two codes.
  const int end = std::min(first + count, design.GetFactorCount());
  m_types.reserve(static_cast<std::size_t>(std::max(end - first, 0)));
  for (int f = std::max(first, 0); f < end; ++f) m_types.push_back(TypeCode(*design.GetFactor(f)));
}

OoChangeFactorTypeUndo::~OoChangeFactorTypeUndo() = default;

int OoChangeFactorTypeUndo::TypeCode(const OoFactorInfo& factor) {
  // Discrete is tested first, so a discrete factor gets its code before the categoric test is
  // reached.
  if (factor.IsDiscrete()) return kFactorTypeDiscrete;
  if (!factor.IsCategoric()) return kFactorTypeContinuous;
  // Every subtype below 1 counts as nominal.
  return factor.subtype >= kSubtypeOrdinal ? kFactorTypeOrdinal : kFactorTypeNominal;
}

std::int64_t OoChangeFactorTypeUndo::SizeInBytes() const {
  // The base's size is taken out of sizeof, so this adds just the fields the class itself
  // declares.
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
         4 * static_cast<std::int64_t>(m_types.capacity());
}

void OoChangeFactorTypeUndo::Apply() {
  for (std::size_t i = 0; i < m_types.size(); ++i) {
    const int factor = m_first + static_cast<int>(i);
    const OoDesign& design = m_grid->GetDesignTable().GetDesign();
    // A factor already of its kept type is left as it is.
    if (factor >= design.GetFactorCount() || TypeCode(*design.GetFactor(factor)) == m_types[i]) continue;
    // The last argument picks the variant: discrete or continuous for MakeNumeric, ordinal or
    // nominal for MakeCategoric. Nominal is the default case.
    switch (m_types[i]) {
      case kFactorTypeDiscrete:
        m_grid->MakeNumeric(factor, 1, true);
        break;
      case kFactorTypeContinuous:
        m_grid->MakeNumeric(factor, 1, false);
        break;
      case kFactorTypeOrdinal:
        m_grid->MakeCategoric(factor, 1, true);
        break;
      default:
        m_grid->MakeCategoric(factor, 1, false);
        break;
    }
  }
  m_grid->SelectFactorColumns(m_first, m_count);
}

std::unique_ptr<OoUndo> OoChangeFactorTypeUndo::MakeOpposite() const {
  return std::make_unique<OoChangeFactorTypeUndo>(GetDescription(), m_grid, m_first, m_count, IsRedo() != 0 ? 0 : 1);
}
