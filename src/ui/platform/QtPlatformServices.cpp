/*
 * Runs the dialogs' questions on real Qt windows, and makes the game process and server query
 * objects that callers then own. Each message box is built by a free function and run by the
 * matching method, so a box can be examined without being shown. The question, save and choice
 * builders all start from makeMessageBox, which settles the icon, title and text format in one
 * place. No state is kept between calls: a box or chooser lives only as long as the call that
 * shows it.
 */
#include "ui/platform/QtPlatformServices.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QUrl>

#include "ui/CaptionOnlyButtons.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/ServerQuery.h"

namespace {

// There is no default label, so a compiler can warn when a new MessageIcon is not handled; None
// leaves the switch for the shared return.
QMessageBox::Icon toQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

// The program's name as players know it, not the executable's: the
// installed command is "yirl" in lower case, as Linux programs are named.
QString applicationTitle() { return QStringLiteral("YIRL"); }

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, const QString& text, MessageIcon icon, const QString& title,
                                            QMessageBox::StandardButtons buttons) {
  // The constructor gets an empty text because QMessageBox guesses the format by default: the real
  // text is set only once plain text is in force.
  auto box = std::make_unique<QMessageBox>(toQt(icon), title.isEmpty() ? applicationTitle() : title, QString(), buttons,
                                           owner);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  showCaptionsOnly(*box);
  return box;
}

void QtPlatformServices::showMessage(QWidget* owner, const QString& text, MessageIcon icon, const QString& title) {
  makeMessageBox(owner, text, icon, title, QMessageBox::Ok)->exec();
}

std::unique_ptr<QMessageBox> makeQuestionBox(QWidget* owner, const QString& text, MessageIcon icon,
                                             const QString& title, bool yesByDefault) {
  auto box = makeMessageBox(owner, text, icon, title, QMessageBox::Yes | QMessageBox::No);
  box->setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
  return box;
}

bool QtPlatformServices::askYesNo(QWidget* owner, const QString& text, const QString& title, MessageIcon icon,
                                  bool yesByDefault) {
  // Escape and the close box press No, the box's only button with a rejecting role, so they return
  // false whichever button is the default.
  return makeQuestionBox(owner, text, icon, title, yesByDefault)->exec() == QMessageBox::Yes;
}

std::unique_ptr<QMessageBox> makeSaveChangesBox(QWidget* owner, const QString& text) {
  auto box = makeMessageBox(owner, text, MessageIcon::Warning, QString(),
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Save);
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

UnsavedChoice QtPlatformServices::askSaveChanges(QWidget* owner, const QString& text) {
  switch (makeSaveChangesBox(owner, text)->exec()) {
    case QMessageBox::Save:
      return UnsavedChoice::Save;
    case QMessageBox::Discard:
      return UnsavedChoice::Discard;
    // Cancel arrives here with any other result, so only a pressed Discard button is reported as
    // Discard.
    default:
      return UnsavedChoice::Cancel;
  }
}

std::unique_ptr<QMessageBox> makeChoiceBox(QWidget* owner, const QString& text, const QStringList& choices) {
  auto box = makeMessageBox(owner, text, MessageIcon::Question, QString(), QMessageBox::NoButton);
  for (int i = 0; i < choices.size(); ++i) {
    QPushButton* button = box->addButton(choices[i], QMessageBox::ActionRole);
    // For buttons added by caption, exec() returns an opaque value, so each button carries its own
    // index for askChoice to read back.
    button->setProperty("choice", i);
    if (i == 0) box->setDefaultButton(button);
    // Each pass replaces the escape button, so the last one stays: with three choices, index 2. A
    // single choice is both default and escape.
    box->setEscapeButton(button);
  }
  return box;
}

int QtPlatformServices::askChoice(QWidget* owner, const QString& text, const QStringList& choices) {
  const auto box = makeChoiceBox(owner, text, choices);
  box->exec();
  return box->clickedButton() ? box->clickedButton()->property("choice").toInt()
                              : static_cast<int>(choices.size()) - 1;
}

void QtPlatformServices::beep() { QApplication::beep(); }

QString QtPlatformServices::chooseFolder(QWidget* owner, const QString& title, const QString& startFolder,
                                         const QStringList& offered) {
  QFileDialog chooser(owner, title, startFolder);
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  if (!offered.isEmpty()) {
    // The found folders join the places at the chooser's side; only Qt's
    // own chooser has room for them.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // setSidebarUrls replaces the whole list, so the existing places are fetched first and the
    // offered folders are added after them.
    QList<QUrl> places = chooser.sidebarUrls();
    for (const QString& folder : offered) places << QUrl::fromLocalFile(folder);
    chooser.setSidebarUrls(places);
  }
  if (chooser.exec() != QDialog::Accepted) return QString();
  // value(0) yields an empty string, not an out-of-range access, should the list be empty.
  return chooser.selectedFiles().value(0);
}

QString QtPlatformServices::chooseFile(QWidget* owner, const QString& title, const QString& startFolder) {
  return QFileDialog::getOpenFileName(owner, title, startFolder);
}

QString QtPlatformServices::chooseSaveFile(QWidget* owner, const QString& title, const QString& suggested) {
  return QFileDialog::getSaveFileName(owner, title, suggested);
}

int QtPlatformServices::runDialog(QDialog& dialog) { return dialog.exec(); }

std::unique_ptr<EngineProcess> QtPlatformServices::startGame(const GameStart& start, QString* error) {
  auto engine = std::make_unique<EngineProcess>();
  // On failure the engine object is destroyed here, and the reason is whatever start() left in
  // `error`.
  if (!engine->start(start, error)) return nullptr;
  return engine;
}

// Made without a QObject parent, so the returned pointer is its only owner; nothing is sent until
// ask() is called.
std::unique_ptr<ServerQuery> QtPlatformServices::makeServerQuery() { return std::make_unique<ServerQuery>(); }
