// D-optimal designs for the full quadratic model over k discrete numeric
// factors at the levels -1, 0, 1 (as a design file's level children make
// them), k = 2..6 and N = p, p + k, p + 2k, 2p runs (p = (k + 1)(k + 2) / 2),
// each built by point exchange, by coordinate exchange and by "Best" at the
// default number of starts, from the candidate computation to the written
// runs. Per case the counters give D = det(X'X / N)^(1/p) over the raw model
// columns, the best D known ("best": for k <= 5 from exchange searches with
// many thousands of starts, for k = 6 from our own, see kKnownBest) and the
// ratio D / best ("ratio").
// VQ10_BENCH_STARTS=n in the environment runs n starts per build instead,
// VQ10_BENCH_SEED=s seeds every build with s (else each draws its own seed).
// "cpu" is the CPU time of the build over all threads, in seconds: on a
// loaded machine it says more than the wall time.
// BM_GridDesignA and BM_GridDesignI build A- and I-optimal designs of some of
// the same cases; their counters give A = trace((X'X / N)^-1) and I =
// trace((X'X / N)^-1 W), W the moment matrix of the model over the cube
// [-1, 1]^k with uniform weight (both smaller is better), beside D and cpu,
// and the best value known for the case's criterion ("best") with the ratio
// best / value ("ratio", 1 at the best). Those best values are the smallest
// that point exchange, coordinate exchange and "Best" found with 1000 starts
// each (VQ10_BENCH_STARTS=1000) under the seeds 11 and 12 (VQ10_BENCH_SEED):
// all six searches of a case ended at the same value, the one the default
// starts reach too.
// BM_GridDesign1T builds the six-factor 28-run case with 200 starts on one
// worker (OptimalThreads 1), once per search; its "cpu" is the cost per core
// of the whole search (whose 200 starts share the restarts of the default
// 20, see the last note below). VQ10_BENCH_THREADS=n
// runs every case on n workers instead of the preference's count.
//
// Measured on the shared 16-core build machine (other builds running, load
// 15 to 20), Release, VQ10_BENCH_SEED=11, before and after the D criterion
// priced whole point-exchange steps from kept products (one product per pass
// of row exchanges, DETMAX excursions previewed and left out when they would
// lose or take back their own additions), CPU seconds:
//   BM_GridDesign1T, 200 starts on one worker (per start = / 200):
//     point       49.8 -> 13.9   (0.249 -> 0.070 s a start)
//     coordinate  21.3 -> 20.6   (unchanged: its cost is the candidates'
//                                 model rows and the per-call set-up)
//     "Best"      36.6 -> 18.4 to 22.1 (three runs under the load)
//   k 6, N 28, 200 starts on 16 workers: point 43.3 -> 17.3, coordinate
//     22.0 -> 21.9, "Best" 33.6 -> 18.1 (wall 4 to 6 s both before and
//     after: on the loaded machine the wall time is the other jobs').
//   k 6, N 28, default 20 starts on 16 workers: point 3.9 -> 2.1,
//     coordinate 2.0 -> 2.4 (noise), "Best" 3.1 -> 2.3; wall 0.4 to 0.7 s.
//   Point exchange at the default starts reached 0.462802 at k 6, N 28 from
//   12 of the seeds 1..20 before and 15 after; k 6, N 56 (seed 11) gave
//   0.514980 / 0.514492 / 0.514918 (point / coordinate / "Best") before and
//   0.515381 / 0.514492 / 0.515381 after. Every k = 2..5 case is reached by
//   all three. A preview that leaves an excursion out keeps the row order
//   that running and undoing it would have changed, so a seed's later ties
//   (and so its design, at equal or different D) may differ from before.
//
// Then the coordinate exchange's per-call set-up went (level candidates
// generated into kept points, the scratch candidate matrix refilled in place
// with each candidate's model row made from the row's own, no throw per
// question on a design already found singular), and the D criterion's scans
// stopped zeroing their value vectors. Same machine, load 6 to 12, in turns
// with the build before, CPU seconds of BM_GridDesign1T (the load moved the
// same binary by up to 70% within minutes, so the instruction counts below
// are the steadier measure):
//     coordinate  15.0 -> 10.5, 19.8 -> 13.7, 25.8 -> 13.6 (three turns)
//     point       16.4 -> 15.5, 19.7 -> 14.4
//     "Best"      16.8 -> 17.4, 17.9 -> 17.0
//   Instructions (valgrind --tool=callgrind, Ir), one worker, 10 starts,
//   VQ10_BENCH_STARTS=10 VQ10_BENCH_THREADS=1, seed 11, k 6, N 28:
//     coordinate  12.99e9 -> 7.83e9 (-40%)
//     point        8.99e9 -> 8.22e9 (-9%)
//     "Best"      11.12e9 -> 8.10e9 (-27%)
//   Every D of the table (point, coordinate, "Best", k 2..6, seed 11) is
//   the same to the last bit as before, at 1 and at 16 workers alike: the
//   candidates' model rows are the same to the bit, and no sum changed its
//   order.
//   Left in point exchange (instructions after the change): the BLAS
//   products (all rows with all candidates once a pass, one row's M x and
//   C'u, the candidates' variances) about half, a quarter of that the
//   library zeroing its outputs and buffers; the row-exchange scan's own
//   loop over the candidates 13%; the DETMAX excursions and their previews
//   most of the rest.
//
// Then a row exchange took its best candidate in one loop over the pass's
// cross values, which a replaced row now moves by the rank-two change of M
// for the rows after it (instead of making them again with a product per
// row). Same machine, load 10 to 16, the two builds at once, RelWithDebInfo,
// seed 11: BM_GridDesign1T point 18.9 -> 15.3 CPU seconds; instructions
// (callgrind, 10 starts, one worker, k 6, N 28) 8.81e9 -> 8.55e9 (-3%: the
// products it saves are the cheap part of a row's cost in instructions, not
// in time). Every D of the point-exchange table (k 2..6, seed 11) is the
// same as before.
//
// Then the D criterion's pass of cross values (every row with every
// candidate) stopped being made again so often: a replaced row's move of
// them waits until a row exchange reads them (a restart's perturbation
// replaces 2 to 9 rows, and the excursion after it used to forget those
// moves unread), an added or removed row moves them by the rank-one change
// of M (one number per candidate and row) instead of forgetting them, and
// while they describe the design they give the rows' removal values and
// the excursion previews' leverages (no product of M with the rows there).
// The previews also stopped copying out the candidates' variances, and a
// row exchange's scan first looks for the row's largest value in one sweep
// without branches (most rows have none above the threshold).
// Instructions (callgrind, 10 starts, one worker, seed 11, k 6, N 28), in
// the order of the changes:
//     point     8.55e9 -> 7.24e9 (waiting moves) -> 7.06e9 (previews) ->
//               7.05e9 (adds and removes followed) -> 6.96e9
//               (removal values and leverages from the pass), -19%
//     "Best"    8.26e9 -> 7.53e9 (after the adds and removes followed) ->
//               7.49e9, -9% (its coordinate half is unchanged)
// CPU seconds of BM_GridDesign1T, load 14 to 20, two turns with the build
// before: point 23.9 -> 21.0, 24.4 -> 22.3; "Best" 21.9 -> 22.0,
// 23.1 -> 21.2; coordinate (its code is unchanged) 23.9 -> 23.2,
// 24.2 -> 26.3. Every D of the table (point, coordinate, "Best", k 2..6,
// seed 11) is the same to the last bit as before, at 1 and at 16 workers
// alike: the followed values differ from made ones only in the last bits
// and feed only choices made with the 3e-12 tolerance, and M, its factor
// and the candidates' variances move exactly as before.
//   Reach at the default 20 starts, k 6, N 28, seeds 1..20: point 11,
//   coordinate 9, "Best" 11 of 20 reach 0.462802, before and after (same
//   D seed by seed); the others all end at 0.459828. Of 300 point-exchange
//   trials (seed 11) 1.3% reach 0.462802 by their 10th restart, 2.7% by
//   the 30th and 4% by the 120th (the default); restarts that move up to
//   20% or 50% of the rows instead of a third reach as often (3.7%, 4.3%),
//   and of 800 point and coordinate trials none reached it before its
//   first restart: the restarts mostly fall back into the 0.459828
//   design. Twenty of twenty seeds need about 20% per trial, which no
//   count of restarts gives: that takes a search that leaves that design,
//   not a faster one.
//   Left in point exchange (instructions after the change): the moves of
//   the candidates' variances and of the pass's values by the replaced,
//   added and removed rows (each a product of one or two vectors with all
//   candidates, and one number per candidate and row) about a third; the
//   excursions' previews a quarter; the pass made afresh after each
//   perturbation (the product of the candidates with M times the rows, and
//   the library zeroing its output) 9%; the candidates' variances made
//   afresh after a restart that went back to its best design 5%.
//
// Then a point-exchange trial whose restarts stopped gaining began a fresh
// chain (a new initial design and search, counted as 8 restarts, after
// max(10, free runs - model columns) restarts without a gain) and kept the
// best design of all its chains. Most trials at k 6, N 28 settle in the
// 0.459828 design (21 corner runs), which shares at most 13 runs with the
// 0.462802 one under any relabelling of the factors and levels, so restarts
// that move a few runs never leave it; a fresh chain is a new draw of the
// basin. Of 200 point-exchange trials (seed 11) 8 reached 0.462802 with one
// chain a trial and 19 with fresh chains (23 when a fresh chain counted as
// 4 restarts instead of 8, at more cost).
//   Reach at the default 20 starts, k 6, N 28, seeds 1..20: point 11 -> 20,
//   "Best" 11 -> 20, coordinate 9 (unchanged: fresh chains did not raise
//   its reach, 7 of 200 trials before and 4 after, and cost it the k 5,
//   N 42 design from 4 of 12 seeds, which it reaches from all 12 without).
//   BM_GridDesign1T, load 15 to 17, in turns with the build before, CPU
//   seconds: point 24.3 -> 23.3, 25.8 -> 22.5; "Best" 28.6 -> 28.8,
//   28.2 -> 25.7 (the same cost: the fresh chains spend the restarts'
//   budget). Seed 11 table: every D the same except k 6, N 28 (point and
//   "Best" 0.459828 -> 0.462802) and k 6, N 56 (point and "Best"
//   0.515089 -> 0.515471); k 5, N 42 from seeds 1..12: point 11 and "Best"
//   12 of 12 reach 0.498330, as before.
//
// Then the excursion previews' rank-one moves (of their copy of M and of the
// candidates' and rows' variances) multiplied by a reciprocal instead of
// dividing every element. The previews only decide which excursions run,
// with a margin far beyond the rounding: every D of the tables (D, A and I,
// seed 11) and of k 6, N 56 from the seeds 1..12 is the same to the bit.
// One worker, seed 11, k 6, N 28, the two builds in turns, the least of 5
// or 6 runs: point 0.952 -> 0.879 s for 10 starts (load 5 to 10),
// 1.604 -> 1.545 s for 20 (load 12 to 14); "Best" 1.787 -> 1.780 s for 20
// (means 2.03 -> 1.92).
// Looked at and left out:
//   - The same change in the kept candidates' variances and in M itself
//     (a few percent more) moves the last bits of values that choices read:
//     at k 6, N 56 two of the 12 seeds then ended lower (0.515589 ->
//     0.515237, 0.515471 -> 0.515217).
//   - Stopping a restart's search once it is back at a design an earlier
//     search of the trial ended at (at k 6, N 28, 44% of the restarts fall
//     back into the design they left): 5% less time, but with spare runs
//     such a design is settled only in its row order (ties among rows of
//     equal variance go by order), and searches that went on in the new
//     order gained: the mean D at k 6, N 56 over the seeds 1..12 fell from
//     0.515380 to 0.515201.
//   - Keeping the exchanger's value vectors and the criterion's products
//     from one call to the next instead of allocating them: no change
//     that the load let us measure.
//   - The restarts' parameters, 1000 trials each (seed 11, 12 workers;
//     trials ending at 0.462802 and CPU seconds): as built (up to a third
//     of the runs, fresh chains after 10 restarts without a gain, counted
//     as 8) 128 in 106 s; up to a fifth 99 in 79; 6 and 5 125 in 114; a
//     fifth, 6 and 5 113 in 88; a fifth, 4 and 4 101 in 102; up to 15% 85
//     in 84: about the same reach per CPU-second (1.0 to 1.3). Fresh chains
//     crossed from the designs of two earlier chains (each run taken from
//     the other with probability a half, or 30%) instead of new draws: 71
//     and 66 of 1000.
//   Where point exchange's time goes now (perf, one worker, 40 starts): the
//   candidates' variances and the pass's cross values moved with each row
//   change (the BLAS product of a vector with all candidates 17%, the
//   pass's waiting moves 8.5%), the row exchanges' scan 8%, the additions'
//   scan 5%, the factor's up- and downdates 5%, copies and allocations
//   about 8%: no single part left whose removal would halve the time.
// Then the shuffle of a short list (coordinate exchange shuffles the factor
// groups of every row it visits) sorted its keys in place by insertion
// instead of allocating three vectors and a stable sort's buffer; the order
// is the same, so is every design. Coordinate, one worker, 10 starts, seed
// 11, least of 5 in turns: 1.092 -> 1.063 s (its profile had the shuffle at
// 3.4%).
// Then the coordinate exchange's candidate store kept the model rows of the
// base points it had met (by their bits and block), instead of making the
// row of each design row again whenever the exchange moved on to it, and
// the replacement's rank-two move of M went two elements at a time (each by
// the same operations in the same order). Every D, A and I of the tables
// (seed 11) and of k 6, N 56 from the seeds 1..12 is the same to the last
// digit that the benchmark's JSON gives. Instructions (callgrind, 3 starts,
// one worker, seed 11, k 6, N 28): coordinate 2.349e9 -> 2.147e9 (-8.6%:
// the base rows 5.1%, the rank-two move 3.7%). CPU seconds, one worker, in
// turns (load 3 to 6): 40 starts 3.79 / 3.75 / 3.90 -> 3.43 / 3.49 / 4.07;
// BM_GridDesign1T coordinate 20.4 / 20.2 / 21.7 -> 22.3 / 19.5 / 19.5, point
// 16.9 -> 17.6 (one turn: within the load's noise).
// Looked at and left out:
//   - The changed columns of a coordinate's candidates found without a
//     branch (a bit mask a column, or a byte array): more instructions than
//     the compare-and-break it replaced.
//   - M over the changed columns kept from one call to the next while M
//     stays: more than half the calls miss (a replacement changes M, and
//     which quadratic terms change depends on the row's other zeros).
//   - The columns the store rewrote handed to the criterion, so that the
//     others are compared once: what the scan saved the bookkeeping spent.
//   - The hot folders at -O3 (the program builds at -O2): 3% fewer
//     instructions and no time the load let us see.
//   - Skipping a forced refresh of a design just refreshed and not moved
//     since (the search's last pass forces one, its caller another): 2%,
//     but the A and I trials' values then went stale, because a work
//     matrix's copy restarts its version at 1, so a version does not name
//     one content.
//   - For the reach (400 trials each, seed 11, k 6, N 28; 0.462802 reached
//     by 42 point and 13 coordinate trials as built): a fresh chain begun
//     from 7, 14 or 20 random runs and the rest added one by one (35, 46,
//     42), restarts that keep a worse design as the one to perturb next
//     with probability 0.3 or 1 within 0.15 to 1.5 of log det (39 to 50);
//     coordinate with fresh chains (6), a third of the runs moved (6), a
//     tenth (10), 200 restarts (19 for twice the time).
// Then a coordinate-exchange restart moved one coordinate group of each of
// its 2 to 5 rows to another level (before, each became a whole random
// point, which mostly fell back into the design it left), the trial starts
// fresh chains as point exchange does, and it runs 200 restarts (100
// before). Reach (400 trials, seed 11, k 6, N 28, trials reaching 0.462802,
// CPU seconds of the 400 on 12 workers): as built 13 in 50; single
// coordinates 22 in 30 (up to 2 or 6 groups of a row: 22 and 21); with
// fresh chains and 200 restarts 49 in 44 (stagnant limits 6 and 15, fresh
// chains counted as 4 or 12 restarts: 44 to 54, about the same per CPU
// second), 300 restarts 68 in 67. The default search, seeds 1..20: 9 of 20
// reached 0.462802 before, 16 now (19 with 300 restarts, for half again the
// time). k 6, N 56, seeds 1..12, coordinate: mean D 0.51465 -> 0.51547, 11
// of 12 higher; 1000 starts (seed 11) reached 0.516348, past the best seen
// before (0.515788). Every k = 2..5 case is still reached by all three
// searches (seeds 1..6, and k 5, N 42 from the seeds 1..12). The seed-11
// table's other designs are the same (their D moves in the last bits only).
// BM_GridDesign1T CPU seconds, in turns on one machine (load 1 to 7), the
// build before this work (d926c469^ with this benchmark), the build
// before this change, this one, and 300 restarts:
//     coordinate  32.6 / 33.3   18.7 / 21.4   20.0 / 19.8   29.2 / 29.4
//     "Best"      47.1 / 46.6   17.1 / 16.7   18.3 / 17.3   22.3 / 22.1
//     point       69.7          17.8 / 19.0   (its code is unchanged)
// So coordinate exchange costs 0.6 of what it did before this work
// (its instructions 0.55), "Best" 0.38 and point exchange 0.26.
// Looked at and left out: a second move of two coordinate groups at once
// for rows that no single group improves (14 of 400 for five times the CPU
// time), and letting an all-level Run go on until a pass changes nothing
// instead of stopping at a gain below 1e-4 (11 of 400).
// Then a work matrix's copy took versions of its own (a criterion that had
// seen the source could take the copy for current), and the coordinate
// exchange's candidates said which terms they differ from their base in: the
// D criterion compares only those columns with the row (one candidate's
// column stands for the rest), and a term of one monomial in at most two
// factors is made without walking the term's ranges (the same operations in
// the same order). Every D, A and I of the tables (seed 11) and of k 6, N 56
// from the seeds 1..12 is the same to the last digit as with the versions
// alone; against the build before, two coordinate and "Best" designs (k 3,
// N 10 and k 5, N 26) differ in the last digit of D. Instructions
// (callgrind, 2 starts, one worker, seed 11, k 6, N 28): coordinate
// 1.404e9 -> 1.304e9 (-7%). CPU seconds, 40 starts, one worker, three turns
// (load 3 to 5): coordinate 3.76 / 3.74 / 3.60 -> 4.22 / 3.47 / 3.35,
// "Best" 3.83 / 3.27 / 3.27 -> 3.28 / 3.16 / 3.23. BM_GridDesign1T, two
// turns (load 1 to 3): coordinate 19.98 / 20.57 -> 17.80 / 18.04, "Best"
// 17.66 / 17.98 -> 16.22 / 17.40, point 16.93 / 16.32 -> 15.93 / 17.09 (its
// code is unchanged).
// Then a coordinate pass passed over a row whose groups (all over levels)
// had all been asked at the same version of the design without a gain (11%
// of the row visits at k 6, N 28: the rows after the last move of a pass,
// asked again by the pass that ends the search); the groups are still
// shuffled, so the random draws are those of a pass that asks. Every D, A
// and I of the tables and of k 6, N 56 from the seeds 1..12 is the same to
// the last digit. Instructions (callgrind, 2 starts, one worker, seed 11,
// k 6, N 28), from the build before the versions change: coordinate
// 1.404e9 -> 1.304e9 -> 1.202e9 (-14%), "Best" 1.320e9 -> 1.221e9 (-7.5%).
// Point exchange without restarts (every start one exchange search from a
// random design, as a plain exchange is) costs 0.9 CPU seconds for the 200
// starts of BM_GridDesign1T (4.5 ms a start) and ends at 0.459828; a start
// of the default search is that and its restarts (120 and the fresh chains),
// 18 to 23 CPU seconds for 200. Of 2000 such plain starts 4 reach 0.462802
// (0.2%); of 400 trials with restarts 42. Looked at for the reach and left
// out: the first design's runs drawn from the candidates with the weights of
// the approximate D-optimal design (multiplicative algorithm, 300 steps; its
// mass at N = 28 is 14.1 corner runs, 8.8 with one zero, 3.4 with two, 1.2
// with three, and the 0.462802 design has 14, 9, 3 and 1, the 0.459828 one
// 21, 0, 3 and 4): 51 of 400 trials against 42, at the same cost, and no
// plain start more often (1 of 2000); the restarts' new runs drawn with
// those weights too: 32 of 400 for 34 CPU seconds against 42 for 47; deeper
// excursions (OptimalExchanges 10 or 20) for plain starts: 6 of 2000 at 1.2
// and 11 times the cost. About 0.9 trials reach 0.462802 a CPU second
// whatever we tried, so twenty seeds of twenty need several CPU seconds a
// default search, not the 0.4 that a 4-second budget for 200 starts leaves.
// Then the restarts became a search's budget, set for the default 20
// starts: a search of more starts shares the restarts of 20 among them
// (each of 200 starts runs a tenth of its restarts), and coordinate exchange
// runs 400 restarts a trial instead of 200. The default search (20 starts)
// runs as before but for coordinate exchange's restarts. BM_GridDesign1T,
// CPU seconds in turns (load 2 to 7, with other work), the build before
// this work, the build before this change, this one:
//     point       59.3         18.5 / 14.5   2.70 / 2.24 / 2.31
//     coordinate  25.9         17.9 / 13.7   4.20 / 3.23 / 3.50
//     "Best"      42.7         17.6 / 14.2   3.07 / 2.74 / 2.85
// k 6, N 28, seed 11 on 16 workers, wall seconds (least of three, load 6
// to 10): 200 starts point 1.31 -> 0.21, coordinate 1.35 -> 0.33, "Best"
// 1.37 -> 0.28; the default 20 starts point 0.18 -> 0.18, coordinate
// 0.16 -> 0.30, "Best" 0.18 -> 0.20. Reach of 0.462802 at k 6, N 28 from
// the seeds 1..20: the default search point 20, coordinate 16 -> 20 (and 20
// of the seeds 21..40, 18 before), "Best" 20; 200 starts all three 20 of 20.
// Coordinate restarts, the default search over the seeds 1..20: 300
// restarts 19, 400 20, 500 20 for a third more time. A trial is one task:
// the default search's 20 trials of 0.1 to 0.2 CPU seconds each take two
// rounds of 16 workers, and the reach takes about 3 CPU seconds a search
// (about 1.5 trials reaching 0.462802 a CPU second), so 0.05 s on 16 workers
// (0.8 CPU seconds) would reach it from about two seeds in three.
// The seed-11 table is reached as before (coordinate and "Best" designs
// differ in the last digit of D only), every k = 2..5 case from the seeds
// 1..6 by all three, and k 6, N 56 over the seeds 1..12 gained: coordinate
// mean D 0.515468 -> 0.515638 (5 of 12 higher, none lower), "Best"
// 0.515368 -> 0.515394 (4 higher); point is unchanged. A -randoff build
// gives the same D to the last digit at 1 and 16 workers (k 5 and 6, all
// three, 200 starts).
// The wall times on all workers follow less from the search than from the
// machine. On another 16-core build machine of the same kind, idle (load
// under 1), the same build: BM_GridDesign1T point 2.03, coordinate 3.69,
// "Best" 2.83 CPU seconds; k 6, N 28, seed 11, 200 starts on 16 workers,
// wall (CPU) seconds, three runs: point 0.24 to 0.25 (3.4 to 3.6), "Best"
// 0.32 to 0.33 (4.7 to 4.9), coordinate 0.43 to 0.48 (6.6 to 7.2); the
// default 20 starts: point 0.23, "Best" 0.33, coordinate 0.39 to 0.45. On
// 16 workers a search costs 1.6 to 1.9 times its CPU seconds on one, and the
// profile's shares are the same in both (no lock, wait or allocator shows):
// sixteen single-thread searches run side by side each cost 1.45 to 1.5 times
// what one alone does (eight side by side 1.02 times), two searches of eight
// workers side by side cost what one of sixteen does. So the sixteen cores
// give about eleven cores' work, and 0.3 s on them takes about 2.7 CPU
// seconds a search on one. The default search reached 0.462802 from each of
// the seeds 1..20 with all three searches, as before.
// Then a forced refresh of a design that the last factorisation was made
// from, not moved since, kept R and M instead of factorising again (a
// coordinate search's Run ends with one and its restart's caller asks for
// another), and a row's exchange values over near candidates compared the
// store's base row with the row once per base instead of once per factor.
// Instructions (callgrind, 2 starts, one worker, seed 11, k 6, N 28):
// coordinate 2.408e9 -> 2.300e9 (the refresh) -> 2.235e9 (-7.2%), "Best"
// 1.806e9 -> 1.720e9 (-4.8%), point unchanged. Every D, A and I of the
// tables (seed 11) is the same to the last bit, and so is every coordinate
// and "Best" D of k 6, N 56 from the seeds 1..12. Looked at and left out:
// the constraints' terms in one flat array, and the constraints that do not
// read the factor tested on the point before its candidates are copied
// (0.1% more instructions).
// Then coordinate exchange kept, per row and group over levels, the points
// of the candidates it made for the row and the columns and differences the
// D criterion priced them from, with the row's point and model row (two such
// places a row: a restart that goes back to its design gives the rows it
// moved their points back); a visit that finds the row as one of them left
// it prices the kept differences instead of making the candidates again
// (three visits in four at k 6, N 28). The pricing reads M where it uses it
// (no gather of M over the changed columns into a matrix of its own) and
// takes two candidates at a time, one in each lane of a register, and a
// row's u = M x reads the row where it stands. The QR criteria keep the last
// full-rank factorisation with the model matrix it was made from and take it
// again for a design factorised with the same rows to the bit (a restart
// whose search came back to the design it left). Every value is made by the
// same operations in the same order as before: every D, A and I of the
// tables (seed 11), and every D of point, coordinate and "Best" at k 6,
// N 28 and N 56 from the seeds 1..20 on 16 workers, is the same to the last
// bit. Instructions (callgrind, 2 starts, one worker, seed 11, k 6, N 28):
// coordinate 2.235e9 -> 2.089e9 (the pricing) -> 1.576e9 (kept candidates)
// -> 1.470e9 (the row's point compared once a visit, u without a copy) ->
// 1.416e9 (two places) -> 1.384e9 (the kept factorisation), -38%; "Best"
// 1.720e9 -> 1.304e9, -24%; point 1.260e9 -> 1.265e9 (+0.4%, the kept
// factorisation's copies). k 6, N 28, seed 11 on 16 workers, the build
// before and this one in turns, three turns, wall (CPU) seconds, idle:
// 200 starts coordinate 0.40 to 0.44 (6.0 to 6.6) -> 0.29 to 0.30 (4.3 to
// 4.5), "Best" 0.32 to 0.33 (4.6 to 4.8) -> 0.26 to 0.27 (3.6 to 3.8),
// point 0.24 to 0.25 -> 0.23 to 0.24; the default 20 starts (one turn)
// coordinate 0.52 -> 0.32, "Best" 0.30 -> 0.26, point 0.24 -> 0.24. Half an
// hour earlier the same binaries ran a tenth slower on the same idle
// machine, and one worker's CPU seconds (BM_GridDesign1T) moved by up to a
// factor of two between runs of one binary: the instructions are the
// measure.
// Then the QR criteria's R waited for the changes a search makes (M and the
// factor version follow each at once, R takes them in their order when it
// has no room for more; a forced refresh factorises afresh and drops them),
// the D criterion's log det meanwhile moved by the logs of their
// determinant ratios; a replaced, removed or added row took no allocation
// (the old model row kept in the work matrix, the new one read where it
// stands, a column made in place, the criteria's products kept); the work
// rows' model and space were shared by a store's copies instead of copied
// with every design a trial keeps; the kept differences were priced into
// the additions as they were, not into an emptied vector; and a replacement
// just priced took the old row's M x from its pricing. Every D, A and I of
// the tables (seed 11) is the same to the last bit but point exchange at
// k 5, N 21 (0.4589591428596004 -> 0.45895914285960054, an equal D); of point,
// coordinate and "Best" at k 6, N 28 and N 56 from the seeds 1..20 on 16
// workers, two point designs at k 6, N 28 (seeds 6 and 12) differ in the
// last digit of D, the rest are the same to the bit. Instructions
// (callgrind, 2 starts, one worker, seed 11, k 6, N 28):
//     coordinate  1.384e9 -> 1.227e9 (R waits for replacements) -> 1.217e9
//                 (no allocation; with additions and removals waiting
//                 1.233e9 before it) -> 1.127e9 (shared model) -> 1.108e9
//                 (additions) -> 1.096e9 (M x), -21%
//     "Best"      1.304e9 -> 1.133e9, -13%
//     point       1.265e9 -> 1.263e9 -> 1.229e9 (additions and removals
//                 wait) -> 1.219e9 -> 1.209e9, -4.4%
// The same idle machine, the build before and this one in turns, three
// turns, CPU seconds of BM_GridDesign1T: point 1.92 / 1.93 / 1.97 -> 1.80 /
// 1.82 / 1.81, coordinate 2.29 / 2.32 / 2.33 -> 1.80 / 1.95 / 1.81, "Best"
// 2.10 / 2.17 / 2.21 -> 1.79 / 1.84 / 1.86. k 6, N 28, seed 11 on 16
// workers, wall (CPU) seconds: 200 starts point 0.175 to 0.186 (2.5 to 2.7)
// -> 0.174 to 0.175 (2.3 to 2.4), coordinate 0.208 to 0.217 (3.1 to 3.2) ->
// 0.157 to 0.166 (2.3 to 2.4), "Best" 0.184 to 0.195 (2.6 to 2.8) -> 0.163
// to 0.175 (2.2 to 2.4); the default 20 starts point 0.151 to 0.155 ->
// 0.143 to 0.155, coordinate 0.195 to 0.198 -> 0.144 to 0.145, "Best" 0.152
// to 0.184 -> 0.143 to 0.151. The default search's 20 trials take two
// rounds of 16 workers (each trial about 70 ms), and its 1.4 CPU seconds are
// what the reach of 0.462802 from every seed takes (see above).
// Then the pool's owner stopped sleeping past the last task (it waits for
// the pool to go idle, 10 ms at most at a time), a trial of many restarts
// ran as up to four independent pieces (TrialPieceCount: its restarts over
// 30; each piece (restarts - (pieces - 1) x 8) / pieces of them from its
// own initial design), and point exchange ran 200 restarts a trial instead
// of 120. On a 16-core machine of another processor kind, whose BLAS sums
// in another order, the default point search at k 6, N 28 had missed
// 0.462802 from the seeds 13 and 15 of 1..20 (38 of 40 reached; at 5
// starts point reaches about 2.4 trials' worth a CPU second, coordinate
// 4.6). After: point and "Best" reach it from each of the seeds 1..80,
// coordinate from 79 (not 35), all three from each of 1..20. Reach per CPU
// second of the pieces alone, 80 seeds at 5 starts: point 38 -> 42 reached
// (2.45 -> 2.54), coordinate 59 -> 56 (4.95 -> 4.63), the same within the
// noise. Seed 11: every k = 2..5 case and k 6, N 28 to 40 reached by all
// three; k 5, N 42 from the seeds 1..12 by all three; k 6, N 56 over the
// seeds 1..12, mean D: point 0.515364 -> 0.515370, coordinate 0.515638 ->
// 0.515508 (seeds 13..36 0.515394 -> 0.515388), "Best" 0.515387 ->
// 0.515513. The same D to the last bit on 1 and 16 workers (k 4, N 19;
// k 5, N 31; k 6, N 28; all three at the default starts).
//   Idle, seed 11, 16 workers, three turns, wall (CPU) seconds: the default
// 20 starts point 0.128 to 0.145 (1.18 to 1.31) -> 0.169 to 0.175 (2.08 to
// 2.17), coordinate 0.117 to 0.146 (1.23 to 1.36) -> 0.111 to 0.116 (1.46
// to 1.56), "Best" 0.150 to 0.161 (1.36) -> 0.140 to 0.173 (1.71 to 2.04);
// 200 starts point 0.149 to 0.173 -> 0.211 to 0.220, coordinate 0.138 to
// 0.148 -> 0.134 to 0.140, "Best" 0.150 to 0.165 -> 0.181 to 0.189. The
// pieces alone: point at 200 restarts 0.204 to 0.211 -> 0.160 to 0.167,
// coordinate 0.124 to 0.139 -> 0.105 to 0.109; on one worker the same CPU
// time within the noise. BM_GridDesign1T, CPU seconds, three turns: point
// 1.46 / 1.64 / 1.51 -> 2.82 / 2.17 / 3.10, "Best" 2.16 / 1.40 / 2.17 ->
// 2.46 / 2.62 / 2.49, coordinate (its 40 restarts a trial make one piece:
// the same search) 1.21 / 1.55 / 1.91 -> 2.31 / 1.62 / 2.19, the machine's
// noise on one worker. Instructions (callgrind, 2 starts, one worker, seed
// 11, k 6, N 28): point 1.209e9 -> 1.882e9 (+56%: the budget's 67% less
// the pieces' count of their own starts).
//   What 0.05 s for the default search would take: a search of one start
// and one restart on one worker takes 0.02 s, 16 of them on 16 workers
// 0.026 to 0.028 s, which leaves about 0.025 s for the 20 trials: some 0.3
// CPU seconds on the sixteen workers' eleven cores of work. Coordinate
// exchange, the search of most reach, needs about 1.0 to reach 0.462802
// from all but 1% of the seeds (exp(-4.6)); point exchange twice that.
//   Looked at and left out: point exchange's restarts moving each chosen
// run to a candidate that differs from its point in one coordinate (as
// coordinate exchange's restarts do) instead of to any candidate: at k 6,
// N 28 the reach per CPU second rose from 2.28 to 2.85 (160 seeds at 5
// starts), but each trial cost more everywhere: k 6, N 56 over the seeds
// 1..12 mean D 0.515364 -> 0.515355 at 4.0 -> 4.7 CPU seconds, N 34 the
// same D at 9% more.
// Then a short shuffle (the factor groups of every row a coordinate exchange
// visits) placed its elements by rank, counting the keys below each, instead
// of an insertion sort whose branches on random keys the processor could
// not predict (the same order from the same draws: 5% of the coordinate
// search's time in perf, 1.4% of its instructions), and the round
// exchanger's combining step (the end of each coordinate Run) asked a row's
// value against every other row in one call to the criterion, whose
// candidates' own parts are kept until a row is replaced, instead of one
// call, three products and three allocations a pair. Every D, A and I of the
// tables (seed 11) and every k = 6 design from the seeds 1..6 are the same to
// the last bit. Instructions (callgrind, 2 starts, one worker, seed 11, k 6,
// N 28): coordinate 1.198e9 -> 1.188e9 (the shuffle) -> 1.123e9 (the
// combining), -6.3%; "Best" 1.577e9 -> 1.540e9, -2.3%; point unchanged. One
// worker, 20 starts, in turns: coordinate 0.87 to 0.91 -> 0.82 to 0.89 CPU
// seconds. 16 workers, the default 20 starts, four turns under the host's
// load of that hour: coordinate 110 to 130 -> 107 to 116 ms.
//   Where the default search's wall time goes (coordinate, k 6, N 28, seed
// 11, 15 workers, a timeline of the tasks): the search starts 2 to 3 ms into
// the build, its 80 tasks (20 trials of 4 pieces, 12 to 13 ms each) run
// from then to the end but for the last 1 to 2 ms, and each worker is busy
// 61 to 75 ms of the 76: the serial parts are small, the tail of the last
// round of tasks a tenth. The same tasks on one worker take 818 ms, on 15
// workers 1012 ms of busy time together (1.24 times as much).
//   Looked at for the 0.05 s of the default search and left out (reach from
// the default search's seeds, and "hits": pieces whose chains reached
// 0.462802, per CPU second on 16 workers, 40 seeds each): coordinate
// restarts 300 a trial instead of 400 reach as often (238 of 240 seeds, as
// 400) at 20% less time, but k 6, N 56 loses (mean D over the seeds 1..12
// 0.515508 -> 0.515308, 5 lower, none higher; "Best" 0.515513 -> 0.515334);
// 240 and 200 restarts miss 4 and 6 of 80 seeds. Hits a CPU second, as
// built 4.5 to 5.0 (the spread of repeated runs): restarts moving up to a
// quarter or 30% of the runs 4.5 and 4.5, stagnant limits 6, 15 and 25 4.6,
// 4.9 and 4.6, a restart up to 0.1 or 0.2 worse kept as the chain's design
// with probability 0.3 5.1 and 4.7, a chain ended as soon as it reaches the
// value an earlier chain of its piece settled at 4.8, 6 or 8 pieces a trial
// 5.0 and 4.7 (no shorter wall time: the tail is not the cost). Whether a
// chain reaches 0.462802 is hardly told by its start: over 9,332 chains (148
// reaching it) their first designs' quintiles of log det reach it 1.9%,
// 2.1%, 1.2%, 1.2% and 1.6% of the time, their designs after five restarts
// 1.8%, 1.2%, 1.1%, 1.1% and 3.1%, so stopping the chains that start or go
// worse gives up as many hits as it saves time. The reach costs what it
// costs, about 1 CPU second on 16 workers for a miss rate near 1% a seed.
#include "builders/driver/OoDesignBuilder.h"
#include "builders/driver/RunOptimalBuild.h"
#include "design/object/OoDesign.h"
#include "model/terms/ModelGeneration.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/ScopedPreference.h"

