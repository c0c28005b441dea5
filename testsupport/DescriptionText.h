#pragma once
// The text of a design description as a user writes one: numeric factors
// from -1 to 1 named by their letters, one response Y, no runs and no model,
// and the buildInfo element given (the build settings the user cares about).
#include <string>

namespace testsupport {

inline std::string DescriptionText(const std::string& study, const std::string& type, const std::string& letters,
                                   const std::string& buildInfo) {
  std::string factors;
  for (const char letter : letters)
    factors += std::string("    <factor id=\"") + letter +
               "\" name=\"\" unit=\"\" type=\"Numeric\">\n"
               "      <numeric format=\"General\" low=\"-1\" high=\"1\" stdDev=\"0\" />\n"
               "    </factor>\n";
  return "<!DOCTYPE VQXXMLDoc SYSTEM \"VQXXMLDoc.DTD\">\n"
         "<VQXXMLDoc name=\"description.vqpx\" creator=\"VQ10\" version=\"10.0.7.0\">\n"
         "  <designInfo studyType=\"" +
         study + "\" studySubType=\"Randomized\" designType=\"" + type + "\" noOfRuns=\"0\" noOfFactors=\"" +
         std::to_string(letters.size()) +
         "\" noOfResponses=\"1\" />\n"
         "  <blockInfo />\n"
         "  <factorInfo>\n" +
         factors +
         "  </factorInfo>\n"
         "  <constraintInfo />\n"
         "  <responseInfo>\n"
         "    <response id=\"1\" name=\"Y\" unit=\"\" type=\"Normal\" format=\"General\" modelBase=\"Polynomial\" "
         "stdDevSource=\"ANOVA\" stdDev=\"0\" />\n"
         "  </responseInfo>\n"
         "  <designModel terms=\"0\" />\n"
         "  <optimization models=\"0\" />\n  " +
         buildInfo + "\n</VQXXMLDoc>\n";
}

}  // namespace testsupport
