// "Sources": where a refresh looks for servers (the masters and HTTP lists,
// the LAN addresses), edited and stored, with the defaults a button away;
// and what each source did at the last refresh. OK stores both lines as one
// batch, or names what they hold that is no master, list or address.
#pragma once

#include <QDialog>
#include <vector>

#include "ui/AppContext.h"
#include "ui/browser/ServerBrowserEngine.h"

class QLineEdit;
class QTableWidget;

class CSourcesDlg : public QDialog {
  Q_OBJECT

 public:
  CSourcesDlg(AppContext& context, const std::vector<ServerBrowserEngine::SourceState>& states,
              QWidget* parent = nullptr);

  void OnRestoreDefaults();
  void accept() override;

 private:
  AppContext& context_;
  QLineEdit* mastersEdit_;
  QLineEdit* lanEdit_;
  QTableWidget* statesTable_;
};
