// What YIRL asks of the network: UDP sockets, host name look-ups, HTTP
// downloads. They are made by Qt Network in a library of their own
// (yirl-network, src/network/), which is loaded when the first of them is
// asked for: a start that never goes on the network loads neither it nor
// what Qt Network brings (Kerberos, GSSAPI, the proxy resolver). The
// interface is plain: abstract classes, Qt Core values and callbacks, so
// nothing of Qt Network is linked into the program.
//
// Every callback runs on the event loop of the thread that asked. An
// object made here may be destroyed at any time, from inside one of its
// own callbacks too; after that, none of its callbacks runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

// An IPv4 address (in host order: 0x7F000001 is 127.0.0.1) and a port.
struct UdpPeer {
  quint32 ipv4 = 0;
  quint16 port = 0;
};

struct ReceivedDatagram {
  bool valid = false;  // false: the read failed (a connected channel reports why)
  QByteArray bytes;
  std::optional<UdpPeer> from;  // none when the sender is no IPv4 address
};

class UdpChannel {
 public:
  struct Callbacks {
    std::function<void()> connected;                   // after connectTo
    std::function<void()> readyRead;                   // datagrams wait
    std::function<void(const QString& error)> failed;  // e.g. nothing listens at the connected peer
  };

  virtual ~UdpChannel() = default;

  // Binds to any local IPv4 address and a free port; false says why in errorString().
  virtual bool bindAnyIpv4() = 0;
  virtual void setReceiveBufferBytes(int bytes) = 0;
  // Takes datagrams from this one peer only, so no other sender can pose as
  // it, and hears when nothing listens there.
  virtual void connectTo(UdpPeer peer) = 0;
  virtual void write(const QByteArray& bytes) = 0;  // to the connected peer
  virtual void writeTo(const QByteArray& bytes, UdpPeer to) = 0;
  virtual bool hasPendingDatagrams() const = 0;
  virtual ReceivedDatagram receive() = 0;
  virtual QString errorString() const = 0;
  virtual quint16 localPort() const = 0;  // 0 before binding
};

struct HttpLimits {
  int timeoutMs = 0;     // for the whole download, however fast the bytes come
  qint64 maxBytes = 0;   // a larger body ends the download
  int maxRedirects = 0;  // only to addresses as safe as the one asked
};

struct HttpReply {
  enum class Outcome { Fetched, TooLarge, TimedOut, Failed };
  Outcome outcome = Outcome::Failed;
  QByteArray body;  // Fetched: at most maxBytes
  QString error;    // Failed: why
};

// One download on its way. Destroying it ends it without a reply.
class HttpDownload {
 public:
  virtual ~HttpDownload() = default;
};

// `owner`, below, keeps what Qt Network makes for a channel or a download
// until it ends at the latest: the socket or the request is its child.
class NetworkLibrary {
 public:
  virtual std::unique_ptr<UdpChannel> openUdp(QObject* owner, UdpChannel::Callbacks callbacks) = 0;
  // `done` gets the name's IPv4 addresses (none when it was not found),
  // unless `context` is gone by then.
  virtual void lookUpHost(const QString& name, QObject* context,
                          std::function<void(const std::vector<quint32>& ipv4)> done) = 0;
  virtual std::unique_ptr<HttpDownload> download(QObject* owner, const QString& url, HttpLimits limits,
                                                 std::function<void(const HttpReply&)> done) = 0;
  // The limited broadcast, or the broadcast address of one of this computer's networks.
  virtual bool isBroadcastAddress(quint32 ipv4) = 0;

 protected:
  ~NetworkLibrary() = default;  // the library's own, alive until the program ends
};

// Raised when the library and the program were built from other sources.
inline constexpr int kNetworkLibraryInterface = 1;

// The library, loaded the first time; nullptr when it cannot be, with the
// reason in `error`. It is looked for beside the program, then where the
// package installs it.
NetworkLibrary* networkLibrary(QString* error = nullptr);

// The C function the library exports, by which the program finds it.
#define YIRL_NETWORK_LIBRARY_ENTRY "yirlNetworkLibrary"
using NetworkLibraryEntry = NetworkLibrary* (*)(int interfaceVersion);
