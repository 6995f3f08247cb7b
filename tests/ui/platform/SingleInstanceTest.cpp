// A second YIRL on the same profile brings the running one forward and ends:
// real YIRL programs started side by side.
#include "ui/platform/SingleInstance.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
// windows.h first
#include <aclapi.h>
#include <tlhelp32.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <QDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWindow>
#include <cstring>
#include <filesystem>
#include <memory>

#include "files/FileIo.h"
#include "support/Native.h"
#include "support/PrivateAccess.h"
#include "support/RunningYirl.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

class OneInstance : public ::testing::Test {
 protected:
  TempDir dir;
  const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  std::vector<std::unique_ptr<QProcess>> started;

  void SetUp() override {
    std::filesystem::create_directories(dir.file("run"));
    // The names this test computes are the ones its YIRL programs compute.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.file("run")));
    // A finished setup, so the main window opens at once.
    dir.write("Quake2/yir/yirl/readme.txt", "");
    writeProfile("config");
  }
  void TearDown() override {
    for (auto& process : started) {
      process->kill();
      process->waitForFinished();
    }
    if (hadRuntime)
      qputenv("XDG_RUNTIME_DIR", savedRuntime);
    else
      qunsetenv("XDG_RUNTIME_DIR");
  }
  void writeProfile(const std::string& config) {
    dir.write(config + "/yirl/yirl.ini", "[Setup]\nClientName=Ranger\nQ2PATH=" + dir.file("Quake2") + "\n");
  }
  QString serverName(const std::string& config = "config") {
    return instanceServerName(qs(dir.file(config + "/yirl/yirl.ini")));
  }

  QProcess& startYirl(const std::string& config = "config") {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kProfileHomeVariable, qs(dir.file(config)));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(YIRL_PROGRAM), {});
    EXPECT_TRUE(process->waitForStarted());
    started.push_back(std::move(process));
    return *started.back();
  }
  static bool endsSoon(QProcess& process) {
    return process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }
};

}  // namespace

TEST_F(OneInstance, ASecondStartOnTheSameProfileEndsAndOneOnAnotherProfileRuns) {
  QProcess& first = startYirl();
  ASSERT_TRUE(runningYirlAnswers(serverName()));
  EXPECT_TRUE(endsSoon(startYirl())) << "the second start handed over and ended";
  EXPECT_EQ(first.state(), QProcess::Running);

  writeProfile("other");
  QProcess& other = startYirl("other");
  EXPECT_TRUE(runningYirlAnswers(serverName("other"))) << "another profile has a window of its own";
  EXPECT_EQ(other.state(), QProcess::Running);
}

TEST_F(OneInstance, ASocketLeftByAKilledYirlDoesNotStopTheNextStart) {
  QProcess& killed = startYirl();
  ASSERT_TRUE(runningYirlAnswers(serverName()));
  killed.kill();
  killed.waitForFinished();

  QProcess& next = startYirl();
  ASSERT_TRUE(runningYirlAnswers(serverName())) << "the next YIRL took the socket over";
  EXPECT_TRUE(endsSoon(startYirl()));
  EXPECT_EQ(next.state(), QProcess::Running);
}

// Forward, to Qt: the window restored when minimized, shown, raised, and
// the active window, taking the keys from the window that had them
// (another program's: here a bare window of the test's, which is none of
// YIRL's widgets): from minimized, and from behind the other window.
TEST_F(OneInstance, TheRunningWindowComesForwardWhenYirlIsStartedAgain) {
  SingleInstance running(serverName());
  ASSERT_TRUE(running.claim());
  QDialog window;
  window.setWindowTitle("YIRL");
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  QWindow elsewhere;
  elsewhere.setTitle("Another program");
  int calls = 0;
  QObject::connect(&running, &SingleInstance::comeForwardRequested, [&] {
    ++calls;
    bringYirlForward();
  });
  for (const char* before : {"minimized", "behind another window"}) {
    elsewhere.show();
    elsewhere.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere)) << before;
    const int callsBefore = calls;
    QProcess& second = startYirl();
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == callsBefore + 1; })) << before;
    EXPECT_FALSE(window.isMinimized()) << before;
    EXPECT_TRUE(window.isVisible()) << before;
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << before << ": the keys go to YIRL";
    EXPECT_FALSE(elsewhere.isActive()) << before;
  }
}

// With a dialog open over the main window (the setup wizard, a question),
// the dialog comes forward with it and takes the keys: the main window
// cannot take them while the dialog is open.
TEST_F(OneInstance, AnOpenDialogComesForwardWithTheMainWindowAndTakesTheKeys) {
  SingleInstance running(serverName());
  ASSERT_TRUE(running.claim());
  QDialog main;
  main.setWindowTitle("YIRL");
  main.show();
  QDialog question(&main);
  question.setWindowTitle("A question");
  question.setModal(true);
  question.show();
  QWindow elsewhere;
  elsewhere.setTitle("Another program");
  QObject::connect(&running, &SingleInstance::comeForwardRequested, &bringYirlForward);
  for (const bool minimized : {false, true}) {
    if (minimized) main.showMinimized();
    elsewhere.show();
    elsewhere.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_TRUE(endsSoon(startYirl()));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&question)) << "minimized: " << minimized << ": the dialog takes the keys";
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(main.isVisible());
  }
}

