#pragma once

#include "editing/EditPage.h"

// The Artist page: a person's first and last name, or a group.
class ArtistPage : public EditPage
{
    Q_OBJECT

public:
    ArtistPage(EditPageContext &context, QWidget *fraEdit, QObject *parent = nullptr);

    void clearFields() override;
    QString display(const QString &key) override;
    QString modifyRefusal(const QString &text) const override;
    CatalogueEditor::Outcome save(const QString &originalKey, bool adding) override;
    QString handOverField() const override { return QStringLiteral("Artist"); }
};
