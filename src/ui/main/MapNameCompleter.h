// The Add edit's completions: the maps installed in the Quake II folder that
// the map list does not hold yet, and the kind each one was found to be.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "maps/MapFinder.h"

class QCompleter;
class QLineEdit;
class QStringListModel;

class MapNameCompleter : public QObject {
  Q_OBJECT

 public:
  // What a look goes through: the folder and the list's entries.
  struct Query {
    std::string q2Folder;
    std::vector<std::string> listEntries;
  };
  // Reads the dialog as it is at that moment, on the interface thread.
  using ReadQuery = std::function<Query()>;
  // Looks, on a thread of its own: it reads every pak's directory.
  using Search = std::function<std::vector<yirl::FoundMap>(const Query&)>;

  // Offers the maps in a case-insensitive popup under `edit`. The popup's
  // completer is made, and looking starts, when the edit first takes the
  // focus, so the main dialog opens without either and without touching
  // the disk; looking runs off the interface thread and the maps are
  // offered when it is done.
  MapNameCompleter(QLineEdit& edit, ReadQuery readQuery, Search search = defaultSearch);

  // The folder or the list changed: look again when the edit next takes
  // the focus, or at once when it has it.
  void invalidate();

  // The found map of that name, ignoring case; nothing while the maps of the
  // folder and list as they are now are not known yet.
  std::optional<yirl::FoundMap> foundMap(const QString& name) const;

  // A look is under way.
  bool searching() const { return searching_; }

  static std::vector<yirl::FoundMap> defaultSearch(const Query& query);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void makeCompleter();
  void refreshIfStale();
  void searchDone();

  QLineEdit& edit_;
  ReadQuery readQuery_;
  Search search_;
  QStringListModel* model_ = nullptr;
  QCompleter* completer_ = nullptr;
  QFutureWatcher<std::vector<yirl::FoundMap>> watcher_;
  std::vector<yirl::FoundMap> maps_;
  bool stale_ = true;  // maps_ may not be what a look now would find
  bool searching_ = false;
};
