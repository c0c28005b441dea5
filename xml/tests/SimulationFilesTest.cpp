// Simulation files: the legacy INI reader with its defaults and errors.
#include "xml/simulation/SimulationFiles.h"

#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;
using testsupport::TempConfigFolder;

namespace {

// A file of that text in a fresh folder, removed afterwards.
class SimulationFile {
 public:
  // The path is built from m_folder, so m_folder has to be declared before m_path: members are
  // initialised in the order of their declaration, and the other way round this would call Root()
  // on a folder not yet constructed.
  SimulationFile(const std::string& name, const std::string& text) : m_path((m_folder.Root() / name).string()) {
    // The stream is a temporary that is flushed and closed at the end of this statement, so a
    // reader opened after the constructor sees the whole text. Binary mode keeps each "\n" as one
    // byte.
    std::ofstream(m_path, std::ios::binary) << text;
  }
  const std::string& Path() const { return m_path; }

 private:
  TempConfigFolder m_folder{"vq10-sim"};
  std::string m_path;
};

// A numeric factor A and a categoric factor B of 3 levels; terms "95,A" and
// "{1,2}B".
const char* const kTwoFactorFile =
    "; written by hand\n"
    "[Simulation]\n"
    "Creator=VQ10\n"
    "SimName=Yield\n"
    "Factors=2\n"
    "[Factor]\n"
    "StandardCoding=Coded\n"
    "FactorType01=Numeric\n"
    "FactorType02=categorical\n"
    "FactorLevels02=3\n"
    "[Response]\n"
    "ResName=Y\n"
    "ResUnits=g\n"
    "StdDev=2.5\n"
    "SigDig=3\n"
    "HiBound=120\n"
    "[Transform]\n"
    "Transform=natural log\n"
    "Param01=1.5\n"
    "[Model]\n"
    "NumTerms=2\n"
    "Term01=95,A\n"
    "Term02={1,2}B\n";

}  // namespace

// Loads a file that sets most keys and leaves some out, so one pass covers both the values read
// and the defaults filled in beside them.
TEST(SimulationIniFile, ReadsTheSectionsWithTheirDefaults) {
  MessageBoxRecorder boxes;
  const SimulationFile file("yield.sim", kTwoFactorFile);
  OoSimulation s;
  ASSERT_TRUE(LoadSimulationIniFile(s, file.Path()));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(s.mCreator, "VQ10");
  EXPECT_EQ(s.mName, "Yield");
  EXPECT_EQ(s.mPassword, "");
  EXPECT_EQ(s.mFactorCount, 2);
  EXPECT_EQ(s.mFactorTypes, (std::vector<int>{kFactorNumeric, kFactorCategoric}));
  // FactorLevels01 is not in the file and A gets 2 levels; B takes its 3 from FactorLevels02.
  EXPECT_EQ(s.mFactorLevels, (OoSortableArray<int>{2, 3}));
  EXPECT_EQ(s.mProcessCoding, kCodingCoded);
  EXPECT_EQ(s.mMixtureCoding, kCodingActual);  // ScheffeCoding absent: "Actual"
  EXPECT_EQ(s.mResponseName, "Y");
  EXPECT_EQ(s.mResponseUnits, "g");
  EXPECT_EQ(s.mStdDev, 2.5);
  EXPECT_EQ(s.mVarianceRatio, 0.0);  // absent: 0, not the preference
  EXPECT_EQ(s.mSignificantDigits, 3);
  // An absent bound is the missing value and not 0, since 0 is itself a usable bound;
  // FullSimulation uses it as one.
  EXPECT_TRUE(IsMissing(s.mLowBound));
  EXPECT_EQ(s.mHighBound, 120.0);
  EXPECT_EQ(s.mWaitMilliseconds, 0);
  EXPECT_EQ(s.mTransformKind, kTransformNaturalLog);  // the name in any case
  EXPECT_EQ(s.mTransformParam1, 1.5);
  EXPECT_EQ(s.mTransformParam2, 0.0);
  EXPECT_TRUE(s.mPseudoData.empty());
  // "95,A" is the legacy "coefficient,term"; B has level columns 1 and 2.
  EXPECT_EQ(s.mEquationText, "95*A + {1,2}B");
  // The expanded form gives each coefficient of a group its own level column. B has 3 levels and
  // so 2 columns, which turns {1,2}B into 1*B[1]+2*B[2].
  EXPECT_EQ(s.mExpandedEquation, "95*A+1*B[1]+2*B[2]");
  EXPECT_EQ(s.mMode, kSimulationNone);  // the caller sets it
}