#include <armadillo>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The best known D per (k, N), k = 2..6, N in the order p, p + k, p + 2k, 2p.
struct KnownBest {
  int k;
  int runs[4];
  double d[4];
};
constexpr KnownBest kKnownBest[] = {
    {2, {6, 8, 10, 12}, {0.419974, 0.454280, 0.459070, 0.465343}},
    {3, {10, 13, 16, 20}, {0.409535, 0.460880, 0.458345, 0.463992}},
    {4, {15, 19, 23, 30}, {0.425047, 0.461641, 0.470858, 0.482885}},
    {5, {21, 26, 31, 42}, {0.458959, 0.482469, 0.488178, 0.498330}},
    // Our own searches: 1000 starts with each of the three searches
    // (VQ10_BENCH_STARTS=1000, VQ10_BENCH_SEED=11). For N = 28, 34 and 40 all
    // three ended at the value; for N = 56 they ended apart (0.515788 point,
    // 0.515783 "Best", 0.515430 coordinate), and later coordinate exchange,
    // its restarts moving single coordinates, reached 0.516348 (1000 starts,
    // seed 11), so that value is only the best seen.
    {6, {28, 34, 40, 56}, {0.462802, 0.494815, 0.510785, 0.516348}},
};

// The best known A and I per (k, N).
struct KnownBestTrace {
  int criterion;
  int k;
  int runs;
  double value;
};
constexpr KnownBestTrace kKnownBestTrace[] = {
    {kCriterionA, 4, 23, 46.7306},
    {kCriterionA, 5, 31, 64.7518},
    {kCriterionI, 4, 23, 7.6952},
    {kCriterionI, 5, 31, 9.85119},
};

