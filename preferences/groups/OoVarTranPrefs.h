#pragma once
// OoVarTranPrefs: settings of the VarTran model export (group "varTran"). The
// model writer loads the table afresh and reads the three entries each time
// it writes a model.
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <memory>

class OoVarTranPrefs;

// The one VarTran table, built at its defaults on the first call.
OoVarTranPrefs& GetVarTranPrefs();

class OoVarTranPrefs : public OoPreferences {
 public:
  enum Index : std::size_t {
    kVtPrecision = 0,         // significant digits of the model's numbers, 0..15
    kVtEstimationMethod = 1,  // estimation method, 1..8
    kVtMaxSymbolLength = 2,   // longest symbol name written, 4..32
    kEntryCount = 3,
  };

  explicit OoVarTranPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);
};
