#include "ui/platform/QtPlatformServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "ui/CaptionOnlyButtons.h"
#include "ui/platform/ServerQuery.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QMessageBox::Icon toQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QString applicationTitle() {
  const QString path = QCoreApplication::applicationFilePath();
  return path.isEmpty() ? QStringLiteral("yirl") : QFileInfo(path).baseName();
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, const QString& text, MessageIcon icon, const QString& title,
                                            QMessageBox::StandardButtons buttons) {
  auto box = std::make_unique<QMessageBox>(toQt(icon), title.isEmpty() ? applicationTitle() : title, QString(), buttons,
                                           owner);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  showCaptionsOnly(*box);
  return box;
}

void QtPlatformServices::showMessage(QWidget* owner, const QString& text, MessageIcon icon, const QString& title) {
  makeMessageBox(owner, text, icon, title, QMessageBox::Ok)->exec();
}

std::unique_ptr<QMessageBox> makeQuestionBox(QWidget* owner, const QString& text, MessageIcon icon,
                                             const QString& title, bool yesByDefault) {
  auto box = makeMessageBox(owner, text, icon, title, QMessageBox::Yes | QMessageBox::No);
  box->setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
  return box;
}

bool QtPlatformServices::askYesNo(QWidget* owner, const QString& text, const QString& title, MessageIcon icon,
                                  bool yesByDefault) {
  return makeQuestionBox(owner, text, icon, title, yesByDefault)->exec() == QMessageBox::Yes;
}

std::unique_ptr<QMessageBox> makeSaveChangesBox(QWidget* owner, const QString& text) {
  auto box = makeMessageBox(owner, text, MessageIcon::Warning, QString(),
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Save);
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

UnsavedChoice QtPlatformServices::askSaveChanges(QWidget* owner, const QString& text) {
  switch (makeSaveChangesBox(owner, text)->exec()) {
    case QMessageBox::Save:
      return UnsavedChoice::Save;
    case QMessageBox::Discard:
      return UnsavedChoice::Discard;
    default:
      return UnsavedChoice::Cancel;
  }
}

void QtPlatformServices::beep() { QApplication::beep(); }

QString QtPlatformServices::chooseFolder(QWidget* owner, const QString& title, const QString& startFolder,
                                         const QStringList& offered) {
  QFileDialog chooser(owner, title, startFolder);
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  if (!offered.isEmpty()) {
    // The found folders join the places at the chooser's side; only Qt's
    // own chooser has room for them.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    QList<QUrl> places = chooser.sidebarUrls();
    for (const QString& folder : offered) places << QUrl::fromLocalFile(folder);
    chooser.setSidebarUrls(places);
  }
  if (chooser.exec() != QDialog::Accepted) return QString();
  return chooser.selectedFiles().value(0);
}

QString QtPlatformServices::chooseFile(QWidget* owner, const QString& title, const QString& startFolder) {
  return QFileDialog::getOpenFileName(owner, title, startFolder);
}

QString QtPlatformServices::chooseSaveFile(QWidget* owner, const QString& title, const QString& suggested) {
  return QFileDialog::getSaveFileName(owner, title, suggested);
}

int QtPlatformServices::runDialog(QDialog& dialog) { return dialog.exec(); }

namespace {

// Why a start failed, naming the file or folder at fault: Qt's own reason
// names neither, and for a log it cannot open it blames the input.
QString startFailure(const GameStart& start, const QProcess& process) {
  const QFileInfo program(start.program);
  if (start.program.contains('/') || program.isAbsolute()) {
    if (!program.exists()) return QStringLiteral("%1 does not exist.").arg(start.program);
    if (!program.isFile() || !program.isExecutable())
      return QStringLiteral("%1 is not a program that may be run.").arg(start.program);
  }
  if (!start.workingFolder.isEmpty() && !QFileInfo(start.workingFolder).isDir())
    return QStringLiteral("The folder %1 does not exist.").arg(start.workingFolder);
  if (!start.logFile.isEmpty()) {
    QFile log(start.logFile);
    if (!log.open(QIODevice::Append))
      return QStringLiteral("The log file %1 cannot be written: %2").arg(start.logFile, log.errorString());
  }
  return process.errorString();
}

}  // namespace

bool QtPlatformServices::startGame(const GameStart& start, QString* error) {
  QProcess process;
  process.setProgram(start.program);
  process.setArguments(start.arguments);
  process.setWorkingDirectory(start.workingFolder);
  process.setStandardInputFile(QProcess::nullDevice());
  if (!start.logFile.isEmpty()) {
    // One open file for both channels: two would write over each other.
    process.setStandardOutputFile(start.logFile);
    process.setProcessChannelMode(QProcess::MergedChannels);
  }
#ifdef Q_OS_WIN
  process.setCreateProcessArgumentsModifier(
      [](QProcess::CreateProcessArguments* args) { args->flags |= CREATE_NO_WINDOW; });
#endif
  // On Unix a detached start runs in a session of its own, so the game
  // outlives YIRL and the terminal it ran in. (Qt 6.4 does not apply a child
  // process modifier to a detached start; none is needed.)
  qint64 pid = 0;
  if (process.startDetached(&pid)) return true;
  if (error) *error = startFailure(start, process);
  return false;
}

std::unique_ptr<ServerQuery> QtPlatformServices::makeServerQuery() { return std::make_unique<ServerQuery>(); }
