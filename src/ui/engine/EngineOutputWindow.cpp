/*
 * Shows one engine's console output and state in a dialog that can be moved from one engine to
 * another. watch() replays the kept output, after which the engine's own signals drive append()
 * and showEnd(). Player lists and the missing-answer notice are handed in by the caller, and
 * noAnswerShown_ links the two, so that a later answer brings the running status back. The engine
 * is held by a QPointer, which turns null when the process object is destroyed, so the public
 * methods test it before use.
 */
#include "ui/engine/EngineOutputWindow.h"

#include <QFontDatabase>
#include <QScrollBar>

#include "ui/FollowedText.h"
#include "ui/platform/OneLineEdits.h"
#include "ui_EngineOutputWindow.h"

EngineOutputWindow::EngineOutputWindow(PlatformServices& platform, QWidget* parent)
    : QDialog(parent), platform_(platform), ui_(std::make_unique<Ui::EngineOutputWindow>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  ui_->outputView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ui_->outputView->setMaximumBlockCount(kKeptLines);
  ui_->splitter->setStretchFactor(0, 3);  // the output takes most of the width
  ui_->splitter->setStretchFactor(1, 1);
  ui_->playersList->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Frags  ")) * 2);
  ui_->playersList->setColumnWidth(1, fontMetrics().horizontalAdvance(QStringLiteral("Ping  ")) * 2);
  // A console command is one line: a pasted line break would run a second.
  keepTextEditsOneLine(*this);
  ui_->sendButton->setDefault(true);  // Enter in the command line sends it
  connect(ui_->sendButton, &QPushButton::clicked, this, &EngineOutputWindow::OnSend);
  connect(ui_->stopButton, &QPushButton::clicked, this, &EngineOutputWindow::OnStop);
  connect(ui_->closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->rconButton, &QPushButton::clicked, this, &EngineOutputWindow::remoteConsoleRequested);
  // Nothing is watched yet; watch() enables the button for a running engine.
  ui_->stopButton->setEnabled(false);
  // Hidden until watch() asks for a server console. The casts give the braced list the single
  // element type it needs.
  for (QWidget* server : {static_cast<QWidget*>(ui_->playersGroup), static_cast<QWidget*>(ui_->commandLabel),
                          static_cast<QWidget*>(ui_->commandEdit), static_cast<QWidget*>(ui_->sendButton),
                          static_cast<QWidget*>(ui_->rconButton)})
    server->setVisible(false);
  resize(900, 500);
}

EngineOutputWindow::~EngineOutputWindow() = default;

void EngineOutputWindow::watch(EngineProcess* engine, bool serverConsole) {
  // Without this, a previous engine would go on writing into the view, and watching the same
  // engine twice would print its output twice.
  if (engine_) engine_->disconnect(this);
  engine_ = engine;
  ui_->outputView->clear();
  ui_->playersList->clear();
  for (QWidget* server : {static_cast<QWidget*>(ui_->playersGroup), static_cast<QWidget*>(ui_->commandLabel),
                          static_cast<QWidget*>(ui_->commandEdit), static_cast<QWidget*>(ui_->sendButton),
                          static_cast<QWidget*>(ui_->rconButton)})
    server->setVisible(serverConsole);
  noAnswerShown_ = false;
  if (!engine) return;
  append(engine->keptOutput());
  connect(engine, &EngineProcess::output, this, &EngineOutputWindow::append);
  connect(engine, &EngineProcess::ended, this, &EngineOutputWindow::showEnd);
  if (engine->running()) {
    showRunning();
    ui_->playersNote->setText(QStringLiteral("Waiting for the server's first answer."));
    ui_->stopButton->setEnabled(true);
    ui_->commandEdit->setEnabled(true);
    ui_->sendButton->setEnabled(true);
    if (serverConsole) ui_->commandEdit->setFocus();  // a server's window is there to type into
  } else {
    // An engine that ended earlier is shown the same way as one that ends while watched; with no
    // recorded exit, a default EngineExit is described.
    showEnd(engine->exit().value_or(yirl::EngineExit{}));
  }
}

