/*
 * Chooses a disc image reader by the file's suffix, compared without letter case. A .cue goes to
 * CueImage and a .toc to CdrdaoImage; any other suffix gives null and a message naming the path.
 */
#include "platform/mci/DiscImage.h"

#include "platform/mci/CdrdaoImage.h"
#include "platform/mci/CueImage.h"

#include <QFileInfo>

std::unique_ptr<DiscImage> DiscImage::open(const QString &path, QString *error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("cue"))
        return CueImage::load(path, error);
    if (suffix == QLatin1String("toc"))
        return CdrdaoImage::load(path, error);
    *error =
        QStringLiteral("\"%1\" is not a disc image: a CUE sheet (.cue) or a cdrdao table of contents (.toc) is needed.")
            .arg(path);
    return nullptr;
}
