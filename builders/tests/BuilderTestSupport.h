#pragma once
// Helpers shared by the builder-framework tests: a family whose limits and
// flags a test sets, and contexts built without a design.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"

#include <map>
#include <utility>

#include <memory>
#include <string>
#include <vector>

namespace buildertest {

// A family of the given study and design type; the test sets its limits,
// flags and name.
class TestFamily : public DesignBuilderInterface {
 public:
  TestFamily(OoBuildContext* context, int study, int design) : DesignBuilderInterface(context, study, design, true) {}

  void BindControls(OoInterface&) override {}
  void UpdateDerived() override {}
  void Build() override {}
  void OnPageChange(int, OoBuildContext&) override {}
  PageIds GetPageIds(int) const override { return {1, 2}; }
  void LoadSettings(const OoDesignDictionary&) override {}
  void SaveSettings(OoDesignDictionary&) const override {}

  bool AcceptsCategoricFactors() const override { return accepts; }
  bool AllFactorsCategoric() const override { return allCategoric; }
  bool CrossesCategoricFactors() const override { return crosses; }

  void SetLimits(int low, int high, int categoric = 0) {
    mMinFactorCount = low;
    mMaxFactorCount = high;
    mMaxCategoricFactorCount = categoric;
  }
  void SetName(const std::string& name, const std::string& prefix = "") {
    mCatalogName = name;
    mNamePrefix = prefix;
  }

  bool accepts = true;
  bool allCategoric = false;
  bool crosses = true;
};

// An entry page: keeps what the builder writes and answers it back.
class RecordingPage : public OoInterface {
 public:
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    values[{key.id, key.tag}] = value;
    return true;
  }
  bool GetValue(const OoPropertyKey& key, OoValue& value) override {
    const auto found = values.find({key.id, key.tag});
    if (found == values.end()) return false;
    value = found->second;
    return true;
  }
  bool HasKey(const OoPropertyKey&) override { return true; }

  // The text of what the builder wrote under key ("" when nothing).
  std::string Text(const OoPropertyKey& key) {
    OoValue value;
    GetValue(key, value);
    return value.ToString();
  }

  std::map<std::pair<int, int>, OoValue> values;
};

// A context without a design; the study type is set afterwards.
inline std::unique_ptr<OoBuildContext> MakeContext(int study = 3) {
  OoDesignTypeDescriptor descriptor;
  auto context = std::make_unique<OoBuildContext>(nullptr, descriptor, false);
  context->studyType = study;
  return context;
}

// Adds a test family to the context and makes it the current builder.
inline TestFamily& UseTestFamily(OoBuildContext& context, int study, int design, int low = 1, int high = 20) {
  auto family = std::make_unique<TestFamily>(&context, study, design);
  family->SetLimits(low, high, 10);
  auto& added = static_cast<TestFamily&>(context.AddBuilder(std::move(family)));
  context.SetCurrentBuilder(&added);
  return added;
}

}  // namespace buildertest
