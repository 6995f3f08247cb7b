#include "ui/platform/EngineProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

#include "files/PrivateFile.h"
#include "ui/platform/ProcessTree.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace {

// Engines whose watcher went away while they ran. They are never destroyed,
// since destroying a QProcess kills its program, and they stay reachable so
// that no leak checker counts them: the list itself is never destroyed
// either, since a leak checker looks after the static destructors have run.
std::vector<QProcess*>& outlivingEngines() {
  static auto* engines = new std::vector<QProcess*>;
  return *engines;
}

// Why a start failed, naming the file or folder at fault: Qt's own reason
// names neither, and for a log it cannot open it blames the input.
QString startFailure(const GameStart& start, const QProcess& process) {
  const QFileInfo program(start.program);
  if (start.program.contains('/') || program.isAbsolute()) {
    // A relative path names a file in the folder the engine starts in.
    const QFileInfo file(program.isAbsolute() ? program : QFileInfo(QDir(start.workingFolder), start.program));
    if (!file.exists()) return QStringLiteral("%1 does not exist.").arg(start.program);
    if (!file.isFile() || !file.isExecutable())
      return QStringLiteral("%1 is not a program that may be run.").arg(start.program);
  } else if (QStandardPaths::findExecutable(start.program).isEmpty()) {
    return QStringLiteral("%1 is not on the PATH.").arg(start.program);
  }
  if (!start.workingFolder.isEmpty() && !QFileInfo(start.workingFolder).isDir())
    return QStringLiteral("The folder %1 does not exist.").arg(start.workingFolder);
  if (!start.logFile.isEmpty()) {
    QFile log(start.logFile);
    if (!log.open(QIODevice::Append))
      return QStringLiteral("The log file %1 cannot be written: %2").arg(start.logFile, log.errorString());
  }
  // Windows takes any file named .exe for a program until it tries to run it.
  if (start.program.contains('/') || program.isAbsolute())
    return QStringLiteral("%1 is not a program that may be run: %2").arg(start.program, process.errorString());
  return process.errorString();
}

#ifdef Q_OS_WIN
// Nothing YIRL was handed lives on in the game: Windows hands every
// inheritable handle down (a lock, a socket from YIRL's own starter), which
// the game would hold for as long as it runs. Only the standard handles go
// down, listed in the start's extended information. It is used by the
// CreateProcess call right after the modifier, on this thread.
// `alsoInherited`, when set, goes down too.
void inheritStandardHandlesOnly(QProcess::CreateProcessArguments* args, HANDLE alsoInherited) {
  struct Extended {
    STARTUPINFOEXW info{};
    std::vector<char> attributes;
    std::vector<HANDLE> handles;
  };
  thread_local Extended extended;
  const STARTUPINFOW& standard = *args->startupInfo;
  extended.handles.clear();
  for (HANDLE handle : {standard.hStdInput, standard.hStdOutput, standard.hStdError, alsoInherited})
    if (handle && handle != INVALID_HANDLE_VALUE &&
        std::find(extended.handles.begin(), extended.handles.end(), handle) == extended.handles.end())
      extended.handles.push_back(handle);
  if (extended.handles.empty()) {
    args->inheritHandles = false;
    return;
  }
  SIZE_T size = 0;
  ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  extended.attributes.assign(size, 0);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(extended.attributes.data());
  if (!::InitializeProcThreadAttributeList(list, 1, 0, &size) ||
      !::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, extended.handles.data(),
                                   extended.handles.size() * sizeof(HANDLE), nullptr, nullptr))
    return;  // the game starts as before, with what Windows hands down
  extended.info.StartupInfo = standard;
  extended.info.StartupInfo.cb = sizeof(STARTUPINFOEXW);
  extended.info.lpAttributeList = list;
  args->startupInfo = &extended.info.StartupInfo;
  args->flags |= EXTENDED_STARTUPINFO_PRESENT;
}
#endif

#ifdef Q_OS_UNIX
// An engine's C library buffers output to a file in blocks of kilobytes, so
// the window would see a line long after it was written. Asked as the
// stdbuf tool asks it (coreutils' preloaded helper), it writes each line at
// once; an engine that finds no helper is only slower to show its lines.
QProcessEnvironment lineBufferedEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* helper : {"/usr/libexec/coreutils/libstdbuf.so", "/usr/lib/coreutils/libstdbuf.so"}) {
    if (!QFileInfo(QString::fromLatin1(helper)).isFile()) continue;
    const QString preload = environment.value(QStringLiteral("LD_PRELOAD"));
    environment.insert(QStringLiteral("LD_PRELOAD"),
                       preload.isEmpty() ? QString::fromLatin1(helper) : preload + ':' + QString::fromLatin1(helper));
    environment.insert(QStringLiteral("_STDBUF_O"), QStringLiteral("L"));
    environment.insert(QStringLiteral("_STDBUF_E"), QStringLiteral("L"));
    break;
  }
  return environment;
}
#endif

