#pragma once

#include <QSet>
#include <QString>

#include <array>
#include <memory>

class AppState;
class SplashView;
class TextRules;

namespace dao {
class Database;
class DataControl;
class Recordset;
} // namespace dao

// How a conversion of the previous edition's catalogue went.
struct ConversionResult
{
    bool opened = false; // the old file and its five tables could be read
    int errorNumber = 0; // why not, when not opened
    QString errorText;
    int rowsNotConverted = 0;    // rows not copied, copied without a field, or not normalised
    bool passesComplete = false; // both normalisation passes ran to their end
    bool stored = false;         // the converted rows were committed to the catalogue

    // Everything copied, normalised and stored: the old file is no longer needed.
    bool complete() const { return stored && rowsNotConverted == 0 && passesComplete; }
};

// Converts the previous edition's catalogue (OldOrvak.mdb) into the catalogue once:
// announces it, copies artists, magazines, music styles, discs and tracks with the
// field map of the old layout, then runs two normalisation passes over the whole
// catalogue that bring every key into the stored form of the text rules and fill the
// artists' display names.
//
// Rows the copy cannot store are skipped and counted (a duplicate of an installed
// placeholder row, "*Unknown Artist*" or "*Unknown Style*", is no loss); the first
// engine failure in a pass ends that pass. The caller decides from result() what
// becomes of the old file.
//
// The copy, both passes and the catalogue's recorded version (the mark that the
// conversion has run) are one transaction: a run cut off at any point leaves the
// catalogue as it was, and the next start converts again from the start.
//
// The catalogue must be held open with its password (CatalogueDb) while this runs;
// the old file is opened with the same password.
class OldDatabaseConversion
{
public:
    OldDatabaseConversion(AppState &state, const TextRules &rules, SplashView *view, QString databasePath,
                          QString oldDatabasePath, QString password, QString versionText, QString recordedVersion);
    ~OldDatabaseConversion();

    void Convert_Old_Database();
    const ConversionResult &result() const { return m_result; }

    // The announcement's title and text.
    static QString announcementTitle();
    static QString announcementText(const QString &recordedVersion, const QString &versionText);

    struct TableCopy;

private:
    void Copy_Old_Tables();
    bool openControls();
    void closeControls();
    void copyTable(const TableCopy &copy);
    void Normalise_Converted_Titles();
    void normaliseTable(const QString &table, dao::Recordset &rs);
    void Build_Artist_Name();
    void Apply_Pass_SmartTitle();
    void countNotNormalised(const QString &table, const QString &key);
    void markConverted();
    void showProgress(const QString &stage, int done, int total, bool force = false);

    AppState &m_state;
    const TextRules &m_rules;
    SplashView *m_view;
    QString m_databasePath;
    QString m_oldDatabasePath;
    QString m_password;
    QString m_versionText;
    QString m_recordedVersion;

    std::shared_ptr<dao::Database> OldDb;
    // datSplash(2) to datSplash(11): even elements read the old file, odd ones write
    // the catalogue. Elements 0 and 1 are not the conversion's.
    std::array<std::unique_ptr<dao::DataControl>, 12> datSplash;
    bool SmartTitlePass = false;
    QString ConvFirstName;
    QString ConvLastName;

    QSet<QString> m_notNormalised;
    bool m_passEndedEarly = false;
    qint64 m_lastProgress = -1;
    ConversionResult m_result;
};
