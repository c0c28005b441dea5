#pragma once
// Seeding of the generator of the persistent job worker (RunWithProgress).
//
// The worker is seeded once, when it starts: with the program's fixed seed
// when the fixed-seed switch was given, else with a random seed. Jobs never
// reseed it, so a run of the program under the switch replays its
// randomizations; a job nested in another runs inline on its caller's
// generator. A job run inline in place of the worker (SetJobsRunInline) draws
// from the worker's generator all the same, kept aside between jobs.
#include <cstdint>

// The seed of the fixed-seed switch.
inline constexpr std::uint32_t kProgramFixedSeed = 2100;

// Arranges the worker's seeding; call at start-up, before the first job.
void InstallWorkerRngSeeding(bool fixedSeed);