#ifdef Q_OS_WIN
// The console pipe's size: what the engine has not read yet fits in it, and
// a command that would not is refused rather than queued without end.
constexpr DWORD kConsoleBytes = 64 * 1024;

HANDLE inheritableCopy(HANDLE handle) {
  HANDLE copy = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}
#endif

constexpr int kFollowIntervalMs = 100;
constexpr int kLongestCommand = 255;  // the engine reads its console in lines of 256 bytes

}  // namespace

EngineProcess::EngineProcess(QObject* parent) : QObject(parent) {
  follow_.setInterval(kFollowIntervalMs);
  connect(&follow_, &QTimer::timeout, this, &EngineProcess::readLog);
  killTimer_.setSingleShot(true);
  connect(&killTimer_, &QTimer::timeout, this, [this] {
#ifdef Q_OS_UNIX
    signalGroup(SIGKILL);  // also what the engine started and left behind
#else
    if (!running_) return;
    killDescendants(process_->processId());  // the engine cmd.exe started
    process_->kill();
#endif
  });
}

EngineProcess::~EngineProcess() {
  if (running_) {
    process_->disconnect(this);
    process_->setParent(nullptr);
    outlivingEngines().push_back(process_);
  }
  closeConsole();
}

bool EngineProcess::start(const GameStart& start, QString* error) {
  launch_ = start;
  std::vector<std::string> secrets;
  for (const QString& secret : start.secrets) secrets.push_back(secret.toStdString());
  mask_ = yirl::SecretMask(std::move(secrets));
  // A game server prints each remote-console datagram, password and all,
  // into the log, which YIRL cannot filter: the engine writes it itself. It
  // is made anew for its owner only; the engine's truncating open keeps that
  // (its mode, or on Windows its access list).
  if (!start.secrets.isEmpty() && !start.logFile.isEmpty()) {
    if (const yirl::WriteResult made = yirl::replaceWithPrivateFile(start.logFile.toStdString(), ""); !made) {
      if (error) *error = QString::fromStdString(made.error);
      return false;
    }
  }
  process_ = new QProcess(this);
  process_->setProgram(start.program);
  process_->setArguments(start.arguments);
  process_->setWorkingDirectory(start.workingFolder);
  process_->setStandardInputFile(QProcess::nullDevice());  // replaced by the console below
  // One open file for both channels: two would write over each other. The
  // output goes to a file, never through a pipe to YIRL, so the engine can
  // write on after YIRL has ended.
  process_->setStandardOutputFile(start.logFile.isEmpty() ? QProcess::nullDevice() : start.logFile);
  process_->setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_UNIX
  process_->setProcessEnvironment(lineBufferedEnvironment());
  // The console: a pipe whose write end the engine itself also holds, so
  // its standard input never reaches end of file, neither when YIRL ends
  // (a dedicated server reads its console from there and would spin on a
  // descriptor at its end).
  int pipe[2] = {-1, -1};
  if (::pipe2(pipe, O_CLOEXEC) == 0) ::fcntl(pipe[1], F_SETFL, O_NONBLOCK);
  const int readEnd = pipe[0];
  const int writeEnd = pipe[1];
  const long openMax = std::clamp(::sysconf(_SC_OPEN_MAX), 256L, 65536L);
  // In a session of its own the game outlives YIRL and the terminal it ran in.
  process_->setChildProcessModifier([readEnd, writeEnd, openMax] {
    ::setsid();
    int kept = -1;
    if (readEnd >= 0) {
      ::dup2(readEnd, STDIN_FILENO);
      kept = ::fcntl(writeEnd, F_DUPFD, 3);  // kept across exec, unlike the original
    }
    // Nothing YIRL was handed lives on in the game: a descriptor inherited
    // from YIRL's own starter (a lock, a socket) would be held for as long
    // as the game runs. Descriptors that close on exec close anyway.
    for (int fd = 3; fd < openMax; ++fd) {
      const int flags = ::fcntl(fd, F_GETFD);
      if (fd != kept && flags >= 0 && !(flags & FD_CLOEXEC)) ::close(fd);
    }
  });
#endif
#ifdef Q_OS_WIN
  // The console as on Unix: a pipe of YIRL's own, whose write end the engine
  // also holds, so that its input never ends; YIRL keeps the read end too,
  // to see how much the engine has left unread.
  HANDLE readEnd = nullptr, writeEnd = nullptr, engineReadEnd = nullptr, engineWriteEnd = nullptr;
  if (::CreatePipe(&readEnd, &writeEnd, nullptr, kConsoleBytes)) {
    DWORD noWait = PIPE_NOWAIT;  // never a frozen window, whatever the engine does
    ::SetNamedPipeHandleState(writeEnd, &noWait, nullptr, nullptr);
    engineReadEnd = inheritableCopy(readEnd);
    engineWriteEnd = inheritableCopy(writeEnd);
  }
  process_->setCreateProcessArgumentsModifier([engineReadEnd, engineWriteEnd](QProcess::CreateProcessArguments* args) {
    args->flags |= CREATE_NO_WINDOW;
    if (engineReadEnd && engineWriteEnd) args->startupInfo->hStdInput = engineReadEnd;
    inheritStandardHandlesOnly(args, engineReadEnd && engineWriteEnd ? engineWriteEnd : nullptr);
  });
#endif
  connect(process_, &QProcess::finished, this,
          [this](int code, QProcess::ExitStatus status) { onFinished(code, static_cast<int>(status)); });
  process_->start();
  const bool started = process_->waitForStarted(-1);
#ifdef Q_OS_UNIX
  if (readEnd >= 0) ::close(readEnd);
  console_ = writeEnd;
#else
  for (HANDLE engineEnd : {engineReadEnd, engineWriteEnd})
    if (engineEnd) ::CloseHandle(engineEnd);
  if (engineReadEnd && engineWriteEnd) {
    consoleReader_ = readEnd;
    consoleWriter_ = writeEnd;
  } else {
    for (HANDLE end : {readEnd, writeEnd})
      if (end) ::CloseHandle(end);
  }
#endif
  if (!started) {
    if (error) *error = startFailure(start, *process_);
    process_->disconnect(this);
    closeConsole();
    return false;
  }
  running_ = true;
#ifdef Q_OS_UNIX
  group_ = static_cast<int>(process_->processId());  // setsid made it its group's leader
#endif
  clock_.start();
  if (!start.logFile.isEmpty()) {
    log_.setFileName(start.logFile);
    if (log_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) follow_.start();
  }
  return true;
}

