#pragma once
// The work buffers of the serial OpenBLAS are handed out from one table
// (blas_memory_alloc / blas_memory_free) that Debian's serial build searches
// without a lock. Called from several threads of our pools at once, two calls
// could take the same table slot: two computations then share one buffer
// (silently wrong results), or a buffer is lost, which the library reports
// as "BLAS : Bad memory unallocation!". Both functions are taken over and
// call the library's own under one process-wide mutex. With the shared
// library this program defines them itself and every BLAS and LAPACK call
// reaches them through the dynamic linker; with the library's archive linked
// in (VQ10_WRAP_BLAS_ALLOCATOR) the linker's --wrap sends the library's calls
// to __wrap_blas_memory_alloc / __wrap_blas_memory_free instead. The lock is
// held only while a slot is taken or given back, never during a computation.
// Each thread keeps the first buffer it gives back and takes it again at its
// next call without the lock; it returns to the table when the thread ends.
// With a BLAS that has no such functions, nothing calls them.

// True when the library's allocator was found and is called under the lock.
// The thread pool calls it, which also links the wrappers into every program
// that uses the pool.
bool BlasAllocatorIsLocked();
