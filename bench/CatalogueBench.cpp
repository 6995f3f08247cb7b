// How long the interface thread is kept busy by each dialog of the catalogue
// and by everything the user can press in it, over a long-used installation
// grown further: 200 custom maps and every player container full with 499
// bots (LongUsedInstallation), a roster of 499 bots, a Quake II folder with
// 2,000 maps and 40 player models in paks, and 50 saved setups; and by the
// "YIRL Servers" window over 1,000 servers (bench/q2responders.py) reached
// through the main dialog's "Find Servers...": its refresh, a sort by each
// column, the filters, a selection, and Join.
//
// Each action is one handler as the user starts it (opening a dialog as its
// caller does, a button's click, a key, a header click), followed by the
// events it leads to. What is timed is the longest stretch the interface
// thread ran without going back to wait for events (from the event
// dispatcher's awake to its aboutToBlock): the time the window could not
// answer. Work done on other threads does not count; a nested event loop
// (a modal dialog, a wait for a server) ends a stretch. The thread's CPU
// time over the whole action is printed beside it. Message boxes, questions
// and choosers are faked, so nothing blocks; nested dialogs are shown and
// painted before they are rejected; the game start runs /bin/true.
// Prints each action's median over several runs, slowest first, and the
// slowest against the goal of 50 ms. Runs on the offscreen platform.
//
// With a third argument N, the Quake II folder also holds a pak of N maps of
// 1 MiB (2,000 make 2 GiB), dropped from the system's file cache before each
// action, so that every scan reads it from the disk.
//
// Usage: yirl_catalogue_bench [runs per action] [servers] [maps in a large pak]
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DialogCatalogue.h"
#include "LongUsedInstallation.h"
#include "PakFiles.h"
#include "roster/RosterWriter.h"
#include "setups/SetupSnapshot.h"
#include "setups/SetupStore.h"
#include "support/BrowserStandIns.h"
#include "support/FakePlatform.h"
#include "ui/AppContext.h"
#include "ui/browser/CServersDlg.h"
#include "ui/browser/ServerBrowserEngine.h"
#include "ui/main/CLauncherDlg.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPakMaps = 2000;
constexpr int kPaks = 4;
constexpr int kModels = 40;
constexpr int kSkinsPerModel = 12;
constexpr int kSavedSetups = 50;
constexpr double kGoalMs = 50;

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The mod's files, the roster, the maps and models in paks and the saved setups.
void grow(bench::LongUsedInstallation& disk) {
  const fs::path& q2 = disk.folder();
  std::string roster = "[BOTS]\n";
  for (const std::string& name : bench::botNames(bench::kFullContainer))
    roster += yirl::writtenBotLine({name, "male", "grunt", 3, 3, 3, 3, 5}) + "\n";
  write(q2 / "yir" / "bots.cfg", roster);
  write(q2 / "yir" / "autoexec.cfg", "set cl_run 1\n");
  fs::create_directories(q2 / "yir" / "yirl");
  for (int p = 0; p < kPaks; ++p) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = p; i < kPakMaps; i += kPaks)
      files.emplace_back("maps/map" + std::to_string(i) + ".bsp", bench::bsp(20000, i % 5 == 0));
    for (int m = p; m < kModels; m += kPaks) {
      const std::string model = "players/model" + std::to_string(m) + "/";
      files.emplace_back(model + "tris.md2", std::string(2000, 'm'));
      for (int s = 0; s < kSkinsPerModel; ++s) {
        files.emplace_back(model + "skin" + std::to_string(s) + ".pcx", std::string(500, 's'));
        files.emplace_back(model + "skin" + std::to_string(s) + "_i.pcx", std::string(100, 'i'));
      }
    }
    write(q2 / "baseq2" / ("pak" + std::to_string(p) + ".pak"), bench::pak(files));
  }
  const yirl::SetupStore setups(yirl::setupsFolderFor(disk.profile().path()));
  for (int i = 0; i < kSavedSetups; ++i)
    setups.save("Saved setup " + std::to_string(i), yirl::takeSetupSnapshot(disk.profile()));
}

