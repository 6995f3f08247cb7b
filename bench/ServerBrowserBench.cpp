// The server browser's refresh of many loopback servers, side by side with
// qstat (quakestat -q2s) on the same list with the same tries and pace:
// time, servers found, and memory; then the same servers listed by a master
// beside one that floods the list. Not a test: it prints figures.
//
//   yirl_browser_bench [servers] [drop share] [packets per second]
//
// The servers are bench/q2responders.py's, started here.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "support/BrowserStandIns.h"
#include "ui/browser/ServerBrowserEngine.h"

namespace {

constexpr int kBasePort = 40000;

long memoryKib(const char* field) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').first().toLong();
  return -1;
}

struct Responders {
  QProcess process;
  // The status queries the servers received so far; ends them.
  long stop() {
    process.terminate();
    process.waitForFinished(5000);
    const QByteArray out = process.readAllStandardOutput();
    const int at = out.lastIndexOf("received ");
    return at < 0 ? -1 : out.mid(at + 9).trimmed().toLong();
  }
  bool start(int count, double drop, int seed) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start("python3",
                  {QStringLiteral(YIRL_BENCH_DIR "/q2responders.py"), "--base", QString::number(kBasePort), "--count",
                   QString::number(count), "--drop", QString::number(drop), "--seed", QString::number(seed)});
    return process.waitForReadyRead(30000) && process.readLine().startsWith("ready");
  }
  ~Responders() {
    if (process.state() != QProcess::NotRunning) stop();
  }
};

struct Figures {
  double seconds = 0;
  int found = 0;
  long peakKib = 0;
  long listKib = 0;
  long queries = 0;  // status queries the servers received
  double rate() const { return seconds > 0 ? static_cast<double>(queries) / seconds : 0; }
};

