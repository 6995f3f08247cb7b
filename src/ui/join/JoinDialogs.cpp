/*
 * Asks the questions that can hold up a join: a password prompt and a wait for a free slot. The
 * prompt accepts only a text that passes the password check. The wait is driven by a timer: each
 * tick sends a query, and the reply either updates the state line or, when the server is no longer
 * full, replaces the stored checks and accepts the dialog. Callers read password() or checks()
 * once the dialog was accepted.
 */
#include "ui/join/JoinDialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "launch/PasswordFile.h"
#include "ui/CaptionOnlyButtons.h"

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);  // a server's text, never markup
  label->setWordWrap(true);
  label->setText(text);
  return label;
}

}  // namespace

JoinPasswordDlg::JoinPasswordDlg(PlatformServices& platform, const QString& server, QWidget* parent)
    : QDialog(parent), platform_(platform) {
  setWindowTitle(QStringLiteral("Server Password"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(plainLabel(QStringLiteral("The server %1 needs a password.").arg(server), this));
  auto* caption = new QLabel(QStringLiteral("&Password:"), this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("passwordEdit"));
  edit_->setEchoMode(QLineEdit::Password);
  // A pasted line break is kept for OK to refuse: cut off there, it would be
  // another password, unseen behind the mask.
  caption->setBuddy(edit_);
  layout->addWidget(caption);
  layout->addWidget(edit_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  showCaptionsOnly(*buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // as large as its wrapped text needs
  connect(buttons, &QDialogButtonBox::accepted, this, &JoinPasswordDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  edit_->setFocus();
}

QString JoinPasswordDlg::password() const { return edit_->text(); }

// OK ends up here. passwordProblem gives a text to show, or an empty one when the password can be
// used; on a problem the dialog stays open with the typed text kept for correction.
void JoinPasswordDlg::accept() {
  if (const std::string problem = yirl::passwordProblem(edit_->text().toStdString()); !problem.empty()) {
    platform_.showInformation(this, QString::fromStdString(problem));
    edit_->setFocus();
    return;
  }
  QDialog::accept();
}

// Starts from the checks that found the server full and keeps the map list, so later replies are
// checked without another search. One query object serves all asks, and nothing is sent until
// OnWait starts the timer.
WaitForSlotDlg::WaitForSlotDlg(PlatformServices& platform, const yirl::JoinChecks& full, yirl::KnownMaps maps,
                               QWidget* parent)
    : QDialog(parent), checks_(full), maps_(std::move(maps)), query_(platform.makeServerQuery()) {
  setWindowTitle(QStringLiteral("Wait for a Free Slot"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(plainLabel(QString::fromStdString(yirl::fullServerText(full)) +
                                   QStringLiteral("\n\nYIRL can ask it every 5 seconds and join as soon as a "
                                                  "player leaves."),
                               this));
  state_ = plainLabel(QString(), this);
  state_->setObjectName(QStringLiteral("waitState"));
  layout->addWidget(state_);
  auto* buttons = new QDialogButtonBox(this);
  // The action role keeps the button box from accepting or rejecting on this press; the click only
  // starts the wait.
  wait_ = buttons->addButton(QStringLiteral("&Wait for a Free Slot"), QDialogButtonBox::ActionRole);
  wait_->setObjectName(QStringLiteral("waitButton"));
  wait_->setDefault(true);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  showCaptionsOnly(*buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(wait_, &QPushButton::clicked, this, &WaitForSlotDlg::OnWait);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(&timer_, &QTimer::timeout, this, &WaitForSlotDlg::ask);
  connect(query_.get(), &ServerQuery::finished, this, &WaitForSlotDlg::answered);
}

WaitForSlotDlg::~WaitForSlotDlg() = default;

void WaitForSlotDlg::OnWait() {
  // Stays disabled during the wait: starting a running timer again would put off its next ask.
  wait_->setEnabled(false);
  state_->setText(QStringLiteral("Waiting: YIRL asks %1 every 5 seconds.")
                      .arg(QString::fromStdString(checks_.server.address.text())));
  // The first query goes out after one full interval, not at once.
  timer_.start(kAskInterval);
}

void WaitForSlotDlg::ask() { query_->ask(checks_.server.address); }

void WaitForSlotDlg::answered(const yirl::QueryReply& reply) {
  const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
  // No reply and a reply that cannot be parsed both leave this empty; the timer runs on, so the
  // next tick tries again.
  const std::optional<yirl::ServerStatus> status =
      reply.outcome == yirl::QueryReply::Outcome::Answered ? yirl::parseStatusReply(reply.bytes) : std::nullopt;
  if (!status) {
    state_->setText(QStringLiteral("No answer at %1; YIRL asks again in 5 seconds.").arg(time));
    return;
  }
  const yirl::JoinChecks now = yirl::checkJoin(checks_.server.address, *status, maps_);
  if (!now.full()) {
    // Stored before accepting, since the caller reads checks() next. They are made from the new
    // status, not from the one that opened the dialog.
    checks_ = now;
    timer_.stop();
    QDialog::accept();
    return;
  }
  state_->setText(QStringLiteral("Still full at %1 (%2 of %3); YIRL asks again in 5 seconds.")
                      .arg(time)
                      .arg(now.server.players)
                      .arg(now.server.maxPlayers));
}
