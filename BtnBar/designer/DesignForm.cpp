/*
 * Hosts the one bar being designed in its own top-level window, with any image lists parented to
 * it. Each load deletes the old bar and builds a new one from stored data. save reads back from
 * the bar made by the last load, so a load must come first.
 */
#include "BtnBar/designer/DesignForm.h"

#include "BtnBar/BtnBar.h"
#include "platform/control/ControlImageList.h"
#include "platform/control/StoredControlData.h"

#include <QHBoxLayout>

DesignForm::DesignForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addStretch();
    resize(320, 420);
}

void DesignForm::addImageList(ControlImageList *list)
{
    list->setParent(this);
}

void DesignForm::load(const StoredControlData &data)
{
    // The old bar goes first, so the QPointer clears and each load leaves a single bar at the
    // front of the layout, before the stretch.
    delete m_bar;
    auto *bar = new BtnBar(this);
    bar->setObjectName(data.name);
    bar->setAmbientUserMode(false);
    bar->setFixedWidth(120);
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, bar);
    auto &bag = const_cast<StoredControlData &>(data).bag();
    // An empty bag means no saved properties, so the bar takes its defaults from InitProperties
    // instead.
    if (bag.entries().empty())
        bar->InitProperties();
    else
        bar->ReadProperties(&bag);
    connect(bar, &BtnBar::MouseDown, this, [this](short button) {
        // Only button 2 asks for the context menu; every other button is ignored here.
        if (button == 2)
            emit contextMenuRequested();
    });
    m_bar = bar;
    setWindowTitle(data.name);
    bar->Refresh();
    bar->takeAutomationError();
}

void DesignForm::save(StoredControlData &data) const
{
    // Clearing first means the bag ends up holding only what this bar writes.
    data.bag().clear();
    data.name = m_bar->objectName();
    m_bar->WriteProperties(&data.bag());
}