// Pins which spellings of a factor type are understood. The label "Categoric" has to match exactly
// while "categorical" matches in any case, so "categoric" in lower case is no type.
TEST(SimulationIniFile, FactorTypeTexts) {
  struct Case {
    const char* text;
    int type;
  };
  // "categorical" and "modified" in any case; otherwise only the exact label.
  const Case cases[] = {{"CATEGORICAL", kFactorCategoric},
                        {"Categoric", kFactorCategoric},
                        {"Mixture", kFactorMixture},
                        {"modified", kFactorMixture2},
                        {"Mixture 2", kFactorMixture2},
                        {"numeric", -1},
                        {"categoric", -1}};
  for (const Case& c : cases) {
    // Recorder, file and simulation are made anew for each text, so no result can carry over from
    // the case before.
    MessageBoxRecorder boxes;
    const SimulationFile file(
        "types.sim", std::string("[Simulation]\nCreator=VQ10\nFactors=1\n[Factor]\nFactorType01=") + c.text + "\n");
    OoSimulation s;
    // A type text that is not understood does not fail the load: the factor is kept with type -1,
    // and the caller has to expect that value.
    ASSERT_TRUE(LoadSimulationIniFile(s, file.Path())) << c.text;
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(s.mFactorTypes.size(), 1u);
    EXPECT_EQ(s.mFactorTypes[0], c.type) << c.text;
  }
}

// The file has a creator and a factor count and nothing else, not even the other sections, so
// every value checked here is a default.
TEST(SimulationIniFile, KeysAbsentTakeTheirDefaults) {
  MessageBoxRecorder boxes;
  const SimulationFile file("bare.sim", "[Simulation]\nCreator=Someone\nFactors=1\n");
  OoSimulation s;
  ASSERT_TRUE(LoadSimulationIniFile(s, file.Path()));
  EXPECT_EQ(s.mName, "None");
  EXPECT_EQ(s.mFactorTypes, std::vector<int>{kFactorNumeric});
  EXPECT_EQ(s.mFactorLevels, OoSortableArray<int>{2});
  // Without a StandardCoding key the process coding is actual, the same default the mixture coding
  // has in the first test.
  EXPECT_EQ(s.mProcessCoding, kCodingActual);
  EXPECT_EQ(s.mSignificantDigits, 0);
  EXPECT_EQ(s.mTransformKind, kTransformNone);
  EXPECT_EQ(s.mEquationText, "");
  EXPECT_FALSE(s.HasEquation());
  EXPECT_TRUE(boxes.Ids().empty());  // no pseudo data: no question
}

// Covers the one question a successful load asks: the creator is not VQ10 and the file holds
// pseudo data. KeysAbsentTakeTheirDefaults has a foreign creator too, but no pseudo data, and
// stays silent.
TEST(SimulationIniFile, PseudoDataOfAnotherCreatorAsksFirst) {
  MessageBoxRecorder boxes(0);
  const SimulationFile file("pseudo.sim",
                            "[Simulation]\nCreator=Other\nPseudoObs=3\n[PseudoData]\nSTD01=10.5\nSTD03=x\n"
                            "[Transform]\nTransform=Cube\n");
  OoSimulation s;
  ASSERT_TRUE(LoadSimulationIniFile(s, file.Path()));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{97});
  EXPECT_EQ(boxes.Texts()[0],
            "This pseudo simulation created by Other may not match the current standard order.  Results may be wrong.");
  // The answer does not matter; every entry up to PseudoObs is there.
  ASSERT_EQ(s.mPseudoData.size(), 3u);
  // The keys count from 1 and the data from 0, so STD01 lands at 0. STD02 is absent and STD03 is
  // not a number; both places are still filled, with the missing value, so the size equals
  // PseudoObs.
  EXPECT_EQ(s.mPseudoData.at(0), 10.5);
  EXPECT_TRUE(IsMissing(s.mPseudoData.at(1)));
  EXPECT_TRUE(IsMissing(s.mPseudoData.at(2)));
  // Like a factor type, an unknown transformation name leaves -1 behind and the load still
  // succeeds.
  EXPECT_EQ(s.mTransformKind, -1);  // not a transformation name
}

