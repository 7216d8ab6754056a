/*
 * Reads and writes one control's stored state as a small line-based text: a Begin Control line
 * with the name, attribute lines, typed Property lines and End. read fills the attributes and the
 * property bag, and write emits the same shapes in bag order, so read accepts what write produces.
 * Each StoredControlData owns its own bag on the heap, deep-copied on copy and assignment and
 * deleted with it. Every format error is ControlError 321 carrying the line number.
 */
#include "platform/control/StoredControlData.h"

#include "platform/control/ControlError.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

constexpr int badFileFormat = 321; // "Invalid file format"

// The line number counts every line, blank and comment lines included, so it matches the file as
// seen in an editor.
[[noreturn]] void malformed(int line, const QString &why)
{
    throw ControlError(badFileFormat, QStringLiteral("Invalid file format: line %1: %2").arg(line).arg(why));
}

QString quote(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // Newlines are written as a concatenation, so "a\nb" becomes "a" & vbLf & "b" and each value
    // stays on one line.
    escaped.replace(QLatin1Char('\n'), QLatin1String("\" & vbLf & \""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Any type not listed here is written as String, through its text.
QString typeName(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Short: return QStringLiteral("Integer");
    case QMetaType::Int: return QStringLiteral("Long");
    case QMetaType::Float: return QStringLiteral("Single");
    case QMetaType::Double: return QStringLiteral("Double");
    case QMetaType::Bool: return QStringLiteral("Boolean");
    default: return QStringLiteral("String");
    }
}

QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Short:
    case QMetaType::Int: return QString::number(value.toLongLong());
    case QMetaType::Float:
    // Single and Double are both written with 9 significant digits.
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 9);
    // Any other type is written as quoted text, e.g. a"b as "a""b".
    default: return quote(value.toString());
    }
}

QVariant parseValue(const QString &type, const QString &text, int line)
{
    bool ok = false;
    if (type.compare(QLatin1String("String"), Qt::CaseInsensitive) == 0) {
        if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
            malformed(line, QStringLiteral("a String value must be in double quotes"));
        // The outer quotes are removed first, then both escapes are undone in the reverse of
        // quote's order.
        QString inner = text.mid(1, text.size() - 2);
        inner.replace(QLatin1String("\" & vbLf & \""), QLatin1String("\n"));
        inner.replace(QLatin1String("\"\""), QLatin1String("\""));
        return inner;
    }
    if (type.compare(QLatin1String("Boolean"), Qt::CaseInsensitive) == 0) {
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        malformed(line, QStringLiteral("a Boolean is True or False"));
    }
    if (type.compare(QLatin1String("Integer"), Qt::CaseInsensitive) == 0) {
        // Integer is 16-bit, so "40000" fails and raises 321 rather than being truncated.
        const short v = text.toShort(&ok);
        if (!ok)
            malformed(line, QStringLiteral("not a 16-bit integer"));
        return QVariant::fromValue(v);
    }
    if (type.compare(QLatin1String("Long"), Qt::CaseInsensitive) == 0) {
        const int v = text.toInt(&ok);
        if (!ok)
            malformed(line, QStringLiteral("not a 32-bit integer"));
        return v;
    }
    if (type.compare(QLatin1String("Single"), Qt::CaseInsensitive) == 0) {
        const float v = text.toFloat(&ok);
        if (!ok)
            malformed(line, QStringLiteral("not a number"));
        return v;
    }
    if (type.compare(QLatin1String("Double"), Qt::CaseInsensitive) == 0) {
        const double v = text.toDouble(&ok);
        if (!ok)
            malformed(line, QStringLiteral("not a number"));
        return v;
    }
    // The type names are matched with case ignored; any other name is rejected.
    malformed(line, QStringLiteral("unknown type %1").arg(type));
}

} // namespace

StoredControlData::StoredControlData()
    : m_bag(new ControlPropertyBag)
{
}

// The bag is never shared: a copy gets a new bag filled entry by entry, so the two destructors
// each delete their own.
StoredControlData::StoredControlData(const StoredControlData &other)
    : name(other.name)
    , progId(other.progId)
    , classId(other.classId)
    , defaultInterface(other.defaultInterface)
    , eventInterface(other.eventInterface)
    , m_bag(new ControlPropertyBag)
{
    for (const auto &entry : other.m_bag->entries())
        m_bag->append(entry.name, entry.value);
}