TEST_F(OneInstance, TwoClaimsOnOneProfileLeaveOneRunningAndTheOtherBringsItForward) {
  SingleInstance running(serverName());
  int calls = 0;
  QObject::connect(&running, &SingleInstance::comeForwardRequested, [&] { ++calls; });
  ASSERT_TRUE(running.claim());
  SingleInstance later(serverName());
  EXPECT_FALSE(later.claim()) << "the later one hands over";
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }));
  SingleInstance otherProfile(serverName("other"));
  EXPECT_TRUE(otherProfile.claim());
  QTest::qWait(50);
  EXPECT_EQ(calls, 1);
}

#ifdef _WIN32
// The event is this user's alone: its access list lets no one but the user
// in, so another user cannot call the window forward.
TEST_F(OneInstance, AnotherUserCannotReachTheRunningYirl) {
  SingleInstance running(serverName());
  ASSERT_TRUE(running.claim());
  HANDLE event = ::OpenEventW(READ_CONTROL, FALSE, (QStringLiteral("Local\\") + serverName()).toStdWString().c_str());
  ASSERT_NE(event, nullptr);
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(::GetSecurityInfo(event, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl, nullptr,
                              &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  ::CloseHandle(event);
  EXPECT_EQ(whyNotOwnerOnly(acl), "");
  ::LocalFree(descriptor);
}
#else
// Even where everyone may enter the folder (the shared temporary folder),
// the socket is this user's alone: another user can neither call the
// window forward nor take the name over.
TEST_F(OneInstance, AnotherUserCannotReachTheRunningYirl) {
  mkdir(dir.file("open").c_str(), 0777);
  openFolderToEveryone(dir.file("open"));
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.file("open")));
  const QString name = serverName();
  ASSERT_TRUE(name.startsWith(qs(dir.file("open/"))));
  SingleInstance running(name);
  int calls = 0;
  QObject::connect(&running, &SingleInstance::comeForwardRequested, [&] { ++calls; });
  ASSERT_TRUE(running.claim());
  struct stat socketFile {};
  ASSERT_EQ(stat(name.toLocal8Bit().constData(), &socketFile), 0);
  EXPECT_TRUE(S_ISSOCK(socketFile.st_mode));
  EXPECT_EQ(socketFile.st_mode & 0077, 0u) << "no access for group or others";

  const int code = runUnprivileged([&] {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = name.toLocal8Bit();
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return 1;
    close(fd);
    // Their own YIRL finds no YIRL of theirs there and runs (it cannot
    // take the name: it warns and goes on).
    SingleInstance theirs(name);
    return theirs.claim() ? 0 : 2;
  });
  EXPECT_EQ(code, 0) << "1: connected, 2: handed over to this user's YIRL";
  QTest::qWait(50);
  EXPECT_EQ(calls, 0);
  struct stat after {};
  ASSERT_EQ(stat(name.toLocal8Bit().constData(), &after), 0);
  EXPECT_EQ(after.st_ino, socketFile.st_ino) << "the socket is still this YIRL's";
}
#endif

// The check for another YIRL and the first window use no Qt Network: the
// libraries it brings (Kerberos, GSSAPI, the proxy resolver) are loaded
// only when YIRL first goes on the network.
TEST_F(OneInstance, ARunningYirlHasLoadedNoNetworkLibrary) {
  QProcess& yirl = startYirl();
  ASSERT_TRUE(runningYirlAnswers(serverName()));
  QTest::qWait(1000);  // the main dialog is up and idle by then
  ASSERT_EQ(yirl.state(), QProcess::Running);
#ifdef _WIN32
  std::string maps;
  HANDLE modules = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, static_cast<DWORD>(yirl.processId()));
  ASSERT_NE(modules, INVALID_HANDLE_VALUE);
  MODULEENTRY32W module{};
  module.dwSize = sizeof module;
  for (bool more = ::Module32FirstW(modules, &module); more; more = ::Module32NextW(modules, &module))
    maps += QString::fromWCharArray(module.szModule).toStdString() + "\n";
  ::CloseHandle(modules);
  ASSERT_NE(maps.find("Qt6Widgets"), std::string::npos) << maps;
  for (const char* library : {"Qt6Network", "yirl-network"})
#else
  const std::string maps = yirl::readFileBytes("/proc/" + std::to_string(yirl.processId()) + "/maps").value_or("");
  ASSERT_FALSE(maps.empty());
  for (const char* library : {"libQt6Network", "yirl-network", "libgssapi", "libproxy"})
#endif
    EXPECT_EQ(maps.find(library), std::string::npos) << library;
}
