#pragma once

#include "editing/EditPage.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

// The CD page: a disc's title, artist, music style, changer display, price and
// purchase date, and the magazine and slot it is in (shown, not edited). Choosing
// "Add new artist" or "Add new music style" starts the trip to that page.
class CdPage : public EditPage
{
    Q_OBJECT

public:
    CdPage(EditPageContext &context, QWidget *fraEdit, QObject *parent = nullptr);

    // The trips to a new artist and a new music style (the shell's).
    void setNewEntryTrips(std::function<void()> newArtist, std::function<void()> newStyle);

    QComboBox *cboArtist() const { return m_cboArtist; }
    QComboBox *cboStyle() const { return m_cboStyle; }
    // The disc's title box, and the labels of its magazine and slot.
    QLineEdit *txtCDTitle() const;
    QLabel *lblMagazine() const;
    QLabel *lblSlot() const;

    void showing() override;
    void clearFields() override;
    QString display(const QString &key) override;
    CatalogueEditor::Outcome save(const QString &originalKey, bool adding) override;

private:
    void fillCombos();
    void cboArtist_Click(int index);
    void cboStyle_Click(int index);

    QComboBox *m_cboArtist = nullptr;
    QComboBox *m_cboStyle = nullptr;
    std::function<void()> m_newArtist;
    std::function<void()> m_newStyle;
};
