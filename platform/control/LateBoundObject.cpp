/*
 * Resolves members by case-insensitive name through the object's meta-object at each call. call,
 * get and set each go through checked, then convert arguments to the declared types, invoke, and
 * finally raise any error the object recorded. Events are routed through one hidden EventSink
 * child per object, which turns signal activations into QVariant lists for std::function handlers.
 * The has*, dispatchId and convert helpers only inspect or convert and change no object.
 */
#include "platform/control/LateBoundObject.h"

#include "platform/control/ControlError.h"

#include <QMetaProperty>
#include <cmath>
#include <limits>
#include <map>

namespace {

// Receives the signals of one object and hands them to handlers, like the
// event interface of a control: connected by signal index, not by a compiled
// signature.
class EventSink : public QObject
{
public:
    // Parented to the source, so the sink and its handlers are deleted with the object.
    explicit EventSink(QObject *source)
        : QObject(source)
    {
        setObjectName(QString::fromLatin1(name));
    }

    static constexpr const char *name = "orvak_event_sink";

    // The sink already on an object, if any (not a Q_OBJECT class, so found by
    // name and checked by dynamic_cast).
    static EventSink *of(QObject *source)
    {
        for (QObject *child : source->children()) {
            if (child->objectName() == QLatin1String(name)) {
                // Any child could carry this object name, so the type is confirmed before the sink
                // is reused.
                if (auto *sink = dynamic_cast<EventSink *>(child))
                    return sink;
            }
        }
        return nullptr;
    }

    void add(const QMetaMethod &signal, LateBoundObject::EventHandler handler)
    {
        // Each handler gets a slot number equal to its position. The connection targets a method
        // index past all of QObject's own methods, which qt_metacall maps back; e.g. the third
        // handler is slot 2, at QObject's method count plus 2.
        const int slot = int(m_handlers.size());
        m_handlers.push_back({signal, std::move(handler)});
        QMetaObject::connect(parent(), signal.methodIndex(), this, QObject::staticMetaObject.methodCount() + slot,
                             Qt::DirectConnection);
    }

    int qt_metacall(QMetaObject::Call call, int id, void **args) override
    {
        // The base call handles QObject's own methods and subtracts their count, leaving id as the
        // handler position, or a negative value when already handled.
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < int(m_handlers.size())) {
            const Entry &entry = m_handlers[size_t(id)];
            QVariantList arguments;
            for (int i = 0; i < entry.signal.parameterCount(); ++i)
                arguments.append(QVariant(entry.signal.parameterMetaType(i), args[i + 1]));
            entry.handler(arguments);
        }
        // -1 tells the meta-object system the call was consumed.
        return -1;
    }

private:
    struct Entry
    {
        QMetaMethod signal;
        LateBoundObject::EventHandler handler;
    };
    std::vector<Entry> m_handlers;
};

bool sameName(const QByteArray &a, const QString &b)
{
    return QString::fromLatin1(a).compare(b, Qt::CaseInsensitive) == 0;
}

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

double toNumber(const QVariant &value)
{
    // True becomes -1 and False 0, so a Boolean passed for a number arrives as -1.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text is trimmed and read as a number: " 12 " gives 12, and "12abc" raises 13.
        const double n = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw ControlError(ControlError::TypeMismatch, QStringLiteral("Type mismatch"));
        return n;
    }
    if (isNumeric(value))
        return value.toDouble();
    throw ControlError(ControlError::TypeMismatch, QStringLiteral("Type mismatch"));
}

qint64 toWhole(const QVariant &value, double lo, double hi)
{
    // In the default rounding mode halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, before
    // the range check. NaN or infinity raises 6 like any out-of-range value.
    const double n = std::nearbyint(toNumber(value)); // halves to even
    if (!std::isfinite(n) || n < lo || n > hi)
        throw ControlError(ControlError::Overflow, QStringLiteral("Overflow"));
    return qint64(n);
}

