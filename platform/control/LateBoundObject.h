#pragma once

#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

// The host's handle on a control or one of its objects, bound late: members are
// found by name (case ignored) through the meta-object, arguments are converted
// to the declared types as the automation layer did (a number given for a text
// arrives as its decimal text), optional trailing arguments may be left out,
// and after every call an error the object recorded is raised as ControlError.
class LateBoundObject
{
public:
    using EventHandler = std::function<void(const QVariantList &arguments)>;

    LateBoundObject() = default;
    explicit LateBoundObject(QObject *object)
        : m_object(object)
    {
    }

    QObject *object() const { return m_object; }
    bool isNull() const { return m_object.isNull(); }

    QVariant call(const QString &method, const QVariantList &arguments = {});
    LateBoundObject callObject(const QString &method, const QVariantList &arguments = {});
    QVariant get(const QString &property);
    LateBoundObject getObject(const QString &property);
    void set(const QString &property, const QVariant &value);
    // Connects a handler to an event (a signal) by name; the handler receives the
    // event's arguments. Returns false when the object has no such event.
    void connectEvent(const QString &event, EventHandler handler);

    // Introspection for contract checks: whether the object has a method (or an
    // event) with exactly these parameter types, or a property of this type.
    bool hasMethod(const QString &name, const QList<QMetaType> &parameters,
                   QMetaMethod::MethodType kind = QMetaMethod::Method) const;
    bool hasProperty(const QString &name, QMetaType type, bool writable) const;
    // The dispatch id recorded with a member, or -1.
    qint64 dispatchId(const QString &member) const;

    // The automation conversion of one value to a declared type; throws 13 or 6.
    static QVariant convert(const QVariant &value, QMetaType type);

private:
    QObject *checked(const QString &member) const;
    void raiseRecordedError();

    QPointer<QObject> m_object;
};
