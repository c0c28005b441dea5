// Keeping the design's build-parameter dictionary in step with the design.
#include "design/OoDesign.h"
#include "design/OoDesignDictionary.h"

bool OoDesign::IsDictionaryComplete() const { return dictionary->CountMissingKeys() == 0; }
