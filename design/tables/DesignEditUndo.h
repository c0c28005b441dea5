#pragma once
// Undo records of run-sheet edits that change design data besides the edited
// cell: a level added to a discrete numeric factor, the group, run orders and
// sort mark touched by a change of a hard-to-change factor, a run's design id,
// and the comments of a range of display rows.
//
// Each record points to the run sheet it belongs to (which outlives its undo
// stacks) and works on that run sheet's design copy. MakeOpposite gives a
// record of the same kind with the direction inverted; the group, design-id
// and comment records capture the current state when they are made, so that
// applying the opposite later puts that state back.
#include "foundation/tables/OoUndo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignTable;

// Direction clear: applying removes the level; set: applying adds it.
class OoAddDiscreteNumLevelUndo : public OoUndo {
 public:
  OoAddDiscreteNumLevelUndo(std::string description, OoDesignTable* table, int factor, double level, int isRedo);
  ~OoAddDiscreteNumLevelUndo() override;
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  int GetFactorIndex() const { return m_factor; }
  double GetLevel() const { return m_level; }

 private:
  int m_factor;  // -1: the block factor
  double m_level;
  OoDesignTable* m_table;
};

// Saves a run's group, the sorted-column position and every run order.
class OoChangeHTCFactorUndo : public OoUndo {
 public:
  OoChangeHTCFactorUndo(std::string description, OoDesignTable* table, int run, int isRedo);
  ~OoChangeHTCFactorUndo() override;
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  int GetRun() const { return m_run; }
  int GetSavedGroup() const { return m_group; }
  int GetSavedSortPosition() const { return m_sortPosition; }
  const std::vector<int>& GetSavedRunOrders() const { return m_runOrders; }

 private:
  int m_run;
  int m_group;
  int m_sortPosition;
  std::vector<int> m_runOrders;
  OoDesignTable* m_table;
};

// Saves a run's design id.
class OoDesignIdUndo : public OoUndo {
 public:
  OoDesignIdUndo(std::string description, OoDesignTable* table, int run, int isRedo);
  ~OoDesignIdUndo() override;
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  int GetSavedDesignId() const { return m_designId; }

 private:
  int m_run;
  int m_designId;
  OoDesignTable* m_table;
};

// Saves the comments of display rows first .. first + count - 1.
class OoEditCommentUndo : public OoUndo {
 public:
  OoEditCommentUndo(std::string description, OoDesignTable* table, int firstRow, int count, int isRedo);
  ~OoEditCommentUndo() override;
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  const std::vector<std::string>& GetSavedComments() const { return m_comments; }

 private:
  int m_firstRow;
  OoDesignTable* m_table;
  std::vector<std::string> m_comments;
};

// "Edited comment of row #n" for one row, else "Edited comments of rows #a-b"
// (1-based display rows first + 1 .. first + count).
std::string EditCommentDescription(int firstRow, int count);
