/*
 * Runs a refresh as a loop around the scheduler, which decides what to send and when, while this
 * code owns the socket, the timer, the lookups and the downloads. refresh() resets the state and
 * starts the sources; after that the timer, arriving datagrams and finished lookups or lists all
 * lead into pump(), which sends, emits changes and sets the timer again. The refresh ends when the
 * scheduler is finished and no lookup or download is pending, or at stop(). A generation number
 * lets callbacks of an earlier refresh recognise that they are stale.
 */
#include "ui/browser/ServerBrowserEngine.h"

#include "net/InfoReply.h"
#include "net/ServerLists.h"
#include "ui/platform/NetworkLibrary.h"
#include "ui/platform/UdpPeers.h"

using yirl::ServerAddress;

// An empty scheduler exists from the start, so scheduler() and sourceStates() can be called before
// the first refresh.
ServerBrowserEngine::ServerBrowserEngine(QObject* parent)
    : QObject(parent), scheduler_(std::make_unique<yirl::QueryScheduler>()) {
  wake_.setSingleShot(true);
  // Qt's default coarse timer may be off by about five percent; the precise type keeps the sending
  // close to the pace the scheduler asks for.
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &ServerBrowserEngine::pump);
}

// Defined here, where UdpChannel and HttpDownload are complete types; the header only declares
// them, and a unique_ptr can't delete an incomplete type.
ServerBrowserEngine::~ServerBrowserEngine() = default;

// Can be called while a refresh runs: that one is ended first and emits its own finished(). If the
// network library or the socket can't be had, the new one reports the problem and emits finished()
// without ever counting as running.
void ServerBrowserEngine::refresh(const Sources& sources) {
  stop();
  // stop() returns early when nothing runs, so the number is raised here as well. Callbacks
  // compare it for equality alone, so a step of two does no harm.
  ++generation_;
  problems_.clear();
  // Indexes start again at 0 with the new scheduler, so the count of servers already announced
  // must too; a leftover count would hide the first new ones.
  reportedServers_ = 0;
  pendingLookups_ = 0;
  yirl::SchedulerLimits limits;
  limits.packetsPerSecond = sources.settings.packetsPerSecond;
  scheduler_ = std::make_unique<yirl::QueryScheduler>(limits);

  downloads_.clear();
  socket_.reset();
  listSources_.clear();
  lanAddresses_.clear();
  QString error;
  // A failed load leaves the pointer null, so the next refresh tries again; a loaded library is
  // kept.
  if (!network_) network_ = networkLibrary(&error);
  if (!network_) {
    reportProblem(error);
    emit finished();
    return;
  }
  UdpChannel::Callbacks callbacks;
  callbacks.readyRead = [this] { readDatagrams(); };
  socket_ = network_->openUdp(this, std::move(callbacks));
  if (!socket_->bindAnyIpv4()) {
    reportProblem(tr("No UDP socket could be opened: %1").arg(socket_->errorString()));
    emit finished();
    return;
  }
  // Answers come in bursts as fast as the pace sends (hundreds at once on a
  // LAN); a small buffer would drop them and cost a retry a second later.
  socket_->setReceiveBufferBytes(kReceiveBufferBytes);
  // Set before the sources are started, because pump() does nothing and readDatagrams() drops what
  // it reads while this is false.
  running_ = true;
  // Restarts the time base: nowMs() counts from here, matching the scheduler created above.
  clock_.start();

  for (const std::string& refused : sources.settings.masters.refused)
    reportProblem(tr("\"%1\" in the masters setting names no master.").arg(QString::fromStdString(refused)));
  for (const std::string& refused : sources.settings.lan.refused)
    reportProblem(tr("\"%1\" in the LAN addresses is no address.").arg(QString::fromStdString(refused)));

  addServers(sources.favourites, yirl::FromFavourites);
  addServers(sources.recent, yirl::FromRecent);
  // Asks each LAN address on every port from the first to the last, both included. anySender
  // depends on the address alone, so it's worked out once per address.
  for (const ServerAddress& lan : sources.settings.lan.addresses) {
    // To the limited broadcast or a subnet's broadcast address of this
    // computer, the servers' answers come from their own addresses.
    const bool anySender = network_->isBroadcastAddress(ipv4Of(lan));
    for (int port = yirl::kLanFirstPort; port <= yirl::kLanLastPort; ++port)
      scheduler_->browseLan({lan.parts, port}, anySender);
  }
  lanAddresses_ = sources.settings.lan.addresses;
  // Every list source first, so that each knows its share of the cap.
  for (const yirl::MasterSource& master : sources.settings.masters.sources)
    listSources_.push_back({QString::fromStdString(master.name()), master.kind == yirl::MasterSource::Kind::Http,
                            scheduler_->addListSource()});
  // The index i also addresses listSources_, which was filled in the same order just above; the
  // two must stay parallel for the callbacks to find their entry.
  for (std::size_t i = 0; i < sources.settings.masters.sources.size(); ++i) {
    const yirl::MasterSource& master = sources.settings.masters.sources[i];
    if (master.kind == yirl::MasterSource::Kind::Http)
      fetchList(master, i);
    else
      lookUpMaster(master, i);
  }
  emit progressChanged();
  pump();
}

