# Most of a build went to reading Qt's and GoogleTest's headers again for
# every file. A target whose files mostly include the same headers
# reads them once, as a precompiled header (YIRL_PRECOMPILE_HEADERS=OFF
# builds without, e.g. to check that each file includes what it uses).
option(YIRL_PRECOMPILE_HEADERS "Precompile the headers that most files of a target include" ON)

set(YIRL_STD_HEADERS <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <vector>)
set(YIRL_QT_HEADERS
  <QAbstractItemView> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QCompleter> <QDialog>
  <QDialogButtonBox> <QDir> <QFile> <QFileInfo> <QGroupBox> <QHeaderView> <QLabel> <QLineEdit>
  <QListWidget> <QMenu> <QObject> <QPainter> <QPlainTextEdit> <QPointer> <QProcess> <QPushButton>
  <QRadioButton> <QSpinBox> <QString> <QStringList> <QStyle> <QTableView> <QTimer> <QWidget>)

function(yirl_precompile_headers target)
  if(YIRL_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
