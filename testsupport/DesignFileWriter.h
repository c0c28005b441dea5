#pragma once
// A small design file for tests that open one: a response-surface study of
// four runs in two numeric factors A and B (0 to 10), one measured response
// (1, 2, 3, 4.5) and the model A B AB, saved as an XML design document.
#include <string>

class OoDesign;

namespace testsupport {

// Makes that study in the design.
void MakeSmallStudy(OoDesign& design);

// Makes that study with the analysis traits a build gives it, so that the
// document's analyses are made from it whatever study the design held before.
void MakeBuiltSmallStudy(OoDesign& design);

// Saves the study at path; an element text (a <script> element, for one) is
// put at the end of the root when given. False when the file could not be
// written.
bool WriteSmallDesignFile(const std::string& path, const std::string& rootElement = std::string());

}  // namespace testsupport
