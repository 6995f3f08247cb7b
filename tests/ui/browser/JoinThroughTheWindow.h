// Joining a server the way a player does: "Find Servers..." in the main
// dialog, the server's row chosen in "YIRL Servers" once the refresh has
// ended, and Enter. What the join asks next (password, wait, missing map)
// comes as the scripted desktop's next dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "net/ServerAddress.h"
#include "net/ServerSummary.h"
#include "ui/browser/CServersDlg.h"
#include "ui/browser/ServerBrowserEngine.h"

inline void joinThroughTheServersWindow(QDialog& mainDialog, const yirl::ServerAddress& server) {
  auto* find = mainDialog.findChild<QPushButton*>(QStringLiteral("findServersButton"));
  ASSERT_NE(find, nullptr);
  QTest::mouseClick(find, Qt::LeftButton);
  auto* servers = mainDialog.findChild<CServersDlg*>();
  ASSERT_NE(servers, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !servers->engine().running(); }, 20000)) << "the refresh ends";
  auto* list = servers->findChild<QTableView*>(QStringLiteral("serverList"));
  ASSERT_NE(list, nullptr);
  const QString address = QString::fromStdString(server.text());
  int row = -1;
  for (int r = 0; r < list->model()->rowCount() && row < 0; ++r)
    if (list->model()->index(r, static_cast<int>(yirl::ServerColumn::Address)).data().toString() == address) row = r;
  ASSERT_GE(row, 0) << address.toStdString() << " is listed";
  const QRect cell = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::keyClick(list, Qt::Key_Return);
}
