/*
 * Builds a modal editor for two comma-separated address lines, with a read-only table of how the
 * sources fared. The constructor lays out the widgets, copies the given states into table rows and
 * then fills both fields from the profile. Editing and restoring defaults touch just the fields;
 * the profile is written in accept(), which closes the dialog once the store has succeeded and
 * otherwise explains the problem and leaves it open.
 */
#include "ui/browser/CSourcesDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "net/BrowserSettings.h"
#include "ui/CaptionOnlyButtons.h"
#include "ui/platform/OneLineEdits.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// Joins the entries for a message, each in its own quotes, so that stray spaces or odd characters
// in an entry stay visible: the entries ab and cd become "ab", "cd".
QString quotedList(const std::vector<std::string>& entries) {
  QStringList quoted;
  for (const std::string& entry : entries) quoted << QStringLiteral("\"%1\"").arg(fromStd(entry));
  return quoted.join(QStringLiteral(", "));
}

}  // namespace

// The states are a snapshot taken by the caller; the table isn't updated if a refresh moves on
// while the dialog is open.
CSourcesDlg::CSourcesDlg(AppContext& context, const std::vector<ServerBrowserEngine::SourceState>& states,
                         QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(QStringLiteral("Sources"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  mastersEdit_ = new QLineEdit(this);
  mastersEdit_->setObjectName(QStringLiteral("mastersEdit"));
  mastersEdit_->setToolTip(QStringLiteral("Masters as host:port and HTTP lists as http:// addresses, comma-separated"));
  lanEdit_ = new QLineEdit(this);
  lanEdit_->setObjectName(QStringLiteral("lanEdit"));
  lanEdit_->setToolTip(QStringLiteral("LAN broadcast or server addresses, comma-separated"));
  form->addRow(QStringLiteral("&Masters and lists:"), mastersEdit_);
  form->addRow(QStringLiteral("&LAN addresses:"), lanEdit_);
  // addRow() with a text creates the QLabel itself, which makes the static_cast valid. The
  // accessible name is the caption without its mnemonic sign and closing colon: "&LAN addresses:"
  // becomes "LAN addresses". This needs every caption here to end in one character to drop.
  for (QLineEdit* edit : {mastersEdit_, lanEdit_}) {
    auto* label = static_cast<QLabel*>(form->labelForField(edit));
    edit->setAccessibleName(label->text().remove('&').chopped(1));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(60, 'x')));
  }
  layout->addLayout(form);

  auto* statesLabel = new QLabel(QStringLiteral("Last &refresh:"), this);
  statesTable_ = new QTableWidget(static_cast<int>(states.size()), 2, this);
  statesTable_->setObjectName(QStringLiteral("sourceStates"));
  statesTable_->setAccessibleName(QStringLiteral("Last refresh"));
  statesTable_->setHorizontalHeaderLabels({QStringLiteral("Source"), QStringLiteral("State")});
  statesTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  statesTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // With this off, Tab moves on to the buttons instead of walking through the cells.
  statesTable_->setTabKeyNavigation(false);
  statesTable_->verticalHeader()->hide();
  statesTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  statesTable_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  for (int row = 0; row < statesTable_->rowCount(); ++row) {
    const ServerBrowserEngine::SourceState& state = states[static_cast<std::size_t>(row)];
    statesTable_->setItem(row, 0, new QTableWidgetItem(state.name));
    statesTable_->setItem(row, 1, new QTableWidgetItem(state.state));
  }
  // The buddy makes the mnemonic in "Last &refresh:" move the focus to the table; a plain label
  // has no focus of its own to give.
  statesLabel->setBuddy(statesTable_);
  layout->addWidget(statesLabel);
  layout->addWidget(statesTable_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // A button with ResetRole triggers neither accepted nor rejected, so the dialog stays open and
  // the click needs its own connection.
  QPushButton* restore = buttons->addButton(QStringLiteral("Restore &Defaults"), QDialogButtonBox::ResetRole);
  restore->setObjectName(QStringLiteral("restoreDefaultsButton"));
  // Push buttons in a QDialog are auto-default; without this, Enter on the focused button would
  // restore the defaults instead of going to the default button.
  restore->setAutoDefault(false);
  connect(restore, &QPushButton::clicked, this, &CSourcesDlg::OnRestoreDefaults);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSourcesDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSourcesDlg::reject);
  showCaptionsOnly(*buttons);
  layout->addWidget(buttons);

  const yirl::BrowserSources stored = yirl::loadBrowserSources(context_.profile);
  mastersEdit_->setText(fromStd(stored.masters));
  lanEdit_->setText(fromStd(stored.lan));
  keepTextEditsOneLine(*this);
}

// Replaces the text of both fields and stores nothing, so Cancel still keeps the sources that were
// stored before.
void CSourcesDlg::OnRestoreDefaults() {
  const yirl::BrowserSources defaults = yirl::defaultBrowserSources();
  mastersEdit_->setText(fromStd(defaults.masters));
  lanEdit_->setText(fromStd(defaults.lan));
}

// Each early return skips QDialog::accept(), which keeps the dialog open with the typed text
// intact. The refusals are told one field at a time, masters first, with the focus put where the
// correction is needed.
void CSourcesDlg::accept() {
  const yirl::StoredSources result = yirl::storeBrowserSources(
      context_.profile, {mastersEdit_->text().toStdString(), lanEdit_->text().toStdString()});
  if (!result.refusedMasters.empty()) {
    context_.platform.showPlain(
        this, QStringLiteral("%1 in \"Masters and lists\" names no master or list.").arg(quotedList(result.refusedMasters)));
    mastersEdit_->setFocus();
    return;
  }
  if (!result.refusedLan.empty()) {
    context_.platform.showPlain(
        this, QStringLiteral("%1 in \"LAN addresses\" is no IPv4 address.").arg(quotedList(result.refusedLan)));
    lanEdit_->setFocus();
    return;
  }
  // Reached when neither line was refused, so here the entries were fine and the storing itself
  // failed; no field gets the focus.
  if (!result.stored) {
    context_.platform.showPlain(this, QStringLiteral("YIRL could not store the sources in its settings."));
    return;
  }
  QDialog::accept();
}
