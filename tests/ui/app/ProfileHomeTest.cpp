// Where YIRL itself keeps its settings: %APPDATA%\yirl\yirl.ini on Windows,
// $XDG_CONFIG_HOME/yirl/yirl.ini elsewhere. The program is started as a
// player starts it, with that folder a temporary one: one start writes the
// settings there, the next reads them back.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>

#include "files/FileIo.h"
#include "settings/Profile.h"
#include "setups/SetupSnapshot.h"
#include "setups/SetupStore.h"
#include "support/Native.h"
#include "support/StartedEngine.h"
#include "support/TempDir.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

class ProfileHome : public ::testing::Test {
 protected:
  ProfileHome() {
    // What the first-start wizard leaves there, and a setup saved beside it.
    dir.write("Quake2/yir/yirl/readme.txt", "");
    profile.WriteProfileString("Setup", "ClientName", "Ranger");
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("Quake2"));
    engineTheLaunchStarts(dir, profile);
    yirl::Profile night(dir.file("night.ini"));
    night.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM3");
    EXPECT_TRUE(yirl::SetupStore(yirl::setupsFolderFor(profile.path())).save("Night", yirl::takeSetupSnapshot(night)));
  }
  ~ProfileHome() override {
    for (QProcess* process : {&first, &second}) {
      process->kill();
      process->waitForFinished();
    }
  }

  // YIRL as the player's desktop starts it, with `arguments`; the settings'
  // home is the temporary folder's, and the home folder another.
  void start(QProcess& process, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kProfileHomeVariable, qs(dir.file("settings home")));
    environment.insert("HOME", qs(dir.file("home")));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(YIRL_PROGRAM), arguments, QIODevice::ReadOnly | QIODevice::Text);
    EXPECT_TRUE(process.waitForStarted());
  }
  std::string settings() const { return yirl::readFileBytes(profile.path()).value_or(""); }

  TempDir dir;
  yirl::Profile profile{dir.file("settings home/yirl/yirl.ini")};
  QProcess first;
  QProcess second;
};

}  // namespace

TEST_F(ProfileHome, OneStartWritesTheSettingsThereAndTheNextReadsThemBack) {
  ASSERT_EQ(settings().find("Q2DM3"), std::string::npos);
  // The desktop shortcut of a saved setup: it opens the main dialog with
  // the setup loaded into the settings.
  start(first, {"--setup", "Night"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return settings().find("Q2MAP=(D_M) Q2DM3") != std::string::npos; }, 15000))
      << settings();
  EXPECT_EQ(first.state(), QProcess::Running) << "the main dialog is open";
  EXPECT_FALSE(std::filesystem::exists(dir.file("home"))) << "nothing of YIRL's in the home folder";

  // The next start, beside it, plans its launch from what the first one kept.
  start(second, {"--print-command"});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitCode(), 0);
  const QString command = QString::fromLocal8Bit(second.readAllStandardOutput());
  EXPECT_TRUE(command.contains("+map Q2DM3")) << command.toStdString();
}
