/*
 * Turns clicks on the row's buttons into calls on the setup store and the shortcut functions, and
 * shows their failure messages through the context's platform object. Saving and importing ask
 * before they replace a setup, and deleting asks first too. After such an operation the list is
 * read from the store again, and only a successful one goes on to touch the setup's shortcut. The
 * widgets speak QString and the core std::string, so names cross between them through toStd and
 * toQt.
 */
#include "ui/setups/SetupsRow.h"

#include <QCoreApplication>
#include <QDir>

#include "setups/SetupLoad.h"
#include "setups/SetupNames.h"
#include "setups/SetupShortcut.h"
#include "ui/AppContext.h"
#include "ui/setups/CSetupNameDlg.h"
#include "ui/setups/UnicodeSetupNames.h"
#include "ui_SetupsRow.h"

namespace {

// This and toStd convert as UTF-8, the encoding that foldSetupNameCase decodes.
QString toQt(const std::string& text) { return QString::fromStdString(text); }
std::string toStd(const QString& text) { return text.toStdString(); }

const QString kSaveTitle = QStringLiteral("Save Setup");
#ifdef Q_OS_WIN
// The Start menu shows a shortcut by its file's name.
const QString kShortcutMade = QStringLiteral(
    "The setup \"%1\" has a shortcut in your Start menu now. It starts the setup without opening YIRL.\n\n%2");
#else
// %1 takes the setup's name and %2 the path of the shortcut file.
const QString kShortcutMade = QStringLiteral(
    "The shortcut \"YIRL: %1\" is among your desktop's games now. It starts the setup without opening YIRL.\n\n%2");
#endif

}  // namespace

SetupsRow::SetupsRow(AppContext& context, std::function<QString()> shownMap, QWidget* parent)
    : QWidget(parent),
      context_(context),
      shownMap_(std::move(shownMap)),
      ui_(std::make_unique<Ui::SetupsRow>()),
      store_(setupStoreOf(context.profile)) {
  // Creates the widgets, so it must run before the connects below use them. refresh() comes last,
  // as it fills the list and sets which controls are enabled.
  ui_->setupUi(this);
  connect(ui_->saveSetupButton, &QPushButton::clicked, this, &SetupsRow::OnSaveSetup);
  connect(ui_->loadSetupButton, &QPushButton::clicked, this, &SetupsRow::OnLoadSetup);
  connect(ui_->deleteSetupButton, &QPushButton::clicked, this, &SetupsRow::OnDeleteSetup);
  connect(ui_->importSetupButton, &QPushButton::clicked, this, &SetupsRow::OnImportSetup);
  connect(ui_->exportSetupButton, &QPushButton::clicked, this, &SetupsRow::OnExportSetup);
  connect(ui_->createShortcutButton, &QPushButton::clicked, this, &SetupsRow::OnCreateShortcut);
  refresh();
}

// Defaulted here and not in the header, where Ui::SetupsRow is only declared: the unique_ptr needs
// the complete type to delete it.
SetupsRow::~SetupsRow() = default;

QList<QWidget*> SetupsRow::tabOrder() const {
  return {ui_->setupList,         ui_->loadSetupButton,   ui_->saveSetupButton,     ui_->deleteSetupButton,
          ui_->importSetupButton, ui_->exportSetupButton, ui_->createShortcutButton};
}

void SetupsRow::refresh(const QString& select) {
  // Read before setItems replaces the entries and, with them, the current choice.
  const QString keep = select.isEmpty() ? chosen() : select;
  QStringList names;
  for (const std::string& name : store_.names()) names << toQt(name);
  ui_->setupList->setItems(names);
  // Qt::MatchFixedString ignores letter case, so "duel" finds the entry "Duel". A name that is not
  // in the list leaves the index as setItems left it.
  const int at = ui_->setupList->findText(keep, Qt::MatchFixedString);
  if (at >= 0) ui_->setupList->setCurrentIndex(at);
  updateButtons();
}

