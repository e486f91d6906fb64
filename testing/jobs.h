// Work spread over child processes, for the tools that play or search many
// positions, each process with its own searches. POSIX only.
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

// The same for long runs that may be stopped and started again: work(unit)
// is called for each unit 0 to units - 1 not done yet, in jobs processes,
// and returns the unit's result as one line of text (no newline). Each
// result is appended at once to a journal, JOURNAL.N for job N, so a run
// that is stopped (killed, or the machine gone) loses at most the units
// under way; run again with the same journal, it does only what is left,
// with any number of jobs. JOURNAL.key holds the run's key (its settings
// and inputs, as the caller sees them): a journal of another run is
// refused, never mixed in. Returns every unit's result, in unit order.
// The journals stay until the caller removes them (remove_journal), once
// what it made of the results is safely written.
std::vector<std::string> run_journalled_jobs(int jobs, const std::string& journal,
                                             const std::string& key, long units,
                                             const std::function<std::string(long unit)>& work);
void remove_journal(const std::string& journal);

#endif  // OTHELLO_TESTING_JOBS_H_
