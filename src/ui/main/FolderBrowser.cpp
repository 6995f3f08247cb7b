#include "ui/main/FolderBrowser.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include "ui/platform/BackgroundScan.h"

std::optional<QString> CFolderBrowser::ChooseFolder(QWidget* owner, const QString& title) {
  QString path;
  Browse(path, owner, title);
  // Browse reports a cancel only by leaving path as it was, so path must start out empty for this
  // test to work.
  if (path.isEmpty()) return std::nullopt;
  context_.profile.WriteProfileString("Setup", "Q2PATH", path.toStdString());
  return path;
}

void CFolderBrowser::Browse(QString& path, QWidget* owner, const QString& title) {
  BrowseInfo info;
  InitBrowseInfo(info, owner, title);
  const QString chosen = context_.platform.chooseFolder(info.owner, info.title, info.startFolder, info.offered);
  if (chosen.isEmpty()) return;
  // The folder is stored without a trailing separator: file paths are
  // formed by appending "\yir\..." to it.
  QString folder = QDir::toNativeSeparators(QDir::cleanPath(chosen));
  while (folder.size() > 1 && (folder.endsWith('/') || folder.endsWith('\\'))) folder.chop(1);
  // A bare "/" survives, because the loop stops at one character.
  path = folder;
}

void CFolderBrowser::InitBrowseInfo(BrowseInfo& info, QWidget* owner, const QString& title) {
  info = BrowseInfo{};
  info.owner = owner;
  info.title = title.isEmpty() ? QStringLiteral("Select a Directory") : title;
  const QString current = QString::fromStdString(context_.profile.GetProfileString("Setup", "Q2PATH", ""));
  // A stored folder that no longer exists is passed over for the home folder.
  info.startFolder =
      !current.isEmpty() && QFileInfo(current).isDir() ? current : QString::fromStdString(context_.places.home);
  info.offered = foundQuake2Folders(context_);
}

QStringList foundQuake2Folders(const AppContext& context) {
  // The chooser opens with them, so it waits for them; the window keeps
  // answering while they are looked for on another thread.
  std::vector<std::string> found;
  QEventLoop loop;
  QObject waiting;
  scanInBackground<std::vector<std::string>>(
      &waiting, [scan = context.scans.quake2Folders, places = context.places] { return scan(places); },
      [&](std::vector<std::string> folders) {
        found = std::move(folders);
        loop.quit();
      });
  loop.exec();
  QStringList folders;
  for (const std::string& folder : found) folders << QDir::toNativeSeparators(QString::fromStdString(folder));
  return folders;
}
