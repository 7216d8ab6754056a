#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;

// A screen's status bar: keyed panels side by side, each of a width in twips;
// the "Message" panel's width is set by the layout, the others are fixed, and
// a fixed panel whose text needs more room grows to it (the "Message" panel gives
// it up).
// The window places the bar itself (it is not docked).
class PanelStatusBar : public QFrame
{
    Q_OBJECT

public:
    struct Panel
    {
        QString key;
        int width; // twips
    };

    PanelStatusBar(const QString &name, const QList<Panel> &panels, double twipsPerPixel, QWidget *parent);

    bool hasPanel(const QString &key) const;
    void setPanelText(const QString &key, const QString &text);
    QString panelText(const QString &key) const;
    void setPanelWidth(const QString &key, int twips);
    int panelWidth(const QString &key) const;
    // Left of the panel inside the bar, twips.
    int panelLeft(const QString &key) const;
    QLabel *panelLabel(const QString &key) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int indexOf(const QString &key) const;
    void layoutPanels();

    QList<Panel> m_panels;
    QList<QLabel *> m_labels;
    double m_twipsPerPixel;
};
