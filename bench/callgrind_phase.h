// Phases of a benchmark program measured under callgrind: the runner (tools/bench_table.py)
// collects only inside the functions it names and reads each phase's count from the dump that
// ends it, labelled "<what>-<state>". Without valgrind's header the marks do nothing.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KELDRON_END_PHASE(label) CALLGRIND_DUMP_STATS_AT(label)
#define KELDRON_FORGET_SO_FAR() CALLGRIND_ZERO_STATS
#else
#define KELDRON_END_PHASE(label) ((void)(label))
#define KELDRON_FORGET_SO_FAR() ((void)0)
#endif
