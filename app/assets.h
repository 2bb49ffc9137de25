// The pictures and icons compiled into the program.
#pragma once

#include "screenid.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program icon, the ratings icon, or no icon at all.
QIcon screenIcon(WindowIcon icon);

// A picture drawn from its SVG at the given logical size, sharp at the screen's pixel ratio.
QPixmap assetPicture(const QString &name, QSize logicalSize);
