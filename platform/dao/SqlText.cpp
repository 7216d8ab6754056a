/*
 * Builds SQL text pieces for stored queries. literal quotes a value, and identifier brackets a
 * name. likeCondition joins these with escapeLike, so a typed search becomes a LIKE clause whose
 * ESCAPE '\' matches the backslashes escapeLike inserted.
 */
#include "platform/dao/SqlText.h"

#include "platform/dao/Error.h"

#include <QLocale>
#include <sqlite3.h>

namespace dao {

QString SqlText::literal(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return QString::number(value.toLongLong());
    case QMetaType::Double:
    // The C locale keeps '.' as the decimal point whatever the user's locale, and 17 significant
    // digits let the double read back as the same value.
    case QMetaType::Float: return QLocale::c().toString(value.toDouble(), 'g', 17);
    default: break;
    }
    const QByteArray utf8 = value.toString().toUtf8();
    // Any other type is written as text: %Q wraps the UTF-8 in single quotes and doubles any quote
    // inside it.
    char *quoted = sqlite3_mprintf("%Q", utf8.constData());
    const QString out = QString::fromUtf8(quoted);
    sqlite3_free(quoted);
    return out;
}

QString SqlText::identifier(const QString &name)
{
    // A ] would end the bracketed name early, so it is refused rather than escaped.
    if (name.contains(QLatin1Char(']')) || name.isEmpty())
        throw Error::make(ErrorCode::InvalidArgument, QStringLiteral("name"));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString SqlText::escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    return out;
}

QString SqlText::likeCondition(const QString &column, const QString &text, Match match)
{
    // Example: text "50%_off" with Match::Start gives the pattern "50\%\_off%", in which only the
    // final % is a wildcard.
    QString pattern = escapeLike(text);
    if (match == Match::End || match == Match::Anywhere)
        pattern.prepend(QLatin1Char('%'));
    if (match == Match::Start || match == Match::Anywhere)
        pattern.append(QLatin1Char('%'));
    return identifier(column) + QLatin1String(" LIKE ") + literal(pattern) + QLatin1String(" ESCAPE '\\'");
}

} // namespace dao
