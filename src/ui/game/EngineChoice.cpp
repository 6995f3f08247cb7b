#include "ui/game/EngineChoice.h"

#include <QComboBox>
#include <QDir>

#include "launch/EngineLaunch.h"
#include "ui/PlainToolTip.h"

namespace {

// The "Other..." entry carries no setting; every other entry carries its own.
constexpr int kIsOther = Qt::UserRole + 1;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

EngineChoice::EngineChoice(QComboBox* combo, AppContext& context, QWidget* owner)
    : combo_(combo), context_(context), owner_(owner), stored_(yirl::engineSetting(context.profile)) {
#ifdef Q_OS_WIN
  // cmd.BAT starts the Quake II folder's quake2.exe: there is no engine to
  // choose, and a choice stored on Linux stays as it is. The extra engine
  // arguments beside the box are the batch file's, and stay.
  combo_->hide();
  return;
#endif
  combo_->addItem(tr("automatic"), QString());
  const std::string q2Folder = context_.profile.GetProfileString("Setup", "Q2PATH", "");
  // The engines are found, never run: an engine that does not know an
  // option such as --version starts the game instead, so none is asked
  // for its version.
  for (const yirl::EngineCommand& engine :
       yirl::findEngines({"", q2Folder, context_.places.searchPath, yirl::isExecutableFile})) {
    const QString path = fromStd(engine.engine);
    addEngine(engine.throughWine() ? tr("%1 (through wine)").arg(path) : path, path);
  }
  combo_->addItem(tr("Other..."));
  combo_->setItemData(combo_->count() - 1, true, kIsOther);

  const QString stored = fromStd(stored_);
  int index = combo_->findData(stored);
  if (index < 0) index = addEngine(stored, stored);  // hand-written, or no longer found
  combo_->setCurrentIndex(index);
  lastChoice_ = index;
  connect(combo_, &QComboBox::activated, this, &EngineChoice::onActivated);
}

std::string EngineChoice::setting() const {
#ifdef Q_OS_WIN
  return stored_;
#else
  return combo_->currentData().toString().toStdString();
#endif
}

int EngineChoice::addEngine(const QString& label, const QString& setting) {
  // Before "Other...", which stays last once it is there.
  const int otherAt = combo_->findData(true, kIsOther);
  const int index = otherAt < 0 ? combo_->count() : otherAt;
  combo_->insertItem(index, label, setting);
  combo_->setItemData(index, plainToolTip(label), Qt::ToolTipRole);  // a long path is cut in the box, never here
  return index;
}

void EngineChoice::onActivated(int index) {
  if (!combo_->itemData(index, kIsOther).toBool()) {
    lastChoice_ = index;
    return;
  }
  combo_->setCurrentIndex(lastChoice_);
  const std::string q2Folder = context_.profile.GetProfileString("Setup", "Q2PATH", "");
  const QString start = fromStd(q2Folder.empty() ? context_.places.home : q2Folder);
  const QString chosen = context_.platform.chooseFile(owner_, tr("Choose the Quake II Engine"), start);
  if (chosen.isEmpty()) return;
  const QString path = QDir::toNativeSeparators(chosen);
  const std::string problem = yirl::engineFileProblem(path.toStdString(), context_.places.searchPath);
  if (!problem.empty()) {
    context_.platform.showInformation(owner_, fromStd(problem));
    return;
  }
  int existing = combo_->findData(path);
  if (existing < 0) existing = addEngine(path, path);
  combo_->setCurrentIndex(existing);
  lastChoice_ = existing;
}
