#pragma once

#include <QPixmap>
#include <QSize>

// The start-up picture (imgSplash), drawn for the given size in pixels.
QPixmap paintSplashPicture(const QSize &size, qreal devicePixelRatio = 1.0);