QString numberText(const QVariant &value)
{
    // Floating values get 15 significant digits, so 0.1 is written as "0.1" and not as its full
    // binary expansion.
    if (value.typeId() == QMetaType::Float || value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace

QVariant LateBoundObject::convert(const QVariant &value, QMetaType type)
{
    switch (type.id()) {
    // A QVariant parameter takes the value unchanged.
    case QMetaType::QVariant: return value;
    case QMetaType::QString:
        if (value.typeId() == QMetaType::QString)
            return value;
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (isNumeric(value))
            return numberText(value);
        // An empty or null argument gives an empty text, not an error.
        if (!value.isValid() || value.isNull())
            return QString();
        throw ControlError(ControlError::TypeMismatch, QStringLiteral("Type mismatch"));
    case QMetaType::Short:
        return QVariant::fromValue(
            short(toWhole(value, std::numeric_limits<short>::min(), std::numeric_limits<short>::max())));
    case QMetaType::Int:
        return QVariant::fromValue(
            int(toWhole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    // The range accepts both signed and unsigned 32-bit input, so -1 arrives as 0xFFFFFFFF and
    // 4294967295 as itself; 4294967296 raises 6.
    case QMetaType::UInt:
        // A colour: negative 32-bit values are taken as their bit pattern.
        return QVariant::fromValue(uint(quint32(
            qint32(quint32(toWhole(value, std::numeric_limits<int>::min(), std::numeric_limits<uint>::max()))))));
    case QMetaType::Float: return QVariant::fromValue(float(toNumber(value)));
    case QMetaType::Double: return QVariant::fromValue(toNumber(value));
    case QMetaType::Bool:
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            // "True" and "False" are matched with case ignored; any other text goes through
            // toNumber, so "0" is false, "5" is true and "yes" raises 13.
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return true;
            if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return false;
        }
        // Any non-zero number is true, including -1 and 0.5.
        return toNumber(value) != 0;
    default: break;
    }
    // For any QObject pointer type, an invalid or null value gives a null pointer, and a value
    // that is not an object raises 13.
    if (type.flags() & QMetaType::PointerToQObject) {
        QObject *object = value.value<QObject *>();
        if (value.isValid() && !value.isNull() && !object)
            throw ControlError(ControlError::TypeMismatch, QStringLiteral("Type mismatch"));
        // The pointer is stored straight into a variant of the declared type, so a parameter typed
        // as a subclass pointer takes it without a conversion step.
        QVariant result(type);
        *static_cast<QObject **>(result.data()) = object;
        return result;
    }
    // Every other type uses Qt's own conversion, and a failed conversion raises 13.
    QVariant result = value;
    if (!result.convert(type))
        throw ControlError(ControlError::TypeMismatch, QStringLiteral("Type mismatch"));
    return result;
}

QObject *LateBoundObject::checked(const QString &member) const
{
    // m_object is a QPointer, so a destroyed object also ends up here and raises 424 rather than
    // being used.
    if (!m_object)
        throw ControlError(ControlError::ObjectRequired, QStringLiteral("Object required (calling %1)").arg(member));
    return m_object;
}

void LateBoundObject::raiseRecordedError()
{
    // Only objects that declare takeAutomationError() take part; a returned number of 0 means no
    // error.
    if (!m_object || m_object->metaObject()->indexOfMethod("takeAutomationError()") < 0)
        return;
    QVariantMap error;
    QMetaObject::invokeMethod(m_object, "takeAutomationError", Qt::DirectConnection, Q_RETURN_ARG(QVariantMap, error));
    const int number = error.value(QStringLiteral("number")).toInt();
    if (number != 0)
        throw ControlError(number, error.value(QStringLiteral("description")).toString());
}

QVariant LateBoundObject::call(const QString &name, const QVariantList &arguments)
{
    QObject *object = checked(name);
    const QMetaObject *meta = object->metaObject();
    QMetaMethod method;
    bool named = false;
    int fewest = -1;
    // Methods and slots are scanned, inherited ones included. The loop does not stop at a match,
    // so among overloads with the right count the last one found is used.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod candidate = meta->method(i);
        if (candidate.methodType() != QMetaMethod::Method && candidate.methodType() != QMetaMethod::Slot)
            continue;
        if (!sameName(candidate.name(), name))
            continue;
        named = true;
        // fewest is the smallest parameter count among same-named methods; it decides which error
        // a wrong count raises.
        if (fewest < 0 || candidate.parameterCount() < fewest)
            fewest = candidate.parameterCount();
        if (candidate.parameterCount() == arguments.size())
            method = candidate;
    }
    if (!named)
        throw ControlError(ControlError::NoSuchMember,
                           QStringLiteral("Object doesn't support this property or method (%1)").arg(name));
    if (!method.isValid()) {
        // With overloads taking 1 and 3 parameters, 0 arguments raise 449 and 2 arguments raise
        // 450.
        if (arguments.size() < fewest)
            throw ControlError(ControlError::ArgumentNotOptional, QStringLiteral("Argument not optional"));
        throw ControlError(ControlError::InvalidArgumentCount, QStringLiteral("Wrong number of arguments"));
    }
    // QMetaMethod::invoke takes at most ten arguments.
    if (method.parameterCount() > 10)
        throw ControlError(ControlError::NoSuchMember, QStringLiteral("Too many arguments (%1)").arg(name));

    QVariantList converted;
    // The converted values must stay alive in this list, because each QGenericArgument below only
    // points at a value's storage.
    for (int i = 0; i < method.parameterCount(); ++i)
        converted.append(convert(arguments[i], method.parameterMetaType(i)));
    QGenericArgument args[10];
    for (int i = 0; i < converted.size(); ++i)
        args[i] = QGenericArgument(method.parameterMetaType(i).name(), converted[i].data());

    QVariant result;
    QGenericReturnArgument returned;
    // The result is created with the return type beforehand so invoke can write into its storage;
    // a void method returns an invalid QVariant.
    if (method.returnMetaType().isValid() && method.returnMetaType().id() != QMetaType::Void) {
        result = QVariant(method.returnMetaType());
        returned = QGenericReturnArgument(method.returnMetaType().name(), result.data());
    }
    const bool invoked = method.invoke(object, Qt::DirectConnection, returned, args[0], args[1], args[2], args[3],
                                       args[4], args[5], args[6], args[7], args[8], args[9]);
    if (!invoked)
        throw ControlError(ControlError::NoSuchMember, QStringLiteral("Could not call %1").arg(name));
    // Checked only after a successful invoke, so the object's own error wins over a result.
    raiseRecordedError();
    return result;
}

LateBoundObject LateBoundObject::callObject(const QString &method, const QVariantList &arguments)
{
    // A result that is not an object gives a null handle; using that handle later raises 424.
    return LateBoundObject(call(method, arguments).value<QObject *>());
}

QVariant LateBoundObject::get(const QString &name)
{
    QObject *object = checked(name);
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The first property whose name matches, case ignored, is read; a second match is never
        // reached.
        if (sameName(property.name(), name)) {
            const QVariant value = property.read(object);
            raiseRecordedError();
            return value;
        }
    }
    throw ControlError(ControlError::NoSuchMember,
                       QStringLiteral("Object doesn't support this property or method (%1)").arg(name));
}

LateBoundObject LateBoundObject::getObject(const QString &property)
{
    return LateBoundObject(get(property).value<QObject *>());
}

void LateBoundObject::set(const QString &name, const QVariant &value)
{
    QObject *object = checked(name);
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!sameName(property.name(), name))
            continue;
        // 383 is raised before any conversion, so a read-only property never sees the value.
        if (!property.isWritable())
            throw ControlError(383, QStringLiteral("Property is read-only (%1)").arg(name));
        // convert can raise 13 or 6 before write is tried, and write can still refuse the
        // converted value.
        if (!property.write(object, convert(value, property.metaType())))
            throw ControlError(ControlError::TypeMismatch, QStringLiteral("Type mismatch"));
        raiseRecordedError();
        return;
    }
    throw ControlError(ControlError::NoSuchMember,
                       QStringLiteral("Object doesn't support this property or method (%1)").arg(name));
}

