#pragma once

#include "player/VolumeView.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

// The player's pictures, drawn: the transport buttons' (the image list imgVCR,
// "Play", "PlayGreen", "StopRed", ...) and the two volume pictures of imgList.
namespace PlayerPictures {

QIcon transport(const QString &name);
QPixmap volume(VolumePicture picture, int size);

} // namespace PlayerPictures
