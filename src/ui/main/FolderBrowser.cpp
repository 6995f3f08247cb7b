/*
 * Turns the folder chooser's answer into the stored Q2PATH setting. ChooseFolder calls Browse,
 * which fills a BrowseInfo through InitBrowseInfo, shows the chooser and tidies the path it
 * returns. Both inner steps are virtual, so a subclass can replace them while the storing stays in
 * ChooseFolder.
 */
#include "ui/main/FolderBrowser.h"

#include <QDir>
#include <QFileInfo>

#include "files/GameFolderFinder.h"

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
  QStringList folders;
  for (const std::string& folder : yirl::findQuake2Folders(context.places))
    folders << QDir::toNativeSeparators(QString::fromStdString(folder));
  return folders;
}