void EngineOutputWindow::showPlayers(const std::vector<yirl::ServerPlayer>& players, const QString& note) {
  ui_->playersList->clear();
  for (const yirl::ServerPlayer& player : players) {
    // Constructing the row with the list as parent appends it and gives the list ownership.
    auto* row = new QTreeWidgetItem(ui_->playersList);
    // Numbers sort as numbers.
    row->setData(0, Qt::DisplayRole, player.score);
    row->setData(1, Qt::DisplayRole, player.ping);
    row->setText(2, QString::fromStdString(yirl::readableQuakeText(player.name)));
  }
  ui_->playersNote->setText(note);
  // The flag keeps ordinary answers from rewriting the status line, for instance over "Stopping
  // Quake II...".
  if (noAnswerShown_ && engine_ && engine_->running()) showRunning();  // it came up after all
}

void EngineOutputWindow::showNoAnswer(const QString& text) {
  // A notice that arrives after the engine ended must not replace the description of its end.
  if (!engine_ || !engine_->running()) return;
  noAnswerShown_ = true;
  setStatus(text);
  ui_->playersNote->setText(QStringLiteral("No answer yet."));
}

// Needs a non-null engine_, which both callers have tested.
void EngineOutputWindow::showRunning() {
  noAnswerShown_ = false;
  setStatus(QStringLiteral("Quake II is running: %1").arg(engine_->launch().program));
}

void EngineOutputWindow::setStatus(const QString& text) {
  QScrollBar* bar = ui_->outputView->verticalScrollBar();
  // Read before the text changes: a taller label shrinks the view and raises the bar's maximum. At
  // 200 of 200, a maximum grown to 205 would leave the value at 200, no longer the end.
  const bool atEnd = bar->value() == bar->maximum();
  ui_->statusLabel->setText(text);
  // A status of many lines takes its room from the output at once, which
  // stays at its end when it was there.
  layout()->activate();
  if (atEnd) bar->setValue(bar->maximum());
}

void EngineOutputWindow::OnSend() {
  const QString command = ui_->commandEdit->text().trimmed();
  if (command.isEmpty() || !engine_) return;
  QString error;
  // On failure the typed command stays in the edit, and nothing is echoed to the output.
  if (!engine_->sendCommand(command, &error)) {
    platform_.showInformation(this, QStringLiteral("YIRL could not send \"%1\" to Quake II:\n%2").arg(command, error));
    return;
  }
  append(QStringLiteral("] %1\n").arg(command));
  ui_->commandEdit->clear();
}

void EngineOutputWindow::OnStop() {
  if (!engine_ || !engine_->running()) return;
  engine_->stop();
  // Stands until the ended signal brings showEnd(), which writes the final status.
  ui_->statusLabel->setText(QStringLiteral("Stopping Quake II..."));
  ui_->stopButton->setEnabled(false);
}

// The Close button, Escape and the title bar all come through here by way of reject(), so closed()
// covers each of them.
void EngineOutputWindow::done(int result) {
  QDialog::done(result);
  emit closed();
}

void EngineOutputWindow::append(const QString& text) {
  if (!text.isEmpty()) appendFollowingTheEnd(*ui_->outputView, text);
}

void EngineOutputWindow::showEnd(const yirl::EngineExit& exit) {
  noAnswerShown_ = false;
  const QString end = QString::fromStdString(yirl::exitDescription(exit));
  setStatus(end);
  // No server is waited for any more.
  ui_->playersNote->setText(engine_ && engine_->stopRequested() ? QStringLiteral("Stopped.") : end);
  // The output stays readable after the end; only the controls that need a running engine are
  // locked.
  ui_->stopButton->setEnabled(false);
  ui_->commandEdit->setEnabled(false);
  ui_->sendButton->setEnabled(false);
}