double threadCpuMs() {
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The longest time the interface thread ran without waiting for events.
class BusyStretches {
 public:
  BusyStretches() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { end(); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] {
      if (!running_) begin();
    });
  }
  // An action starts: the thread is busy from now on.
  void reset() {
    longest_ = 0;
    begin();
  }
  double longestMs() {
    if (running_) longest_ = std::max(longest_, elapsedMs());
    return longest_;
  }

 private:
  void begin() {
    running_ = true;
    start_ = Clock::now();
  }
  void end() {
    if (!running_) return;
    longest_ = std::max(longest_, elapsedMs());
    running_ = false;
  }
  double elapsedMs() const { return std::chrono::duration<double, std::milli>(Clock::now() - start_).count(); }

  bool running_ = false;
  Clock::time_point start_;
  double longest_ = 0;
};

// Lets the events run for `ms`, or until `done`, waiting as the event loop
// does (processEvents with a time limit would spin instead of waiting).
void settle(int ms, const std::function<bool()>& done = nullptr) {
  if (done && done()) return;
  QEventLoop loop;
  QTimer limit, poll;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done && done()) loop.quit();
  });
  limit.start(ms);
  if (done) poll.start(2);
  loop.exec();
}

void showAndPaint(QWidget& widget) {
  widget.show();
  settle(2000, [&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); });
}

struct Figure {
  std::string name;
  double busyMs;  // the longest stretch without waiting
  double cpuMs;   // the thread's CPU time over the whole action
};

class Bench {
 public:
  Bench(FakePlatform& platform) : platform_(platform) {}

  // Runs `action` `runs` times, each after `prepare`, with `settleMs` for
  // what it leads to; `finish` undoes it, not timed.
  void time(const std::string& name, int runs, const std::function<void()>& prepare,
            const std::function<void()>& action, const std::function<void()>& finish, int settleMs = 30,
            const std::function<bool()>& done = nullptr) {
    std::vector<double> busy, cpu;
    for (int run = 0; run < runs; ++run) {
      if (prepare) prepare();
      if (beforeEach_) beforeEach_();
      scriptNestedDialogs();
      settle(5);
      const double cpuStart = threadCpuMs();
      stretches_.reset();
      action();
      settle(settleMs, done);
      busy.push_back(stretches_.longestMs());
      cpu.push_back(threadCpuMs() - cpuStart);
      if (finish) finish();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
    figures_.push_back({name, median(busy), median(cpu)});
  }

  // Runs before each action, after its preparation.
  void beforeEach(std::function<void()> run) { beforeEach_ = std::move(run); }

  // The next actions' nested dialogs are accepted instead of rejected.
  void acceptNested(bool accept) { acceptNested_ = accept; }

  // One figure measured by the caller.
  void add(const Figure& figure) { figures_.push_back(figure); }
  BusyStretches& stretches() { return stretches_; }

  void report(const std::string& heading) {
    std::sort(figures_.begin(), figures_.end(), [](const Figure& a, const Figure& b) { return a.busyMs > b.busyMs; });
    std::printf("%s\n%-52s %10s %10s\n", heading.c_str(), "action", "busy ms", "CPU ms");
    for (const Figure& figure : figures_)
      std::printf("%-52s %10.1f %10.1f\n", figure.name.c_str(), figure.busyMs, figure.cpuMs);
    if (figures_.empty()) return;
    const Figure& slowest = figures_.front();
    std::printf("slowest on the interface thread: %s, %.1f ms busy (%.1f ms CPU; goal <= %.0f ms)\n",
                slowest.name.c_str(), slowest.busyMs, slowest.cpuMs, kGoalMs);
  }

 private:
  // Every nested dialog is shown and painted, then rejected, as a user
  // closing it would.
  void scriptNestedDialogs() {
    platform_.dialogs.clear();
    for (int i = 0; i < 8; ++i)
      platform_.dialogs.push_back([accept = acceptNested_](QDialog& dialog) {
        settle(2000, [&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); });
        return static_cast<int>(accept ? QDialog::Accepted : QDialog::Rejected);
      });
    platform_.answers.clear();
  }

  FakePlatform& platform_;
  BusyStretches stretches_;
  std::vector<Figure> figures_;
  bool acceptNested_ = false;
  std::function<void()> beforeEach_;
};

std::string buttonName(const QAbstractButton& button) {
  if (!button.objectName().isEmpty()) return button.objectName().toStdString();
  return button.text().remove('&').toStdString();
}