// Does nothing but stop the timer when no refresh runs, so a second call emits no second
// finished(). The socket and the scheduler are kept, so the results stay readable and single
// servers can still be asked again. running_ is cleared before the signals, so slots see the ended
// state.
void ServerBrowserEngine::stop() {
  wake_.stop();
  if (!running_) return;
  scheduler_->stop();
  ++generation_;  // host names and lists still on their way are dropped
  pendingLookups_ = 0;
  downloads_.clear();
  running_ = false;
  emit progressChanged();
  emit finished();
}

// Returns quietly before the first refresh, when there is no socket, or when the scheduler
// declines the index. After a finished refresh it sets the engine running again, so finished() is
// emitted once more when this server is done.
void ServerBrowserEngine::refreshServer(std::size_t index) {
  if (!socket_ || !scheduler_->askAgain(index)) return;
  running_ = true;
  pump();
}

quint16 ServerBrowserEngine::localPort() const { return socket_ ? socket_->localPort() : 0; }

// The callback holds copies of the port, the generation and an index, since the master belongs to
// the caller's Sources and may be gone when the answer comes.
void ServerBrowserEngine::lookUpMaster(const yirl::MasterSource& master, std::size_t source) {
  const int port = master.port;
  const int generation = generation_;
  ++pendingLookups_;
  network_->lookUpHost(QString::fromStdString(master.host), this,
                       [this, port, generation, source](const std::vector<quint32>& addresses) {
                         // Must come before anything else: after a new refresh, listSources_ and
                         // the pending count belong to that one, and the index might not even
                         // exist.
                         if (generation != generation_) return;
                         --pendingLookups_;
                         ListSource& master = listSources_[source];
                         if (!addresses.empty()) {
                           scheduler_->askMaster(master.name.toStdString(),
                                                 serverAddressOf(addresses.front(), static_cast<quint16>(port)),
                                                 master.index);
                         } else {
                           // No query will follow for this master, so its list source is closed
                           // here; otherwise the scheduler would still count on it.
                           scheduler_->closeListSource(master.index);
                           master.failure = tr("could not be found");
                           reportProblem(tr("The master %1 could not be found.").arg(master.name));
                         }
                         pump();
                       });
}

