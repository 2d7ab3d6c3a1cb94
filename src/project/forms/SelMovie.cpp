/*
 * A movie selector over the Movie folder with an empty preview column.
 */
#include "project/forms/SelMovie.h"

#include "project/RuntimeData.h"

TFormSelMovie::TFormSelMovie(QWidget *parent)
    : TFormSelMaterialBase(parent, QStringLiteral("ムービーファイル"), "Movie", MovieExtensions()) {
  PreviewColumn->addStretch(1);
}