// Each text breaks the file in one way, and all of them must end in a false result and exactly one
// message, 112. The huge counts must be refused as such, before anything is sized or looped by
// them.
TEST(SimulationIniFile, UnreadableFilesGiveMessage112) {
  const std::string whole = kTwoFactorFile;
  struct Case {
    const char* what;
    std::string text;
  };
  // In the second case the cut falls 4 characters into "[Factor]", so the text ends in "[Fac", a
  // section header without its closing bracket.
  const Case cases[] = {
      {"no creator", "[Simulation]\nSimName=x\n"},
      {"cut in half", whole.substr(0, whole.find("[Factor]") + 4)},
      {"duplicate key", "[Simulation]\nCreator=VQ10\nCreator=VQ10\n"},
      {"line without =", "[Simulation]\nCreator=VQ10\nFactors\n"},
      {"empty key", "[Simulation]\nCreator=VQ10\n=3\n"},
      {"duplicate section", "[Simulation]\nCreator=VQ10\n[Simulation]\nWait=1\n"},
      {"76 factors", "[Simulation]\nCreator=VQ10\nFactors=76\n"},
      {"billions of factors", "[Simulation]\nCreator=VQ10\nFactors=2000000000\n"},
      {"negative factors", "[Simulation]\nCreator=VQ10\nFactors=-1\n"},
      {"billions of pseudo values", "[Simulation]\nCreator=VQ10\nPseudoObs=2000000000\n"},
      {"billions of terms", "[Simulation]\nCreator=VQ10\n[Model]\nNumTerms=2000000000\n"},
  };
  for (const Case& c : cases) {
    MessageBoxRecorder boxes;
    const SimulationFile file("bad.sim", c.text);
    OoSimulation s;
    EXPECT_FALSE(LoadSimulationIniFile(s, file.Path())) << c.what;
    ASSERT_EQ(boxes.Ids(), std::vector<int>{112}) << c.what;
    // The message has to name the file, so the user can tell which one could not be read.
    EXPECT_NE(boxes.Texts()[0].find(file.Path()), std::string::npos) << c.what;
  }
  // A path that does not exist gives the same message as a file with bad content.
  MessageBoxRecorder boxes;
  OoSimulation s;
  EXPECT_FALSE(LoadSimulationIniFile(s, "/nonexistent/folder/none.sim"));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{112});
}

// These files are well formed as INI, so message 112 does not apply; the load fails later, on the
// model, with a message about the term at fault.
TEST(SimulationIniFile, BadTermsAndEquations) {
  struct Case {
    const char* what;
    const char* model;
    int message;
    const char* text;  // the end of the message text
  };
  // The shared header below gives two factors, A numeric and B categoric with 3 levels. So C is
  // one letter too far, and {1,2,3}B brings 3 coefficients for the 2 level columns of B.
  const Case cases[] = {
      {"group without its brace", "NumTerms=2\nTerm01=95\nTerm02={1,2B\n", 338,
       "terms.sim was not well formed: Missing closing brace '}' for term 2: {1,2B"},
      // Only a coefficient group checks its letters: the equation of a file
      // is not tried on an expression model.
      {"group over a letter beyond the factors", "NumTerms=1\nTerm01={1}C\n", 328,
       "factor \"C\", which doesn't exist in this design."},
      {"group of the wrong size", "NumTerms=1\nTerm01={1,2,3}B\n", 329,
       "the term \"{1,2,3}B\", which doesn't match the factors in this design."},
      {"bad brackets", "NumTerms=1\nTerm01=3,B[x]\n", 338,
       "terms.sim was not well formed: Found non-integer inside brackets in 'B[x]'"},
  };
  for (const Case& c : cases) {
    MessageBoxRecorder boxes;
    // FactorType01 is left out on purpose of brevity: A takes the numeric default.
    const SimulationFile file("terms.sim", std::string("[Simulation]\nCreator=VQ10\nFactors=2\n[Factor]\n"
                                                       "FactorType02=Categoric\nFactorLevels02=3\n[Model]\n") +
                                               c.model);
    OoSimulation s;
    EXPECT_FALSE(LoadSimulationIniFile(s, file.Path())) << c.what;
    ASSERT_EQ(boxes.Ids(), std::vector<int>{c.message}) << c.what;
    const std::string text = boxes.Texts()[0];
    const std::string end = c.text;
    // Without this check a message shorter than the expected end would make the unsigned
    // subtraction below wrap, and substr would throw instead of the test reporting the case.
    ASSERT_GE(text.size(), end.size()) << c.what;
    // Only the end is compared. Where it starts with the file name, the temporary folder in front
    // of it stays out of the comparison.
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << c.what;
  }
}

