#pragma once

#include <cstdio>
#include <functional>

namespace botmatch {

// Plays a match in worker processes, because the library runs one game at a time per process:
// share(worker, out) runs in each of jobs forked processes and writes its results to out as
// lines; collect(in) then reads each worker's lines to their end, worker by worker. The number of
// workers that did not end cleanly, each told on stderr; -1 when no worker could be started.
int RunWorkers(int jobs, const std::function<void(int worker, FILE* out)>& share,
               const std::function<void(FILE* in)>& collect);

}
