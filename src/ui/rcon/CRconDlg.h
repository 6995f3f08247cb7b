// "YIRL Remote Console": commands sent to a server's remote console with
// its rcon password, and what the server answers. The password is kept for
// this run, and in YIRL's own private file when "Remember" is ticked; it is
// never shown, logged or stored in the profile.
#pragma once

#include <QDialog>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "net/ServerAddress.h"
#include "ui/AppContext.h"

class RconChannel;

namespace Ui {
class CRconDlg;
}

class CRconDlg : public QDialog {
  Q_OBJECT

 public:
  // `knownPassword`, for a server YIRL hosts, stands in for a password this
  // run or the file does not know yet.
  CRconDlg(AppContext& context, const yirl::ServerAddress& server,
           const std::optional<std::string>& knownPassword = std::nullopt, QWidget* parent = nullptr);
  ~CRconDlg() override;

  const yirl::ServerAddress& server() const { return server_; }
  void setAnswerTimeout(std::chrono::milliseconds timeout);

  void OnSend();

 private:
  void keepPassword();
  void append(const QString& text);

  AppContext& context_;
  yirl::ServerAddress server_;
  std::unique_ptr<Ui::CRconDlg> ui_;
  RconChannel* channel_;
  std::chrono::milliseconds timeout_;
};

// Opens a remote console window on `server` beside `parent` (a window of
// its own, gone when closed), or brings forward the one already open there.
CRconDlg* openRemoteConsole(AppContext& context, QWidget* parent, const yirl::ServerAddress& server,
                            const std::optional<std::string>& knownPassword = std::nullopt);
