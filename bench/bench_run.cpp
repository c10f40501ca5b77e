// quendra-bench-run COMMAND [ARGS...]: runs one command and reports its wall
// time and peak resident memory, for machines without /usr/bin/time.
//
// Prints "wall_seconds=S peak_rss_kb=K exit=E" on stderr after the command
// has ended and exits with the command's exit code (128 + signal when it was
// killed, 127 when it could not be started).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: quendra-bench-run COMMAND [ARGS...]\n", stderr);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("quendra-bench-run: fork");
    return 127;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("quendra-bench-run: exec");
    _exit(127);
  }

  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("quendra-bench-run: wait");
      return 127;
    }
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // ru_maxrss is in kilobytes on Linux.
  std::fprintf(stderr, "wall_seconds=%.3f peak_rss_kb=%ld exit=%d\n", wall.count(), usage.ru_maxrss, code);
  return code;
}
