#pragma once
// Counting the main thread's allocations in a benchmark: this file's .cpp replaces the global operator new
// of the benchmark it is linked into. While t_countAllocations is set, every allocation of that thread adds
// one to g_allocations; with t_traceAllocations too (QM_BENCH_TRACE_ALLOCS), each prints its backtrace.
#include <atomic>

extern thread_local bool t_countAllocations;
extern thread_local bool t_traceAllocations;
extern std::atomic<long long> g_allocations;