enum class Search { kPoint, kCoordinate, kBest };

double BestKnownTrace(int criterion, int k, int runs) {
  for (const KnownBestTrace& row : kKnownBestTrace)
    if (row.criterion == criterion && row.k == k && row.runs == runs) return row.value;
  return 0.0;
}

double BestKnown(int k, int runs) {
  for (const KnownBest& row : kKnownBest)
    if (row.k == k)
      for (int i = 0; i < 4; ++i)
        if (row.runs[i] == runs) return row.d[i];
  return 0.0;
}

// The CPU time of the process so far over all its threads (the pool's
// finished workers included), in seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The seed of VQ10_BENCH_SEED, or 0 for none.
std::uint32_t SeedFromEnvironment() {
  const char* text = std::getenv("VQ10_BENCH_SEED");
  return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 0U;
}

// The exponents of the model columns of the full quadratic in k factors, in
// the order of QuadraticRows: 1, the factors, their products, their squares.
std::vector<std::vector<int>> QuadraticExponents(int k) {
  std::vector<std::vector<int>> out;
  const auto n = static_cast<std::size_t>(k);
  out.emplace_back(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    out.emplace_back(n, 0);
    out.back()[i] = 1;
  }
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      out.emplace_back(n, 0);
      out.back()[i] = 1;
      out.back()[j] = 1;
    }
  for (std::size_t i = 0; i < n; ++i) {
    out.emplace_back(n, 0);
    out.back()[i] = 2;
  }
  return out;
}

