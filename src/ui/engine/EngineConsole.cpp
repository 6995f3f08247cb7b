/*
 * Owns the followed engine, a game beside it, the watch on a dedicated server and the output
 * window, and ties their signals together. lastStarted_ points at the engine handed over last, and
 * the password file goes with that one: removePasswordFileWhenRead() must come after follow() or
 * keepBeside(), which both remove a file still waiting. Both engines report their end to
 * engineEnded(), which picks out the early failures. Waiting is done in nested event loops, so
 * signals still arrive and state can change meanwhile.
 */
#include "ui/engine/EngineConsole.h"

#include <QEventLoop>
#include <QTimer>

#include "launch/PasswordFile.h"

EngineConsole::EngineConsole(PlatformServices& platform, QObject* parent) : QObject(parent), platform_(platform) {}

// The wait comes first, while the engine's output can still show that it ran the file; the removal
// then catches a file that was not read in time. The window is made without a parent, so it is
// deleted here.
EngineConsole::~EngineConsole() {
  waitForPasswordRead();
  removePasswordFile();
  delete window_;
}

void EngineConsole::removePasswordFileWhenRead(const std::string& q2Folder) {
  passwordFolder_ = q2Folder;
  if (!lastStarted_ || !lastStarted_->running()) {
    removePasswordFile();
    return;
  }
  connect(lastStarted_, &EngineProcess::unmaskedOutput, this, [this](const QString& text) {
    // A line may come in two pieces: look at the end of what came before too.
    outputSoFar_ = outputSoFar_.right(256) + text;
    if (outputSoFar_.contains(QString::fromStdString(yirl::passwordExecLine()))) removePasswordFile();
  });
}

// An empty passwordFolder_ means no file is waiting, so the several paths that end here may call
// this in any order, or twice.
void EngineConsole::removePasswordFile() {
  if (!passwordFolder_) return;
  yirl::removePasswordFile(*passwordFolder_);
  passwordFolder_.reset();
  outputSoFar_.clear();
}

void EngineConsole::waitForPasswordRead() {
  if (!passwordFolder_ || !lastStarted_ || !lastStarted_->running()) return;
  QEventLoop loop;
  QTimer poll;
  // The output handler removes the file while this loop runs, which empties passwordFolder_; the
  // poll notices that, the engine's end or the time limit. The limit is on the engine's age, not
  // on the time waited here.
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!passwordFolder_ || !lastStarted_->running() || lastStarted_->age() > kPasswordReadWait) loop.quit();
  });
  poll.start(50);
  loop.exec();
}

void EngineConsole::follow(std::unique_ptr<EngineProcess> engine, std::optional<ServerLaunch> server) {
  removePasswordFile();  // a file left by the engine followed before
  // The watch was given a pointer to the old engine, so it goes before that engine is replaced.
  watch_.reset();
  engine_ = std::move(engine);
  lastStarted_ = engine_.get();
  server_ = server;
  failedAtOnce_ = false;
  if (!engine_) return;
  connect(engine_.get(), &EngineProcess::ended, this,
          [this, followed = engine_.get()](const yirl::EngineExit& exit) { engineEnded(*followed, exit); });
  if (server_) {
    watch_ =
        std::make_unique<ServerWatch>(platform_, server_->address, server_->announce, server_->masters, engine_.get());
    connect(watch_.get(), &ServerWatch::players, this, [this](const auto& players, const QString& note) {
      if (window_) window_->showPlayers(players, note);
    });
    connect(watch_.get(), &ServerWatch::noFirstAnswer, this, &EngineConsole::tellNoAnswer);
  }
  if (window_) window_->watch(engine_.get(), server_.has_value());
}

void EngineConsole::keepBeside(std::unique_ptr<EngineProcess> game) {
  removePasswordFile();  // a file left by the engine started before
  beside_ = std::move(game);
  lastStarted_ = beside_.get();
  if (!beside_) return;
  connect(beside_.get(), &EngineProcess::ended, this,
          [this, game = beside_.get()](const yirl::EngineExit& exit) { engineEnded(*game, exit); });
}