namespace {

// Reads the file byte for byte, so two results compare as the files do. A file that cannot be
// opened gives an empty text, the same as an empty file.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A Simulate simulation with every member away from its default.
OoSimulation FullSimulation(const std::string& password) {
  OoSimulation s;
  // The equation stored further down relies on these factors: it names A and B, and its group of 2
  // coefficients fits the 3 levels given to B here.
  s.SetFactorTypes({kFactorNumeric, kFactorCategoric}, OoSortableArray<int>{2, 3});
  s.mName = "Yield run";
  s.mCreator = "VQ10";
  s.mPassword = password;
  s.mWaitMilliseconds = 20;
  s.mResponseName = "Yield";
  s.mResponseUnits = "g";
  // Two different codings, so that a mix-up of process and mixture coding on the way through the
  // file would show.
  s.SetCoding(kCodingCoded, kCodingReal);
  s.mStdDev = 1.5;
  s.mVarianceRatio = 2.0;
  s.mSignificantDigits = 3;
  // Zero is a real bound here, and the round trip must not turn it into a missing one.
  s.mLowBound = 0.0;
  s.mHighBound = 250.0;
  s.mTransformKind = kTransformPower;
  s.mTransformParam1 = 0.5;
  s.mTransformParam2 = 1.0;
  // The keys 0 and 3 leave a gap, so the round trip also shows that the values keep their places
  // and are not renumbered.
  s.mPseudoData = {{0, 12.5}, {3, 7.0}};
  s.StoreEquationText("95 + 3.5A + {1,2}B");
  s.SetEquationMode(true);
  return s;
}

}  // namespace

// Saves a full simulation, loads it into a new one and compares member by member. A new member of
// the simulation needs a value in FullSimulation and a line here to be covered.
TEST(SimulationFile, SavedAndLoadedBackWhole) {
  MessageBoxRecorder boxes;
  TempConfigFolder folder("vq10-simx");
  const std::string path = (folder.Root() / "yield.simx").string();
  OoSimulation saved = FullSimulation("s3cret!");
  ASSERT_TRUE(saved.SaveFile(path));
  EXPECT_EQ(saved.mFilePath, path);
  const std::string text = FileText(path);
  // With position 0 as its limit, rfind matches only at the very start of the text, so this asks
  // whether the file begins with the element.
  EXPECT_EQ(text.rfind("<VQXSimulation", 0), 0u) << text;  // no declaration
  EXPECT_EQ(text.find("s3cret!"), std::string::npos);      // never in the clear

  OoSimulation s;
  ASSERT_TRUE(LoadSimulationFile(s, path, nullptr));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(s.mFilePath, path);
  EXPECT_EQ(s.mName, saved.mName);
  EXPECT_EQ(s.mCreator, saved.mCreator);
  EXPECT_FALSE(s.mPassword.empty());  // a hash: the simulation stays locked
  EXPECT_NE(s.mPassword, "s3cret!");
  EXPECT_EQ(s.mWaitMilliseconds, 20);
  EXPECT_EQ(s.mFactorCount, 2);
  EXPECT_EQ(s.mFactorTypes, saved.mFactorTypes);
  EXPECT_EQ(s.mFactorLevels, saved.mFactorLevels);
  EXPECT_EQ(s.mResponseName, "Yield");
  EXPECT_EQ(s.mResponseUnits, "g");
  EXPECT_EQ(s.mProcessCoding, kCodingCoded);
  EXPECT_EQ(s.mMixtureCoding, kCodingReal);
  EXPECT_EQ(s.mStdDev, 1.5);
  EXPECT_EQ(s.mVarianceRatio, 2.0);
  EXPECT_EQ(s.mSignificantDigits, 3);
  EXPECT_EQ(s.mLowBound, 0.0);
  EXPECT_EQ(s.mHighBound, 250.0);
  EXPECT_EQ(s.mTransformKind, kTransformPower);
  EXPECT_EQ(s.mTransformParam1, 0.5);
  EXPECT_EQ(s.mTransformParam2, 1.0);
  EXPECT_EQ(s.mPseudoData, saved.mPseudoData);
  EXPECT_EQ(s.mEquationText, "95 + 3.5A + {1,2}B");
  EXPECT_EQ(s.mExpandedEquation, "95+3.5*A+1*B[1]+2*B[2]");
  EXPECT_EQ(s.mMode, kSimulationNone);  // the caller sets it

  // The stored hash is written back unchanged: a second save is the same file.
  s.SetEquationMode(true);
  // The loaded simulation carries a hash as its password. Hashing that again would draw a new salt
  // and change the text, so equal files show that it was passed through. The mode had to be set
  // again because loading leaves it at none.
  ASSERT_TRUE(s.SaveFile(path + "2"));
  EXPECT_EQ(FileText(path + "2"), text);
}

