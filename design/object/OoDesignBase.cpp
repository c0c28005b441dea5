/*
 * Builds a base design with its owned parts in place, and on destruction lets the optional parts
 * go before the remaining members.
 */
#include "design/object/OoDesignBase.h"

OoDesignBase::OoDesignBase()
    : blockFactor(std::make_shared<OoFactor>()),
      preanalyses(std::make_shared<std::vector<OoPreanalysis>>()),
      designPreanalysis(std::make_shared<OoPreanalysis>()),
      designResponse(std::make_unique<OoResponse>()) {}

OoDesignBase::~OoDesignBase() {
  traits.reset();
  expectations.reset();
  userModel.reset();
  mixtureGroups.clear();
  designResponse.reset();
}
