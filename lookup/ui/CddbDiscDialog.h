#pragma once

#include "platform/cddb/CddbIdentity.h"
#include "platform/cddb/CddbTypes.h"

#include <QDialog>

#include <functional>

class AppState;
class CddbClient;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The disc data dialog: shows a disc's CDDB data for viewing and correcting, and
// submits the corrected entry. Submitting sends the user's e-mail address, so the
// first submission asks for consent, which is kept in the user's identity; the
// submit mode is the identity's ("test" unless the user chose otherwise). The
// dialog ends accepted only when changed data was submitted and the server took it.
class CddbDiscDialog : public QDialog
{
    Q_OBJECT
public:
    // storeIdentity keeps the identity once the user has given consent; it
    // returns false when the settings cannot be written.
    CddbDiscDialog(const CddbDisc &disc, CddbClient &client, const CddbIdentity &identity,
                   std::function<bool(const CddbIdentity &)> storeIdentity, AppState &state, QWidget *parent = nullptr);
    ~CddbDiscDialog() override;

    // The disc as edited in the dialog.
    CddbDisc editedDisc() const;
    // The disc as submitted; valid once the dialog ended accepted.
    const CddbDisc &submittedDisc() const { return m_submitted; }
    bool wasSubmitted() const { return m_wasSubmitted; }
    const CddbIdentity &identity() const { return m_identity; }

    // Starts the submission as the Submit button does.
    void submit();

    QLineEdit *txtArtist() const { return m_artist; }
    QLineEdit *txtTitle() const { return m_title; }
    QLineEdit *txtYear() const { return m_year; }
    QComboBox *cboCategory() const { return m_category; }
    QLineEdit *txtGenre() const { return m_genre; }
    QTableWidget *tblTracks() const { return m_tracks; }
    QPlainTextEdit *txtExtended() const { return m_extended; }
    QLabel *lblStatus() const { return m_status; }
    QPushButton *cmdSubmit() const { return m_submit; }
    QPushButton *cmdClose() const { return m_close; }

    void reject() override;

private:
    void setBusy(bool busy);
    void onSubmitFinished(const CddbSubmitResult &result);
    bool confirmConsent();

    CddbDisc m_original;
    CddbDisc m_submitted;
    CddbClient &m_client;
    CddbIdentity m_identity;
    std::function<bool(const CddbIdentity &)> m_storeIdentity;
    AppState &m_state;
    bool m_wasSubmitted = false;
    bool m_busy = false;
    QMetaObject::Connection m_pending;

    QLineEdit *m_artist;
    QLineEdit *m_title;
    QLineEdit *m_year;
    QComboBox *m_category;
    QLineEdit *m_genre;
    QTableWidget *m_tracks;
    QPlainTextEdit *m_extended;
    QLabel *m_status;
    QPushButton *m_submit;
    QPushButton *m_close;
};