EngineOutputWindow* EngineConsole::makeWindow() {
  if (!window_) {
    window_ = new EngineOutputWindow(platform_);
    window_->watch(engine_.get(), server_.has_value());
    // The watch may have fallen silent before there was a window, when tellNoAnswer() had nowhere
    // to show it; it is told now.
    if (watch_ && watch_->silent() && !watch_->up()) tellNoAnswer();
    connect(window_, &EngineOutputWindow::remoteConsoleRequested, this, [this] {
      if (server_) emit remoteConsoleRequested(server_->address);
    });
  }
  return window_;
}

void EngineConsole::tellNoAnswer() {
  if (!window_ || !engine_) return;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(ServerWatch::kFirstAnswerWait).count();
  const yirl::ServerAddress& address = watch_->address();  // with its port, even the default one
  window_->showNoAnswer(QString::fromStdString(
      yirl::silentServerMessage(address.host() + ":" + std::to_string(address.port), static_cast<long long>(seconds),
                                engine_->keptOutput().toStdString())));
}

bool EngineConsole::stopEngine() {
  const auto running = [](const std::unique_ptr<EngineProcess>& engine) { return engine && engine->running(); };
  const auto anyRunning = [&] { return running(engine_) || running(beside_); };
  if (!anyRunning()) return true;
  QEventLoop loop;
  for (const std::unique_ptr<EngineProcess>* engine : {&engine_, &beside_}) {
    if (!running(*engine)) continue;
    (*engine)->stop();
    connect(engine->get(), &EngineProcess::ended, &loop, [&] {
      if (!anyRunning()) loop.quit();
    });
  }
  // Two seconds past the grace time, so the wait is over even if no end is reported; the return
  // value then says whether both are gone.
  QTimer::singleShot(EngineProcess::kStopGrace + std::chrono::seconds(2), &loop, &QEventLoop::quit);
  loop.exec();
  return !anyRunning();
}

bool EngineConsole::startFailed() const {
  if (failedAtOnce_) return true;
  // watch_ exists only along with engine_, as follow() makes it after its null check, so engine_
  // needs no test here.
  return watch_ && !watch_->up() && (watch_->silent() || !engine_->running());
}

void EngineConsole::showWindow() {
  makeWindow();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

bool EngineConsole::runThroughEarlyExit() {
  if (!engine_ || !engine_->running()) return failedAtOnce_;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(yirl::kEarlyExitWindow) - engine_->age();
  if (left.count() <= 0) return failedAtOnce_;
  QEventLoop loop;
  // Precise: a coarse timer of seconds may fire 5% early, before the engine
  // has had the whole time to fail.
  QTimer::singleShot(left, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  // engineEnded() was connected earlier, in follow(), so it runs first and failedAtOnce_ is up to
  // date when the loop returns.
  connect(engine_.get(), &EngineProcess::ended, &loop, &QEventLoop::quit);
  loop.exec();
  return failedAtOnce_;
}

void EngineConsole::engineEnded(const EngineProcess& engine, const yirl::EngineExit& exit) {
  if (&engine == lastStarted_) removePasswordFile();
  // Only an end that meets all three goes on from here: a failed exit, no stop asked for, and an
  // age within the early exit window, its very last moment included.
  if (!exit.failed() || engine.stopRequested() || engine.age() > yirl::kEarlyExitWindow) return;
  // A game beside the server fails on its own: the server's start stands.
  if (&engine == engine_.get()) failedAtOnce_ = true;
  const std::string output = engine.keptOutput().toStdString();
  const std::string logFile = engine.launch().logFile.toStdString();
  if (earlyExitTeller_) {
    earlyExitTeller_(exit, output, logFile);
    return;
  }
  platform_.showMessage(window_ && window_->isVisible() ? window_.data() : nullptr,
                        QString::fromStdString(yirl::earlyExitMessage(exit, output, logFile)), MessageIcon::Error);
}
