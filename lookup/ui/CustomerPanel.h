#pragma once

#include <QFrame>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;

// The CDDB Link screen's customer panel fraCDDBCustomer: the changer display
// text, purchase price and purchase date of a linked disc, the Update button,
// and the disc's magazine and slot for reference.
class CustomerPanel : public QObject
{
    Q_OBJECT

public:
    explicit CustomerPanel(QFrame *fraCDDBCustomer, QObject *parent = nullptr);

    QFrame *frame() const { return m_frame; }
    QLineEdit *txtDisplay() const { return m_txtDisplay; }
    QLineEdit *txtPrice() const { return m_txtPrice; }
    QLineEdit *txtDate() const { return m_txtDate; }
    QAbstractButton *cmdUpdate() const { return m_cmdUpdate; }
    QLabel *lblMagazine() const { return m_lblMagazine; }
    QLabel *lblSlot() const { return m_lblSlot; }

    // The three boxes, unlocked and enabled or locked and disabled.
    void setBoxesOpen(bool open);
    // Empties the three boxes and the two labels.
    void clear();

signals:
    // A box's text changed (by the user or by code).
    void changed();

private:
    QLineEdit *addBox(const QString &name, const QString &caption, double top, double width, int maxLength);
    QLabel *addCaption(const QString &name, const QString &caption, double right, double top);
    QLabel *addValueLabel(const QString &name, const QString &caption, double left, double top, double width);

    QPointer<QFrame> m_frame;
    QLineEdit *m_txtDisplay = nullptr;
    QLineEdit *m_txtPrice = nullptr;
    QLineEdit *m_txtDate = nullptr;
    QAbstractButton *m_cmdUpdate = nullptr;
    QLabel *m_lblMagazine = nullptr;
    QLabel *m_lblSlot = nullptr;
};
