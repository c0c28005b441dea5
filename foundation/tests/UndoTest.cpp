/*
 * Checks the order in which undo records run, how their opposites and sizes are built, and how the
 * manager moves records between its undo and redo stacks within a memory budget. The test records
 * write into a small world of cells and log their names, so one list of strings shows which
 * records ran and in what order. A listener gathers the broadcast ids, which lets the tests count
 * the change messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/LBroadcaster.h"
#include "foundation/tables/OoUndo.h"

namespace {

// A world of named cells; each record sets one cell and logs its own name.
struct World {
  std::vector<int> cells = std::vector<int>(8, 0);
  std::vector<std::string> log;
  // Not owned. It stays null in the tests that run records without a manager, and Apply then
  // leaves groupSeen alone.
  OoUndoManager* manager = nullptr;
  std::vector<bool> groupSeen;  // GetCurrentGroup() != null at each Apply
};

class SetCellRecord : public OoUndo {
 public:
  SetCellRecord(World* world, std::string name, int cell, int value, int isRedo = 0, std::int64_t extraSize = 0)
      : OoUndo("Set cell", isRedo),
        m_world(world),
        m_name(std::move(name)),
        m_cell(cell),
        m_value(value),
        m_extra(extraSize) {}
  // The extra bytes are only claimed, not allocated, so a test can fill the budget cheaply.
  std::int64_t SizeInBytes() const override { return OoUndo::SizeInBytes() + m_extra; }
  void Apply() override {
    m_world->cells[static_cast<std::size_t>(m_cell)] = m_value;
    m_world->log.push_back(m_name);
    if (m_world->manager) m_world->groupSeen.push_back(m_world->manager->GetCurrentGroup() != nullptr);
  }
  // Reads the cell's present value, so it must be called before Apply overwrites it: with 5 in the
  // cell, the opposite of a record that writes 0 writes 5. The leading ~ is toggled, so the
  // opposite of ~A is A again.
  std::unique_ptr<OoUndo> MakeOpposite() const override {
    const std::string name = m_name[0] == '~' ? m_name.substr(1) : "~" + m_name;
    return std::make_unique<SetCellRecord>(m_world, name, m_cell, m_world->cells[static_cast<std::size_t>(m_cell)],
                                           IsRedo() ? 0 : 1, m_extra);
  }

 private:
  World* m_world;
  std::string m_name;
  int m_cell;
  int m_value;
  std::int64_t m_extra;
};

std::unique_ptr<SetCellRecord> Record(World& world, const std::string& name, int cell, int value,
                                      std::int64_t extra = 0) {
  return std::make_unique<SetCellRecord>(&world, name, cell, value, 0, extra);
}

class CountingListener : public LListener {
 public:
  void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
  int Count(std::uint16_t id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
  std::vector<std::uint16_t> ids;
};

// Root with pre-children P1, P2 and children C1, C2, C3.
std::unique_ptr<OoUndo> Tree(World& world) {
  auto root = Record(world, "R", 0, 1);
  root->AddPreChild(Record(world, "P1", 1, 1));
  root->AddPreChild(Record(world, "P2", 2, 1));
  root->AddChild(Record(world, "C1", 3, 1));
  root->AddChild(Record(world, "C2", 4, 1));
  root->AddChild(Record(world, "C3", 5, 1));
  return root;
}

TEST(UndoRecordTest, ExecuteRunsPreChildrenThenChildrenBackwardsThenItself) {
  World world;
  auto root = Tree(world);
  root->Execute();
  EXPECT_EQ(world.log, (std::vector<std::string>{"P1", "P2", "C3", "C2", "C1", "R"}));
}

TEST(UndoRecordTest, CompoundOppositeReversesAllButThePreChildren) {
  World world;
  auto root = Tree(world);
  root->SetDescription("Edit");
  auto opposite = root->MakeCompoundOpposite();
  EXPECT_EQ(opposite->IsRedo(), 1);
  EXPECT_EQ(opposite->ChildCount(), 3u);
  EXPECT_EQ(opposite->PreChildCount(), 2u);
  opposite->Execute();
  // The last entry is the compound record itself, here ~C3. Execute runs children backwards, so
  // they are held as ~C2, ~C1, ~R.
  EXPECT_EQ(world.log, (std::vector<std::string>{"~P1", "~P2", "~R", "~C1", "~C2", "~C3"}));
  // Children carry the description of the record they were added to.
  EXPECT_EQ(opposite->GetChild(0)->GetDescription(), opposite->GetDescription());
  EXPECT_EQ(opposite->GetPreChild(1)->GetDescription(), opposite->GetDescription());
}

TEST(UndoRecordTest, SizeCountsChildrenButNotTheDescription) {
  World world;
  auto leaf = Record(world, "L", 0, 1);
  EXPECT_EQ(leaf->SizeInBytes(), 81);
  auto root = Tree(world);
  // 81 + 8 x 5 + 5 x 81
  EXPECT_EQ(root->SizeInBytes(), 81 + 40 + 405);
  auto nested = Record(world, "N", 0, 1, 1000);
  nested->AddChild(Tree(world));
  // The extra 1000 counts once, for the outer record; 8 is its one link and 526 the whole tree,
  // 1615 in all.
  EXPECT_EQ(nested->SizeInBytes(), 1000 + 81 + 8 + 526);
}

class UndoManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.AddListener(&listener);
    world.manager = &manager;
  }
  // Declared before the manager and so destroyed after it: records still on the stacks point at
  // this world.
  World world;
  OoUndoManager manager;
  CountingListener listener;
};

TEST_F(UndoManagerTest, UndoAndRedoMoveRecordsBetweenTheStacks) {
  // The edit: cell 0 from 0 to 5; the record restores 0.
  world.cells[0] = 5;
  manager.Add(Record(world, "A", 0, 0));
  EXPECT_EQ(listener.Count(OoUndoManager::kMsgUndoChanged), 1);
  EXPECT_TRUE(manager.CanUndo());
  EXPECT_FALSE(manager.CanRedo());
  EXPECT_EQ(manager.GetUndoBytes(), 81);

  // Undo applies the record and puts its opposite, which writes 5, on the redo stack, so the 81
  // bytes change sides.
  manager.Undo();
  EXPECT_EQ(world.cells[0], 0);
  EXPECT_FALSE(manager.CanUndo());
  EXPECT_TRUE(manager.CanRedo());
  EXPECT_EQ(manager.GetUndoBytes(), 0);
  EXPECT_EQ(manager.GetRedoBytes(), 81);
  EXPECT_EQ(manager.PeekRedo()->IsRedo(), 1);

  manager.Redo();
  EXPECT_EQ(world.cells[0], 5);
  EXPECT_EQ(manager.UndoCount(), 1u);
  EXPECT_EQ(manager.RedoCount(), 0u);
  EXPECT_EQ(manager.PeekUndo()->IsRedo(), 0);
  EXPECT_EQ(listener.Count(OoUndoManager::kMsgUndoChanged), 3);

  manager.Undo();
  EXPECT_EQ(world.cells[0], 0);
  // While records apply the current group reads as null.
  auto group = Record(world, "G", 7, 0);
  manager.SetCurrentGroup(group.get());
  EXPECT_EQ(manager.GetCurrentGroup(), group.get());
  // The applies above have left entries here; only the one from the next Redo is wanted.
  world.groupSeen.clear();
  manager.Redo();
  EXPECT_EQ(world.cells[0], 5);
  EXPECT_EQ(world.groupSeen, std::vector<bool>{false});
  EXPECT_EQ(manager.GetCurrentGroup(), group.get());
  // The manager outlives the local group record, so the plain pointer is taken back before the
  // record goes.
  manager.SetCurrentGroup(nullptr);
}

TEST_F(UndoManagerTest, EmptyStacksDoNothingAndSayNothing) {
  manager.Undo();
  manager.Redo();
  EXPECT_TRUE(listener.ids.empty());
  EXPECT_TRUE(world.log.empty());
}

TEST_F(UndoManagerTest, AddClearsTheRedoStack) {
  manager.Add(Record(world, "A", 0, 0));
  manager.Undo();
  ASSERT_TRUE(manager.CanRedo());
  manager.Add(Record(world, "B", 1, 0));
  EXPECT_FALSE(manager.CanRedo());
  EXPECT_EQ(manager.GetRedoBytes(), 0);
  EXPECT_EQ(manager.UndoCount(), 1u);
}

TEST_F(UndoManagerTest, ARecordOverTheBudgetIsDroppedAtOnce) {
  manager.Add(Record(world, "A", 0, 0));
  manager.Undo();
  ASSERT_TRUE(manager.CanRedo());
  const int before = listener.Count(OoUndoManager::kMsgUndoChanged);
  // At the budget plus 81 bytes the record cannot fit even alone. Adding it still clears the redo
  // stack, and a single message covers both changes.
  manager.Add(Record(world, "Huge", 0, 0, OoUndoManager::kUndoMemoryBudget));
  EXPECT_FALSE(manager.CanUndo());
  EXPECT_FALSE(manager.CanRedo());
  EXPECT_EQ(manager.GetUndoBytes(), 0);
  EXPECT_EQ(listener.Count(OoUndoManager::kMsgUndoChanged), before + 1);
}

TEST_F(UndoManagerTest, OldestRecordsGoFirstUntilUnderTheBudget) {
  // Two records take 800,162 bytes and fit under 1,048,576; a third makes 1,200,243, so record 1
  // is dropped.
  const std::int64_t extra = 400000;
  manager.Add(Record(world, "1", 0, 1, extra));
  manager.Add(Record(world, "2", 0, 2, extra));
  EXPECT_EQ(manager.UndoCount(), 2u);
  manager.Add(Record(world, "3", 0, 3, extra));
  // Three records of 400,081 bytes do not fit in 1 MiB; the first one goes.
  ASSERT_EQ(manager.UndoCount(), 2u);
  EXPECT_EQ(manager.GetUndoBytes(), 2 * (extra + 81));
  EXPECT_LT(manager.MemoryInUse(), OoUndoManager::kUndoMemoryBudget);
  // Undo starts with the newest record, and 1 is missing from the log because it was dropped, not
  // applied.
  manager.Undo();
  manager.Undo();
  EXPECT_EQ(world.log, (std::vector<std::string>{"3", "2"}));
}

TEST_F(UndoManagerTest, ClearEmptiesBothStacks) {
  manager.Add(Record(world, "A", 0, 0));
  manager.Add(Record(world, "B", 0, 0));
  // Leaves one record on each stack, so Clear has both to empty.
  manager.Undo();
  manager.Clear();
  EXPECT_FALSE(manager.CanUndo());
  EXPECT_FALSE(manager.CanRedo());
  EXPECT_EQ(manager.GetUndoBytes() + manager.GetRedoBytes(), 0);
  EXPECT_EQ(listener.ids.back(), OoUndoManager::kMsgUndoChanged);
}

TEST(UndoManagerLifetimeTest, DestructorBroadcastsUndoChangedThenFarewell) {
  // Declared outside the block so that it is still there to receive what the manager sends while
  // being destroyed.
  CountingListener listener;
  {
    OoUndoManager manager;
    manager.AddListener(&listener);
  }
  EXPECT_EQ(listener.ids, (std::vector<std::uint16_t>{OoUndoManager::kMsgUndoChanged, kMsgBroadcasterDying}));
  EXPECT_EQ(listener.BroadcasterCount(), 0u);
}

}  // namespace