// W(a, b) = E[x^(e_a + e_b)] for x uniform on [-1, 1]^k: the product over the
// factors of 1 / (m + 1) for an even power m, 0 for an odd one.
arma::mat CubeMoments(int k) {
  const std::vector<std::vector<int>> e = QuadraticExponents(k);
  arma::mat w(e.size(), e.size());
  for (std::size_t a = 0; a < e.size(); ++a)
    for (std::size_t b = 0; b < e.size(); ++b) {
      double m = 1.0;
      for (std::size_t f = 0; f < e[a].size(); ++f) {
        const int power = e[a][f] + e[b][f];
        m *= power % 2 != 0 ? 0.0 : 1.0 / (power + 1);
      }
      w(a, b) = m;
    }
  return w;
}

// The design's runs as rows of the full quadratic's model matrix.
arma::mat QuadraticRows(const OoDesign& design, int k) {
  const int n = design.GetRunCount();
  const int p = (k + 1) * (k + 2) / 2;
  arma::mat x(static_cast<arma::uword>(n), static_cast<arma::uword>(p));
  for (int r = 0; r < n; ++r) {
    std::vector<double> v;
    for (int i = 0; i < k; ++i) v.push_back((*design.GetFactor(i))[static_cast<std::size_t>(r)]);
    arma::uword c = 0;
    const auto row = static_cast<arma::uword>(r);
    x(row, c++) = 1.0;
    for (int i = 0; i < k; ++i) x(row, c++) = v[static_cast<std::size_t>(i)];
    for (int i = 0; i < k; ++i)
      for (int j = i + 1; j < k; ++j) x(row, c++) = v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(j)];
    for (int i = 0; i < k; ++i) x(row, c++) = v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(i)];
  }
  return x;
}

