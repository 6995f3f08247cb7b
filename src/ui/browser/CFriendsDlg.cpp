/*
 * Keeps the player's friend names in the profile. Adding and removing both write to the profile
 * first and then rebuild the list from it, so the list shows what is stored rather than what was
 * typed. When a write fails, a message appears and the list and the typed name stay as they were.
 * Whether a row is current decides if a name can be removed, and the caller rereads the friends
 * after the dialog closes.
 */
#include "ui/browser/CFriendsDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "net/Friends.h"
#include "ui/CaptionOnlyButtons.h"
#include "ui/platform/OneLineEdits.h"

CFriendsDlg::CFriendsDlg(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle(QStringLiteral("Friends"));
  auto* layout = new QGridLayout(this);
  auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(QStringLiteral("friendNameEdit"));
  nameEdit_->setAccessibleName(QStringLiteral("Name"));
  nameEdit_->setMaxLength(static_cast<int>(yirl::kMaxFriendNameLength));
  nameLabel->setBuddy(nameEdit_);
  addButton_ = new QPushButton(QStringLiteral("&Add"), this);
  addButton_->setObjectName(QStringLiteral("addFriendButton"));
  auto* listLabel = new QLabel(QStringLiteral("&Friends:"), this);
  friendsList_ = new QListWidget(this);
  friendsList_->setObjectName(QStringLiteral("friendsList"));
  friendsList_->setAccessibleName(QStringLiteral("Friends"));
  listLabel->setBuddy(friendsList_);
  removeButton_ = new QPushButton(QStringLiteral("&Remove"), this);
  removeButton_->setObjectName(QStringLiteral("removeFriendButton"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  showCaptionsOnly(*buttons);
  // Enter adds the typed name; the dialog stays open for the next one.
  addButton_->setDefault(true);
  // An auto-default button that gets the focus would take Enter from Add. The cast holds because
  // QDialogButtonBox makes its standard buttons as QPushButton.
  for (QAbstractButton* button : buttons->buttons()) static_cast<QPushButton*>(button)->setAutoDefault(false);
  removeButton_->setAutoDefault(false);

  layout->addWidget(nameLabel, 0, 0);
  layout->addWidget(nameEdit_, 0, 1);
  layout->addWidget(addButton_, 0, 2);
  layout->addWidget(listLabel, 1, 0, Qt::AlignTop);
  layout->addWidget(friendsList_, 1, 1);
  layout->addWidget(removeButton_, 1, 2, Qt::AlignTop);
  layout->addWidget(buttons, 2, 0, 1, 3);

  connect(addButton_, &QPushButton::clicked, this, &CFriendsDlg::OnAdd);
  connect(removeButton_, &QPushButton::clicked, this, &CFriendsDlg::OnRemove);
  connect(friendsList_, &QListWidget::currentRowChanged, this,
          [this](int row) { removeButton_->setEnabled(row >= 0); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  keepTextEditsOneLine(*this);
  showFriends();
}

// The explicit setEnabled is needed when the current row was -1 before and after, as on the first
// fill: currentRowChanged does not fire then.
void CFriendsDlg::showFriends() {
  friendsList_->clear();
  for (const std::string& name : yirl::loadFriends(context_.profile))
    friendsList_->addItem(QString::fromStdString(name));
  removeButton_->setEnabled(friendsList_->currentRow() >= 0);
}

// friendName only tests whether a usable name remains; addFriend gets the text as typed. After a
// failure the text stays in the box to be corrected.
void CFriendsDlg::OnAdd() {
  const QString typed = nameEdit_->text();
  if (yirl::friendName(typed.toStdString()).empty()) {
    context_.platform.showPlain(this, QStringLiteral("Type the name of a friend: letters, digits or signs."));
    nameEdit_->setFocus();
    return;
  }
  if (!yirl::addFriend(context_.profile, typed.toStdString())) {
    context_.platform.showPlain(this, QStringLiteral("YIRL could not add \"%1\" to the friends (at most %2).")
                                          .arg(typed)
                                          .arg(yirl::kMaxFriends));
    return;
  }
  nameEdit_->clear();
  showFriends();
}

void CFriendsDlg::OnRemove() {
  const QListWidgetItem* item = friendsList_->currentItem();
  if (!item) return;
  // Name and row are copied first, because showFriends clears the list and that deletes the item.
  const QString name = item->text();
  const int row = friendsList_->currentRow();
  if (!yirl::removeFriend(context_.profile, name.toStdString())) {
    context_.platform.showPlain(this, QStringLiteral("YIRL could not remove \"%1\" from the friends.").arg(name));
    return;
  }
  showFriends();
  // The row that moved up becomes current. Removing row 2 of three gives min(2, 1) = 1, and
  // removing the only row gives min(0, -1) = -1, which selects nothing.
  friendsList_->setCurrentRow(std::min(row, friendsList_->count() - 1));
}
