// The two questions a join may ask: the password of a server that needs
// one, and whether to wait for a free slot on a full server.
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>
#include <optional>

#include "net/JoinChecks.h"
#include "ui/platform/PlatformServices.h"
#include "ui/platform/ServerQuery.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Server Password": a masked edit; OK refuses a password the engine could
// not be handed.
class JoinPasswordDlg : public QDialog {
  Q_OBJECT

 public:
  JoinPasswordDlg(PlatformServices& platform, const QString& server, QWidget* parent = nullptr);
  QString password() const;
  void accept() override;

 private:
  PlatformServices& platform_;
  QLineEdit* edit_;
};

// "Wait for a Free Slot": tells that the server is full; once the player
// chooses to wait it asks that server, and only that one, every 5 s and
// closes with Accepted when a slot is free. Cancel ends the wait.
class WaitForSlotDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kAskInterval{5};

  WaitForSlotDlg(PlatformServices& platform, const yirl::JoinChecks& full, yirl::KnownMaps maps,
                 QWidget* parent = nullptr);
  ~WaitForSlotDlg() override;
  // The answer that showed the free slot.
  const yirl::JoinChecks& checks() const { return checks_; }
  bool waiting() const { return timer_.isActive(); }

  void OnWait();

 private:
  void ask();
  void answered(const yirl::QueryReply& reply);

  yirl::JoinChecks checks_;
  yirl::KnownMaps maps_;
  std::unique_ptr<ServerQuery> query_;
  QTimer timer_;
  QLabel* state_;
  QPushButton* wait_;
};