double DValue(const OoDesign& design, int k) {
  const arma::mat x = QuadraticRows(design, k);
  const double det = arma::det(x.t() * x / static_cast<double>(x.n_rows));
  return det > 0.0 ? std::pow(det, 1.0 / static_cast<double>(x.n_cols)) : 0.0;
}

// trace((X'X / N)^-1 W) (W the identity for A); 0 when X'X is singular.
double TraceValue(const OoDesign& design, int k, const arma::mat& w) {
  const arma::mat x = QuadraticRows(design, k);
  arma::mat inverse;
  if (!arma::inv_sympd(inverse, x.t() * x / static_cast<double>(x.n_rows))) return 0.0;
  return arma::trace(inverse * w);
}

void BM_GridDesign(benchmark::State& state, int k, int runs, Search search, int criterion) {
  OoUserModel model = BuildStandardModel(1, 2, k);
  const int p = (k + 1) * (k + 2) / 2;
  double d = 0.0;
  double a = 0.0;
  double i = 0.0;
  double cpu = 0.0;
  const std::uint32_t seed = SeedFromEnvironment();
  for (auto _ : state) {
    if (seed != 0) SeedThreadRng(seed);
    const double cpuBefore = ProcessCpuSeconds();
    OoDesign design;
    design.SetSize(k, 1);
    design.SetBlockCount(1);
    for (int i = 0; i < k; ++i) {
      OoFactor& f = *design.GetFactor(i);
      f.SetRange(-1.0, 1.0, kFactorNumeric);
      f.MakeDiscrete(-1.0, 1.0, OoFloatArray{-1.0, 0.0, 1.0});
      f.kind = kFactorNumeric;
      f.NormalizeDiscreteKind();
    }
    design.SetUserModel(model);
    std::vector<OoFactorInfo> factors;
    design.GetFactorInfos(factors, false);
    OoCandidateCounts counts;
    counts.optimalityCriterion = criterion;
    counts.pointExchangeRuns = search != Search::kCoordinate ? 1 : 0;
    counts.coordinateExchangeRuns = search != Search::kPoint ? 1 : 0;
    AlgCandidateData set(factors, &counts, 3, &design, false);
    set.SetModel(&model);
    set.ComputeModelPoints(true);
    counts.modelPoints = runs - counts.requiredModelPoints;
    counts.pointExchangeRuns = search != Search::kCoordinate ? 1 : 0;
    counts.coordinateExchangeRuns = search != Search::kPoint ? 1 : 0;
    OoDesignBuilder builder;
    if (!RunOptimalBuild(builder, design, set, 3)) {
      state.SkipWithError("the build did not run");
      return;
    }
    cpu = ProcessCpuSeconds() - cpuBefore;
    d = DValue(design, k);
    if (criterion != kCriterionD) {
      a = TraceValue(design, k, arma::eye(static_cast<arma::uword>(p), static_cast<arma::uword>(p)));
      i = TraceValue(design, k, CubeMoments(k));
    }
  }
  state.counters["D"] = d;
  state.counters["cpu"] = cpu;
  if (criterion != kCriterionD) {
    state.counters["A"] = a;
    state.counters["I"] = i;
    const double best = BestKnownTrace(criterion, k, runs);
    const double value = criterion == kCriterionA ? a : i;
    if (best > 0.0 && value > 0.0) {
      state.counters["best"] = best;
      state.counters["ratio"] = best / value;
    }
    return;
  }
  const double best = BestKnown(k, runs);
  if (best > 0.0) {
    state.counters["best"] = best;
    state.counters["ratio"] = d / best;
  }
}

