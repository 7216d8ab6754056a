/*
 * Shows the General property page for the selected controls in a modal dialog. The page's
 * ChangedChanged signal drives the Apply button, and its failed signal becomes an error box. apply
 * pushes changes only while the page reports some, then clears the page's flag.
 */
#include "BtnBar/designer/PropertyPageFrame.h"

#include "BtnBar/PropertyPage/GeneralPage.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

PropertyPageFrame::PropertyPageFrame(const QList<QObject *> &selectedControls, QWidget *parent)
    : QDialog(parent)
    , m_page(new GeneralPage)
{
    setWindowTitle(QStringLiteral("Property Pages"));
    // The frame wears the icon of the window whose control it edits.
    for (QObject *control : selectedControls) {
        // The first selected widget whose window has an icon supplies it. Objects that are not
        // widgets are skipped.
        if (auto *widget = qobject_cast<QWidget *>(control); widget && !widget->window()->windowIcon().isNull()) {
            setWindowIcon(widget->window()->windowIcon());
            break;
        }
    }
    auto *tabs = new QTabWidget(this);
    tabs->addTab(m_page, GeneralPage::caption());
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    // Apply starts disabled; only ChangedChanged from the page turns it on.
    m_apply->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // SetFixedSize fits the dialog to its contents and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_page, &GeneralPage::ChangedChanged, m_apply, &QWidget::setEnabled);
    connect(m_page, &GeneralPage::failed, this, &PropertyPageFrame::showFailure);
    connect(m_apply, &QPushButton::clicked, this, &PropertyPageFrame::apply);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // OK applies before accepting, so pending changes reach the controls even when Apply was
        // never pressed.
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // This runs after the connections exist, so signals raised while the page takes up the
    // selection already reach Apply and the error box.
    selectionChanged(selectedControls);
}

void PropertyPageFrame::selectionChanged(const QList<QObject *> &selectedControls)
{
    m_page->setSelectedControls(selectedControls);
    m_page->SelectionChanged();
}

void PropertyPageFrame::apply()
{
    if (!m_page->Changed())
        return;
    m_page->ApplyChanges();
    // Clearing the flag means a second Apply or OK does nothing until the page changes again.
    m_page->setChanged(false);
}

void PropertyPageFrame::showFailure(int number, const QString &description, const QString &source)
{
    // The source becomes the title. For example, number 380 shows as "Run-time error '380':" above
    // the description.
    QMessageBox::critical(this, source, QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(description));
}
