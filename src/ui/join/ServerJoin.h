// Joining a chosen server safely: it is asked again first; a full one offers
// to wait for a free slot, one that needs a password asks for it, and a map
// the player lacks is told before joining. Only then is the game started,
// on that server and no other.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "net/ServerAddress.h"
#include "ui/AppContext.h"

class ServerJoin {
 public:
  // Joined: the launch ran (and told its own failures); Failed: the server
  // did not answer, which was told.
  enum class Outcome { Joined, Cancelled, Failed };
  // Starts the game on the server; the password when it needs one.
  using Launch = std::function<void(const std::optional<std::string>& password)>;

  ServerJoin(AppContext& context, QWidget* owner, std::string q2Folder);

  Outcome join(const yirl::ServerAddress& server, const Launch& launch);

 private:
  AppContext& context_;
  QWidget* owner_;
  std::string q2Folder_;
};
