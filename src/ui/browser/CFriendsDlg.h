// "Friends": the names of the player's friends, added and removed, each
// change stored at once (read and rewritten under the profile's lock).
#pragma once

#include <QDialog>

#include "ui/AppContext.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class CFriendsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CFriendsDlg(AppContext& context, QWidget* parent = nullptr);

  void OnAdd();
  void OnRemove();

 private:
  void showFriends();

  AppContext& context_;
  QLineEdit* nameEdit_;
  QPushButton* addButton_;
  QListWidget* friendsList_;
  QPushButton* removeButton_;
};