// Every dialog of the catalogue opened, and each of its buttons pressed.
void timeCatalogue(Bench& bench, AppContext& context, int runs) {
  for (const CatalogueEntry& entry : dialogCatalogue()) {
    std::unique_ptr<QDialog> dialog;
    const auto close = [&] {
      if (dialog) dialog->close();
      dialog.reset();
    };
    bench.time(
        entry.name + ": open", runs, nullptr,
        [&] {
          dialog = entry.open(context);
          dialog->show();
        },
        close, 30, [&] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); });

    // The buttons a user can press once it is open.
    std::vector<std::string> names;
    {
      std::unique_ptr<QDialog> shown = entry.open(context);
      showAndPaint(*shown);
      for (QAbstractButton* button : shown->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && button->window() == shown.get())
          names.push_back(buttonName(*button));
      shown->close();
    }
    for (const std::string& name : names) {
      QAbstractButton* button = nullptr;
      bench.time(
          entry.name + ": " + name, runs,
          [&] {
            dialog = entry.open(context);
            showAndPaint(*dialog);
            button = nullptr;
            for (QAbstractButton* each : dialog->findChildren<QAbstractButton*>())
              if (buttonName(*each) == name && each->isVisible()) button = each;
          },
          [&] {
            if (button) button->click();
          },
          close);
    }
  }
}

// The bot setup's lists of installed models and skins, entered as a user
// enters them, and a generated bot, drawn from the installed models.
void timeBotSetupLists(Bench& bench, AppContext& context, int runs) {
  std::unique_ptr<QDialog> dialog;
  const auto open = [&] {
    dialog = openCatalogueDialog("botsetup", context);
    showAndPaint(*dialog);
    dialog->activateWindow();
  };
  const auto close = [&] {
    dialog->close();
    dialog.reset();
  };
  const auto click = [&](const char* name) {
    QWidget* list = dialog->findChild<QWidget*>(name);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(8, list->height() / 2));
  };
  bench.time("botsetup: enter the model list", runs, open, [&] { click("modelList"); }, close, 200);
  bench.time("botsetup: enter the skin list", runs, open, [&] { click("skinList"); }, close, 200);
  bench.acceptNested(true);
  bench.time("botsetup: Generate Bot (accepted)", runs, open,
             [&] { dialog->findChild<QPushButton*>("generateBotButton")->click(); }, close, 200);
  bench.acceptNested(false);
}

// bench/q2responders.py's servers on 127.0.0.1 from a free range of ports.
class Responders {
 public:
  bool start(int count) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      base_ = 20000 + static_cast<int>(QRandomGenerator::global()->bounded(40)) * 1000;
      process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process_.start("python3", {QStringLiteral(YIRL_BENCH_DIR "/q2responders.py"), "--base", QString::number(base_),
                                 "--count", QString::number(count)});
      if (process_.waitForReadyRead(30000) && process_.readLine().startsWith("ready")) return true;
      process_.waitForFinished(5000);
    }
    return false;
  }
  std::vector<yirl::ServerAddress> addresses(int count) const {
    std::vector<yirl::ServerAddress> listed;
    for (int i = 0; i < count; ++i) listed.push_back({{127, 0, 0, 1}, static_cast<uint16_t>(base_ + i)});
    return listed;
  }
  ~Responders() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    process_.waitForFinished(5000);
  }

 private:
  QProcess process_;
  int base_ = 0;
};

