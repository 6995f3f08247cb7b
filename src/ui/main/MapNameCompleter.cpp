#include "ui/main/MapNameCompleter.h"

#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QPromise>
#include <QStringListModel>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <utility>

MapNameCompleter::MapNameCompleter(QLineEdit& edit, ReadQuery readQuery, Search search)
    : QObject(&edit), edit_(edit), readQuery_(std::move(readQuery)), search_(std::move(search)) {
  edit_.installEventFilter(this);
  connect(&watcher_, &QFutureWatcherBase::finished, this, &MapNameCompleter::searchDone);
}

// Made when the edit first takes the focus: the main dialog's first paint
// does not wait for it.
void MapNameCompleter::makeCompleter() {
  if (completer_) return;
  model_ = new QStringListModel(this);
  completer_ = new QCompleter(model_, this);
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  edit_.setCompleter(completer_);
}

std::vector<yirl::FoundMap> MapNameCompleter::defaultSearch(const Query& query) {
  return yirl::mapCompletions(query.q2Folder, query.listEntries);
}

void MapNameCompleter::invalidate() {
  stale_ = true;
  if (edit_.hasFocus()) refreshIfStale();
}

std::optional<yirl::FoundMap> MapNameCompleter::foundMap(const QString& name) const {
  if (stale_ || searching_) return std::nullopt;
  const auto found = std::find_if(maps_.cbegin(), maps_.cend(), [&](const yirl::FoundMap& map) {
    return QString::fromStdString(map.name).compare(name, Qt::CaseInsensitive) == 0;
  });
  if (found == maps_.cend()) return std::nullopt;
  return *found;
}

bool MapNameCompleter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &edit_ && event->type() == QEvent::FocusIn) refreshIfStale();
  // The focus event is only observed here: the base class returns false, so the edit still handles
  // it.
  return QObject::eventFilter(watched, event);
}

void MapNameCompleter::refreshIfStale() {
  makeCompleter();
  // A change during a look starts the next one when it is done.
  if (!stale_ || searching_) return;
  stale_ = false;
  searching_ = true;
  // The job holds copies only: it may outlive this object.
  auto promise = std::make_shared<QPromise<std::vector<yirl::FoundMap>>>();
  watcher_.setFuture(promise->future());
  promise->start();
  QThreadPool::globalInstance()->start([promise, search = search_, query = readQuery_()] {
    promise->addResult(search(query));
    promise->finish();
  });
}

void MapNameCompleter::searchDone() {
  searching_ = false;
  if (stale_) {
    // The folder or the list changed meanwhile: these maps are not theirs.
    if (edit_.hasFocus()) refreshIfStale();
    return;
  }
  maps_ = watcher_.future().resultCount() > 0 ? watcher_.future().result() : std::vector<yirl::FoundMap>();
  QStringList names;
  names.reserve(static_cast<qsizetype>(maps_.size()));
  for (const yirl::FoundMap& map : maps_) names << QString::fromStdString(map.name);
  model_->setStringList(names);
  // What the player typed while the look ran is completed now.
  if (edit_.hasFocus() && !edit_.text().isEmpty()) {
    completer_->setCompletionPrefix(edit_.text());
    if (completer_->completionCount() > 0) completer_->complete();
  }
}
