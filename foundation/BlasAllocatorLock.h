#pragma once
// The work buffers of the serial OpenBLAS are handed out from one table
// (blas_memory_alloc / blas_memory_free) that Debian's serial build searches
// without a lock. Called from several threads of our pools at once, two calls
// could take the same table slot: two computations then share one buffer
// (silently wrong results), or a buffer is lost, which the library reports
// as "BLAS : Bad memory unallocation!". This program defines both functions
// itself: every BLAS and LAPACK call reaches them through the dynamic linker,
// and they call the library's own under one process-wide mutex. The lock is
// held only while a slot is taken or given back, never during a computation.
// With a BLAS that has no such functions, nothing calls them.

// True when the library's allocator was found and is called under the lock.
// The thread pool calls it, which also links the wrappers into every program
// that uses the pool.
bool BlasAllocatorIsLocked();