// "YIRL Servers" over `count` servers, opened from the main dialog.
void timeServerWindow(Bench& bench, AppContext& context, int runs, int count) {
  Responders responders;
  if (!responders.start(count)) {
    std::printf("no servers (python3 and bench/q2responders.py are needed): the server window is not timed\n");
    return;
  }
  MasterStandIn master(responders.addresses(count));
  context.profile.WriteProfileString("Server Browser", "Masters", master.address().text());
  context.profile.WriteProfileString("Server Browser", "LanAddresses", "");
  context.profile.WriteProfileString("Server Browser", "FilterText", "");

  CLauncherDlg main(context);
  main.Q2Path = QString::fromStdString(context.profile.GetProfileString("Setup", "Q2PATH", ""));
  main.PlayerName = QStringLiteral("Ranger");
  main.OnInitDialog();
  showAndPaint(main);
  auto* findServers = main.findChild<QPushButton*>("findServersButton");
  CServersDlg* window = nullptr;
  const auto refreshed = [&] {
    window = main.findChild<CServersDlg*>();
    return window && !window->engine().running();
  };

  // The whole refresh: the first opening, then Refresh over a full list.
  QElapsedTimer clock;
  clock.start();
  bench.time(
      "servers (" + std::to_string(count) + "): Find Servers... and its refresh", 1, nullptr,
      [&] { findServers->click(); }, nullptr, 60000, refreshed);
  const double firstRefreshS = static_cast<double>(clock.elapsed()) / 1e3;
  const std::size_t answered = window->engine().scheduler().serversAnswered();
  bench.time(
      "servers: Refresh of a full list", 1, nullptr,
      [&] { window->findChild<QPushButton*>("refreshButton")->click(); }, nullptr, 60000, refreshed);
  std::printf("refresh of %d servers: %.1f s, %zu answered\n", count, firstRefreshS, answered);
  // Stop halfway through a refresh of the full list.
  bench.time(
      "servers: Stop during a refresh", runs,
      [&] {
        window->findChild<QPushButton*>("refreshButton")->click();
        settle(3000);
      },
      [&] { window->findChild<QPushButton*>("stopButton")->click(); }, nullptr, 30);

  auto* list = window->findChild<QTableView*>("serverList");
  QHeaderView* header = list->horizontalHeader();
  for (int column = 0; column < header->count(); ++column) {
    const std::string title = list->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    bench.time("servers: sort by " + title, runs, nullptr, [&] {
      const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }, nullptr);
  }
  auto* filter = window->findChild<QLineEdit*>("filterEdit");
  bench.time("servers: type a filter's letter", runs, [&] { filter->clear(); filter->setFocus(); },
             [&] { QTest::keyClick(filter, Qt::Key_5); }, [&] { filter->clear(); });
  bench.time("servers: clear the filter", runs, [&] { filter->setText("5"); },
             [&] { QTest::keyClick(filter, Qt::Key_Backspace); }, nullptr);
  for (QCheckBox* box : window->findChildren<QCheckBox*>())
    bench.time("servers: " + buttonName(*box), runs, nullptr, [&] { box->click(); }, [&] { box->click(); });
  bench.time("servers: select a server", runs, nullptr, [&] {
    const QRect row = list->visualRect(list->model()->index(3 + QRandomGenerator::global()->bounded(10), 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  }, nullptr);
  bench.time("servers: Down in the list", runs, [&] { list->setFocus(); },
             [&] { QTest::keyClick(list, Qt::Key_Down); }, nullptr);
  for (const char* button : {"favouriteButton", "copyAddressButton"})
    bench.time(std::string("servers: ") + button, runs, nullptr,
               [&] { window->findChild<QPushButton*>(button)->click(); }, nullptr);
  // Join asks the server again, looks up the map, and starts the game.
  bench.time("servers: Join (asked again, map looked up, started)", runs,
             [&] {
               findServers->click();
               list->selectRow(0);
             },
             [&] { window->findChild<QPushButton*>("joinButton")->click(); }, nullptr, 3000,
             [&] { return !window->isVisible(); });
  window->close();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int servers = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1000;
  const int largePakMaps = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
  bench::LongUsedInstallation disk("catalogue");
  grow(disk);
  const std::string largePak = (disk.folder() / "baseq2" / "pak9.pak").string();
  if (largePakMaps > 0) bench::writeLargePak(largePak, largePakMaps, std::size_t{1} << 20);
  // Shortcuts and anything else the desktop would keep go to the scratch folder.
  qputenv("XDG_DATA_HOME", (disk.folder() / "data").string().c_str());
  const fs::path previous = fs::current_path();
  fs::current_path(disk.folder());  // where the roster's working copy goes
  FakePlatform platform;
  AppContext context{disk.profile(), platform};
  context.places = yirl::SystemPlaces{(disk.folder() / "home").string(), "", {}, ""};
  // No button reaches a server outside this machine.
  disk.profile().WriteProfileString("Server Browser", "Masters", "127.0.0.1:9");
  disk.profile().WriteProfileString("Server Browser", "LanAddresses", "");

  Bench bench(platform);
  if (largePakMaps > 0) bench.beforeEach([&] { bench::dropFromFileCache(largePak); });
  timeCatalogue(bench, context, runs);
  timeBotSetupLists(bench, context, runs);
  if (servers > 0) timeServerWindow(bench, context, runs, servers);
  fs::current_path(previous);

  bench.report(std::to_string(kPakMaps) + " maps and " + std::to_string(kModels) + " models in " +
               std::to_string(kPaks) + " paks, " + std::to_string(kSavedSetups) + " saved setups, " +
               std::to_string(bench::kFullContainer) + " bots, " + std::to_string(servers) + " servers, " +
               (largePakMaps > 0 ? "a cold pak of " + std::to_string(largePakMaps) + " maps of 1 MiB, " : "") +
               std::to_string(runs) + " runs each (medians)");
  return 0;
}
