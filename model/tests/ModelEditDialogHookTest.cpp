/*
 * Checks the hook through which model editing reaches whatever dialog is installed.
 * SetModelEditDialog swaps the installed callable and returns the one before, and
 * RunModelEditDialog forwards the data and captions to it. The installed callable is shared state,
 * so each test puts the previous one back before it ends.
 */
#include "model/space/ModelEditDialogHook.h"

#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ModelEditDialogHookTest, WithoutADialogTheEditorAnswersAsCancel) {
  const ModelEditDialog previous = SetModelEditDialog({});
  EXPECT_FALSE(HasModelEditDialog());
  OoModelEditData data(OoUserModel("1+A"), OoUserModel("1+A+B"), nullptr, kEditOptimalBaseModel, OoModelSpace(),
                       nullptr, false);
  EXPECT_FALSE(RunModelEditDialog(data, 1720, "Base model for design", 5365));
  SetModelEditDialog(previous);
}

TEST(ModelEditDialogHookTest, TheInstalledDialogGetsThePageTitleAndHelpAndEditsTheData) {
  int page = 0;
  std::string title;
  int help = 0;
  // The lambda holds references to the locals above, so it must be out of the hook before this
  // test returns; the swap at the end does that.
  const ModelEditDialog previous = SetModelEditDialog([&](OoModelEditData& data, int p, const std::string& t, int h) {
    page = p;
    title = t;
    help = h;
    data.selected = OoUserModel("1+B");
    return true;
  });
  EXPECT_TRUE(HasModelEditDialog());
  OoModelEditData data(OoUserModel("1+A"), OoUserModel("1+A+B"), nullptr, kEditOptimalBaseModel, OoModelSpace(),
                       nullptr, false);
  EXPECT_TRUE(RunModelEditDialog(data, 5373, "Base model for design", 5365));
  EXPECT_EQ(page, 5373);
  EXPECT_EQ(title, "Base model for design");
  EXPECT_EQ(help, 5365);
  EXPECT_EQ(data.selected, OoUserModel("1+B"));
  // Installing another hands the installed one back.
  const ModelEditDialog mine = SetModelEditDialog(previous);
  EXPECT_TRUE(static_cast<bool>(mine));
}

}  // namespace
