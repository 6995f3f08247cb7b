#include "ui/platform/QtPlatformServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

QMessageBox::Icon toQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QString applicationTitle() {
  const QString path = QCoreApplication::applicationFilePath();
  return path.isEmpty() ? QStringLiteral("yirl") : QFileInfo(path).baseName();
}

void QtPlatformServices::showMessage(QWidget* owner, const QString& text, MessageIcon icon, const QString& title) {
  QMessageBox box(toQt(icon), title.isEmpty() ? applicationTitle() : title, text, QMessageBox::Ok, owner);
  box.exec();
}

bool QtPlatformServices::askYesNo(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) {
  QMessageBox box(toQt(icon), title.isEmpty() ? applicationTitle() : title, text,
                  QMessageBox::Yes | QMessageBox::No, owner);
  return box.exec() == QMessageBox::Yes;
}

void QtPlatformServices::beep() { QApplication::beep(); }

QString QtPlatformServices::chooseFolder(QWidget* owner, const QString& title) {
  return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

int QtPlatformServices::runDialog(QDialog& dialog) { return dialog.exec(); }

bool QtPlatformServices::startGame(const GameStart& start, QString* error) {
  QProcess process;
  process.setProgram(start.program);
  process.setArguments(start.arguments);
  process.setWorkingDirectory(start.workingFolder);
  process.setStandardInputFile(QProcess::nullDevice());
  if (!start.logFile.isEmpty()) {
    process.setStandardOutputFile(start.logFile);
    process.setStandardErrorFile(start.logFile, QIODevice::Append);
  }
#ifdef Q_OS_WIN
  process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
    args->flags |= CREATE_NO_WINDOW;
  });
#else
  // Its own session, so the game outlives YIRL and the terminal it ran in.
  process.setChildProcessModifier([] { ::setsid(); });
#endif
  qint64 pid = 0;
  if (process.startDetached(&pid)) return true;
  if (error) *error = process.errorString();
  return false;
}