void LateBoundObject::connectEvent(const QString &event, EventHandler handler)
{
    QObject *object = checked(event);
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod signal = meta->method(i);
        if (signal.methodType() == QMetaMethod::Signal && sameName(signal.name(), event)) {
            // One sink per object is reused, so connecting the same event twice calls both
            // handlers.
            EventSink *sink = EventSink::of(object);
            if (!sink)
                sink = new EventSink(object);
            sink->add(signal, std::move(handler));
            return;
        }
    }
    // No signal by that name raises 438, the same as for a missing method.
    throw ControlError(ControlError::NoSuchMember, QStringLiteral("The object has no event %1").arg(event));
}

bool LateBoundObject::hasMethod(const QString &name, const QList<QMetaType> &parameters,
                                QMetaMethod::MethodType kind) const
{
    if (!m_object)
        return false;
    const QMetaObject *meta = m_object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != kind || !sameName(method.name(), name) ||
            method.parameterCount() != parameters.size())
            continue;
        bool same = true;
        // Types must match exactly here; hasProperty below alone accepts any QObject pointer for
        // another.
        for (int p = 0; p < parameters.size(); ++p)
            same = same && method.parameterMetaType(p) == parameters[p];
        if (same)
            return true;
    }
    return false;
}

bool LateBoundObject::hasProperty(const QString &name, QMetaType type, bool writable) const
{
    if (!m_object)
        return false;
    const QMetaObject *meta = m_object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (sameName(property.name(), name)) {
            const bool typeMatches =
                property.metaType() == type || ((type.flags() & QMetaType::PointerToQObject) &&
                                                (property.metaType().flags() & QMetaType::PointerToQObject));
            return typeMatches && (!writable || property.isWritable());
        }
    }
    return false;
}

qint64 LateBoundObject::dispatchId(const QString &member) const
{
    if (!m_object)
        return -1;
    const QMetaObject *meta = m_object->metaObject();
    for (int i = 0; i < meta->classInfoCount(); ++i) {
        const QMetaClassInfo info = meta->classInfo(i);
        const QString name = QString::fromLatin1(info.name());
        // The member's id is class info named "DispId." plus the member, case ignored.
        if (name.compare(QStringLiteral("DispId.") + member, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            // Base 0 lets the value be written as "0x10", giving 16, or "12", giving 12; text that
            // does not parse gives -1.
            const qint64 id = QString::fromLatin1(info.value()).toLongLong(&ok, 0);
            return ok ? id : -1;
        }
    }
    return -1;
}
