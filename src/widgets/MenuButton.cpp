/*
 * A tool button in the UI font that shows only its text and opens its menu on press; Menu creates
 * that menu on first use, as the button's child.
 */
#include "widgets/MenuButton.h"

#include "widgets/ZylBase.h"

TMenuButton::TMenuButton(QWidget *parent) : QToolButton(parent) {
  setFont(ZylFont());
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QMenu *TMenuButton::Menu() {
  if (!menu())
    setMenu(new QMenu(this));
  return menu();
}
