// Default names of candidate files made from a design's factors, and the
// file dialog hook.
#include <gtest/gtest.h>

#include "design/tables/CandidateFileName.h"

#include <string>
#include <vector>

namespace {

OoFactorInfo Factor(int kind, int levels = 2) {
  OoFactorInfo factor;
  // The level count matters for a categoric factor alone; with other kinds the argument has no
  // effect.
  if (kind == kFactorCategoric) factor.MakeCategoric(levels, true);
  factor.kind = kind;
  return factor;
}

}  // namespace

TEST(CandidateFileName, NamesFollowTheFactorKinds) {
  using Kinds = std::vector<OoFactorInfo>;
  EXPECT_EQ(MakeCandidateFileName(Kinds{}), "My Candidates.cndx");
  EXPECT_EQ(MakeCandidateFileName(Kinds{Factor(1), Factor(1), Factor(1)}), "3Fac(PxPxP).cndx");
  // Factors add their letters in order, and a categoric one also its level count: kinds 1, 1 and 0
  // with four levels give PxPxC4.
  EXPECT_EQ(MakeCandidateFileName(Kinds{Factor(1), Factor(1), Factor(0, 4)}), "3Fac(PxPxC4).cndx");
  EXPECT_EQ(MakeCandidateFileName(Kinds{Factor(2), Factor(2), Factor(3)}), "3Fac(MxMxM).cndx");
}

TEST(CandidateFileName, DialogCancelsWithoutHook) {
  std::string path = "unchanged";
  EXPECT_FALSE(AskCandidateFileName("a.cndx", path));
  EXPECT_EQ(path, "unchanged");
  // Installing a hook hands back the one before it; putting that back lets the last call show that
  // asking is refused again.
  auto previous = SetCandidateFileDialogHook([](const std::string& name, std::string& chosen) {
    chosen = "/tmp/" + name;
    return true;
  });
  EXPECT_TRUE(AskCandidateFileName("a.cndx", path));
  EXPECT_EQ(path, "/tmp/a.cndx");
  SetCandidateFileDialogHook(previous);
  EXPECT_FALSE(AskCandidateFileName("a.cndx", path));
}
