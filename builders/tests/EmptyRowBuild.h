#pragma once
// A build of one of the empty-row families (simple sample, historical data)
// over a described design, set up as a script sets it up: the design holds
// the factors and a response, the context is filled from it and its current
// builder is the family of the design's kind.
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"

#include <functional>
#include <memory>

namespace buildertest {

template <class Family>
struct EmptyRowBuild {
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  std::unique_ptr<OoBuildContext> context;
  RecordingPage page;

  // describe adds the factors to the design of that study and type.
  EmptyRowBuild(int study, int designType, const std::function<void(testsupport::DesignBuilder&)>& describe) {
    testsupport::DesignBuilder maker(design);
    maker.Study(study).Type(designType).Responses(1);
    describe(maker);
    maker.Build();
    design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
    ComputeFactorCounts(descriptor, design);
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
  }

  Family& Builder() const { return dynamic_cast<Family&>(context->FindBuilder()); }
  // The user types text into the rows field.
  bool TypeRows(int control, const OoValue& value) {
    page.SetValue(OoPropertyKey(control), value);
    return Builder().ValidateEntries(page, control);
  }
};

}  // namespace buildertest
