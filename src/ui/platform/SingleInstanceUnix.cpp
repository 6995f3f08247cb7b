// SingleInstance on Unix: a stream socket at the name's path. A later start
// connects to it; the running YIRL takes each connection of its own user as
// the request to come forward.
#include "ui/platform/SingleInstance.h"

#ifdef Q_OS_UNIX

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace {

constexpr char kComeForward[] = "forward\n";
constexpr int kBacklog = 8;
constexpr timeval kConnectTimeout{1, 0};

// One file descriptor, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

Descriptor localSocket() {
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
  // Never handed to the game YIRL starts.
  if (socket.valid()) ::fcntl(socket.get(), F_SETFD, FD_CLOEXEC);
  return socket;
}

std::optional<sockaddr_un> socketAddress(const QByteArray& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  return address;
}

const sockaddr* asAddress(const sockaddr_un& address) { return reinterpret_cast<const sockaddr*>(&address); }

// A socket of this user's at `path`: only such a one may be taken over.
bool ownSocketAt(const QByteArray& path) {
  struct stat file {};
  return ::lstat(path.constData(), &file) == 0 && S_ISSOCK(file.st_mode) && file.st_uid == ::getuid();
}

// True when a YIRL of this user's listens at `path` and was asked to come
// forward. In the shared temporary folder, only a socket of this user's own
// is a running YIRL of theirs.
bool askRunningToComeForward(const QByteArray& path) {
  const auto address = socketAddress(path);
  if (!address || !ownSocketAt(path)) return false;
  const Descriptor socket = localSocket();
  if (!socket.valid()) return false;
  ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &kConnectTimeout, sizeof kConnectTimeout);
  if (::connect(socket.get(), asAddress(*address), sizeof *address) != 0) return false;
  // The connection is the request: these bytes say nothing more, and a
  // running YIRL that closes first costs no SIGPIPE here.
  ::send(socket.get(), kComeForward, sizeof kComeForward - 1, MSG_NOSIGNAL);
  return true;
}

struct Listening {
  Descriptor socket;
  int error = 0;  // errno when the socket is not valid
  std::string step;
};

// Listens at `path`. The socket is bound under a name of this process's
// own, made private and set listening there, and only then linked to
// `path`: it appears there ready, for this user alone, and when two YIRLs
// start at once the link lets exactly one of them in (EEXIST for the other).
Listening listenAt(const QByteArray& path) {
  const QByteArray privateName = path + '~' + QByteArray::number(::getpid(), 16);
  const auto address = socketAddress(privateName);
  if (!address) return {Descriptor(), ENAMETOOLONG, "naming the socket"};
  Descriptor socket = localSocket();
  if (!socket.valid()) return {Descriptor(), errno, "making the socket"};
  ::unlink(privateName.constData());  // left by a killed process of this number
  auto fail = [&](const char* step) {
    const int error = errno;
    ::unlink(privateName.constData());
    return Listening{Descriptor(), error, step};
  };
  if (::bind(socket.get(), asAddress(*address), sizeof *address) != 0) return fail("binding the socket");
  if (::chmod(privateName.constData(), 0600) != 0) return fail("making the socket private");
  if (::listen(socket.get(), kBacklog) != 0) return fail("listening");
  if (::link(privateName.constData(), path.constData()) != 0) return fail("placing the socket");
  ::unlink(privateName.constData());
  ::fcntl(socket.get(), F_SETFL, ::fcntl(socket.get(), F_GETFL) | O_NONBLOCK);
  return {std::move(socket), 0, {}};
}

// Whether the peer of a connection is this user (where the system says).
bool fromThisUser(int connection) {
#ifdef SO_PEERCRED
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
#else
  (void)connection;
  return true;  // the socket's mode lets no one else connect
#endif
}

}  // namespace

struct SingleInstance::Listener {
  Listener(QByteArray path, Descriptor socket)
      : path(std::move(path)), socket(std::move(socket)), notifier(this->socket.get(), QSocketNotifier::Read) {}
  ~Listener() { ::unlink(path.constData()); }

  QByteArray path;
  Descriptor socket;
  QSocketNotifier notifier;
};

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
  const QByteArray path = QFile::encodeName(serverName_);
  if (askRunningToComeForward(path)) return false;
  Listening listening = listenAt(path);
  if (listening.error == EEXIST) {
    // Either another YIRL started at this very moment, or a socket was left
    // behind by one that was killed: only a live one answers.
    if (askRunningToComeForward(path)) return false;
    if (ownSocketAt(path)) ::unlink(path.constData());
    listening = listenAt(path);
  }
  if (!listening.socket.valid()) {
    qWarning("YIRL cannot check for another running YIRL (%s): %s failed: %s", path.constData(), listening.step.c_str(),
             std::strerror(listening.error));
    return true;
  }
  listener_ = std::make_unique<Listener>(path, std::move(listening.socket));
  connect(&listener_->notifier, &QSocketNotifier::activated, this, [this] {
    for (;;) {
      const Descriptor connection(::accept(listener_->socket.get(), nullptr, nullptr));
      if (!connection.valid()) return;  // none waits (EAGAIN), or it went away
      // Any connection of this user's is a later start: its few bytes say
      // nothing more, so they are not read.
      if (fromThisUser(connection.get())) emit comeForwardRequested();
    }
  });
  return true;
}

#endif  // Q_OS_UNIX
