#include "process_runs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace bench_support {
namespace {

std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> result;
  result.reserve(words.size() + 1);
  for (std::string& word : words) {
    result.push_back(word.data());
  }
  result.push_back(nullptr);
  return result;
}

// The parent's environment with the command's own settings in front.
std::vector<std::string> environment_of(const Command& command) {
  std::vector<std::string> result = command.environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    const bool overridden = std::any_of(
        command.environment.begin(), command.environment.end(),
        [&](const std::string& own) { return own.compare(0, name.size() + 1, name + "=") == 0; });
    if (!overridden) {
      result.push_back(text);
    }
  }
  return result;
}

void redirect(int target, const char* path, int flags) {
  const int fd = ::open(path, flags | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::dup2(fd, target);
  }
}

}  // namespace

pid_t start(const Command& command, int pty_slave) {
  std::vector<std::string> arguments = command.arguments;
  std::vector<std::string> environment = environment_of(command);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  const pid_t child = ::fork();
  if (child != 0) {
    return child;
  }
  if (pty_slave >= 0) {
    ::setsid();
    ::ioctl(pty_slave, TIOCSCTTY, 0);
    for (int fd = 0; fd <= 2; ++fd) {
      ::dup2(pty_slave, fd);
    }
  } else {
    redirect(STDIN_FILENO, command.input_file.empty() ? "/dev/null" : command.input_file.c_str(),
             O_RDONLY);
    redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
    redirect(STDERR_FILENO, "/dev/null", O_WRONLY);
  }
  if (!command.folder.empty() && ::chdir(command.folder.c_str()) != 0) {
    ::_exit(126);
  }
  ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

long reap(pid_t child, int grace_ms) {
  int status = 0;
  rusage usage{};
  const Clock::time_point begin = Clock::now();
  while (::wait4(child, &status, WNOHANG, &usage) == 0) {
    if (ms_since(begin) > grace_ms) {
      ::kill(child, SIGKILL);
      ::wait4(child, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return usage.ru_maxrss;
}

Sample run_to_end(const Command& command, int expected_status) {
  Sample sample;
  const Clock::time_point begin = Clock::now();
  const pid_t child = start(command, -1);
  if (child < 0) {
    return sample;
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) {
    return sample;
  }
  sample.ms = ms_since(begin);
  sample.peak_rss_kib = usage.ru_maxrss;
  sample.ok = WIFEXITED(status) && WEXITSTATUS(status) == expected_status;
  return sample;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int run_count(int fallback) {
  const char* text = std::getenv("QV_BENCH_RUNS");
  const int runs = text != nullptr ? std::atoi(text) : 0;
  return runs > 0 ? runs : fallback;
}

bool interleave(benchmark::State& state, int runs, const std::function<Sample()>& ours,
                const std::function<Sample()>& peer, std::vector<Sample>& our_samples,
                std::vector<Sample>& peer_samples) {
  for (int run = 0; run < runs; ++run) {
    our_samples.push_back(ours());
    if (!our_samples.back().ok) {
      state.SkipWithError("our program's run failed");
      return false;
    }
    if (peer) {
      peer_samples.push_back(peer());
      if (!peer_samples.back().ok) {
        state.SkipWithError("the peer's run failed");
        return false;
      }
    }
  }
  return true;
}

namespace {

std::vector<double> times(const std::vector<Sample>& samples) {
  std::vector<double> result;
  result.reserve(samples.size());
  for (const Sample& sample : samples) {
    result.push_back(sample.ms);
  }
  return result;
}

std::vector<double> memories(const std::vector<Sample>& samples) {
  std::vector<double> result;
  result.reserve(samples.size());
  for (const Sample& sample : samples) {
    result.push_back(static_cast<double>(sample.peak_rss_kib));
  }
  return result;
}

}  // namespace

double median_ms(const std::vector<Sample>& samples) {
  return median(times(samples));
}

void report(benchmark::State& state, const std::vector<Sample>& ours,
            const std::vector<Sample>& peer, double goal_ms, double goal_rss_kib) {
  const double figure_ms = median(times(ours));
  state.SetIterationTime(figure_ms / 1000);
  state.counters["whole_process"] = 1;
  state.counters["figure_ms"] = figure_ms;
  state.counters["goal_ms"] = goal_ms;
  if (!peer.empty()) {
    state.counters["peer_ms"] = median(times(peer));
  }
  if (goal_rss_kib > 0) {
    state.counters["rss_kib"] = median(memories(ours));
    state.counters["goal_rss_kib"] = goal_rss_kib;
    if (!peer.empty()) {
      state.counters["peer_rss_kib"] = median(memories(peer));
    }
  }
}

}  // namespace bench_support
