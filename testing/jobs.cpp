/*
 * Spreads work over forked children and collects the results through files, since a child's memory
 * is lost to the parent. run_jobs gives each child a temporary file and reads them once all
 * children have ended. run_journalled_jobs builds on it but ignores those files: its children
 * append to named journals, which the parent reads before the run to find what is left and again
 * afterwards for the results. Failures end the process with status 2.
 */
#include "testing/jobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

std::vector<std::string> run_jobs(int jobs, const std::function<void(int job, std::FILE* out)>& work) {
  std::vector<std::FILE*> files;
  std::vector<pid_t> children;
  // Output still buffered here would be copied into each child and could be written again, for
  // instance when one leaves through std::exit.
  std::fflush(nullptr);
  for (int job = 0; job < jobs; ++job) {
    // An unnamed temporary file each: a child never waits on the parent.
    std::FILE* file = std::tmpfile();
    if (file == nullptr) std::exit(2);
    const pid_t pid = fork();
    if (pid < 0) std::exit(2);
    if (pid == 0) {
      work(job, file);
      // _exit flushes no stdio buffers, so the job's output must be pushed out first.
      std::fflush(file);
      std::fflush(stderr);
      _exit(0);
    }
    files.push_back(file);
    children.push_back(pid);
  }
  bool failed = false;
  for (const pid_t pid : children) {
    int status = 0;
    // With |= the wait still happens after an earlier failure, so every child is waited for.
    failed |= waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  if (failed) {
    std::fprintf(stderr, "a job failed\n");
    std::exit(2);
  }
  std::vector<std::string> outputs;
  for (std::FILE* file : files) {
    // Parent and child share one file offset, which the child's writes have left at the end.
    std::rewind(file);
    std::string text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    outputs.push_back(std::move(text));
  }
  return outputs;
}

namespace {

// Journals of up to this many jobs are read back: more jobs than that never
// run on one machine.
constexpr int MAX_JOURNALS = 64;

std::string journal_file(const std::string& journal, int job) {
  return journal + "." + std::to_string(job);
}

// The journal's complete lines, "unit result", into results; a last line cut
// short by a stop is dropped from the file too, so that appending goes on
// from a clean end.
void read_journal(const std::string& path, std::vector<std::string>& results,
                  std::vector<char>& done) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  // A missing journal is normal: callers try all MAX_JOURNALS names.
  if (in == nullptr) return;
  std::string text;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
  std::fclose(in);
  std::size_t complete = 0;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    char* rest = nullptr;
    // For "12 0.5" this gives unit 12 and stops at the blank; the result is "0.5".
    const long unit = std::strtol(text.c_str() + at, &rest, 10);
    if (rest == text.c_str() + at || *rest != ' ' || unit < 0 ||
        unit >= static_cast<long>(results.size())) {
      std::fprintf(stderr, "%s: not a journal line at byte %zu\n", path.c_str(), at);
      std::exit(2);
    }
    const std::size_t from = static_cast<std::size_t>(rest + 1 - text.c_str());
    // If a unit appears twice, the line read last wins.
    results[unit] = text.substr(from, end - from);
    done[unit] = 1;
    complete = end + 1;
  }
  // "3 ok\n4 o" is cut to its first 5 bytes, and unit 4 counts as not done.
  if (complete < text.size() && truncate(path.c_str(), static_cast<off_t>(complete)) != 0) {
    std::fprintf(stderr, "cannot mend %s\n", path.c_str());
    std::exit(2);
  }
}

// The run's key in JOURNAL.key: written by the first run, the same for every
// later one.
void check_key(const std::string& journal, const std::string& key) {
  const std::string path = journal + ".key";
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    std::string old;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) old.append(buffer, n);
    std::fclose(in);
    if (old == key) return;
    std::fprintf(stderr, "%s: the journal of another run (%s); remove %s.* to start afresh\n",
                 journal.c_str(), old.c_str(), journal.c_str());
    std::exit(2);
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  // fclose is checked too, because buffered bytes may be written, and fail, only there.
  if (out == nullptr || std::fwrite(key.data(), 1, key.size(), out) != key.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

}  // namespace

std::vector<std::string> run_journalled_jobs(int jobs, const std::string& journal,
                                             const std::string& key, long units,
                                             const std::function<std::string(long unit)>& work) {
  // Must come before read_journal, which may shorten files and would take another run's results as
  // this one's.
  check_key(journal, key);
  std::vector<std::string> results(static_cast<std::size_t>(units));
  std::vector<char> done(static_cast<std::size_t>(units), 0);
  // Reads every possible journal, not just the first jobs of them, so a run begun with 8 jobs can
  // go on with 3.
  for (int job = 0; job < MAX_JOURNALS; ++job) read_journal(journal_file(journal, job), results, done);
  std::vector<long> left;
  for (long unit = 0; unit < units; ++unit)
    if (!done[unit]) left.push_back(unit);
  if (left.empty()) return results;
  if (left.size() < static_cast<std::size_t>(units))
    std::fprintf(stderr, "%s: %ld of %ld done before, going on\n", journal.c_str(),
                 units - static_cast<long>(left.size()), units);
  run_jobs(jobs, [&](int job, std::FILE*) {
    const std::string path = journal_file(journal, job);
    std::FILE* out = std::fopen(path.c_str(), "ab");
    if (out == nullptr) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      std::exit(2);
    }
    // Jobs take turns through left, so no unit is done twice: with 3 jobs and 7 units left, job 0
    // takes entries 0, 3 and 6, job 1 takes 1 and 4, job 2 takes 2 and 5.
    for (std::size_t i = job; i < left.size(); i += jobs) {
      const std::string result = work(left[i]);
      std::fprintf(out, "%ld %s\n", left[i], result.c_str());
      // Flushing after each line means that a killed process loses only the unit it was working
      // on.
      if (std::fflush(out) != 0) std::exit(2);
    }
    if (std::fclose(out) != 0) std::exit(2);
  });
  // The children filled no results in this process, so they are fetched from the journals.
  for (int job = 0; job < MAX_JOURNALS; ++job) read_journal(journal_file(journal, job), results, done);
  for (long unit = 0; unit < units; ++unit)
    if (!done[unit]) {
      // A job numbered MAX_JOURNALS or higher would end up here, as its journal is not read back.
      std::fprintf(stderr, "%s: unit %ld missing\n", journal.c_str(), unit);
      std::exit(2);
    }
  return results;
}

// Names that do not exist are passed over, as the outcome of std::remove is ignored.
void remove_journal(const std::string& journal) {
  std::remove((journal + ".key").c_str());
  for (int job = 0; job < MAX_JOURNALS; ++job) std::remove(journal_file(journal, job).c_str());
}
