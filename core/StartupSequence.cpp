#include "core/StartupSequence.h"

#include "core/Names.h"
#include "core/AppState.h"
#include "core/CatalogueInstaller.h"
#include "core/DataControlRow.h"
#include "core/MessageBoxes.h"
#include "core/OldDatabaseConversion.h"
#include "core/PropertiesTextOptions.h"
#include "core/SchemaUpgrade.h"
#include "core/SplashView.h"
#include "core/TextRules.h"
#include "core/VersionCheck.h"
#include "core/VersionText.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"
#include "platform/desktop/InstallSettings.h"
#include "platform/desktop/Paths.h"
#include "platform/desktop/SettingsStore.h"
#include "platform/desktop/SingleInstance.h"

#include <QFile>
#include <QFileInfo>
#include <QVersionNumber>

namespace {

const QString applicationTitle = ApplicationTitle;
const QString lineBreak = QStringLiteral("\r\n");

QString engineErrorText(const dao::Error &error)
{
    return QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description());
}

// A free name beside the old file for keeping it: OldOrvak.mdb.bak, then .bak.1, ...
QString keptName(const QString &path)
{
    QString name = path + QStringLiteral(".bak");
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = path + QStringLiteral(".bak.%1").arg(n);
    return name;
}

} // namespace

StartupSequence::StartupSequence(AppState &state)
    : m_state(state)
{
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(ORVAK_VERSION));
    m_major = version.majorVersion();
    m_minor = version.minorVersion();
}

StartupSequence::~StartupSequence()
{
    closeControls();
}

void StartupSequence::setProgramVersion(int major, int minor)
{
    m_major = major;
    m_minor = minor;
}

StartupSequence::LoadResult StartupSequence::fail(const QString &text)
{
    closeControls();
    if (m_state.CatalogueDb)
        m_state.CatalogueDb->close();
    m_state.CatalogueDb.reset();
    m_state.MsgTitle = applicationTitle;
    m_state.MsgText = text;
    Show_Error(m_state);
    m_exitCode = 1;
    return LoadResult::Failed;
}

StartupSequence::LoadResult StartupSequence::load()
{
    // 1. The data folder, which holds the lock.
    m_programFolder = Paths::dataFolder();
    if (m_programFolder.isEmpty())
        return fail(QStringLiteral("The data folder %1 cannot be created.").arg(Paths::dataFolderPath()));

    // 2. A second instance ends at once: it opens nothing, writes nothing, shows nothing.
    // A lock that cannot be taken for another reason is a failure of its own.
    m_instance = std::make_unique<SingleInstance>(m_programFolder + QStringLiteral("/orvak.lock"));
    if (!m_instance->tryAcquire()) {
        if (!m_instance->heldByAnother())
            return fail(m_instance->errorText());
        m_exitCode = 0;
        return LoadResult::SecondInstance;
    }

    // Paths and the settings store's name.
    m_state.DatabasePath = m_programFolder + QStringLiteral("/Orvak.mdb");
    OldDatabasePath = m_programFolder + QStringLiteral("/OldOrvak.mdb");
    SettingsAppName = SettingsStore::applicationName(m_major);

    const InstallSettings install = InstallSettings::fromShareFolder();
    if (!install.isLoaded())
        return fail(install.errorText());
    m_password = install.databasePassword();

    // 3. The catalogue: put in place on the first start, then opened with the password.
    try {
        CatalogueInstaller(Paths::shareFile(QStringLiteral("catalogue.sql")), m_password)
            .installIfMissing(m_state.DatabasePath);
        m_state.CatalogueDb = dao::Engine::instance().defaultWorkspace().openDatabase(
            m_state.DatabasePath, false, false, QStringLiteral(";PWD=") + m_password);
        // An empty file opens as a database without tables: it is no catalogue.
        if (m_state.CatalogueDb->tableNames().isEmpty())
            throw dao::Error::make(dao::ErrorCode::UnrecognizedFormat, m_state.DatabasePath);
    } catch (const dao::Error &error) {
        return fail(QStringLiteral("The catalogue %1 cannot be opened.").arg(m_state.DatabasePath) + lineBreak +
                    lineBreak + engineErrorText(error));
    }

    try {
        // 4. The start-up window's data controls, by path alone.
        m_datVersion = std::make_unique<dao::DataControl>();
        m_datVersion->setDatabaseName(m_state.DatabasePath);
        m_datVersion->setRecordSource(QStringLiteral("Version"));
        m_datAppearance = std::make_unique<dao::DataControl>();
        m_datAppearance->setDatabaseName(m_state.DatabasePath);
        m_datAppearance->setRecordSource(QStringLiteral("Appearance"));
        m_datSplash1 = std::make_unique<dao::DataControl>();
        m_datSplash1->setDatabaseName(m_state.DatabasePath);
        m_datSplash1->setRecordSource(QStringLiteral("Properties"));

        // 5. The option and layout tables in their current layout, before anything reads them.
        SchemaUpgrade(*m_state.CatalogueDb, m_programFolder).Upgrade_Database_Schema();

        // 6. The single Version row.
        m_datVersion->refresh();
    } catch (const dao::Error &error) {
        return fail(QStringLiteral("The catalogue %1 cannot be brought up to date.").arg(m_state.DatabasePath) +
                    lineBreak + lineBreak + engineErrorText(error));
    }

    // 7, 8. This version and the one recorded by the last run.
    VersionText = versionText(m_major, m_minor);
    RecordedVersion =
        SettingsStore(SettingsAppName).getSetting(QStringLiteral("Registration"), QStringLiteral("Version"));
    return LoadResult::Continue;
}

