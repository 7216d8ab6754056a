/*
 * Converts an old catalogue into the current one. It announces the conversion and opens the old
 * file with the password. It then copies the five tables row by row through pairs of data controls
 * in datSplash, runs two normalising passes over names and titles, and writes the new version, all
 * inside one transaction. The first pass turns titles back into the plain form and the second
 * applies the smart form, which moves a leading article to the end and writes a person as last
 * name, first name. Outcomes and counts of lost rows go to m_result. An error that escapes the
 * copy or the version update rolls back the whole run.
 */
#include "core/OldDatabaseConversion.h"

#include "core/Names.h"
#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/SplashView.h"
#include "core/TextRules.h"
#include "core/TitleText.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QDateTime>

#include <functional>

namespace {

const QString applicationTitle = ApplicationTitle;
// Keys of the placeholder rows, compared without regard to case in isInstalledPlaceholder.
const QString unknownArtist = QStringLiteral("*Unknown Artist*");
const QString unknownStyle = QStringLiteral("*Unknown Style*");
// Shown first on its own, then with a stage and a percentage added by showProgress.
const QString runningText = QStringLiteral("Conversion is running, please wait...");

} // namespace

// One table of the copy: its name in both files, the reader and writer elements of
// datSplash, and the catalogue's fields with where each value comes from.
struct OldDatabaseConversion::TableCopy
{
    struct Field
    {
        QString field;
        // Computes the catalogue field's value from the old recordset's current row; it is called
        // once per field for each copied row.
        std::function<QVariant(const dao::Recordset &old)> value;
    };

    QString oldTable;
    QString table;
    // Indices into datSplash: each table has a reader and a writer, readers at even slots 2 to 10
    // and writers at the odd slot after.
    int reader;
    int writer;
    // The field whose pending value identifies a refused row; empty for Tracks, whose refused rows
    // are always counted.
    QString keyField;
    QList<Field> fields;
};

namespace {

using FieldCopy = OldDatabaseConversion::TableCopy::Field;

FieldCopy same(const QString &field)
{
    return {field, [field](const dao::Recordset &old) { return old.value(field); }};
}

// A field renamed on the way, such as Slots taken from the old Slot.
FieldCopy from(const QString &field, const QString &oldField)
{
    return {field, [oldField](const dao::Recordset &old) { return old.value(oldField); }};
}

// The same value for every row, such as a Null Play List.
FieldCopy fixed(const QString &field, const QVariant &value)
{
    return {field, [value](const dao::Recordset &) { return value; }};
}

// The old Group when there is one; else the first and last name joined by a blank,
// the one of them that is there, or Null.
QVariant displayArtist(const dao::Recordset &old)
{
    const QVariant group = old.value(QStringLiteral("Group"));
    if (!group.isNull())
        return group;
    const QVariant first = old.value(QStringLiteral("First Name"));
    const QVariant last = old.value(QStringLiteral("Last Name"));
    // When only one of the names is there, it is returned alone, without the joining blank.
    if (first.isNull() && last.isNull())
        return QVariant();
    if (first.isNull())
        return last.toString();
    if (last.isNull())
        return first.toString();
    return first.toString() + QLatin1Char(' ') + last.toString();
}

// In copy order: artists, magazines and music styles before the discs that refer to
// them, discs before their tracks.
QList<OldDatabaseConversion::TableCopy> copyPlan()
{
    // Built anew on each call; openControls and Copy_Old_Tables both walk it in this order.
    return {
        {QStringLiteral("Artists"),
         QStringLiteral("Artists"),
         2,
         3,
         QStringLiteral("Artist"),
         {same(QStringLiteral("Artist")),
          same(QStringLiteral("First Name")),
          same(QStringLiteral("Last Name")),
          same(QStringLiteral("Group")),
          {QStringLiteral("Display Artist"), displayArtist}}},
        {QStringLiteral("Magazines"),
         QStringLiteral("Magazines"),
         6,
         7,
         QStringLiteral("Magazine"),
         {same(QStringLiteral("Magazine")), from(QStringLiteral("Slots"), QStringLiteral("Slot"))}},
        {QStringLiteral("Music Styles"),
         QStringLiteral("Music Styles"),
         8,
         9,
         QStringLiteral("Music Style"),
         {from(QStringLiteral("Music Style"), QStringLiteral("Style"))}},
        {QStringLiteral("Discs"),
         QStringLiteral("Discs"),
         4,
         5,
         QStringLiteral("CD Title"),
         {same(QStringLiteral("CD Title")), same(QStringLiteral("Artist")),
          from(QStringLiteral("Music Style"), QStringLiteral("Style")), same(QStringLiteral("CD Player Display")),
          same(QStringLiteral("Magazine")), same(QStringLiteral("Slot")), same(QStringLiteral("Purchase Price")),
          same(QStringLiteral("Purchase Date")), fixed(QStringLiteral("Play List"), QVariant())}},
        {QStringLiteral("Tracks"),
         QStringLiteral("Tracks"),
         10,
         11,
         QString(),
         {same(QStringLiteral("CD Title")), same(QStringLiteral("Track Number")), same(QStringLiteral("Track Title")),
          same(QStringLiteral("Minutes")), same(QStringLiteral("Seconds")), fixed(QStringLiteral("Bypass"), false)}},
    };
}

// A duplicate of a row every installed catalogue has is no loss.
bool isInstalledPlaceholder(const QString &table, const QVariant &key)
{
    // Only Artists and Music Styles have placeholder rows, and the test ignores case, so a key in
    // any mix of capitals matches.
    const QString text = key.toString();
    if (table == QLatin1String("Artists"))
        return text.compare(unknownArtist, Qt::CaseInsensitive) == 0;
    if (table == QLatin1String("Music Styles"))
        return text.compare(unknownStyle, Qt::CaseInsensitive) == 0;
    return false;
}

} // namespace

