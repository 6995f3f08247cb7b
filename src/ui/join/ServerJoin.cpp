/*
 * Takes one join from a fresh query to the launch callback. The query and the map search run
 * together, and their results become a set of checks that decide which questions follow: full
 * server, missing map, password, in that order. Declining one ends the join as Cancelled, and
 * launch is called only after those that apply have been passed.
 */
#include "ui/join/ServerJoin.h"

#include <QEventLoop>

#include "net/JoinChecks.h"
#include "net/ServerAnswer.h"
#include "ui/join/JoinDialogs.h"
#include "ui/platform/BackgroundScan.h"
#include "ui/platform/ServerQuery.h"

namespace {

struct Looked {
  yirl::QueryReply reply;
  yirl::KnownMaps maps;
};

// Asks the server again and, meanwhile, looks for the maps the player has
// on another thread (every pak's directory is read); the window keeps
// answering while both run.
Looked askAndLookForMaps(AppContext& context, const yirl::ServerAddress& server, const std::string& q2Folder) {
  Looked looked;
  // Whichever job ends second quits the loop. If the maps arrive first, mapsKnown is set while
  // answered is still false, so the loop runs on until the reply finds mapsKnown true.
  bool answered = false;
  bool mapsKnown = false;
  QEventLoop loop;
  QObject waiting;
  scanInBackground<yirl::KnownMaps>(
      &waiting, [scan = context.scans.knownMaps, q2Folder] { return scan(q2Folder); },
      [&](yirl::KnownMaps maps) {
        looked.maps = std::move(maps);
        mapsKnown = true;
        if (answered) loop.quit();
      });
  std::unique_ptr<ServerQuery> query = context.platform.makeServerQuery();
  QObject::connect(query.get(), &ServerQuery::finished, &loop, [&](const yirl::QueryReply& answer) {
    looked.reply = answer;
    answered = true;
    if (mapsKnown) loop.quit();
  });
  query->ask(server);
  loop.exec();
  return looked;
}

}  // namespace

ServerJoin::ServerJoin(AppContext& context, QWidget* owner, std::string q2Folder)
    : context_(context), owner_(owner), q2Folder_(std::move(q2Folder)) {}

ServerJoin::Outcome ServerJoin::join(const yirl::ServerAddress& server, const Launch& launch) {
  PlatformServices& platform = context_.platform;
  const Looked looked = askAndLookForMaps(context_, server, q2Folder_);
  const yirl::QueryReply& reply = looked.reply;
  const std::optional<yirl::ServerStatus> status =
      reply.outcome == yirl::QueryReply::Outcome::Answered ? yirl::parseStatusReply(reply.bytes) : std::nullopt;
  if (!status) {
    platform.showMessage(owner_, QString::fromStdString(yirl::describeServerAnswer(server, reply)),
                         MessageIcon::Information);
    return Outcome::Failed;
  }
  const yirl::KnownMaps& maps = looked.maps;
  yirl::JoinChecks checks = yirl::checkJoin(server, *status, maps);
  if (checks.full()) {
    WaitForSlotDlg wait(platform, checks, maps, owner_);
    if (platform.runDialog(wait) != QDialog::Accepted) return Outcome::Cancelled;
    // The wait may have taken long: the map and password questions below go by the newest answer,
    // not by the one that showed the server full.
    checks = wait.checks();
  }
  if (checks.mapMissing() && !platform.askYesNo(owner_, QString::fromStdString(yirl::missingMapQuestion(checks)),
                                                QString(), MessageIcon::Warning))
    return Outcome::Cancelled;
  // Stays unset when the server needs no password, so launch can tell that case from a password
  // that was entered.
  std::optional<std::string> password;
  if (checks.needsPassword()) {
    JoinPasswordDlg ask(platform, QString::fromStdString(server.text()), owner_);
    if (platform.runDialog(ask) != QDialog::Accepted) return Outcome::Cancelled;
    password = ask.password().toStdString();
  }
  launch(password);
  return Outcome::Joined;
}