// Counts as a pending lookup until its callback has run, which keeps the refresh from finishing
// while a list is on its way. The download object is held in downloads_ for as long as this
// refresh needs it.
void ServerBrowserEngine::fetchList(const yirl::MasterSource& list, std::size_t source) {
  const int generation = generation_;
  ++pendingLookups_;
  downloads_.push_back(network_->download(this, QString::fromStdString(list.url),
                                          {httpTimeoutMs_, httpMaxBytes_, kHttpMaxRedirects},
                                          [this, generation, source](const HttpReply& reply) {
                                            if (generation != generation_) return;
                                            --pendingLookups_;
                                            ListSource& list = listSources_[source];
                                            list.fetched = true;
                                            list.failure = listFetched(reply, source);
                                            if (!list.failure.isEmpty())
                                              reportProblem(tr("The list %1 %2").arg(list.name, list.failure));
                                            // Closed after listFetched() has added the servers,
                                            // and also on failure, as nothing more comes from this
                                            // list either way.
                                            scheduler_->closeListSource(list.index);
                                            pump();
                                          }));
}

// Returns the end of a sentence that the caller begins with "The list" and its name; empty means
// success. The limits are put in readable units: 10000 ms reads as 10 seconds, 1500 ms as 1.5, and
// 1048576 bytes as 1024 KiB.
QString ServerBrowserEngine::listFetched(const HttpReply& reply, std::size_t source) {
  switch (reply.outcome) {
    case HttpReply::Outcome::TooLarge:
      return tr("is larger than %1 KiB.").arg(httpMaxBytes_ / 1024);
    case HttpReply::Outcome::TimedOut:
      return tr("did not come within %1 seconds.").arg(httpTimeoutMs_ / 1000.0);
    case HttpReply::Outcome::Failed:
      return tr("could not be fetched: %1").arg(reply.error);
    case HttpReply::Outcome::Fetched:
      break;
  }
  ListSource& list = listSources_[source];
  const QByteArray& body = reply.body;
  // The body is bounded, so is the list; the scheduler keeps its share.
  const yirl::ServerList servers =
      yirl::parseHttpServerList(std::string_view(body.constData(), static_cast<std::size_t>(body.size())),
                                yirl::httpListForm(list.name.toStdString()), static_cast<std::size_t>(body.size()));
  // A fetched page without a single usable server counts as a failure, so it's reported like one.
  if (servers.servers.empty()) return tr("named no servers.");
  list.listed = servers.servers.size();
  scheduler_->addListed(list.index, servers.servers, yirl::FromHttpList);
  return {};
}

// Computed afresh from the current state, so it can be called during a refresh too. A failure
// takes precedence over everything else; a source without a result reads "asking" while the
// refresh runs and "stopped" after it.
std::vector<ServerBrowserEngine::SourceState> ServerBrowserEngine::sourceStates() const {
  const auto answered = [](std::size_t servers) {
    return servers == 1 ? tr("answered: 1 server") : tr("answered: %1 servers").arg(servers);
  };
  const QString unfinished = running_ ? tr("asking") : tr("stopped");
  std::vector<SourceState> states;
  for (const ListSource& source : listSources_) {
    QString state = unfinished;
    if (!source.failure.isEmpty()) {
      state = source.failure;
      // The failure texts are written to end a sentence in the problem list; as a state in a table
      // the full stop is dropped.
      if (state.endsWith('.')) state.chop(1);
    } else if (source.http) {
      if (source.fetched) state = answered(source.listed);
    } else {
      // A master gets its scheduler entry once its host name is found. Until then no entry matches
      // and the state stays at the unfinished text.
      for (const yirl::MasterEntry& master : scheduler_->masters()) {
        if (master.listSource != source.index) continue;
        if (master.state == yirl::MasterEntry::State::Answered) state = answered(master.servers);
        if (master.state == yirl::MasterEntry::State::NoAnswer) state = tr("did not answer");
      }
    }
    states.push_back({source.name, state});
  }
  if (!lanAddresses_.empty()) {
    QStringList names;
    for (const ServerAddress& lan : lanAddresses_) names << QString::fromStdString(lan.host());
    std::size_t found = 0;
    // sources is a set of flags, so a server that is both a favourite and on the LAN counts here
    // as well.
    for (const yirl::ServerEntry& server : scheduler_->servers())
      if ((server.sources & yirl::FromLan) && server.state == yirl::ServerEntry::State::Answered) ++found;
    states.push_back({tr("LAN (%1)").arg(names.join(QStringLiteral(", "))),
                      running_ ? tr("asking, %1 found").arg(found) : tr("%1 found").arg(found)});
  }
  return states;
}

