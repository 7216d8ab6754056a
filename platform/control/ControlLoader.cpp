/*
 * Finds a control's plugin by reading each library's embedded metadata without loading it, then
 * loads only that plugin and asks its factory object to build the widget.
 * create(StoredControlData) goes through create(progId), then hands the new control its stored bag
 * or asks it to initialise itself. save hands it a cleared bag to write into. Each failure to find
 * or build a control becomes ControlError 429.
 */
#include "platform/control/ControlLoader.h"

#include "platform/control/ControlError.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace {
// Plugins with any other IID are skipped, even when they list the wanted ProgId.
constexpr auto controlInterface = "org.orvak.Control/1.0";
}

ControlLoader::ControlLoader()
    : m_folders(defaultSearchFolders())
{
}

ControlLoader::ControlLoader(const QStringList &searchFolders)
    : m_folders(searchFolders)
{
}

QStringList ControlLoader::defaultSearchFolders()
{
    QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("controls"))};
#ifdef ORVAK_CONTROLS_BUILD_DIR
    // The build folder goes after the program folder, so a plugin beside the executable is found
    // first.
    const QString buildFolder = QStringLiteral(ORVAK_CONTROLS_BUILD_DIR);
    if (!folders.contains(buildFolder))
        folders.append(buildFolder);
#endif
    return folders;
}

QString ControlLoader::pluginFor(const QString &progId, QString *classId) const
{
    for (const QString &folder : m_folders) {
        const QDir dir(folder);
        // Folders are searched in order and their files in name order; the first entry whose
        // ProgId matches, case ignored, wins.
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        for (const QString &file : files) {
            const QString path = dir.filePath(file);
            if (!QLibrary::isLibrary(path))
                continue;
            const QJsonObject meta = QPluginLoader(path).metaData();
            if (meta.value(QStringLiteral("IID")).toString() != QLatin1String(controlInterface))
                continue;
            const QJsonArray controls =
                meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Controls")).toArray();
            for (const auto &control : controls) {
                const QJsonObject entry = control.toObject();
                if (entry.value(QStringLiteral("ProgId")).toString().compare(progId, Qt::CaseInsensitive) == 0) {
                    // classId is written only on a match, so a caller keeps its own initial value
                    // when nothing is found.
                    if (classId)
                        *classId = entry.value(QStringLiteral("ClassId")).toString();
                    return path;
                }
            }
        }
    }
    return QString();
}

LateBoundObject ControlLoader::create(const QString &progId, QWidget *parent) const
{
    const QString path = pluginFor(progId);
    if (path.isEmpty())
        throw ControlError(ControlError::CannotCreateControl,
                           QStringLiteral("The control %1 could not be created: its plugin was not found in %2.")
                               .arg(progId, m_folders.join(QStringLiteral(", "))));
    QPluginLoader loader(path);
    QObject *factory = loader.instance();
    QWidget *control = nullptr;
    if (factory)
        QMetaObject::invokeMethod(factory, "CreateControl", Qt::DirectConnection, Q_RETURN_ARG(QWidget *, control),
                                  Q_ARG(QString, progId), Q_ARG(QWidget *, parent));
    if (!control)
        throw ControlError(
            ControlError::CannotCreateControl,
            QStringLiteral("The control %1 could not be created from %2: %3")
                .arg(progId, path, factory ? QStringLiteral("the plugin refused it") : loader.errorString()));
    return LateBoundObject(control);
}

LateBoundObject ControlLoader::create(const StoredControlData &data, QWidget *parent) const
{
    QString classId;
    // The identifiers are compared only when the plugin is found and a stored identifier exists; a
    // missing plugin falls through to create(progId), which raises 429 itself.
    if (!pluginFor(data.progId, &classId).isEmpty() && !data.classId.isEmpty() &&
        classId.compare(data.classId, Qt::CaseInsensitive) != 0)
        throw ControlError(ControlError::CannotCreateControl,
                           QStringLiteral("The control %1 could not be created: the stored class identifier %2 "
                                          "is not the installed control's %3.")
                               .arg(data.progId, data.classId, classId));
    LateBoundObject control = create(data.progId, parent);
    control.object()->setObjectName(data.name);
    // The bag travels as a QObject argument, which needs a non-const pointer.
    auto *bag = const_cast<ControlPropertyBag *>(&data.bag());
    if (bag->entries().empty())
        control.call(QStringLiteral("InitProperties"));
    else
        control.call(QStringLiteral("ReadProperties"), {QVariant::fromValue<QObject *>(bag)});
    return control;
}

void ControlLoader::save(LateBoundObject &control, StoredControlData &data)
{
    // Cleared first because WriteProperty leaves out values equal to their defaults, so entries
    // from an earlier save would otherwise remain.
    data.bag().clear();
    control.call(QStringLiteral("WriteProperties"), {QVariant::fromValue<QObject *>(&data.bag())});
}
