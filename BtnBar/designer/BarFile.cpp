/*
 * Reads, creates and writes bar files. A bar file holds stored control data, which may be preceded
 * by lines starting with '#'. read parses the data from the whole file, keeps those leading
 * comment lines separately, and refuses a file whose ProgId differs from BtnBar's class info.
 * write puts the comments back ahead of the data.
 */
#include "BtnBar/designer/BarFile.h"

#include "BtnBar/BtnBar.h"
#include "platform/control/ControlError.h"

#include <QBuffer>
#include <QFile>
#include <QMetaClassInfo>
#include <QSaveFile>

namespace {

// These are the error numbers raised with ControlError for a failed open or write.
constexpr int fileNotFound = 53;
constexpr int pathFileAccessError = 75;

QString classInfo(const char *name)
{
    const QMetaObject &meta = BtnBar::staticMetaObject;
    const int i = meta.indexOfClassInfo(name);
    // A missing class info entry gives an empty string.
    return i < 0 ? QString() : QString::fromLatin1(meta.classInfo(i).value());
}

} // namespace

BarFile BarFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ControlError(fileNotFound, QStringLiteral("File not found: %1").arg(path));
    const QByteArray bytes = file.readAll();

    BarFile result;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    result.data = StoredControlData::read(buffer);
    // Comments are the lines before the first trimmed line not starting with '#'; a blank line
    // ends them.
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (!text.startsWith(QLatin1Char('#')))
            break;
        result.headComments.append(text);
    }
    // The ids are compared without regard to letter case.
    if (result.data.progId.compare(classInfo("ProgId"), Qt::CaseInsensitive) != 0)
        throw ControlError(
            ControlError::CannotCreateControl,
            QStringLiteral("%1 holds the control %2, not a %3.").arg(path, result.data.progId, classInfo("ProgId")));
    return result;
}

BarFile BarFile::create(const QString &controlName)
{
    BarFile result;
    result.data.name = controlName;
    result.data.progId = classInfo("ProgId");
    result.data.classId = classInfo("ClassId");
    result.data.defaultInterface = classInfo("DefaultInterfaceId");
    result.data.eventInterface = classInfo("EventInterfaceId");
    return result;
}

void BarFile::write(const QString &path) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ControlError(pathFileAccessError, QStringLiteral("Path/File access error: %1").arg(path));
    for (const QString &comment : headComments)
        file.write(comment.toUtf8() + '\n');
    data.write(file);
    if (!file.commit())
        throw ControlError(pathFileAccessError, QStringLiteral("Path/File access error: %1").arg(path));
}
