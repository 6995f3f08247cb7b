// The saved setups row of the main dialog: the list of setups and the
// buttons that save the current game under a name, load, delete, import and
// export a setup. The rules and files are the core's (src/setups); this row
// asks, shows and tells.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "setups/SetupStore.h"

struct AppContext;

namespace Ui {
class SetupsRow;
}

class SetupsRow : public QWidget {
  Q_OBJECT

 public:
  // `shownMap` gives the map entry the main dialog shows now, which a saved
  // setup holds.
  SetupsRow(AppContext& context, std::function<QString()> shownMap, QWidget* parent = nullptr);
  ~SetupsRow() override;

  // The row's controls in the order Tab visits them.
  QList<QWidget*> tabOrder() const;

  // Reads the setups folder again, keeping the chosen setup when it is still there.
  void refresh(const QString& select = QString());

  // Chooses the setup `name` (any letter case) and loads it as Load does.
  void loadSetup(const QString& name);

 signals:
  // A setup was loaded: the profile holds it and loader.cfg was written.
  void setupLoaded(const QString& mapEntry);

 private:
  void OnSaveSetup();
  void OnLoadSetup();
  void OnDeleteSetup();
  void OnImportSetup();
  void OnExportSetup();
  void OnCreateShortcut();
  // A setup's shortcut follows it: rewritten with the letters it was saved
  // under (`name`, where it was `before`), removed with it.
  void renewShortcut(const QString& before, const QString& name);
  void removeShortcut(const QString& name);
  std::string shortcutFolder() const;
  QString shortcutProgram() const;
  QString chosen() const;
  // The letters a stored setup of that name has, or the name itself.
  QString storedName(const QString& name) const;
  // Asks before a setup is replaced by one of the same name; true to go on.
  bool mayReplace(const QString& name);
  void updateButtons();

  AppContext& context_;
  std::function<QString()> shownMap_;
  std::unique_ptr<Ui::SetupsRow> ui_;
  yirl::SetupStore store_;
};
