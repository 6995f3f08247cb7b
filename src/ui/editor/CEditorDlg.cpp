#include "ui/editor/CEditorDlg.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <utility>

#include "ui/AppContext.h"
#include "ui/PlainToolTip.h"
#include "ui/platform/OneLineEdits.h"
#include "ui_CEditorDlg.h"

namespace {

// Every character of the text, also a byte order mark in front (one that the
// file holds twice), which QString::fromStdString would drop.
QString fromUtf8Text(const std::string& text) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return decoder(text);
}

// The width at which a one-line edit shows its whole text: the edit's own
// size for its default of 17 'x', with the text in their place.
int widthShowingWhole(const QLineEdit& edit) {
  const QFontMetrics metrics = edit.fontMetrics();
  const int cursorWidth = 1;
  return edit.sizeHint().width() - 17 * metrics.horizontalAdvance(u'x') + metrics.horizontalAdvance(edit.text()) +
         cursorWidth;
}

}  // namespace

CEditorDlg::CEditorDlg(AppContext& context, std::string_view editorFile, QWidget* parent)
    : CEditorDlg(context, yirl::EditorDocument::fromProfile(context.profile, editorFile), parent) {}

CEditorDlg::CEditorDlg(AppContext& context, yirl::EditorDocument document, QWidget* parent)
    : QDialog(parent), context_(context), document_(std::move(document)), ui_(std::make_unique<Ui::CEditorDlg>()) {
  ui_->setupUi(this);
  // A title bar without a close box: the two buttons (or Escape) end the editing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ui_->textEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  connect(ui_->saveButton, &QPushButton::clicked, this, &CEditorDlg::OnOK);
  OnInitDialog();
  keepTextEditsOneLine(*this);
}

CEditorDlg::~CEditorDlg() = default;

void CEditorDlg::OnInitDialog() {
  ui_->textEdit->setFocus();
  ui_->pathEdit->setText(QString::fromStdString(document_.fullPath()));
  ui_->pathEdit->setToolTip(plainToolTip(ui_->pathEdit->text()));

  if (!document_.load()) context_.platform.showPlain(this, QString::fromStdString(document_.cantFindMessage()));
  ui_->textEdit->setPlainText(fromUtf8Text(document_.text()));
  // The text control breaks lines at a few characters of its own (U+2029 and
  // others); saving would then write line ends where the file had those.
  if (!document_.readOnly() && editedText() != document_.text()) {
    document_.showOnly();
    context_.platform.showPlain(this, QString::fromStdString(std::string(yirl::kEditorCantKeepMessage)));
  }

  if (document_.readOnly()) {
    ui_->textEdit->setReadOnly(true);
    // Still readable and copyable from the keyboard.
    ui_->textEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui_->saveButton->setEnabled(false);
    // Read, not edited: long lines wrap at the window's edge, and no line
    // is hidden to the right.
    ui_->textEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui_->textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  ui_->statusEdit->setText(QString::fromStdString(document_.status()));
  ui_->statusEdit->setCursorPosition(0);
  // The status is short but says something in every word: it is shown whole,
  // the encoding note too, and the path gives up the room.
  ui_->statusEdit->setMinimumWidth(widthShowingWhole(*ui_->statusEdit));
}

// The document's own text: blocks are joined by the paragraph separator,
// and Shift+Enter puts in a line separator; both are line ends to the user.
// (toPlainText would also turn every no-break space into a plain one.)
std::string CEditorDlg::editedText() const {
  QString text = ui_->textEdit->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return text.toStdString();
}

bool CEditorDlg::hasUnsavedChanges() const { return !document_.readOnly() && editedText() != document_.text(); }

void CEditorDlg::reject() {
  if (hasUnsavedChanges()) {
    const QString question = tr("The file\n%1\nhas changes that are not saved.\n\nSave them before closing the editor?")
                                 .arg(QString::fromStdString(document_.fullPath()));
    switch (context_.platform.askSaveChanges(this, question)) {
      case UnsavedChoice::Save:
        OnOK();  // closes once saved; a failed save keeps the editor open
        return;
      case UnsavedChoice::Cancel:
        return;
      case UnsavedChoice::Discard:
        break;
    }
  }
  QDialog::reject();
}

void CEditorDlg::OnOK() {
  if (document_.saveReplacesUnreadFile() &&
      !context_.platform.askYesNo(this, QString::fromStdString(document_.replaceUnreadFileQuestion()), QString(),
                                  MessageIcon::Question))
    return;
  const auto result = document_.save(editedText());
  if (!result.saved) {
    context_.platform.showPlain(this, QString::fromStdString(result.message));
    return;
  }
  accept();
}
