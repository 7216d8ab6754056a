/*
 * Builds a CdrdaoImage from a .toc sheet in two passes: TocLexer turns the text into tokens and
 * reports the first bad line, then TocReader walks the tokens and fills the image through its
 * friend access. Every failure returns null with the message in *error.
 */
#include "platform/mci/CdrdaoImage.h"

#include "platform/mci/SheetFiles.h"
#include "platform/mci/TocLexer.h"
#include "platform/mci/TocReader.h"

#include <QFileInfo>

std::unique_ptr<CdrdaoImage> CdrdaoImage::load(const QString &tocPath, QString *error)
{
    QByteArray text;
    if (!SheetFiles::readSheet(tocPath, QStringLiteral("table of contents"), &text, error))
        return nullptr;
    return fromText(text, tocPath, error);
}

std::unique_ptr<CdrdaoImage> CdrdaoImage::fromText(const QByteArray &text, const QString &tocPath, QString *error)
{
    // fromText() may be called without load(), so the size limit is checked here as well.
    if (text.size() > SheetFiles::MaxSheetBytes) {
        *error = QStringLiteral("The table of contents \"%1\" is too large to be one.").arg(tocPath);
        return nullptr;
    }
    QList<TocToken> tokens;
    int line = 0;
    QString why;
    if (!TocLexer::lex(text, &tokens, &line, &why)) {
        *error = QStringLiteral("%1, line %2: %3").arg(QFileInfo(tocPath).fileName()).arg(line).arg(why);
        return nullptr;
    }
    std::unique_ptr<CdrdaoImage> image(new CdrdaoImage);
    TocReader reader(tokens, tocPath, image.get());
    if (!reader.read()) {
        *error = reader.error();
        return nullptr;
    }
    return image;
}
