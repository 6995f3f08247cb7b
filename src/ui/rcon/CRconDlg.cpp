/*
 * Sends typed commands to one server's remote console and shows the answers as a running text.
 * OnSend() checks the input, keeps the password and gives a datagram to the RconChannel, whose
 * signals later append the reply, a timeout or an error to the same output. Passwords live in the
 * context's secret store under a name made from the server's address. openRemoteConsole() keeps to
 * one window per server under the same parent.
 */
#include "ui/rcon/CRconDlg.h"

#include <QFontDatabase>

#include "launch/PasswordFile.h"
#include "net/Rcon.h"
#include "ui/FollowedText.h"
#include "ui/platform/OneLineEdits.h"
#include "ui/rcon/RconChannel.h"
#include "ui_CRconDlg.h"

namespace {

QString toQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CRconDlg::CRconDlg(AppContext& context, const yirl::ServerAddress& server,
                   const std::optional<std::string>& knownPassword, QWidget* parent)
    : QDialog(parent),
      context_(context),
      server_(server),
      ui_(std::make_unique<Ui::CRconDlg>()),
      channel_(new RconChannel(server, this)),
      timeout_(RconChannel::kDefaultTimeout) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  const QString address = toQt(server.text());
  setWindowTitle(QStringLiteral("YIRL Remote Console: %1").arg(address));
  ui_->serverLabel->setText(QStringLiteral("Server: %1").arg(address));
  ui_->outputView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const std::string name = yirl::rconSecretName(server.text());
  // A password kept for this server goes before the one the caller knows; with neither the field
  // starts empty.
  ui_->passwordEdit->setText(toQt(context.secrets->find(name).value_or(knownPassword.value_or(""))));
  ui_->rememberCheck->setChecked(context.secrets->remembered(name));
  keepTextEditsOneLine(*this);
  ui_->sendButton->setDefault(true);  // Enter in the command line sends it
  connect(ui_->sendButton, &QPushButton::clicked, this, &CRconDlg::OnSend);
  connect(ui_->closeButton, &QPushButton::clicked, this, &QDialog::reject);
  // Unticking forgets a remembered password at once, not at the next send.
  connect(ui_->rememberCheck, &QCheckBox::clicked, this, [this] { keepPassword(); });
  connect(channel_, &RconChannel::replied, this, &CRconDlg::append);
  // timeout_ is the dialog's own copy, used only to word this text: 1500 ms reads as "1.5"
  // seconds.
  connect(channel_, &RconChannel::noAnswer, this, [this] {
    append(QStringLiteral("No answer from %1 within %2 seconds.\n")
               .arg(toQt(server_.text()), QString::number(timeout_.count() / 1000.0)));
  });
  connect(channel_, &RconChannel::failed, this, [this](const QString& error) {
    append(QStringLiteral("Could not reach %1: %2\n").arg(toQt(server_.text()), error));
  });
  ui_->commandEdit->setFocus();
  resize(720, 440);
}

CRconDlg::~CRconDlg() = default;

// Sets both the copy for the message and the channel's own limit, so that the text names the time
// really waited.
void CRconDlg::setAnswerTimeout(std::chrono::milliseconds timeout) {
  timeout_ = timeout;
  channel_->setTimeout(timeout);
}

// The password is checked first and the command only if the password passes. The first problem is
// shown, the cursor goes to the field to mend, and nothing is sent or kept.
void CRconDlg::OnSend() {
  const std::string password = ui_->passwordEdit->text().toStdString();
  std::string problem = password.empty() ? "Type the server's RCON password (its rcon_password)."
                                         : yirl::passwordProblem(password);
  QWidget* mend = ui_->passwordEdit;
  const std::string command = ui_->commandEdit->text().trimmed().toStdString();
  if (problem.empty()) {
    problem = yirl::rconCommandProblem(command);
    mend = ui_->commandEdit;
  }
  if (!problem.empty()) {
    context_.platform.showInformation(this, QStringLiteral("Nothing was sent. %1").arg(toQt(problem)));
    mend->setFocus();
    return;
  }
  // Kept before any answer arrives, so a password the server turns down is kept too.
  keepPassword();
  append(QStringLiteral("] %1\n").arg(toQt(command)));
  channel_->send(yirl::rconDatagram(password, command));
  ui_->commandEdit->clear();
}

// Passes on the password together with the tick, so the same call serves both remembering and
// forgetting. A failure is only reported: OnSend() goes on and sends the command.
void CRconDlg::keepPassword() {
  const yirl::WriteResult kept = context_.secrets->keep(yirl::rconSecretName(server_.text()),
                                                        ui_->passwordEdit->text().toStdString(),
                                                        ui_->rememberCheck->isChecked());
  if (!kept)
    context_.platform.showMessage(this,
                                  QStringLiteral("YIRL could not remember the password:\n%1\n\nIt is kept until "
                                                 "YIRL ends.")
                                      .arg(toQt(kept.error)),
                                  MessageIcon::Error);
}

void CRconDlg::append(const QString& text) { appendFollowingTheEnd(*ui_->outputView, text); }

CRconDlg* openRemoteConsole(AppContext& context, QWidget* parent, const yirl::ServerAddress& server,
                            const std::optional<std::string>& knownPassword) {
  CRconDlg* window = nullptr;
  // Looks only at the parent's direct children, so the parent must not be null. If a window for
  // the server is open, it is brought forward as it stands and knownPassword is not used.
  for (CRconDlg* open : parent->findChildren<CRconDlg*>(Qt::FindDirectChildrenOnly))
    if (open->server() == server) window = open;
  if (!window) {
    window = new CRconDlg(context, server, knownPassword, parent);
    // A closed window deletes itself, so the next call makes a new one and callers must not hold
    // the returned pointer past closing.
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