// An empty result means that nothing is chosen; loading, deleting, exporting and making a shortcut
// all stop on it.
QString SetupsRow::chosen() const {
  return ui_->setupList->currentIndex() < 0 ? QString() : ui_->setupList->currentText();
}

void SetupsRow::updateButtons() {
  const bool any = ui_->setupList->count() > 0;
  // The casts give the braced list one element type, without which the loop would not compile.
  // Save and Import are left out on purpose: they work on an empty list and can put the first
  // setup into it.
  for (QWidget* needsOne :
       {static_cast<QWidget*>(ui_->setupList), static_cast<QWidget*>(ui_->loadSetupButton),
        static_cast<QWidget*>(ui_->deleteSetupButton), static_cast<QWidget*>(ui_->exportSetupButton),
        static_cast<QWidget*>(ui_->createShortcutButton)})
    needsOne->setEnabled(any);
}

// The question shows the letters the store has, not those typed: typing "duel" asks about "Duel".
bool SetupsRow::mayReplace(const QString& name) {
  const std::optional<std::string> existing = store_.find(toStd(name));
  if (!existing) return true;
  return context_.platform.askYesNo(
      this, QStringLiteral("A setup named \"%1\" exists already.\nDo you want to replace it?").arg(toQt(*existing)),
      kSaveTitle, MessageIcon::Question);
}

void SetupsRow::OnSaveSetup() {
  CSetupNameDlg dialog(context_.platform, chosen(), this);
  if (context_.platform.runDialog(dialog) != QDialog::Accepted || !mayReplace(dialog.name())) return;
  yirl::SetupSnapshot snapshot = yirl::takeSetupSnapshot(context_.profile);
  yirl::setSnapshotMap(snapshot, toStd(shownMap_()));
  // Must be read before the save, which may store the setup under other letters. Its shortcut can
  // only be looked up by the old ones.
  const QString replaced = storedName(dialog.name());
  const yirl::SetupResult saved = store_.save(toStd(dialog.name()), snapshot);
  if (!saved) context_.platform.showPlain(this, toQt(saved.message));
  refresh(dialog.name());
  if (saved) renewShortcut(replaced, dialog.name());
}

void SetupsRow::OnLoadSetup() { loadSetup(chosen()); }

void SetupsRow::loadSetup(const QString& wanted) {
  if (wanted.isEmpty()) return;
  // Selects the setup in the list and picks up changes in the folder, so that a name from outside
  // the list is shown as chosen too.
  refresh(wanted);
  // The stored letters: the file and the messages name the setup as saved.
  const QString name = storedName(wanted);
  const yirl::SetupLoadResult loaded = yirl::loadSetupFile(context_.profile, store_.pathOf(toStd(name)), toStd(name));
  // Tested apart from the loaded flag, so a message that comes with a successful load is shown as
  // well.
  if (!loaded.message.empty()) context_.platform.showPlain(this, toQt(loaded.message));
  if (!loaded.loaded) {
    refresh();  // the file may have gone
    return;
  }
  emit setupLoaded(toQt(loaded.mapEntry));
}

void SetupsRow::OnDeleteSetup() {
  const QString name = chosen();
  if (name.isEmpty() || !context_.platform.askYesNo(this, QStringLiteral("Delete the setup \"%1\"?").arg(name),
                                                    QStringLiteral("Delete Setup"), MessageIcon::Question))
    return;
  const yirl::SetupResult removed = store_.remove(toStd(name));
  if (!removed) context_.platform.showPlain(this, toQt(removed.message));
  refresh();
  // The shortcut goes only once the setup is gone; a failed removal leaves both in place.
  if (removed) removeShortcut(name);
}

