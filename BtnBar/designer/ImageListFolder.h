#pragma once

#include <QString>

class ControlImageList;
class QObject;

// An image list made from the pictures in a folder (png, bmp, ico, xpm, jpg),
// in file-name order, each keyed by its file's base name.
namespace ImageListFolder {

// Throws ControlError 76 when the folder does not exist.
ControlImageList *load(const QString &name, const QString &folder, QObject *parent);

} // namespace ImageListFolder
