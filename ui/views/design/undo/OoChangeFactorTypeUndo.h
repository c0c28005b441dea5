#pragma once
// OoChangeFactorTypeUndo: the types of factors before a change of type on the
// run sheet, one code per factor, kept whatever the flag (0 discrete numeric,
// 1 continuous numeric, 2 ordinal categoric, 3 nominal categoric). Applying
// it gives each factor its kept type back, either way; its opposite keeps the
// types current when it is made. Afterwards the factors' columns are
// selected over every row.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignLayout;
class OoFactorInfo;

inline constexpr int kFactorTypeDiscrete = 0;
inline constexpr int kFactorTypeContinuous = 1;
inline constexpr int kFactorTypeOrdinal = 2;
inline constexpr int kFactorTypeNominal = 3;

class OoChangeFactorTypeUndo : public OoUndo {
 public:
  OoChangeFactorTypeUndo(std::string description, OoDesignLayout* grid, int first, int count, int isRedo);
  ~OoChangeFactorTypeUndo() override;

  // The code of a factor's type.
  static int TypeCode(const OoFactorInfo& factor);

  // Base, fixed part and 4 bytes a reserved type code.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  const std::vector<std::int32_t>& GetTypes() const { return m_types; }

 private:
  OoRunSheetGridRef m_grid;
  int m_first = 0;
  int m_count = 0;
  std::vector<std::int32_t> m_types;
};