void StartupSequence::cmdStart_Click()
{
    // The main window never shows without the catalogue, and the step runs once.
    if (!m_state.CatalogueDb || m_continued)
        return;
    m_continued = true;

    Check_Old_Database();
    Check_FirstTime();
    if (m_showMainWindow)
        m_showMainWindow();
    closeControls();
    if (m_view)
        m_view->closeSplash();
}

void StartupSequence::Check_Old_Database()
{
    // With a version recorded the conversion has had its chance; the file is left alone.
    // The catalogue records a version in the same transaction as the converted rows, so
    // a start cut off after the conversion stored its rows does not convert them again.
    if (!QFileInfo::exists(OldDatabasePath) || !RecordedVersion.isEmpty())
        return;
    if (!DataControlRow(*m_datVersion).value(QStringLiteral("Version")).isNull())
        return;

    DataControlRow properties(*m_datSplash1);
    PropertiesTextOptions options(properties);
    TextRules rules(m_state, options);
    ConversionResult result;
    {
        OldDatabaseConversion conversion(m_state, rules, m_view, m_state.DatabasePath, OldDatabasePath, m_password,
                                         VersionText, RecordedVersion);
        conversion.Convert_Old_Database();
        result = conversion.result();
    }                        // every handle on the old file is closed here
    m_datVersion->refresh(); // the conversion's transaction wrote the Version row

    if (!result.opened) {
        m_state.MsgTitle = OldDatabaseConversion::announcementTitle();
        m_state.MsgText = QStringLiteral("The data of the previous version in %1 could not be read, "
                                         "so nothing was converted. The file has been left as it was.")
                              .arg(OldDatabasePath) +
                          lineBreak + lineBreak +
                          QStringLiteral("Error %1: %2").arg(result.errorNumber).arg(result.errorText);
        Show_Error(m_state);
        return;
    }
    if (!result.stored) {
        m_state.MsgTitle = OldDatabaseConversion::announcementTitle();
        m_state.MsgText = QStringLiteral("The data of the previous version in %1 could not be stored "
                                         "in the catalogue, so nothing was converted. The file has "
                                         "been left as it was.")
                              .arg(OldDatabasePath) +
                          lineBreak + lineBreak +
                          QStringLiteral("Error %1: %2").arg(result.errorNumber).arg(result.errorText);
        Show_Error(m_state);
        return;
    }
    if (result.complete()) {
        if (!QFile::remove(OldDatabasePath)) {
            m_state.MsgTitle = OldDatabaseConversion::announcementTitle();
            m_state.MsgText = QStringLiteral("The conversion is complete, but the file %1 could "
                                             "not be deleted. You may delete it yourself.")
                                  .arg(OldDatabasePath);
            Show_Error(m_state);
        }
        return;
    }
    keepOldDatabase(result.rowsNotConverted, result.passesComplete);
}

void StartupSequence::keepOldDatabase(int rowsNotConverted, bool passesComplete)
{
    const QString kept = keptName(OldDatabasePath);
    const bool renamed = QFile::rename(OldDatabasePath, kept);

    QString text;
    if (rowsNotConverted > 0)
        text = (rowsNotConverted == 1
                    ? QStringLiteral("1 row of your previous data could not be converted.")
                    : QStringLiteral("%1 rows of your previous data could not be converted.").arg(rowsNotConverted));
    if (!passesComplete) {
        if (!text.isEmpty())
            text += QStringLiteral("  ");
        text += QStringLiteral("Not every name and title could be brought into its stored form.");
    }
    text += lineBreak + lineBreak +
            (renamed ? QStringLiteral("Your previous data has been kept in %1.").arg(kept)
                     : QStringLiteral("Your previous data has been left in %1.").arg(OldDatabasePath));
    m_state.MsgTitle = OldDatabaseConversion::announcementTitle();
    m_state.MsgText = text;
    Show_Information(m_state);
}

void StartupSequence::Check_FirstTime()
{
    DataControlRow versionRow(*m_datVersion);
    SettingsStore settings(SettingsAppName);
    VersionCheck check(m_state, versionRow, settings, VersionText, RecordedVersion, m_programFolder);
    if (check.Check_FirstTime())
        return;
    m_state.MsgTitle = applicationTitle;
    m_state.MsgText =
        QStringLiteral("The version of Orvak could not be recorded.") + lineBreak + lineBreak + check.errorText();
    Show_Error(m_state);
}

void StartupSequence::closeControls()
{
    for (auto *control : {m_datVersion.get(), m_datAppearance.get(), m_datSplash1.get()})
        if (control)
            control->close();
}