// The view may be null, and then no progress is shown; nothing is opened here.
OldDatabaseConversion::OldDatabaseConversion(AppState &state, const TextRules &rules, SplashView *view,
                                             QString databasePath, QString oldDatabasePath, QString password,
                                             QString versionText, QString recordedVersion)
    : m_state(state)
    , m_rules(rules)
    , m_view(view)
    , m_databasePath(std::move(databasePath))
    , m_oldDatabasePath(std::move(oldDatabasePath))
    , m_password(std::move(password))
    , m_versionText(std::move(versionText))
    , m_recordedVersion(std::move(recordedVersion))
{
}

OldDatabaseConversion::~OldDatabaseConversion()
{
    // Closes whatever a run left open; after a normal run both are already closed, and
    // closeControls skips empty slots.
    closeControls();
    if (OldDb)
        OldDb->close();
}

QString OldDatabaseConversion::announcementTitle()
{
    return QStringLiteral("Conversion of Orvak Information");
}

QString OldDatabaseConversion::announcementText(const QString &recordedVersion, const QString &versionText)
{
    const QString lineBreak = QStringLiteral("\r\n");
    // An empty recorded version is left out together with its trailing blank; the lines are
    // separated by CR LF.
    return QStringLiteral("You have installed ") + applicationTitle +
           QStringLiteral(" on top of a previous version.  ") + QStringLiteral("Your existing ") +
           (recordedVersion.isEmpty() ? QString() : recordedVersion + QLatin1Char(' ')) +
           QStringLiteral("(Orvak 97) data will now be converted to work with the latest version (") + versionText +
           QStringLiteral(").  ") + lineBreak + lineBreak +
           QStringLiteral("The conversion will only be performed once.") + lineBreak + lineBreak +
           QStringLiteral("Press OK to start conversion.");
}

void OldDatabaseConversion::Convert_Old_Database()
{
    // Each run starts from a cleared result. The announcement has only an OK button, so its answer
    // is not read and the conversion always follows.
    m_result = ConversionResult();
    m_state.MsgTitle = announcementTitle();
    m_state.MsgText = announcementText(m_recordedVersion, m_versionText);
    Show_Information(m_state);

    if (m_view)
        m_view->showConversionRunning(runningText);

    try {
        // The password goes into the connect string after ";PWD=". A failed open leaves opened
        // false and stores only the error.
        OldDb = dao::Engine::instance().defaultWorkspace().openDatabase(m_oldDatabasePath, false, false,
                                                                        QStringLiteral(";PWD=") + m_password);
    } catch (const dao::Error &error) {
        m_result.errorNumber = error.number();
        m_result.errorText = error.description();
        return;
    }

    Copy_Old_Tables();

    // Closed and reset here so that the destructor finds nothing left to close.
    OldDb->close();
    OldDb.reset();
}

