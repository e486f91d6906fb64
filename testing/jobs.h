// Work spread over child processes, for the tools that play or search many
// positions: the searches keep their tables in static storage, so searches
// that run at the same time each need a process of their own. POSIX only.
#ifndef OTHELLO_TESTING_JOBS_H_
#define OTHELLO_TESTING_JOBS_H_

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Runs work(job, out) for job 0 to jobs - 1, each in a child process, all
// at once; each writes its lines to out. Returns every job's output in job
// order. Exits with status 2, saying so, when a job fails.
std::vector<std::string> run_jobs(int jobs, const std::function<void(int job, std::FILE* out)>& work);

#endif  // OTHELLO_TESTING_JOBS_H_
