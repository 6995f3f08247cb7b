// The Add edit's completions: the maps installed in the Quake II folder that
// the map list does not hold yet, and the kind each one was found to be.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "maps/MapFinder.h"

class QCompleter;
class QLineEdit;
class QStringListModel;

class MapNameCompleter : public QObject {
  Q_OBJECT

 public:
  // Looks through the folder and the list as they are at that moment.
  using FindMaps = std::function<std::vector<yirl::FoundMap>()>;

  // Offers the maps in a case-insensitive popup under `edit`. Looking
  // reads every pak's directory, so it waits until the edit first takes
  // the focus: the main dialog opens without touching the disk.
  MapNameCompleter(QLineEdit& edit, FindMaps findMaps);

  // The folder or the list changed: look again when the edit next takes
  // the focus, or at once when it has it.
  void invalidate();

  // The found map of that name, ignoring case.
  std::optional<yirl::FoundMap> foundMap(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshIfStale();

  QLineEdit& edit_;
  FindMaps findMaps_;
  QStringListModel* model_;
  QCompleter* completer_;
  std::vector<yirl::FoundMap> maps_;
  bool stale_ = true;
};