// The password is empty because hashing a clear one takes a fresh salt at each save, which alone
// would make the files differ.
TEST(SimulationFile, TwoSavesWithoutPasswordAreIdentical) {
  TempConfigFolder folder("vq10-simx");
  const std::string first = (folder.Root() / "a.simx").string();
  const std::string second = (folder.Root() / "b.simx").string();
  OoSimulation s = FullSimulation("");
  ASSERT_TRUE(s.SaveFile(first));
  // The first save has set mFilePath, so equal texts also show that the path does not get into the
  // file.
  ASSERT_TRUE(s.SaveFile(second));
  EXPECT_EQ(FileText(first), FileText(second));
  MessageBoxRecorder boxes;
  OoSimulation loaded;
  ASSERT_TRUE(LoadSimulationFile(loaded, first, nullptr));
  EXPECT_EQ(loaded.mPassword, "");  // not locked
}

// The parent folder does not exist and the save fails. A successful save sets mFilePath to the new
// path; after a failed one it keeps its former value, here empty.
TEST(SimulationFile, AFailedSaveLeavesTheOldFile) {
  TempConfigFolder folder("vq10-simx");
  OoSimulation s = FullSimulation("");
  EXPECT_FALSE(s.SaveFile((folder.Root() / "no-such-folder" / "a.simx").string()));
  EXPECT_EQ(s.mFilePath, "");
}

TEST(SimulationFile, TheReaderFollowsTheContentThenTheExtension) {
  // A hand-written INI file is read as INI whatever its name.
  {
    MessageBoxRecorder boxes;
    const SimulationFile file("yield.simx", kTwoFactorFile);
    OoSimulation s;
    ASSERT_TRUE(LoadSimulationFile(s, file.Path(), nullptr));
    EXPECT_EQ(s.mExpandedEquation, "95*A+1*B[1]+2*B[2]");
    EXPECT_EQ(s.mFilePath, file.Path());
  }
  // An ".xml" file without the element is an XML simulation file that fails.
  {
    MessageBoxRecorder boxes;
    // The upper case extension counts as ".xml" too. The same content under ".sim" below gives 112
    // instead of 316, so here the extension alone decides.
    const SimulationFile file("other.XML", "<Design/>");
    OoSimulation s;
    EXPECT_FALSE(LoadSimulationFile(s, file.Path(), nullptr));
    EXPECT_EQ(boxes.Ids(), std::vector<int>{316});
  }
  // Other XML goes to the INI reader, which cannot read it.
  {
    MessageBoxRecorder boxes;
    const SimulationFile file("other.sim", "<Design/>");
    OoSimulation s;
    EXPECT_FALSE(LoadSimulationFile(s, file.Path(), nullptr));
    EXPECT_EQ(boxes.Ids(), std::vector<int>{112});
  }
  OoSimulation s;
  EXPECT_FALSE(LoadSimulationFile(s, "", nullptr));
}
