/*
 * Forks one process per job, each with its own pipe back to the parent. All are started before the
 * first pipe is read, so they run side by side. Exit statuses are gathered after the reading,
 * because a worker blocked on a full pipe could not end.
 */
#include "tools/botmatch/WorkerPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace botmatch {

int RunWorkers(int jobs, const std::function<void(int worker, FILE* out)>& share,
               const std::function<void(FILE* in)>& collect)
{
    std::vector<pid_t> workers;
    std::vector<FILE*> pipes;
    for (int worker = 0; worker < jobs; ++worker) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("pipe");
            return -1;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return -1;
        }
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            share(worker, out);
            // Flushes the buffered lines into the pipe, which _exit would not do.
            std::fclose(out);
            _exit(0);
        }
        // The reader sees end of file only once no process holds this write end, the parent and
        // later forks included.
        close(fds[1]);
        workers.push_back(pid);
        pipes.push_back(fdopen(fds[0], "r"));
    }
    // Each worker's lines are read to its end; a worker that dies leaves its games unfinished.
    for (FILE* in : pipes) {
        collect(in);
        std::fclose(in);
    }
    int failed = 0;
    for (const pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "a worker process failed\n");
            ++failed;
        }
    }
    return failed;
}

}
