/*
 * Builds a ControlImageList from the picture files of one folder. The files are taken in name
 * order and each is keyed by its complete base name.
 */
#include "BtnBar/designer/ImageListFolder.h"

#include "platform/control/ControlError.h"
#include "platform/control/ControlImageList.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

namespace ImageListFolder {

ControlImageList *load(const QString &name, const QString &folder, QObject *parent)
{
    const QDir dir(folder);
    // An empty folder string is refused as well, since an empty QDir would stand for the current
    // directory.
    if (folder.isEmpty() || !dir.exists())
        throw ControlError(76, QStringLiteral("Path not found: %1").arg(folder));
    auto *list = new ControlImageList(name, parent);
    const QStringList files = dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.bmp"), QStringLiteral("*.ico"),
                                             QStringLiteral("*.xpm"), QStringLiteral("*.jpg")},
                                            QDir::Files, QDir::Name);
    bool sized = false;
    for (const QString &file : files) {
        const QString path = dir.filePath(file);
        // completeBaseName keeps everything before the last dot, so "arrow.left.png" gets the key
        // "arrow.left".
        const QString key = QFileInfo(file).completeBaseName();
        // Icons are added as QIcon and play no part in setting the list's size.
        if (file.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
            list->add(key, QIcon(path));
            continue;
        }
        const QPixmap picture(path);
        // A file that does not load as a picture is skipped without an error.
        if (picture.isNull())
            continue;
        // The first readable non-icon picture sets the image size. Later pictures of other sizes
        // are still added.
        if (!sized) {
            list->setImageWidth(picture.width());
            list->setImageHeight(picture.height());
            sized = true;
        }
        list->add(key, picture);
    }
    return list;
}

} // namespace ImageListFolder
