/*
 * Feeds a line edit's completion popup from a list of maps that is searched for only when needed.
 * invalidate marks the list stale; refreshIfStale does the search, on focus, on invalidate while
 * focused, or from foundMap. It replaces maps_ and the popup's model together, so lookup and popup
 * agree.
 */
#include "ui/main/MapNameCompleter.h"

#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <algorithm>
#include <utility>

MapNameCompleter::MapNameCompleter(QLineEdit& edit, FindMaps findMaps)
    : QObject(&edit),
      edit_(edit),
      findMaps_(std::move(findMaps)),
      model_(new QStringListModel(this)),
      completer_(new QCompleter(model_, this)) {
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  edit_.setCompleter(completer_);
  edit_.installEventFilter(this);
}

void MapNameCompleter::invalidate() {
  stale_ = true;
  if (edit_.hasFocus()) refreshIfStale();
}

std::optional<yirl::FoundMap> MapNameCompleter::foundMap(const QString& name) {
  refreshIfStale();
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
  if (!stale_) return;
  // Cleared before the search, so an invalidate arriving while findMaps_ runs is not lost.
  stale_ = false;
  maps_ = findMaps_();
  QStringList names;
  names.reserve(static_cast<qsizetype>(maps_.size()));
  for (const yirl::FoundMap& map : maps_) names << QString::fromStdString(map.name);
  model_->setStringList(names);
}