Figures refreshWithYirl(int count, int packetsPerSecond) {
  ServerBrowserEngine::Sources sources;
  sources.settings.packetsPerSecond = packetsPerSecond;
  for (int i = 0; i < count; ++i) sources.favourites.push_back({{127, 0, 0, 1}, kBasePort + i});
  const long before = memoryKib("VmRSS:");
  ServerBrowserEngine engine;
  QElapsedTimer clock;
  clock.start();
  engine.refresh(sources);
  while (engine.running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  Figures figures;
  figures.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  figures.found = static_cast<int>(engine.scheduler().serversAnswered());
  figures.peakKib = memoryKib("VmHWM:");
  figures.listKib = memoryKib("VmRSS:") - before;
  return figures;
}

struct BesideAFlood {
  double seconds = 0;  // until every genuine server answered, or the refresh ended
  int found = 0;       // genuine servers that answered
  std::size_t listed = 0;
  std::size_t leftOut = 0;
};

// The servers listed by a genuine master, asked beside a hostile one that
// sends 100,000 addresses five times over (loopback addresses where nothing
// listens), the hostile one first.
BesideAFlood refreshBesideAFlood(int count, int packetsPerSecond) {
  std::vector<yirl::ServerAddress> genuine, flood;
  for (int i = 0; i < count; ++i) genuine.push_back({{127, 0, 0, 1}, kBasePort + i});
  for (int i = 0; i < 100'000; ++i) flood.push_back({{127, 2, i >> 8 & 0xFF, i & 0xFF}, 27910 + (i >> 16)});
  MasterStandIn hostile(flood, false, 5);
  MasterStandIn master(genuine);
  ServerBrowserEngine::Sources sources;
  sources.settings.packetsPerSecond = packetsPerSecond;
  for (const MasterStandIn* source : {&hostile, &master}) {
    yirl::MasterSource udp;
    udp.host = source->address().host();
    udp.port = source->address().port;
    sources.settings.masters.sources.push_back(udp);
  }
  ServerBrowserEngine engine;
  QElapsedTimer clock;
  clock.start();
  engine.refresh(sources);
  BesideAFlood figures;
  const auto genuineAnswered = [&] {
    int answered = 0;
    for (const yirl::ServerEntry& server : engine.scheduler().servers())
      answered += server.address.parts[1] == 0 && server.state == yirl::ServerEntry::State::Answered;
    return answered;
  };
  while (engine.running() && (figures.found = genuineAnswered()) < count && clock.elapsed() < 600'000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  figures.found = genuineAnswered();
  figures.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  figures.listed = engine.scheduler().servers().size();
  engine.stop();
  figures.leftOut = engine.scheduler().serversLeftOut();
  return figures;
}

// qstat's tries and pace made YIRL's: 3 tries 1 s apart, one packet every
// 1000/pps ms, and as many queries in flight as it likes, so that only the
// pace limits it.
Figures refreshWithQstat(const QString& qstat, int count, int packetsPerSecond, const QString& listFile) {
  QFile list(listFile);
  list.open(QIODevice::WriteOnly);
  for (int i = 0; i < count; ++i) list.write(QStringLiteral("127.0.0.1:%1\n").arg(kBasePort + i).toLatin1());
  list.close();
  const QStringList arguments = {"-default",
                                 "q2s",
                                 "-f",
                                 listFile,
                                 "-retry",
                                 "3",
                                 "-interval",
                                 "1",
                                 "-maxsim",
                                 QString::number(count),
                                 "-sendinterval",
                                 QString::number(1000 / packetsPerSecond),
                                 "-raw",
                                 "\t",
                                 "-nh"};
  const QString output = listFile + ".out";
  QElapsedTimer clock;
  clock.start();
  // Its own process, waited for with wait4: its peak memory, not that of
  // other children.
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(output.toLocal8Bit().constData(), "w", stdout)) _exit(127);
    std::vector<QByteArray> words{qstat.toLocal8Bit()};
    for (const QString& argument : arguments) words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Figures figures;
  figures.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  figures.peakKib = usage.ru_maxrss;
  QFile lines(output);
  lines.open(QIODevice::ReadOnly);
  for (const QByteArray& line : lines.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    // Raw lines: type, address, host name, map, ...; unanswered ones say TIMEOUT or DOWN.
    if (fields.size() > 3 && fields[0] == "Q2S" && fields[2] != "TIMEOUT" && fields[2] != "DOWN") ++figures.found;
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  const double drop = argc > 2 ? std::atof(argv[2]) : 0.0;
  const int pace = argc > 3 ? std::atoi(argv[3]) : 100;
  QString qstat = QStandardPaths::findExecutable("quakestat");
  if (qstat.isEmpty()) qstat = QStandardPaths::findExecutable("qstat");
  QTemporaryDir scratch;

  // Qt's first use of the network (its plugins and interface lists) is no
  // part of the list: a refresh of nothing comes first.
  {
    ServerBrowserEngine warmUp;
    ServerBrowserEngine::Sources none;
    none.favourites.push_back({{127, 0, 0, 1}, 9});
    warmUp.refresh(none);
    warmUp.stop();
  }
  // qstat first: the pace it keeps is the pace YIRL is given.
  Figures other, yirl, yirlDefault;
  if (!qstat.isEmpty()) {
    Responders servers;
    if (!servers.start(count, drop, 2)) return 1;
    other = refreshWithQstat(qstat, count, pace, scratch.filePath("servers.txt"));
    other.queries = servers.stop();
  }
  const int samePace = other.queries > 0 ? std::max(pace, static_cast<int>(other.rate() + 0.5)) : pace;
  for (const auto& [figures, packetsPerSecond] : {std::pair{&yirl, samePace}, std::pair{&yirlDefault, pace}}) {
    Responders servers;
    if (!servers.start(count, drop, 1)) {
      std::fprintf(stderr, "the responders did not start\n");
      return 1;
    }
    *figures = refreshWithYirl(count, packetsPerSecond);
    figures->queries = servers.stop();
  }
  std::printf("%d loopback servers, %.0f%% of replies dropped, 3 tries 1 s apart\n", count, drop * 100);
  if (!qstat.isEmpty())
    std::printf("qstat:           %6.2f s, %4d found, %5ld queries (%6.0f a second), peak %ld KiB\n", other.seconds,
                other.found, other.queries, other.rate(), other.peakKib);
  else
    std::printf("qstat: not installed (Debian package qstat)\n");
  std::printf("YIRL at %5d/s: %6.2f s, %4d found, %5ld queries (%6.0f a second), peak %ld KiB, the list %ld KiB\n",
              samePace, yirl.seconds, yirl.found, yirl.queries, yirl.rate(), yirl.peakKib, yirl.listKib);
  std::printf("YIRL at %5d/s: %6.2f s, %4d found, %5ld queries, the list %ld KiB (the default pace)\n", pace,
              yirlDefault.seconds, yirlDefault.found, yirlDefault.queries, yirlDefault.listKib);
  if (!qstat.isEmpty()) std::printf("time YIRL / qstat at the same pace: %.2f\n", yirl.seconds / other.seconds);

  for (const int packetsPerSecond : {samePace, pace}) {
    Responders servers;
    if (!servers.start(count, drop, 3)) return 1;
    const BesideAFlood flooded = refreshBesideAFlood(count, packetsPerSecond);
    servers.stop();
    std::printf(
        "beside a master flooding 100,000 addresses five times, at %d/s: %d of %d genuine servers "
        "answered in %.2f s; %zu listed, %zu left out\n",
        packetsPerSecond, flooded.found, count, flooded.seconds, flooded.listed, flooded.leftOut);
  }
  return 0;
}
