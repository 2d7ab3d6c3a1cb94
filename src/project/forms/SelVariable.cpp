/*
 * The variable picker: the shared ID selector bound to the variable catalog and its own
 * last-chosen value, with the switch help page.
 */
#include "project/forms/SelVariable.h"

TFormSelVariable::TFormSelVariable(TCatalog &variables, QWidget *parent)
    : TFormSelIdBase(variables, LastChosenVariable(), QStringLiteral("変数"),
                     QStringLiteral("switch.html"), parent) {
  setObjectName(QStringLiteral("FormSelVariable"));
}