void ServerBrowserEngine::addServers(const std::vector<ServerAddress>& servers, unsigned source) {
  for (const ServerAddress& server : servers) scheduler_->addServer(server, source);
}

void ServerBrowserEngine::readDatagrams() {
  // The socket is tested on each round because a slot of serverChanged may start a new refresh,
  // which replaces it. Datagrams are taken out even when nothing runs, so late answers are
  // discarded rather than left waiting.
  while (socket_ && socket_->hasPendingDatagrams()) {
    const ReceivedDatagram datagram = socket_->receive();
    if (!running_ || !datagram.from) continue;
    const ServerAddress from = serverAddressOf(datagram.from->ipv4, datagram.from->port);
    const QByteArray& bytes = datagram.bytes;
    const yirl::Received received =
        scheduler_->receive(from, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), nowMs());
    if (received.what == yirl::Received::What::ServerAnswered || received.what == yirl::Received::What::LanFound)
      emit serverChanged(static_cast<int>(received.index));
  }
  pump();
}

// Sends what is due, tells what changed and sleeps until the next send.
void ServerBrowserEngine::pump() {
  // Guards against callers that come after the end, such as datagrams read once the refresh has
  // stopped.
  if (!running_) return;
  for (const yirl::OutgoingDatagram& datagram : scheduler_->takeDue(nowMs()))
    socket_->writeTo(QByteArray(datagram.bytes.data(), static_cast<qsizetype>(datagram.bytes.size())),
                     udpPeerOf(datagram.to));
  for (const std::size_t index : scheduler_->takeUnanswered()) emit serverChanged(static_cast<int>(index));
  const auto& servers = scheduler_->servers();
  // Servers are only appended during a refresh, so a count describes what is new: with 5 announced
  // and 8 known, serversAdded(5) covers indexes 5 to 7. The count is raised before the signal, so
  // a slot that leads back here doesn't announce them twice.
  if (servers.size() > reportedServers_) {
    const int first = static_cast<int>(reportedServers_);
    reportedServers_ = servers.size();
    emit serversAdded(first);
  }
  for (const yirl::MasterEntry& master : scheduler_->masters())
    if (master.state == yirl::MasterEntry::State::NoAnswer) {
      const QString problem = tr("The master %1 did not answer.").arg(QString::fromStdString(master.name));
      // A silent master keeps its state, and this loop sees it at every pump; the check keeps its
      // problem to one line.
      if (!problems_.contains(problem)) reportProblem(problem);
    }
  emit progressChanged();
  checkFinished();
  // The refresh may have ended just now, in checkFinished() or through a slot, and then the timer
  // must stay off.
  if (!running_) return;
  // The scheduler gives a point in time and the timer needs a delay: a wake at 1020 with the clock
  // at 1000 gives 20 ms. A time already past becomes 0, which runs pump() again from the event
  // loop.
  if (const auto wake = scheduler_->nextWakeMs(nowMs()))
    wake_.start(static_cast<int>(std::max<std::int64_t>(0, *wake - nowMs())));
}

// Both conditions are needed: the scheduler may have nothing left to do while a host name or list
// that will bring more is still awaited. running_ is cleared before the signal, so a slot can
// start the next refresh.
void ServerBrowserEngine::checkFinished() {
  if (scheduler_->finished() && pendingLookups_ == 0) {
    running_ = false;
    wake_.stop();
    emit finished();
  }
}

void ServerBrowserEngine::reportProblem(const QString& problem) {
  problems_.append(problem);
  emit problemsChanged();
}
