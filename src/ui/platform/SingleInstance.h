// One YIRL window per user and profile: two windows on one profile would
// overwrite each other's folder, name and map when they quit, and two setup
// wizards would open on top of each other. The first YIRL listens on a local
// socket; a later start finds it there, asks it to come forward and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `serverName` from instanceServerName.
  explicit SingleInstance(QString serverName, QObject* parent = nullptr);

  // True when this process is now the running YIRL. False when another one
  // was found and asked to come forward: this process then ends. When the
  // socket cannot be set up at all, YIRL runs anyway (true).
  bool claim();

 signals:
  // A later start asked this YIRL to come forward.
  void comeForwardRequested();

 private:
  bool askRunningToComeForward();
  void onNewConnection();

  QString serverName_;
  QLocalServer server_;
};

// The socket of one user's YIRL on one profile: in the user's own runtime
// folder when the desktop gives one, else named after the user in the
// temporary folder, and after a digest of the profile's absolute path.
QString instanceServerName(const QString& profilePath);

// Shows the running YIRL's window on top: a minimized main window is
// restored, and the dialog that takes the input (the wizard, another modal
// dialog over the main window) gets the focus.
void bringYirlForward();