// Creates a new data control for every reader and writer slot, bound to the old or the current
// file and to the table, then refreshes all ten; slots below 2 are not touched.
bool OldDatabaseConversion::openControls()
{
    for (const TableCopy &copy : copyPlan()) {
        const std::pair<int, std::pair<QString, QString>> elements[] = {
            {copy.reader, {m_oldDatabasePath, copy.oldTable}}, {copy.writer, {m_databasePath, copy.table}}};
        for (const auto &[index, binding] : elements) {
            datSplash[index] = std::make_unique<dao::DataControl>();
            datSplash[index]->setDatabaseName(binding.first);
            datSplash[index]->setRecordSource(binding.second);
        }
    }
    try {
        // The first failed refresh stops the loop and stores its error; the caller then closes
        // every slot, opened or not.
        for (int i = 2; i <= 11; ++i)
            datSplash[i]->refresh();
    } catch (const dao::Error &error) {
        m_result.errorNumber = error.number();
        m_result.errorText = error.description();
        return false;
    }
    return true;
}

void OldDatabaseConversion::closeControls()
{
    // Skips slots never created; afterwards every slot from 2 to 11 is empty.
    for (int i = 2; i <= 11; ++i) {
        if (datSplash[i])
            datSplash[i]->close();
        datSplash[i].reset();
    }
}

void OldDatabaseConversion::Copy_Old_Tables()
{
    if (!openControls()) {
        closeControls();
        return;
    }
    // opened is set only once all ten controls have opened; stored is set only after the commit.
    m_result.opened = true;

    dao::Workspace &workspace = dao::Engine::instance().defaultWorkspace();
    // Rollback is attempted only once beginTrans has succeeded.
    bool begun = false;
    try {
        workspace.beginTrans();
        begun = true;
        for (const TableCopy &copy : copyPlan())
            copyTable(copy);

        // Both passes share one flag, reset only before the first, so passesComplete is false if
        // either pass stopped early.
        m_passEndedEarly = false;
        SmartTitlePass = false;
        Normalise_Converted_Titles();
        SmartTitlePass = true;
        Normalise_Converted_Titles();
        m_result.passesComplete = !m_passEndedEarly;

        // The version is written inside the transaction, so a rolled-back run is not marked as
        // converted.
        markConverted();
        workspace.commitTrans();
        m_result.stored = true;
    } catch (const dao::Error &error) {
        // Nothing of the run stays in the catalogue.
        if (begun) {
            try {
                // A failing rollback is ignored, so the error reported is the one that ended the
                // run.
                workspace.rollback();
            } catch (const dao::Error &) {
            }
        }
        m_result.errorNumber = error.number();
        m_result.errorText = error.description();
    }

    closeControls();
}

// Runs through the Artists writer, whose database is the current file. Exactly one Version row
// must change; any other count throws, so the run rolls back.
void OldDatabaseConversion::markConverted()
{
    const int changed =
        datSplash[3]->database()->execute(QStringLiteral("UPDATE \"Version\" SET \"Version\" = ?"), {m_versionText});
    if (changed != 1)
        throw dao::Error::make(dao::ErrorCode::NoCurrentRecord, QStringLiteral("Version"));
}

// Updates at most once every 200 ms, unless forced, at the last row, or on the first call while
// m_lastProgress is still negative. For example, 50 done of 200 shows 25%, and a total of 0 shows
// 100%.
void OldDatabaseConversion::showProgress(const QString &stage, int done, int total, bool force)
{
    if (!m_view)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!force && done < total && m_lastProgress >= 0 && now - m_lastProgress < 200)
        return;
    m_lastProgress = now;
    // Widened so that done * 100 cannot overflow an int.
    const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
    m_view->showConversionRunning(runningText + QStringLiteral("\r\n") + stage + QStringLiteral(" %1%").arg(percent));
}

