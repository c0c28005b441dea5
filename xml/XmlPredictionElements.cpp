// Elements of the prediction, optimization and constraint documents.
#include "xml/OoXmlVocabulary.h"

void OoXmlVocabulary::DefinePredictionElements() {}
