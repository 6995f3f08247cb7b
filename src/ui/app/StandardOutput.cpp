#include "ui/app/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

int writeError = 0;  // the errno of the first write that failed
bool closedAtStart = false;
bool written = false;

// The errno of a write that failed. Windows' C library reads a pipe whose
// reader has gone as an invalid argument; it is the broken pipe it is.
int failedWrite() {
#ifdef _WIN32
  if (errno == EINVAL && (GetLastError() == ERROR_NO_DATA || GetLastError() == ERROR_BROKEN_PIPE)) return EPIPE;
#endif
  return errno;
}

}  // namespace

void guardStandardOutput() {
#ifndef _WIN32
  if (fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return;
  closedAtStart = true;
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0 && null != STDOUT_FILENO) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
#endif
}

void writeToStandardOutput(const QString& text) {
  written = written || !text.isEmpty();
  if (std::fputs(text.toLocal8Bit().constData(), stdout) == EOF && writeError == 0) writeError = failedWrite();
}

QString standardOutputFailure() {
  if (std::fflush(stdout) == EOF && writeError == 0) writeError = failedWrite();
  if (closedAtStart && written && writeError == 0) writeError = EBADF;
  if (writeError == 0) return QString();
  return QStringLiteral("YIRL could not write its output: %1.").arg(QString::fromLocal8Bit(std::strerror(writeError)));
}
