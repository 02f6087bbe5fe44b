#pragma once

#include <QImage>

// From :/res/bitmap/<id> and :/res/icon/<id>; a null image when there is none.
QImage LoadBitmapResource(unsigned id);
QImage LoadIconResource(unsigned id);
