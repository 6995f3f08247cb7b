// Whether a YIRL window runs on a profile, as a later start finds it.
#pragma once

#include <QString>
#include <QTest>
#ifdef _WIN32
#include <windows.h>
#else
#include <QLocalSocket>
#endif

// Waits until a YIRL answers on `serverName` (instanceServerName), up to 15
// seconds: on Unix its socket takes a connection (each knock only brings it
// forward); on Windows its event is there (looking does not set it).
inline bool runningYirlAnswers(const QString& serverName) {
  return QTest::qWaitFor(
      [&] {
#ifdef _WIN32
        HANDLE event =
            ::OpenEventW(SYNCHRONIZE, FALSE, (QStringLiteral("Local\\") + serverName).toStdWString().c_str());
        if (event) ::CloseHandle(event);
        return event != nullptr;
#else
        QLocalSocket socket;
        socket.connectToServer(serverName);
        return socket.waitForConnected(100);
#endif
      },
      15000);
}
