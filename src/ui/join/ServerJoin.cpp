#include "ui/join/ServerJoin.h"

#include <QEventLoop>

#include "net/JoinChecks.h"
#include "net/ServerAnswer.h"
#include "ui/join/JoinDialogs.h"
#include "ui/platform/ServerQuery.h"

namespace {

yirl::QueryReply askOnce(PlatformServices& platform, const yirl::ServerAddress& server) {
  std::unique_ptr<ServerQuery> query = platform.makeServerQuery();
  yirl::QueryReply reply;
  QEventLoop loop;
  QObject::connect(query.get(), &ServerQuery::finished, &loop, [&](const yirl::QueryReply& answer) {
    reply = answer;
    loop.quit();
  });
  query->ask(server);
  loop.exec();
  return reply;
}

}  // namespace

ServerJoin::ServerJoin(AppContext& context, QWidget* owner, std::string q2Folder)
    : context_(context), owner_(owner), q2Folder_(std::move(q2Folder)) {}

ServerJoin::Outcome ServerJoin::join(const yirl::ServerAddress& server, const Launch& launch) {
  PlatformServices& platform = context_.platform;
  const yirl::QueryReply reply = askOnce(platform, server);
  const std::optional<yirl::ServerStatus> status =
      reply.outcome == yirl::QueryReply::Outcome::Answered ? yirl::parseStatusReply(reply.bytes) : std::nullopt;
  if (!status) {
    platform.showMessage(owner_, QString::fromStdString(yirl::describeServerAnswer(server, reply)),
                         MessageIcon::Information);
    return Outcome::Failed;
  }
  const yirl::KnownMaps maps = yirl::knownMaps(q2Folder_);
  yirl::JoinChecks checks = yirl::checkJoin(server, *status, maps);
  if (checks.full()) {
    WaitForSlotDlg wait(platform, checks, maps, owner_);
    if (platform.runDialog(wait) != QDialog::Accepted) return Outcome::Cancelled;
    checks = wait.checks();
  }
  if (checks.mapMissing() && !platform.askYesNo(owner_, QString::fromStdString(yirl::missingMapQuestion(checks)),
                                                QString(), MessageIcon::Warning))
    return Outcome::Cancelled;
  std::optional<std::string> password;
  if (checks.needsPassword()) {
    JoinPasswordDlg ask(platform, QString::fromStdString(server.text()), owner_);
    if (platform.runDialog(ask) != QDialog::Accepted) return Outcome::Cancelled;
    password = ask.password().toStdString();
  }
  return launch(password) ? Outcome::Joined : Outcome::Failed;
}
