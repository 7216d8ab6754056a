/*
 * Builds the modal dialog that shows a disc's CDDB entry in editable fields and a two-column track
 * table, and sends the edited entry to the CDDB server. Submit reads the fields back through
 * editedDisc, stops when nothing changed or no e-mail is set, asks for consent once, raises the
 * revision and starts an asynchronous submission on the shared client. While it runs, setBusy
 * locks the fields and turns Close into Cancel until onSubmitFinished arrives. m_pending holds the
 * one connection to the client's submitFinished signal and is dropped on every ending path, the
 * destructor included.
 */
#include "lookup/ui/CddbDiscDialog.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/ui/CentreOnScreen.h"
#include "core/ui/OneLineItemDelegate.h"
#include "core/ui/OneLineValidator.h"
#include "platform/cddb/CddbClient.h"
#include "platform/cddb/CddbProtocol.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString SubmitTitle = QStringLiteral("CDDB Submit");

} // namespace

CddbDiscDialog::CddbDiscDialog(const CddbDisc &disc, CddbClient &client, const CddbIdentity &identity,
                               std::function<bool(const CddbIdentity &)> storeIdentity, AppState &state,
                               QWidget *parent)
    : QDialog(parent)
    , m_original(disc)
    , m_client(client)
    , m_identity(identity)
    , m_storeIdentity(std::move(storeIdentity))
    , m_state(state)
    , m_artist(new QLineEdit(disc.artist, this))
    , m_title(new QLineEdit(disc.title, this))
    , m_year(new QLineEdit(disc.year, this))
    , m_category(new QComboBox(this))
    , m_genre(new QLineEdit(disc.genre, this))
    , m_tracks(new QTableWidget(this))
    , m_extended(new QPlainTextEdit(this))
    , m_status(new QLabel(this))
    , m_submit(new QPushButton(QStringLiteral("&Submit"), this))
    , m_close(new QPushButton(QStringLiteral("&Close"), this))
{
    setObjectName(QStringLiteral("frmCddbDisc"));
    setWindowTitle(QStringLiteral("CDDB Disc Data"));
    setModal(true);
    m_artist->setObjectName(QStringLiteral("txtArtist"));
    m_title->setObjectName(QStringLiteral("txtTitle"));
    m_year->setObjectName(QStringLiteral("txtYear"));
    m_category->setObjectName(QStringLiteral("cboCategory"));
    m_genre->setObjectName(QStringLiteral("txtGenre"));
    m_tracks->setObjectName(QStringLiteral("tblTracks"));
    m_extended->setObjectName(QStringLiteral("txtExtended"));
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_submit->setObjectName(QStringLiteral("cmdSubmit"));
    m_close->setObjectName(QStringLiteral("cmdClose"));

    m_category->addItems(CddbProtocol::categories());
    // A category the protocol does not list gives index -1, which is clamped to 0 here; the next
    // line then moves such a disc to misc.
    m_category->setCurrentIndex(qMax(0, CddbProtocol::categories().indexOf(disc.category)));
    if (!CddbProtocol::isCategory(disc.category))
        m_category->setCurrentIndex(CddbProtocol::categories().indexOf(QStringLiteral("misc")));
    for (QLineEdit *box : {m_artist, m_title, m_genre})
        OneLineValidator::install(box);
    OneLineValidator::install(m_year, 4);
    m_extended->setPlainText(disc.extendedData);
    // The server's own words are shown as they came, never as formatted text.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);

    // The table has as many rows as the longer of the offsets and the titles. For example, 12
    // offsets and 10 titles give 12 rows, and rows 11 and 12 start with empty titles because
    // value(n) gives an empty string past the end.
    const qsizetype tracks = qMax(disc.frameOffsets.size(), disc.trackTitles.size());
    m_tracks->setColumnCount(2);
    m_tracks->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Track Title")});
    m_tracks->setRowCount(int(tracks));
    for (int n = 0; n < tracks; ++n) {
        auto *number = new QTableWidgetItem(QString::number(n + 1));
        // With only ItemIsEnabled, the number cell can be neither selected nor edited, so only
        // titles change.
        number->setFlags(Qt::ItemIsEnabled);
        m_tracks->setItem(n, 0, number);
        m_tracks->setItem(n, 1, new QTableWidgetItem(disc.trackTitles.value(n)));
    }
    m_tracks->verticalHeader()->hide();
    m_tracks->setItemDelegate(new OneLineItemDelegate(m_tracks));
    m_tracks->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tracks->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Artist:"), m_artist);
    form->addRow(QStringLiteral("&Title:"), m_title);
    form->addRow(QStringLiteral("&Year:"), m_year);
    form->addRow(QStringLiteral("C&ategory:"), m_category);
    form->addRow(QStringLiteral("&Genre:"), m_genre);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_submit, QDialogButtonBox::ActionRole);
    buttons->addButton(m_close, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_tracks, 3);
    layout->addWidget(new QLabel(QStringLiteral("Notes:"), this));
    layout->addWidget(m_extended, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    resize(560, 560);
    // No larger than the screen's free area, and wholly on it.
    centreOnScreen(this);
    connect(m_submit, &QPushButton::clicked, this, &CddbDiscDialog::submit);
    connect(m_close, &QPushButton::clicked, this, &CddbDiscDialog::reject);
}

CddbDiscDialog::~CddbDiscDialog()
{
    // A dialog destroyed mid-submission must not receive the result, so the connection is dropped
    // before the shared client is cancelled.
    if (m_busy) {
        disconnect(m_pending);
        m_client.cancel();
    }
}

