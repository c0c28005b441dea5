/*
 * Serves the document string, whose newline-separated parts are picked by position, and the one
 * template object that the program shares.
 */
#include "ui/shell/app/OoDocTemplate.h"

#include <sstream>

const std::string& OoDocTemplate::GetDocumentString() {
  static const std::string text =
      "Tessaryn 10.0.7\nMyDesign\n\nTessaryn Design File (*.vqpx)\n.vqpx\nKorvaneDesignFile\nTessaryn Design "
      "File";
  return text;
}

std::string OoDocTemplate::GetDocString(EDocString part) {
  std::istringstream lines(GetDocumentString());
  std::string line;
  // An empty part still counts: kFileNewName (2) gives the empty third line.
  for (int i = 0; std::getline(lines, line); ++i)
    if (i == static_cast<int>(part)) return line;
  return std::string();
}

OoDocTemplate& GetProgramDocTemplate() {
  static OoDocTemplate program;
  return program;
}
