#pragma once

#include "BtnBar/BtnBar.h"

#include <QPointer>
#include <QWidget>

class ControlImageList;
class StoredControlData;

// The form being designed: one bar and the named image lists it may draw from.
// The bar is in design mode (its selected item framed) and is created afresh
// from each stored window data it is given.
class DesignForm : public QWidget
{
    Q_OBJECT

public:
    explicit DesignForm(QWidget *parent = nullptr);

    BtnBar *bar() const { return m_bar; }
    void addImageList(ControlImageList *list);

    // A new bar named and loaded from data: ReadProperties with its bag, or
    // InitProperties when the bag is empty.
    void load(const StoredControlData &data);
    // The bar's properties into data's bag (WriteProperties).
    void save(StoredControlData &data) const;

signals:
    // The right button went down on the bar.
    void contextMenuRequested();

private:
    QPointer<BtnBar> m_bar;
};
