/*
 * Reads the host's image list by member name through the meta-object system. A null control, or a
 * property or method the object lacks, becomes NoSuchMember; a property value that does not
 * convert to a number becomes TypeMismatch.
 */
#include "BtnBar/ImageListAccess.h"

#include "BtnBar/AutomationError.h"

#include <QMetaMethod>

namespace {
double toNumber(const QVariant &value)
{
    bool ok = false;
    const double result = value.toDouble(&ok);
    if (!ok)
        throw AutomationError(AutomationError::TypeMismatch);
    return result;
}
} // namespace

QVariant ImageListAccess::property(const char *name) const
{
    if (!m_control || m_control->metaObject()->indexOfProperty(name) < 0)
        throw AutomationError(AutomationError::NoSuchMember);
    return m_control->property(name);
}

double ImageListAccess::imageWidth() const
{
    return toNumber(property("ImageWidth"));
}

double ImageListAccess::imageHeight() const
{
    return toNumber(property("ImageHeight"));
}

quint32 ImageListAccess::maskColor() const
{
    // Going through qint64 makes a negative value wrap modulo 2^32 instead of converting a
    // negative double straight to unsigned.
    return quint32(qint64(toNumber(property("MaskColor"))));
}

int ImageListAccess::count() const
{
    int result = 0;
    // invokeMethod also returns false when the return type does not match int, and that case is
    // reported as a missing member as well.
    if (!m_control ||
        !QMetaObject::invokeMethod(m_control, "ListImagesCount", Qt::DirectConnection, Q_RETURN_ARG(int, result)))
        throw AutomationError(AutomationError::NoSuchMember);
    return result;
}

QVariant ImageListAccess::picture(int index) const
{
    QVariant result;
    if (!m_control || !QMetaObject::invokeMethod(m_control, "ListImagesPicture", Qt::DirectConnection,
                                                 Q_RETURN_ARG(QVariant, result), Q_ARG(int, index)))
        throw AutomationError(AutomationError::NoSuchMember);
    return result;
}
