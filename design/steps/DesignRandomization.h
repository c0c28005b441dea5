#pragma once
// Design steps over the run order: randomization within the design's
// restrictions, group numbers from the hard-to-change factors, and design ids.
// Each runs as a progress task on the worker thread while the caller waits; the
// random keys of a randomization come from the worker's own generator.
class OoDesign;

// New run orders: the run orders are compacted, then, for id -1, every block
// (level 3) or every group (another level) is shuffled in turn, otherwise only
// the node of that id and level; groups are renumbered 0, 1, 2, ... along the
// new run order. Nothing for a design without runs.
void RandomizeRuns(OoDesign& design, int id, int level);
// New group numbers from the group tree (every run 0 without hard-to-change
// factors or with groups switched off); with setChangeFlags every
// hard-to-change factor gets its first and second change flags.
void AssignGroupNumbers(OoDesign& design, bool setChangeFlags);
// New design ids in row order: 0 at the reference point, an earlier row's id
// for a replicate, else the highest earlier id + 1.
void AssignDesignIds(OoDesign& design);
