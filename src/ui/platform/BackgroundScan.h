// Runs a scan of folders or paks on a thread of the pool and hands its
// result to the interface thread when it is done, so a large pak or a slow
// disk never holds up a window. The scan gets copies only (it may outlive
// whoever started it); a result that comes once the receiver is gone is
// dropped with it.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <utility>

// `scan()` runs off the interface thread and returns a Result; `ready(result)`
// runs on the receiver's thread, unless the receiver was destroyed first.
// A scan that throws hands an empty Result: nothing found.
template <typename Result, typename Scan, typename Ready>
void scanInBackground(QObject* receiver, Scan scan, Ready ready) {
  auto* watcher = new QFutureWatcher<Result>(receiver);
  QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, ready = std::move(ready)]() mutable {
    const QFuture<Result> future = watcher->future();
    watcher->deleteLater();
    ready(future.resultCount() > 0 ? future.result() : Result());
  });
  auto promise = std::make_shared<QPromise<Result>>();
  watcher->setFuture(promise->future());
  promise->start();
  QThreadPool::globalInstance()->start([promise, scan = std::move(scan)]() mutable {
    try {
      promise->addResult(scan());
    } catch (...) {
      // Told as nothing found: the scans report no errors of their own.
    }
    promise->finish();
  });
}
