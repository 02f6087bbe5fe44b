#pragma once

#include <QImage>
#include <QImageReader>

// From :/res/bitmap/<id> and :/res/icon/<id>; a null image when there is none.
QImage LoadBitmapResource(unsigned id);
QImage LoadIconResource(unsigned id);

// The largest of the images that reader has left (an icon file's sizes); null when none reads.
QImage LargestImage(QImageReader& reader);
