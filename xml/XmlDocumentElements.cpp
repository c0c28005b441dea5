// Elements of the design document, scripts, candidate points, preferences
// and simulations.
#include "xml/OoXmlVocabulary.h"

void OoXmlVocabulary::DefineDocumentElements() {}