// Adds one catalogue row for each old row. A row counts as not converted when addNew fails, when
// any field cannot be set (the row is still stored), or when update refuses it, unless the refusal
// is a duplicate of an installed placeholder key.
void OldDatabaseConversion::copyTable(const TableCopy &copy)
{
    dao::Recordset &old = *datSplash[copy.reader]->recordset();
    dao::Recordset &rs = *datSplash[copy.writer]->recordset();
    const int total = old.recordCount();
    if (total == 0)
        return;

    const QString stage = QStringLiteral("Copying %1:").arg(copy.table);
    int done = 0;
    showProgress(stage, 0, total, true);
    // The loop step moves on and then reports the incremented count, so the last report shows
    // 100%.
    for (old.moveFirst(); !old.eof(); old.moveNext(), showProgress(stage, ++done, total)) {
        bool everyField = true;
        try {
            rs.addNew();
        } catch (const dao::Error &) {
            ++m_result.rowsNotConverted;
            continue;
        }
        for (const FieldCopy &field : copy.fields) {
            try {
                rs.setValue(field.field, field.value(old));
            } catch (const dao::Error &) {
                everyField = false; // the field keeps the value a new row gets
            }
        }
        try {
            rs.update();
            if (!everyField)
                ++m_result.rowsNotConverted;
        } catch (const dao::Error &error) {
            // The refused row's key, from the values still pending.
            QVariant key;
            // Read before cancelUpdate, which drops the pending values.
            try {
                if (!copy.keyField.isEmpty())
                    key = rs.value(copy.keyField);
            } catch (const dao::Error &) {
            }
            // Cancelled so that the next addNew starts from a fresh record.
            rs.cancelUpdate();
            const bool noLoss =
                error.number() == dao::ErrorCode::DuplicateKey && isInstalledPlaceholder(copy.table, key);
            if (!noLoss)
                ++m_result.rowsNotConverted;
        }
    }
}

// Walks the five writers in a fixed order under one try, so an error in any row also skips the
// tables still to come. It then cancels a pending edit on every writer.
void OldDatabaseConversion::Normalise_Converted_Titles()
{
    // Reopened so that the pass sees every row, copied or installed.
    const std::pair<QString, int> order[] = {{QStringLiteral("Discs"), 5},
                                             {QStringLiteral("Artists"), 3},
                                             {QStringLiteral("Music Styles"), 9},
                                             {QStringLiteral("Magazines"), 7},
                                             {QStringLiteral("Tracks"), 11}};
    try {
        for (const auto &[table, writer] : order) {
            datSplash[writer]->refresh();
            dao::Recordset &rs = *datSplash[writer]->recordset();
            const int total = rs.recordCount();
            if (total == 0)
                continue;
            // The stage names the pass: "pass 1 of 2" for the plain form, "pass 2 of 2" for the
            // smart form.
            const QString stage =
                QStringLiteral("Names and titles of %1 (pass %2 of 2):").arg(table).arg(SmartTitlePass ? 2 : 1);
            int done = 0;
            showProgress(stage, 0, total, true);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext(), showProgress(stage, ++done, total))
                normaliseTable(table, rs);
        }
    } catch (const dao::Error &) {
        // The first failure ends the pass; the rest keeps the form it had.
        m_passEndedEarly = true;
        for (int writer : {3, 5, 7, 9, 11}) {
            try {
                // Only a writer left in edit is cancelled; errors while cancelling are ignored.
                if (datSplash[writer]->editMode() != dao::Recordset::dbEditNone)
                    datSplash[writer]->recordset()->cancelUpdate();
            } catch (const dao::Error &) {
            }
        }
    }
}

