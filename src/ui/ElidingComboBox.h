// A combo box whose current text, when longer than the box, is shown
// shortened with an ellipsis instead of widening the box (and the dialog
// around it); the whole text is its tooltip and each item's. The box's
// width comes from the layout and its minimum contents length.
#pragma once

#include <QComboBox>

class ElidingComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ElidingComboBox(QWidget* parent = nullptr);

  // The items' texts anew, each with its whole text as its tooltip.
  void setItems(const QStringList& texts);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
