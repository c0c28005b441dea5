#pragma once
// OoRunProbSetup: what to do with a run order that is not sequential:
// resequence the runs (101) or randomize them (102). Exactly one of the two
// values is non-zero.
#include "ui/toolkit/dialogs/OoSmartObject.h"

inline constexpr int kRunOrderDialog = 5245;
inline constexpr int kRunOrderResequence = 101;
inline constexpr int kRunOrderRandomize = 102;

class OoRunProbSetup : public OoSmartObject {
 public:
  OoRunProbSetup();

  // 101 clears the randomize value, 102 the resequence value. Always true.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // 101 or 0.
  int GetResequence() const { return m_resequence; }
  // 102 or 0.
  int GetRandomize() const { return m_randomize; }
  // The command to run: the first value unless it is 0, else the second.
  int GetChoice() const { return m_resequence != 0 ? m_resequence : m_randomize; }
  void SetResequence(int value) { m_resequence = value; }
  void SetRandomize(int value) { m_randomize = value; }

 private:
  int m_resequence = kRunOrderResequence;
  int m_randomize = 0;
};