CddbDisc CddbDiscDialog::editedDisc() const
{
    // Starting from the original carries over, unchanged, the fields the dialog does not show,
    // such as the offsets and the revision. Text boxes are trimmed; the notes are not.
    CddbDisc d = m_original;
    d.artist = m_artist->text().trimmed();
    d.title = m_title->text().trimmed();
    d.year = m_year->text().trimmed();
    d.category = m_category->currentText();
    d.genre = m_genre->text().trimmed();
    d.extendedData = m_extended->toPlainText();
    // Titles are overwritten row by row, and rows beyond the original list are appended. A row
    // without a cell reads as an empty title.
    for (int n = 0; n < m_tracks->rowCount(); ++n) {
        const QString title = m_tracks->item(n, 1) ? m_tracks->item(n, 1)->text().trimmed() : QString();
        if (n < d.trackTitles.size())
            d.trackTitles[n] = title;
        else
            d.trackTitles.append(title);
    }
    return d;
}

bool CddbDiscDialog::confirmConsent()
{
    // Consent already given, here or in the registration dialog, skips the question.
    if (m_identity.submitConsent)
        return true;
    m_state.MsgTitle = SubmitTitle;
    m_state.MsgText = QStringLiteral("Submitting sends your e-mail address (%1) with the disc data to the CDDB "
                                     "server %2.  Do you agree?")
                          .arg(m_identity.email, m_identity.serverInEffect());
    Ask_Yes_No(m_state);
    // MsgResult carries the answer as the number of a MsgAnswer value, so it is compared as text.
    if (m_state.MsgResult != QString::number(MsgAnswer::Yes))
        return false;
    // Consent counts for this submission even when storing it fails; only a later dialog asks
    // again.
    m_identity.submitConsent = true;
    if (m_storeIdentity && !m_storeIdentity(m_identity))
        m_status->setText(QStringLiteral("Your consent could not be saved; you will be asked again next time."));
    return true;
}

void CddbDiscDialog::submit()
{
    // A second Submit while one is in flight does nothing.
    if (m_busy)
        return;
    CddbDisc disc = editedDisc();
    if (disc == m_original) {
        m_status->setText(QStringLiteral("Nothing has changed, so there is nothing to submit."));
        return;
    }
    if (m_identity.email.trimmed().isEmpty()) {
        m_status->setText(QStringLiteral("Enter your e-mail address in CDDB Registration before submitting."));
        return;
    }
    if (!confirmConsent()) {
        m_status->setText(QStringLiteral("Not submitted."));
        return;
    }
    // A negative revision gives 0 for the first submission; otherwise the revision goes up by one,
    // so 3 becomes 4.
    disc.revision = m_original.revision < 0 ? 0 : m_original.revision + 1;
    // The trimmed address is written into the client's settings before submitting, so the request
    // carries the identity's e-mail.
    CddbClientSettings settings = m_client.settings();
    settings.email = m_identity.email.trimmed();
    m_client.setSettings(settings);
    // The signal is connected before the submission starts, so no result can arrive unheard.
    m_pending = connect(&m_client, &CddbClient::submitFinished, this, &CddbDiscDialog::onSubmitFinished);
    const CddbError started = m_client.submit(disc, m_identity.submitMode);
    // A request that could not start emits no result, so the connection is dropped here and the
    // client's text is shown.
    if (!started.ok()) {
        disconnect(m_pending);
        m_status->setText(started.text);
        return;
    }
    // Kept before the result arrives, so submittedDisc holds what was sent; a failed submission
    // clears it again.
    m_submitted = disc;
    m_status->setText(m_identity.submitMode == CddbSubmitMode::Test
                          ? QStringLiteral("Sending the disc data to the CDDB server for a test...")
                          : QStringLiteral("Submitting the disc data to the CDDB server..."));
    setBusy(true);
}

void CddbDiscDialog::onSubmitFinished(const CddbSubmitResult &result)
{
    // Each submit makes a new connection, so it is dropped first; otherwise a later submission's
    // result would reach this slot twice.
    disconnect(m_pending);
    setBusy(false);
    if (!result.error.ok()) {
        // A cancel, whether from the Cancel button or the destructor, reads as plain "Not
        // submitted"; other errors add the client's text.
        m_status->setText(result.error.kind == CddbError::Kind::Cancelled
                              ? QStringLiteral("Not submitted.")
                              : QStringLiteral("Not submitted: %1").arg(result.error.text));
        m_submitted = CddbDisc();
        return;
    }
    // Success is the only path to accept, which is what viewAndSubmit checks together with
    // wasSubmitted.
    m_wasSubmitted = true;
    m_status->setText(result.serverText);
    accept();
}

void CddbDiscDialog::setBusy(bool busy)
{
    m_busy = busy;
    // Close stays enabled because it serves as Cancel while everything else is locked.
    for (QWidget *w :
         {static_cast<QWidget *>(m_artist), static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_year),
          static_cast<QWidget *>(m_category), static_cast<QWidget *>(m_genre), static_cast<QWidget *>(m_tracks),
          static_cast<QWidget *>(m_extended), static_cast<QWidget *>(m_submit)})
        w->setEnabled(!busy);
    m_close->setText(busy ? QStringLiteral("&Cancel") : QStringLiteral("&Close"));
}

void CddbDiscDialog::reject()
{
    // Escape and the window's close button also go through reject, so while busy they only cancel
    // as well.
    if (m_busy) {
        // Cancel ends the submission; the dialog stays open to show it.
        m_client.cancel();
        return;
    }
    QDialog::reject();
}