void SetupsRow::OnImportSetup() {
  const QString file = context_.platform.chooseFile(this, QStringLiteral("Import a Setup"), QDir::homePath());
  if (file.isEmpty()) return;
  // The setup is named after the file, which is why a refused name is answered with the advice to
  // rename the file.
  const QString name = toQt(yirl::setupNameOfFile(toStd(file)));
  if (const auto refusal = yirl::setupNameRefusal(toStd(name))) {
    context_.platform.showInformation(
        this, QStringLiteral("The file \"%1\" cannot be imported under its name.\n\n%2\n\nRename the file first.")
                  .arg(file, toQt(*refusal)));
    return;
  }
  if (!mayReplace(name)) return;
  // As in saving, the old letters are needed after importFile may have changed them.
  const QString replaced = storedName(name);
  const yirl::SetupResult imported = store_.importFile(toStd(file), toStd(name));
  if (!imported) context_.platform.showPlain(this, toQt(imported.message));
  // After a failure the empty string makes refresh keep the setup that was chosen before.
  refresh(imported ? name : QString());
  if (imported) renewShortcut(replaced, name);
}

void SetupsRow::OnExportSetup() {
  const QString name = chosen();
  if (name.isEmpty()) return;
  const QString target = context_.platform.chooseSaveFile(this, QStringLiteral("Export the Setup \"%1\"").arg(name),
                                                          QDir(QDir::homePath()).filePath(name + ".ini"));
  if (target.isEmpty()) return;
  const yirl::SetupResult exported = store_.exportTo(toStd(name), toStd(target));
  if (!exported) context_.platform.showPlain(this, toQt(exported.message));
}

std::string SetupsRow::shortcutFolder() const { return yirl::shortcutFolder(context_.places); }

// The context's program path wins when it is set; otherwise the shortcut starts the running
// executable.
QString SetupsRow::shortcutProgram() const {
  return context_.yirlProgram.isEmpty() ? QCoreApplication::applicationFilePath() : context_.yirlProgram;
}

void SetupsRow::OnCreateShortcut() {
  const QString name = chosen();
  if (name.isEmpty()) return;
  const yirl::SetupResult written =
      yirl::writeShortcut(shortcutFolder(), toStd(name), toStd(shortcutProgram()), YIRL_APP_ID);
  if (!written) {
    context_.platform.showPlain(this, toQt(written.message));
    return;
  }
  // Both values go to one arg() call, which fills the placeholders in a single pass. Chained calls
  // would also replace a "%2" that is part of the setup's name.
  context_.platform.showMessage(
      this,
      kShortcutMade.arg(name, QDir::toNativeSeparators(
                                  QDir(toQt(shortcutFolder())).filePath(toQt(yirl::shortcutFileName(toStd(name)))))),
      MessageIcon::Information);
}

QString SetupsRow::storedName(const QString& name) const { return toQt(store_.find(toStd(name)).value_or(toStd(name))); }

// Does nothing unless the setup already had a shortcut, so saving never creates a first one. The
// new shortcut is written before the old one is removed, and a failed write therefore leaves the
// old one. For "duel" saved as "Duel" both names give the same file, and removing it would delete
// what was just written.
void SetupsRow::renewShortcut(const QString& before, const QString& name) {
  if (!yirl::hasShortcut(shortcutFolder(), toStd(before))) return;
  const yirl::SetupResult written =
      yirl::writeShortcut(shortcutFolder(), toStd(name), toStd(shortcutProgram()), YIRL_APP_ID);
  if (!written) {
    context_.platform.showPlain(this, toQt(written.message));
    return;
  }
  // The shortcut's file name folds only ASCII letters: in other letters the
  // setup's new shortcut is another file, and the old one goes.
  if (yirl::shortcutFileName(toStd(before)) != yirl::shortcutFileName(toStd(name))) removeShortcut(before);
}

void SetupsRow::removeShortcut(const QString& name) {
  const yirl::SetupResult removed = yirl::removeShortcut(shortcutFolder(), toStd(name));
  if (!removed) context_.platform.showPlain(this, toQt(removed.message));
}
