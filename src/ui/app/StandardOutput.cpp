#include "ui/app/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

int writeError = 0;  // the errno of the first write that failed
bool closedAtStart = false;
bool written = false;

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
  if (std::fputs(text.toLocal8Bit().constData(), stdout) == EOF && writeError == 0) writeError = errno;
}

QString standardOutputFailure() {
  if (std::fflush(stdout) == EOF && writeError == 0) writeError = errno;
  if (closedAtStart && written && writeError == 0) writeError = EBADF;
  if (writeError == 0) return QString();
  return QStringLiteral("YIRL could not write its output: %1.").arg(QString::fromLocal8Bit(std::strerror(writeError)));
}
