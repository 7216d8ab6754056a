#pragma once

#include <QDialog>

class GeneralPage;
class QPushButton;

// The designer's property-page frame: the page "General" on its tab, with OK,
// Cancel and Apply. Apply is offered while the page reports changes; Apply and
// OK then have the page apply them. Cancel keeps what the page already did to
// the bar's groups and items.
class PropertyPageFrame : public QDialog
{
    Q_OBJECT

public:
    PropertyPageFrame(const QList<QObject *> &selectedControls, QWidget *parent = nullptr);

    GeneralPage *page() const { return m_page; }
    // Hands the page a new selection.
    void selectionChanged(const QList<QObject *> &selectedControls);

    void apply();

private:
    void showFailure(int number, const QString &description, const QString &source);

    GeneralPage *m_page;
    QPushButton *m_apply;
};
