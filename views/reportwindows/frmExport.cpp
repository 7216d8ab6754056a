/*
 * Builds the non-modal export dialog for one built report and hands the chosen format, delimiters
 * and destination to ReportExport::run. Choosing a format refreshes the delimiter boxes from the
 * stored properties and proposes a destination file; the browse button may replace that path and
 * marks it as chosen in the dialog, while typing clears the mark. The dialog answers the overwrite
 * question for the export itself and reports the outcome through the shared message fields of
 * AppState. It emits closed once when it ends, whether by a button or the title bar.
 */
#include "views/reportwindows/frmExport.h"

#include "core/AppState.h"
#include "core/HelpTopicNumbers.h"
#include "core/ui/CentreOnScreen.h"
#include "core/MessageBoxes.h"
#include "core/RowAccess.h"
#include "core/ui/SelectAllText.h"
#include "core/host/HostHelp.h"
#include "core/ui/OneLineValidator.h"
#include "core/ui/WindowPlacement.h"
#include "views/reportwindows/DialogScript.h"
#include "views/reportwindows/WindowHelp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int ExportHelp = HelpTopic::ExportOptions;

// Selects the whole text when the box gets the focus.
class SelectOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The selection is deferred to the event loop so it is made after the focus event has been
        // handled; returning false lets the box still receive the event.
        if (event->type() == QEvent::FocusIn)
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, box, [box] { selectAllText(box); });
        return false;
    }
};

} // namespace

// Order of the entries in the combo box; the second value is kept as item data and read back by
// chosenFormat, with 0 meaning no format chosen.
QList<QPair<QString, int>> frmExport::formats()
{
    return {{QStringLiteral("Choose a format"), 0},     {QStringLiteral("Comma Delimited"), 5},
            {QStringLiteral("Character Delimited"), 7}, {QStringLiteral("Tab Delimited"), 6},
            {QStringLiteral("Rich Text"), 4},           {QStringLiteral("Fixed Length Text"), 8}};
}