StoredControlData &StoredControlData::operator=(const StoredControlData &other)
{
    if (this != &other) {
        name = other.name;
        progId = other.progId;
        classId = other.classId;
        defaultInterface = other.defaultInterface;
        eventInterface = other.eventInterface;
        // The old entries go first, so the result holds exactly the other's properties in the
        // other's order.
        m_bag->clear();
        for (const auto &entry : other.m_bag->entries())
            m_bag->append(entry.name, entry.value);
    }
    return *this;
}

StoredControlData::~StoredControlData()
{
    delete m_bag;
}

StoredControlData StoredControlData::read(QIODevice &device)
{
    static const QRegularExpression beginLine(QStringLiteral("^Begin\\s+Control\\s+(\\S+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression propertyLine(QStringLiteral("^Property\\s+(\\S+)\\s+As\\s+(\\w+)\\s*=\\s*(.*)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // Names, types and keys in these patterns are single words; a property name cannot contain
    // spaces.
    static const QRegularExpression attributeLine(QStringLiteral("^(\\w+)\\s*=\\s*(.*)$"));

    StoredControlData data;
    QTextStream in(&device);
    in.setEncoding(QStringConverter::Utf8);
    bool begun = false;
    bool ended = false;
    int line = 0;
    while (!in.atEnd()) {
        // Lines are trimmed, so indentation such as write's two spaces is allowed.
        const QString text = in.readLine().trimmed();
        ++line;
        // Blank and # lines are skipped anywhere, even after End.
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        if (ended)
            malformed(line, QStringLiteral("text after End"));
        // The first meaningful line must be Begin Control, which sets the name.
        if (!begun) {
            const auto m = beginLine.match(text);
            if (!m.hasMatch())
                malformed(line, QStringLiteral("expected Begin Control"));
            data.name = m.captured(1);
            begun = true;
            continue;
        }
        if (text.compare(QLatin1String("End"), Qt::CaseInsensitive) == 0) {
            ended = true;
            continue;
        }
        // Properties are tried before attributes. A repeated property name replaces the earlier
        // value and keeps its first position.
        if (const auto m = propertyLine.match(text); m.hasMatch()) {
            data.m_bag->append(m.captured(1), parseValue(m.captured(2), m.captured(3).trimmed(), line));
            continue;
        }
        if (const auto m = attributeLine.match(text); m.hasMatch()) {
            const QString key = m.captured(1);
            const QString value = m.captured(2).trimmed();
            // Attribute keys are matched with case ignored, and a repeated key keeps the last
            // value.
            if (key.compare(QLatin1String("ProgId"), Qt::CaseInsensitive) == 0)
                data.progId = value;
            else if (key.compare(QLatin1String("ClassId"), Qt::CaseInsensitive) == 0)
                data.classId = value;
            else if (key.compare(QLatin1String("DefaultInterface"), Qt::CaseInsensitive) == 0)
                data.defaultInterface = value;
            else if (key.compare(QLatin1String("EventInterface"), Qt::CaseInsensitive) == 0)
                data.eventInterface = value;
            else
                malformed(line, QStringLiteral("unknown attribute %1").arg(key));
            continue;
        }
        malformed(line, QStringLiteral("not understood"));
    }
    // A file that stops before End, or holds nothing but blank or comment lines, raises 321 with
    // the last line read.
    if (!begun || !ended)
        malformed(line, QStringLiteral("expected Begin Control ... End"));
    // ProgId is the only attribute read requires.
    if (data.progId.isEmpty())
        malformed(line, QStringLiteral("no ProgId"));
    return data;
}

StoredControlData StoredControlData::readFile(const QString &path)
{
    QFile file(path);
    // An unopenable file raises 53 with its path; format errors come from read.
    if (!file.open(QIODevice::ReadOnly))
        throw ControlError(53, QStringLiteral("File not found: %1").arg(path));
    return read(file);
}

void StoredControlData::write(QIODevice &device) const
{
    QTextStream out(&device);
    out.setEncoding(QStringConverter::Utf8);
    // ProgId is always written, while ClassId and the interfaces are written only when non-empty.
    out << "Begin Control " << name << '\n';
    out << "  ProgId = " << progId << '\n';
    if (!classId.isEmpty())
        out << "  ClassId = " << classId << '\n';
    if (!defaultInterface.isEmpty())
        out << "  DefaultInterface = " << defaultInterface << '\n';
    if (!eventInterface.isEmpty())
        out << "  EventInterface = " << eventInterface << '\n';
    // Properties follow bag order, each as its type name and text, e.g. Property Caption As String
    // = "Hi".
    for (const auto &entry : m_bag->entries())
        out << "  Property " << entry.name << " As " << typeName(entry.value) << " = " << valueText(entry.value)
            << '\n';
    out << "End\n";
}