// VQ10_BENCH_STARTS=n runs n starts instead of the default (to compare).
// VQ10_BENCH_THREADS=n runs on n workers.
void SetStartsFromEnvironment() {
  const char* text = std::getenv("VQ10_BENCH_STARTS");
  if (text != nullptr && std::atoi(text) > 0)
    GetMathPrefs().SetValue(OoMathPrefs::kOptimalRandBoot, OoValue(std::atoi(text)));
  const char* threads = std::getenv("VQ10_BENCH_THREADS");
  if (threads != nullptr && std::atoi(threads) > 0)
    GetMathPrefs().SetValue(OoMathPrefs::kOptimalThreads, OoValue(std::atoi(threads)));
}

const bool kRegistered = [] {
  SetStartsFromEnvironment();
  const std::pair<Search, const char*> searches[] = {
      {Search::kPoint, "point"}, {Search::kCoordinate, "coordinate"}, {Search::kBest, "best"}};
  for (int k = 2; k <= 6; ++k) {
    const int p = (k + 1) * (k + 2) / 2;
    for (int runs : {p, p + k, p + 2 * k, 2 * p})
      for (const auto& [search, name] : searches) {
        const std::string label =
            "BM_GridDesign/" + std::string(name) + "/k:" + std::to_string(k) + "/N:" + std::to_string(runs);
        benchmark::RegisterBenchmark(label.c_str(), BM_GridDesign, k, runs, search, kCriterionD)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
      }
  }
  const std::pair<int, const char*> traces[] = {{kCriterionA, "BM_GridDesignA"}, {kCriterionI, "BM_GridDesignI"}};
  for (const auto& [criterion, prefix] : traces)
    for (const auto& [k, runs] : {std::pair{4, 23}, std::pair{5, 31}})
      for (const auto& [search, name] : searches) {
        const std::string label =
            std::string(prefix) + "/" + name + "/k:" + std::to_string(k) + "/N:" + std::to_string(runs);
        benchmark::RegisterBenchmark(label.c_str(), BM_GridDesign, k, runs, search, criterion)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
      }
  for (const auto& [search, name] : searches) {
    const std::string label = "BM_GridDesign1T/" + std::string(name) + "/k:6/N:28/starts:200";
    benchmark::RegisterBenchmark(
        label.c_str(),
        [search](benchmark::State& state) {
          const testsupport::ScopedPreference threads(GetMathPrefs(), OoMathPrefs::kOptimalThreads, OoValue(1));
          const testsupport::ScopedPreference starts(GetMathPrefs(), OoMathPrefs::kOptimalRandBoot, OoValue(200));
          BM_GridDesign(state, 6, 28, search, kCriterionD);
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
