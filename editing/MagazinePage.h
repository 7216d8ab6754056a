#pragma once

#include "editing/EditPage.h"

class DataControlRow;

// The Magazine page: a CD changer magazine's title and its number of slots.
class MagazinePage : public EditPage
{
    Q_OBJECT

public:
    // `properties`: the Properties row whose Default Slots a new magazine starts with.
    MagazinePage(EditPageContext &context, QWidget *fraEdit, const DataControlRow *properties,
                 QObject *parent = nullptr);

    void clearFields() override;
    QString display(const QString &key) override;
    void startNew() override;
    CatalogueEditor::Outcome save(const QString &originalKey, bool adding) override;

private:
    const DataControlRow *m_properties;
};
