/*
 * Declares the Music Style page: an EditPage with one text field, which can refuse changes to one
 * reserved style and returns "Music Style" as its hand-over field.
 */
#pragma once

#include "editing/EditPage.h"

// The Music Style page: the style's name.
class MusicStylePage : public EditPage
{
    Q_OBJECT

public:
    MusicStylePage(EditPageContext &context, QWidget *fraEdit, QObject *parent = nullptr);

    void clearFields() override;
    QString display(const QString &key) override;
    QString modifyRefusal(const QString &text) const override;
    CatalogueEditor::Outcome save(const QString &originalKey, bool adding) override;
    QString handOverField() const override { return QStringLiteral("Music Style"); }
};