// Puts the normalised form into StoredTitle through Build_Artist_Name or Apply_Pass_SmartTitle. An
// unchanged row is left alone, and a key that would become empty is counted and kept; anything
// else is edited and stored.
void OldDatabaseConversion::normaliseTable(const QString &table, dao::Recordset &rs)
{
    // A title that is Null cannot be normalised; like any other failure it ends the pass.
    const auto text = [&rs](const QString &field) {
        const QVariant value = rs.value(field);
        if (value.isNull())
            throw dao::Error::make(dao::ErrorCode::InvalidArgument, field);
        return value.toString();
    };
    // Writes StoredTitle into each field. Display Artist follows only in pass 1, so after pass 2
    // the key has the smart form while the display keeps the plain one.
    const auto renameTo = [&](const QStringList &fields, bool withDisplay) {
        rs.edit();
        for (const QString &field : fields)
            rs.setValue(field, m_state.StoredTitle);
        if (withDisplay && !SmartTitlePass)
            rs.setValue(QStringLiteral("Display Artist"), m_state.StoredTitle);
        rs.update();
    };

    if (table == QLatin1String("Artists")) {
        // The key as stored before any rename; it is used to spot no change and to identify a
        // counted row.
        const QString key = rs.value(QStringLiteral("Artist")).toString();
        if (rs.value(QStringLiteral("Group")).isNull()) {
            // Null names become empty text here, so a person with no names gives an empty title.
            ConvFirstName = rs.value(QStringLiteral("First Name")).toString();
            ConvLastName = rs.value(QStringLiteral("Last Name")).toString();
            Build_Artist_Name();
            // For example, with first name F and last name L, pass 1 builds "F L" and pass 2
            // builds "L, F"; a key already in that form is left as it is.
            if (m_state.StoredTitle == key)
                return;
            if (m_state.StoredTitle.isEmpty()) {
                // A person without names would get an empty key: that row stays as it is.
                countNotNormalised(table, key);
                return;
            }
            renameTo({QStringLiteral("Artist")}, true);
        } else {
            // The Group is known to be non-Null in this branch, so text cannot throw; a group's
            // key and Group field get the same title.
            m_state.EntryText = text(QStringLiteral("Group"));
            Apply_Pass_SmartTitle();
            if (m_state.StoredTitle == m_state.EntryText)
                return;
            if (m_state.StoredTitle.isEmpty()) {
                countNotNormalised(table, key);
                return;
            }
            renameTo({QStringLiteral("Artist"), QStringLiteral("Group")}, true);
        }
        return;
    }

    QString field;
    bool isKey = true;
    if (table == QLatin1String("Discs")) {
        field = QStringLiteral("CD Title");
    } else if (table == QLatin1String("Music Styles")) {
        field = QStringLiteral("Music Style");
    } else if (table == QLatin1String("Magazines")) {
        field = QStringLiteral("Magazine");
    } else {
        field = QStringLiteral("Track Title");
        // Track titles are not keys, so an empty result is stored instead of being counted.
        isKey = false;
    }
    m_state.EntryText = text(field);
    Apply_Pass_SmartTitle();
    if (m_state.StoredTitle == m_state.EntryText)
        return;
    if (isKey && m_state.StoredTitle.isEmpty()) {
        countNotNormalised(table, m_state.EntryText);
        return;
    }
    renameTo({field}, false);
}

void OldDatabaseConversion::countNotNormalised(const QString &table, const QString &key)
{
    // Counted once, however many passes meet the row.
    const QString id = table + QLatin1Char('\n') + key;
    if (m_notNormalised.contains(id))
        return;
    m_notNormalised.insert(id);
    ++m_result.rowsNotConverted;
}

// Pass 1 joins first name, blank and last name and passes the result through
// TitleText::trimBlanks. Pass 2 writes last name, comma, first name, or just the one that is
// there, for example "L" when the first name is empty. First-cap rules then apply in both passes.
void OldDatabaseConversion::Build_Artist_Name()
{
    QString name;
    if (SmartTitlePass) {
        if (ConvLastName.isEmpty() || ConvFirstName.isEmpty())
            name = ConvLastName + ConvFirstName;
        else
            name = ConvLastName + QStringLiteral(", ") + ConvFirstName;
    } else {
        name = ConvFirstName + QLatin1Char(' ') + ConvLastName;
    }
    m_state.StoredTitle = TitleText::trimBlanks(name);
    m_rules.Apply_FirstCap(m_state.StoredTitle);
}

// Pass 2 moves a leading "The " or "A " behind a comma and keeps its capitals, so "The Band"
// becomes "Band, The". Pass 1 reverses this, so "Band, The" becomes "The Band". The article test
// ignores case, and first-cap rules then apply.
void OldDatabaseConversion::Apply_Pass_SmartTitle()
{
    const QString &entry = m_state.EntryText;
    QString stored = entry;
    if (SmartTitlePass) {
        if (entry.left(4).toLower() == QLatin1String("the "))
            stored = entry.mid(4) + QStringLiteral(", ") + entry.left(3);
        else if (entry.left(2).toLower() == QLatin1String("a "))
            stored = entry.mid(2) + QStringLiteral(", ") + entry.left(1);
    } else {
        if (entry.right(5).toLower() == QLatin1String(", the"))
            stored = entry.right(3) + QLatin1Char(' ') + entry.chopped(5);
        else if (entry.right(3).toLower() == QLatin1String(", a"))
            stored = entry.right(1) + QLatin1Char(' ') + entry.chopped(3);
    }
    m_state.StoredTitle = stored;
    m_rules.Apply_FirstCap(m_state.StoredTitle);
}
