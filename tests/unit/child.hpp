#pragma once
// Runs what could hang or eat all memory in a child, so a fault fails the test instead of
// stopping the whole run: the child has a minute and (outside the sanitizers, which reserve
// far more) 2 GiB of address space.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace cy::testchild {

// What fn() said, or "killed by signal N" (SIGALRM: it hung; SIGABRT: it ran out of memory).
inline std::string saidByAChild(const std::function<std::string()>& fn) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    ::close(out[0]);
    ::alarm(60);
#if !defined(__SANITIZE_ADDRESS__)
    struct rlimit memory {
      rlim_t{2} << 30, rlim_t{2} << 30
    };
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    std::string said = fn();
    if (::write(out[1], said.data(), said.size()) < 0) _exit(2);
    _exit(0);
  }
  ::close(out[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) : said;
}

}  // namespace cy::testchild
