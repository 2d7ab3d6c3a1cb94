#pragma once
// The nine cursors of the map view, drawn in code. Numbers: 1 select,
// 2 zoom, 3 fill, 4 pen, 5 move (over a selection), 6 zoom out, 7 event,
// 8 rectangle, 9 ellipse.
#include <QCursor>

QCursor ZylCursor(int number);
// The 32 × 32 picture of a cursor, for tests and previews.
QPixmap ZylCursorPixmap(int number);