bool EngineProcess::runningNow() {
  if (running_) process_->waitForFinished(0);  // reports the end through onFinished
  return running_;
}

void EngineProcess::readLog() {
  if (!log_.isOpen()) return;
  const QByteArray bytes = log_.readAll();
  if (bytes.isEmpty()) return;
  const std::string text = yirl::consoleText(bytes.toStdString());
  emit unmaskedOutput(QString::fromStdString(text));
  show(mask_.pass(text));
}

void EngineProcess::show(const std::string& text) {
  if (text.empty()) return;
  const QString shown = QString::fromStdString(text);
  kept_ += shown;
  if (kept_.size() > kKeptOutputBytes) kept_.remove(0, kept_.size() - kKeptOutputBytes);
  emit output(shown);
}

void EngineProcess::onFinished(int exitCode, int exitStatus) {
#ifndef Q_OS_UNIX
  killTimer_.stop();
#endif
  // On Unix a Stop's kill still comes: a wrapper script may end at once and
  // leave the engine it started to ignore the terminate.
  follow_.stop();
  readLog();
  show(mask_.finish());
  log_.close();
  running_ = false;
  closeConsole();
  exit_ = yirl::EngineExit{exitCode, exitStatus == QProcess::CrashExit};
  emit ended(*exit_);
}

bool EngineProcess::sendCommand(const QString& command, QString* error) {
  const auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  if (!running_) return fail(QStringLiteral("Quake II is not running."));
  if (command.contains('\n') || command.contains('\r')) return fail(QStringLiteral("A command is one line."));
  const QByteArray line = command.toUtf8() + '\n';
  if (line.size() > kLongestCommand + 1)
    return fail(QStringLiteral("A console command has at most %1 characters.").arg(kLongestCommand));
#ifdef Q_OS_UNIX
  // One write of less than a pipe's atomic size: the line arrives whole or not at all.
  if (console_ < 0) return fail(QStringLiteral("Quake II was started without a console."));
  if (::write(console_, line.constData(), static_cast<size_t>(line.size())) != line.size())
    return fail(QStringLiteral("Quake II is not reading its console."));
  return true;
#else
  // Only a line that fits in whole is written: it arrives whole or not at all.
  if (!consoleWriter_) return fail(QStringLiteral("Quake II was started without a console."));
  DWORD unread = 0, written = 0;
  const auto size = static_cast<DWORD>(line.size());
  if (!::PeekNamedPipe(consoleReader_, nullptr, 0, nullptr, &unread, nullptr) || unread + size > kConsoleBytes ||
      !::WriteFile(consoleWriter_, line.constData(), size, &written, nullptr) || written != size)
    return fail(QStringLiteral("Quake II is not reading its console."));
  return true;
#endif
}

void EngineProcess::stop() {
  if (!running_) return;
  stopRequested_ = true;
#ifdef Q_OS_UNIX
  // The whole group: an engine started through a script is the script's child.
  signalGroup(SIGTERM);
#else
  // cmd.exe has no window to close; the engine it started may have one.
  askDescendantsToClose(process_->processId());
  process_->terminate();
#endif
  killTimer_.start(kStopGrace);
}

#ifdef Q_OS_UNIX
void EngineProcess::signalGroup(int signal) {
  if (group_ > 0) ::kill(-group_, signal);
}
#endif

void EngineProcess::closeConsole() {
#ifdef Q_OS_UNIX
  if (console_ >= 0) ::close(console_);
#else
  for (void* end : {consoleReader_, consoleWriter_})
    if (end) ::CloseHandle(end);
  consoleReader_ = consoleWriter_ = nullptr;
#endif
  console_ = -1;
}
