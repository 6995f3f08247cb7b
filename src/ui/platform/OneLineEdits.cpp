#include "ui/platform/OneLineEdits.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <algorithm>

namespace {

class OneLineValidator : public QValidator {
 public:
  OneLineValidator(const QValidator* next, QObject* parent) : QValidator(parent), next_(next) {}

  State validate(QString& text, int& cursor) const override {
    // A plain scan: this runs on every keystroke and on every setText.
    const auto end = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    const qsizetype lineBreak = end - text.cbegin();
    if (lineBreak < text.size()) {
      text.truncate(lineBreak);
      cursor = std::min<int>(cursor, static_cast<int>(lineBreak));
    }
    return next_ ? next_->validate(text, cursor) : Acceptable;
  }
  void fixup(QString& text) const override {
    if (next_) next_->fixup(text);
  }

 private:
  QPointer<const QValidator> next_;
};

}  // namespace

void keepTextEditsOneLine(QWidget& root) {
  for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
    // A spin box checks its own edit's text, as numbers.
    if (qobject_cast<QAbstractSpinBox*>(edit->parent())) continue;
    // A masked password keeps a pasted line break for its OK to refuse: cut
    // off there, it would be another password, unseen behind the mask.
    if (edit->echoMode() == QLineEdit::Password) continue;
    if (dynamic_cast<const OneLineValidator*>(edit->validator())) continue;
    edit->setValidator(new OneLineValidator(edit->validator(), edit));
  }
}