frmExport::frmExport(BuiltReport report, AppState &state, RowAccess &properties, HostHelp &help,
                     std::function<void()> propertiesStored, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_report(std::move(report))
    , m_state(state)
    , m_properties(properties)
    , m_propertiesStored(std::move(propertiesStored))
    , m_format(new QComboBox(this))
    , m_charDelimiters(new QGroupBox(tr("Character Delimiters"), this))
    , m_file(new QGroupBox(tr("Destination File Path\\Name"), this))
    , m_fieldDel(new QLineEdit(m_charDelimiters))
    , m_stringDel(new QLineEdit(m_charDelimiters))
    , m_destPath(new QLineEdit(m_file))
    , m_destButton(new QPushButton(QStringLiteral("..."), m_file))
    , m_export(new QPushButton(tr("&Export"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("frmExport"));
    // The dialog deletes itself once closed, and it runs alongside other windows rather than
    // blocking them.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    new WindowHelp(this, help, ExportHelp);
    // Without a current report the title is just the prefix.
    setWindowTitle(QStringLiteral("Export Options - ") +
                   (m_report.CurrentReport ? m_report.CurrentReport->title() : QString()));

    m_format->setObjectName(QStringLiteral("cboFormat"));
    m_charDelimiters->setObjectName(QStringLiteral("fraCharDelimiters"));
    m_file->setObjectName(QStringLiteral("fraFile"));
    m_fieldDel->setObjectName(QStringLiteral("txtFieldDel"));
    m_stringDel->setObjectName(QStringLiteral("txtStringDel"));
    m_destPath->setObjectName(QStringLiteral("txtDestPath"));
    m_destButton->setObjectName(QStringLiteral("cmdDestPath"));
    m_export->setObjectName(QStringLiteral("cmdExport"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (const auto &entry : formats())
        m_format->addItem(entry.first, entry.second);

    auto *formatFrame = new QGroupBox(tr("Format"), this);
    formatFrame->setObjectName(QStringLiteral("fraExportTypeDest"));
    auto *formatLayout = new QVBoxLayout(formatFrame);
    formatLayout->addWidget(m_format);
    formatLayout->addStretch();

    auto *delimiters = new QGridLayout(m_charDelimiters);
    auto *fieldLabel = new QLabel(tr("Field Delimiter:"), m_charDelimiters);
    fieldLabel->setObjectName(QStringLiteral("lblFieldDel"));
    auto *stringLabel = new QLabel(tr("String Delimiter:"), m_charDelimiters);
    stringLabel->setObjectName(QStringLiteral("lblStringDel"));
    delimiters->addWidget(fieldLabel, 0, 0);
    delimiters->addWidget(m_fieldDel, 0, 1);
    delimiters->addWidget(stringLabel, 1, 0);
    delimiters->addWidget(m_stringDel, 1, 1);

    auto *fileLayout = new QHBoxLayout(m_file);
    fileLayout->addWidget(m_destPath, 1);
    fileLayout->addWidget(m_destButton);

    auto *top = new QHBoxLayout;
    top->addWidget(formatFrame, 1);
    top->addWidget(m_charDelimiters, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_file);
    layout->addStretch();
    layout->addLayout(buttons);

    // No button is auto-default, so Enter in a text box does not press Export, Cancel or the
    // browse button.
    m_cancel->setAutoDefault(false);
    m_export->setAutoDefault(false);
    m_destButton->setAutoDefault(false);

    help.offerWhatsThis(formatFrame, HelpTopic::ExportFormat);
    help.offerWhatsThis(m_charDelimiters, HelpTopic::CharacterDelimiters);
    help.offerWhatsThis(m_fieldDel, HelpTopic::CharacterDelimiters, true);
    help.offerWhatsThis(m_stringDel, HelpTopic::CharacterDelimiters, true);
    help.offerWhatsThis(m_file, HelpTopic::DestinationFile);
    help.offerWhatsThis(m_destPath, HelpTopic::DestinationFile, true);
    help.offerWhatsThis(m_destButton, HelpTopic::BrowseForTheDestinationFile);
    help.offerWhatsThis(m_export, HelpTopic::ExportButton);
    help.offerWhatsThis(m_cancel, HelpTopic::CancelButton);
    auto *select = new SelectOnFocus(this);
    // Each text box selects its whole text on focus and gets the one-line validator.
    for (QLineEdit *box : {m_fieldDel, m_stringDel, m_destPath}) {
        box->installEventFilter(select);
        OneLineValidator::install(box);
    }

    // activated fires only for a user's choice, so the setCurrentIndex below does not run
    // cboFormat_Click, and both groups stay hidden until a format is picked.
    connect(m_format, &QComboBox::activated, this, [this] { cboFormat_Click(); });
    connect(m_destButton, &QPushButton::clicked, this, &frmExport::cmdDestPath_Click);
    connect(m_export, &QPushButton::clicked, this, &frmExport::cmdExport_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited comes only from typing, not from setText, so a typed path clears the mark while a
    // browsed one keeps it.
    connect(m_destPath, &QLineEdit::textEdited, this, [this] { m_chosenInDialog = false; });

    m_format->setCurrentIndex(0);
    m_charDelimiters->hide();
    m_file->hide();
    // The compact size, with both groups hidden, becomes the minimum.
    adjustSize();
    setMinimumSize(sizeHint());
    centreOnScreen(this);
}

QString frmExport::storedFolder() const
{
    // Reads the stored Export Path property through ReportExport::exportFolder and converts it to
    // forward slashes.
    return QDir::fromNativeSeparators(ReportExport::exportFolder(m_properties.value(QStringLiteral("Export Path"))));
}

ExportFormat frmExport::chosenFormat() const
{
    return ExportFormat(m_format->currentData().toInt());
}

void frmExport::cboFormat_Click()
{
    // Each format choice reloads both delimiters from the stored properties, falling back to a
    // comma and a double quote when they are null, so text typed into them is lost.
    const int code = m_format->currentData().toInt();
    const QVariant fieldDel = m_properties.value(QStringLiteral("Export Char"));
    const QVariant stringDel = m_properties.value(QStringLiteral("Export String"));
    m_fieldDel->setText(fieldDel.isNull() ? QStringLiteral(",") : fieldDel.toString());
    m_stringDel->setText(stringDel.isNull() ? QStringLiteral("\"") : stringDel.toString());
    // Example: picking Rich Text (code 4) hides the delimiters, sets the .rtf filter and proposes
    // a destination from the stored folder, the report's title and the format.
    m_charDelimiters->setVisible(code == int(ExportFormat::CharacterDelimited));
    m_filter = code == int(ExportFormat::RichText) ? tr("Rich Text (*.rtf)") : tr("Text (*.txt)");
    // The proposed path replaces any browsed one, so the mark is reset.
    m_chosenInDialog = false;
    // Going back to the prompt entry clears the path and hides the file group.
    if (code == 0) {
        m_destPath->clear();
        m_file->hide();
    } else {
        m_destPath->setText(QDir::toNativeSeparators(ReportExport::proposedDestination(
            storedFolder(), m_report.CurrentReport ? m_report.CurrentReport->title() : QString(), chosenFormat())));
        m_file->show();
    }
    adjustSize();
    // Grown to its delimiters and file, it still stands whole on the screen's free area.
    keepFrameInside(this);
}

void frmExport::cmdDestPath_Click()
{
    // The save dialog starts at the current path, in a folder that ReportExport::destFolder
    // derives from it and the stored folder; cancelling leaves the path and the mark unchanged.
    const QString destination = QDir::fromNativeSeparators(m_destPath->text());
    const QString folder = ReportExport::destFolder(destination, storedFolder());
    const QString chosen =
        ReportDialogs::saveFileName(this, tr("Choose the export file name"), destination, folder, m_filter);
    if (chosen.isEmpty())
        return;
    m_destPath->setText(QDir::toNativeSeparators(chosen));
    m_chosenInDialog = true;
}

bool frmExport::confirmOverwrite(const QString &path)
{
    // Called back by ReportExport::run through ExportQuestions; it asks with the shared message
    // fields and reads the answer from MsgResult.
    m_state.MsgTitle = QStringLiteral("Export");
    m_state.MsgText = QDir::toNativeSeparators(path) + QStringLiteral(" already exists. Do you want to replace it?");
    Warn_Yes_No(m_state);
    return m_state.MsgResult == QLatin1String("6");
}

void frmExport::cmdExport_Click()
{
    m_state.MsgTitle = QStringLiteral("Export");
    // Exporting with the prompt entry still selected only shows an error and keeps the dialog
    // open.
    if (m_format->currentData().toInt() == 0) {
        m_state.MsgText = QStringLiteral("Must choose a format.");
        Show_Error(m_state);
        return;
    }
    ExportChoice choice;
    choice.options.format = chosenFormat();
    choice.options.fieldDelimiter = m_fieldDel->text();
    choice.options.stringDelimiter = m_stringDel->text();
    choice.destination = QDir::fromNativeSeparators(m_destPath->text());
    choice.chosenInDialog = m_chosenInDialog;
    // The dialog passes itself as the questions object, so run can call confirmOverwrite before
    // writing.
    const ExportOutcome outcome = ReportExport::run(m_report, choice, storedFolder(), *this, m_state.CatalogueDb);
    if (outcome.result == ExportOutcome::Result::Declined)
        return; // the user keeps the dialog to choose another file
    m_state.MsgTitle = QStringLiteral("Export");
    m_state.MsgText = outcome.message;
    // On success the owner's callback runs before the information box; on success or failure the
    // dialog then closes with accept.
    if (outcome.result == ExportOutcome::Result::Exported) {
        if (m_propertiesStored)
            m_propertiesStored();
        Show_Information(m_state);
    } else {
        Show_Error(m_state);
    }
    accept();
}

void frmExport::done(int result)
{
    // accept and reject end here, while a title-bar close goes through closeEvent, which may
    // itself reject; the flag in end keeps closed to one emission.
    QDialog::done(result);
    end();
}

void frmExport::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted())
        end();
}

void frmExport::end()
{
    // Guards against emitting closed twice when both done and closeEvent run for the same close.
    if (m_ended)
        return;
    m_ended = true;
    emit closed();
}
