// One YIRL window per user and profile: two windows on one profile would
// overwrite each other's folder, name and map when they quit, and two setup
// wizards would open on top of each other. The first YIRL listens; a later
// start finds it, asks it to come forward and ends. The system's own means
// do it (a local socket on Unix, a named event on Windows), not Qt Network:
// the check runs at every start, before the first window, and Qt Network
// would bring its libraries (Kerberos, the proxy resolver) into each one.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `serverName` from instanceServerName.
  explicit SingleInstance(QString serverName, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is now the running YIRL. False when another one
  // was found and asked to come forward: this process then ends. When the
  // check cannot be set up at all, YIRL runs anyway (true).
  bool claim();

 signals:
  // A later start asked this YIRL to come forward.
  void comeForwardRequested();

 private:
  struct Listener;  // what the running YIRL listens on; one per system

  QString serverName_;
  std::unique_ptr<Listener> listener_;
};

// The name of one user's YIRL on one profile, after a digest of the
// profile's absolute path. On Unix it is the path of the socket: in the
// user's own runtime folder when the desktop gives one, else named after
// the user in the temporary folder. On Windows it names the event in the
// user's session.
QString instanceServerName(const QString& profilePath);

// Shows the running YIRL's window on top: a minimized main window is
// restored, and the dialog that takes the input (the wizard, another modal
// dialog over the main window) gets the focus.
void bringYirlForward();
